// Files that came from outside the program: FIFOs, devices, folders and huge
// files are read without blocking and within bounds, notifications.json with
// any content loads what it can, and notices stay short.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/bounded_file.h"
#include "platform/files/storage.h"
#include "platform/system/notice_banner.h"
#include "platform/system/notifications.h"

namespace {

using namespace platform;

struct scratch_folder {
  scratch_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-untrusted-XXXXXX").string();
    directory = ::mkdtemp(pattern.data()) ? pattern : std::string("kivra-untrusted");
  }
  ~scratch_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  std::string path(const std::string& name) const { return directory + "/" + name; }
  std::string directory;
};

TEST(PlatformUntrustedFiles, OnlyRegularFilesAreReadAndNeverPastTheCap) {
  scratch_folder folder;
  Storage storage(folder.directory);
  ASSERT_EQ(::mkfifo(folder.path("rd.txt").c_str(), 0644), 0);  // would block a plain open for ever
  std::filesystem::create_symlink("/dev/zero", folder.path("item1.txt"));  // endless
  std::filesystem::create_directory(folder.path("item2.txt"));
  for (const char* name : {"rd.txt", "item1.txt", "item2.txt"}) {
    EXPECT_FALSE(storage.read(name)) << name;
    EXPECT_TRUE(storage.read_lines(name, 100).empty()) << name;
  }

  // 10 MB of numbered lines: the first MB is read, cut at its last whole
  // line, and no more lines than asked for are made.
  {
    std::ofstream big(folder.path("item4.txt"), std::ios::binary);
    for (int line = 0; line < 1500000; ++line) big << "123456\n";
  }
  const auto text = storage.read("item4.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), Storage::read_bytes_max);
  const auto lines = storage.read_lines("item4.txt", 1u << 30);
  EXPECT_EQ(lines.size(), Storage::read_bytes_max / 7);
  EXPECT_EQ(lines.back(), "123456");
  EXPECT_EQ(storage.read_lines("item4.txt", 10010).size(), 10010u);

  // A file of line breaks only costs no more lines than the cap either.
  std::ofstream(folder.path("item3.txt"), std::ios::binary) << std::string(900000, '\n');
  EXPECT_EQ(storage.read_lines("item3.txt", 10010).size(), 10010u);
}

TEST(PlatformUntrustedFiles, SplitLinesDropsOnlyABrokenLastLine) {
  EXPECT_EQ(split_lines("1\n2\n3", 10), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(split_lines("1\n2\n3", 10, true), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(split_lines("1\r\n2\n", 10, true), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(split_lines("1\n2\n3\n", 2), (std::vector<std::string>{"1", "2"}));
}

TEST(PlatformUntrustedFiles, NotificationsLoadWhatTheyCanFromAnyContent) {
  scratch_folder folder;
  Storage storage(folder.directory);
  const std::string good = R"({"id": 3, "fire": "2026-12-25T10:00:00", "title": "Dog Check-in", "text": "Hi", "tag": "dog_feed"})";
  auto entry = [](const std::string& id, const std::string& fire, const std::string& text) {
    return R"({"id": )" + id + R"(, "fire": )" + fire + R"(, "title": "T", "text": )" + text + R"(, "tag": "dog_feed"})";
  };
  const std::string fire = "\"2026-12-25T11:00:00\"";
  const struct {
    const char* what;
    std::string entry;
  } dropped[] = {
      {"id of the wrong type", entry("\"x\"", fire, "\"a\"")},
      {"fire of the wrong type", entry("4", "5", "\"a\"")},
      {"text null", entry("4", fire, "null")},
      {"id past the range", entry("2147483647", fire, "\"a\"")},
      {"id 0", entry("0", fire, "\"a\"")},
      {"fractional id", entry("4.5", fire, "\"a\"")},
      {"fire not a date", entry("4", "\"soon\"", "\"a\"")},
      {"text of 600 KB", entry("4", fire, "\"" + std::string(600000, 'x') + "\"")},
      {"missing tag", R"({"id": 4, "fire": "2026-12-25T11:00:00", "title": "T", "text": "a"})"},
      {"not an object", "[1, 2]"},
  };
  for (const auto& d : dropped) {
    storage.write(Notifications::file_name, "[" + good + ", " + d.entry + "]");
    Notifications loaded(&storage);
    const auto list = loaded.list();
    ASSERT_EQ(list.size(), 1u) << d.what;
    EXPECT_EQ(list[0].id, 3) << d.what;
    EXPECT_EQ(list[0].title, "Dog Check-in") << d.what;
    // Ids go on past the largest kept.
    EXPECT_EQ(loaded.schedule(DateTime{2026, 12, 26}, "T", "t", "x"), 4) << d.what;
  }

  // A long text is cut to a notice's length; whole files that are not a
  // list load nothing, and never stop the game.
  storage.write(Notifications::file_name, "[" + entry("7", fire, "\"" + std::string(1000, 'y') + "\"") + "]");
  ASSERT_EQ(Notifications(&storage).list().size(), 1u);
  EXPECT_EQ(Notifications(&storage).list()[0].text.size(), 300u);
  for (const std::string& file : {std::string("{\"id\": 1}"), std::string("42"), std::string(2000000, '['),
                                  std::string("[") + std::string(Storage::read_bytes_max, ' ') + "]"}) {
    storage.write(Notifications::file_name, file);
    EXPECT_TRUE(Notifications(&storage).list().empty()) << file.substr(0, 20);
  }
}

TEST(PlatformUntrustedFiles, NoticesAreCutAtWholeCharacters) {
  EXPECT_EQ(cut_text("abc", 5), "abc");
  EXPECT_EQ(cut_text("abcdef", 3), "abc");
  EXPECT_EQ(cut_text("ab\xC3\xA9z", 3), "ab");        // é is two bytes
  EXPECT_EQ(cut_text("a\xE2\x82\xAC", 3), "a");       // € is three
  NoticeBanner banner;
  banner.show(std::string(600000, 't'), std::string(600000, 'x'));
  ASSERT_EQ(banner.titles().size(), 1u);
  EXPECT_EQ(banner.titles()[0].size(), NoticeBanner::title_bytes_max);
  for (int i = 0; i < 100; ++i) banner.show("more", "");
  EXPECT_EQ(banner.titles().size(), NoticeBanner::queue_max);
}

}  // namespace
