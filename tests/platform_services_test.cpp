// The small services: atomic file writes, the clock and calendar, the
// generator, input edges and clearing, notifications, web addresses, audio.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

#include "platform/files/config.h"
#include "platform/files/storage.h"
#include "platform/input/input.h"
#include "platform/loop/clock.h"
#include "platform/loop/rng.h"
#include "platform/sound/audio.h"
#include "platform/system/browser.h"
#include "platform/system/notice_banner.h"
#include "platform/system/notifications.h"

namespace {

using namespace platform;

// A storage on a fresh temporary folder, removed afterwards.
struct temporary_storage {
  // Members are initialised in the order they are declared, so directory must stay above storage_,
  // which is built from it.
  temporary_storage() : directory(make()), storage_(directory) {}
  ~temporary_storage() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which matters because an
    // exception leaving a destructor ends the program.
    std::filesystem::remove_all(directory, ignored);
  }
  static std::string make() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-platform-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so pattern holds the real name
    // afterwards. If it fails, a fixed relative name is used.
    return ::mkdtemp(pattern.data()) ? pattern : std::string("kivra-platform-fallback");
  }
  Storage& storage() { return storage_; }
  // A failed ASSERT returns from this method but not from the test that called it. It also needs
  // the method to return void.
  void put(std::string_view name, std::string_view text) { ASSERT_TRUE(storage_.write(name, text)); }
  std::string directory;
  Storage storage_;
};

TEST(PlatformStorage, InterruptedWriteLeavesTheOldFileWhole) {
  temporary_storage files;
  Storage& storage = files.storage();
  ASSERT_TRUE(storage.write("item1.txt", "1500.25"));
  std::string temporary;
  // Splits a write into its two halves: this one fills a separate file and hands back its path,
  // and the commit below puts that file in place of the old one.
  ASSERT_TRUE(storage.write_temporary("item1.txt", "99", temporary));
  // The process dies here: the new contents never replace the old.
  EXPECT_EQ(storage.read("item1.txt"), "1500.25");
  ASSERT_TRUE(storage.commit_temporary(temporary, "item1.txt"));
  EXPECT_EQ(storage.read("item1.txt"), "99");
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(PlatformStorage, LinesAndNamesOutsideTheWorkingDirectory) {
  temporary_storage files;
  Storage& storage = files.storage();
  ASSERT_TRUE(storage.write("list.txt", "1\r\n2\n\n3"));
  // Both kinds of line ending are stripped and the blank line is kept. In the next case a final
  // newline does not add an empty line at the end.
  EXPECT_EQ(storage.read_lines("list.txt", 100), (std::vector<std::string>{"1", "2", "", "3"}));
  ASSERT_TRUE(storage.write("list.txt", "1\n"));
  EXPECT_EQ(storage.read_lines("list.txt", 100), (std::vector<std::string>{"1"}));
  EXPECT_TRUE(storage.read_lines("missing.txt", 100).empty());
  // Names with a slash, the parent folder and the empty name are refused alike for writing and
  // reading.
  for (const char* name : {"../escape.txt", "a/b.txt", "", "..", "/etc/passwd"}) {
    EXPECT_FALSE(storage.write(name, "x")) << name;
    EXPECT_FALSE(storage.read(name).has_value()) << name;
  }
  EXPECT_TRUE(storage.remove("list.txt"));
  EXPECT_FALSE(storage.exists("list.txt"));
}

TEST(PlatformClock, CalendarArithmetic) {
  EXPECT_EQ(seconds_since_epoch(DateTime{1970, 1, 1}), 0);
  EXPECT_EQ(seconds_since_epoch(DateTime{1970, 1, 2}), 86400);
  // Weekdays count from Sunday as 0, so Thursday 1 January 1970 is 4. Weeks follow ISO 8601 and
  // can belong to the neighbouring year: Friday 1 January 2027 is still in week 53, while Monday
  // 30 December 2024 is already in week 1.
  const struct {
    DateTime date;
    int weekday, week;
  } cases[] = {
      {{1970, 1, 1}, 4, 1},   {{2026, 12, 23}, 3, 52}, {{2027, 1, 1}, 5, 53}, {{2021, 1, 3}, 0, 53},
      {{2024, 12, 30}, 1, 1}, {{2019, 3, 14}, 4, 11},  {{2020, 2, 29}, 6, 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.date.weekday(), c.weekday) << format_date_time(c.date);
    EXPECT_EQ(c.date.week_number(), c.week) << format_date_time(c.date);
  }
  const DateTime late{2026, 12, 31, 23, 0, 0};
  // 23 + 2 hours is 01:00 on the next day, which here carries through the month and the year.
  EXPECT_EQ(date_add_hours(late, 2), (DateTime{2027, 1, 1, 1, 0, 0}));
  EXPECT_EQ(date_add_days(DateTime{2024, 2, 28}, 1), (DateTime{2024, 2, 29}));
  EXPECT_EQ(parse_date_time("2026-03-14T09:26:53"), (DateTime{2026, 3, 14, 9, 26, 53}));
  // In turn: a day that does not exist, a date without padding or time, an hour past 23, plain
  // text, and a trailing character after a complete time.
  for (const char* bad : {"2026-02-30T00:00:00", "2026-3-14", "2026-03-14T25:00:00", "x", "2026-03-14T09:26:53Z"})
    EXPECT_FALSE(parse_date_time(bad).has_value()) << bad;
}

TEST(PlatformClock, FrameClockAdvancesASixtiethPerFrame) {
  FrameClock clock(DateTime{2026, 1, 1, 12, 0, 0});
  for (int i = 0; i < 90; ++i) clock.frame_done();
  // 90 frames of 1/60 s are 1.5 s; seconds carry a fraction.
  EXPECT_DOUBLE_EQ(clock.local_now().second, 1.5);
  EXPECT_DOUBLE_EQ(clock.utc_now(), seconds_since_epoch(DateTime{2026, 1, 1, 12, 0, 1.5}));
}

TEST(PlatformRng, SeededDrawsRepeatAndStayInRange) {
  Rng a, b;
  a.seed(2026 + 12 + 23);
  b.seed(2026 + 12 + 23);
  bool seen_low = false, seen_high = false;
  for (int i = 0; i < 2000; ++i) {
    const long long draw = a.random_int(3, 7);
    // The two generators must be drawn from in the same order, here an integer and then a real, or
    // their sequences would part.
    EXPECT_EQ(draw, b.random_int(3, 7));
    EXPECT_GE(draw, 3);
    EXPECT_LE(draw, 7);
    seen_low |= draw == 3;
    seen_high |= draw == 7;
    const double real = a.random_real(1, 2);
    EXPECT_EQ(real, b.random_real(1, 2));
    EXPECT_GE(real, 1);
    EXPECT_LT(real, 2);
  }
  // Both ends of the integer range can come up. With five values and 2000 draws, missing one end
  // by chance is out of the question in practice. The real range, by contrast, leaves out its
  // upper end.
  EXPECT_TRUE(seen_low && seen_high);
  Rng fixed;
  fixed.set_fixed_seed(5);
  // A fixed seed outranks the clock: this call must leave the generator as if it had just been
  // seeded with 5.
  fixed.reseed_from_clock();
  Rng again;
  again.seed(5);
  EXPECT_EQ(fixed.next_u64(), again.next_u64());
}

TEST(PlatformInput, EdgesLastOneFrameAndClearingIgnoresTheHeldPointer) {
  Input input;
  input.begin_frame();
  // Touch 0 is the one that drives the pointer.
  input.touch_press(0, 100, 200);
  EXPECT_TRUE(input.pointer_pressed());
  EXPECT_TRUE(input.pointer_held());
  input.begin_frame();
  EXPECT_FALSE(input.pointer_pressed());
  EXPECT_TRUE(input.pointer_held());
  input.touch_release(0);
  EXPECT_TRUE(input.pointer_released());
  // The position outlasts the touch, so code that handles a release can still ask where it
  // happened.
  EXPECT_DOUBLE_EQ(input.pointer_x(), 100);

  // Cleared while held: the later release is not seen.
  input.begin_frame();
  input.touch_press(0, 10, 10);
  input.key_event(Key::left, true);
  // Clearing drops the press and also disowns the finger and key that are still down. Their
  // release must pass unseen, or a new screen would react to a tap begun on the old one.
  input.clear();
  EXPECT_FALSE(input.pointer_held());
  EXPECT_FALSE(input.key_held(Key::left));
  input.begin_frame();
  input.touch_release(0);
  input.key_event(Key::left, false);
  EXPECT_FALSE(input.pointer_released());
  EXPECT_FALSE(input.key_released(Key::left));
  // The next press counts again.
  input.begin_frame();
  input.touch_press(0, 10, 10);
  EXPECT_TRUE(input.pointer_pressed());
}

TEST(PlatformInput, KeyNames) {
  EXPECT_EQ(key_from_name("Left"), Key::left);
  EXPECT_EQ(key_from_name("Backspace"), Key::backspace);
  EXPECT_EQ(key_from_name("Z"), Key::z);
  EXPECT_EQ(key_from_name("7"), Key::digit7);
  // Names are matched by case, so "left" is unknown although "Left" is a key.
  EXPECT_FALSE(key_from_name("left").has_value());
  EXPECT_FALSE(key_from_name("F12").has_value());
}

TEST(PlatformNotifications, ScheduleListCancelAndComeDueAcrossRuns) {
  temporary_storage files;
  {
    // The inner block ends this object before the second one is made, so whatever the second lists
    // must have come from storage.
    Notifications notifications(&files.storage());
    notifications.schedule(DateTime{2026, 1, 1, 16}, "Dog Check-in", "four hours", "dog_feed");
    // The number returned is the handle that cancel takes.
    const int later = notifications.schedule(DateTime{2026, 1, 2, 12}, "Dog Check-in", "a day", "dog_feed");
    notifications.schedule(DateTime{2026, 1, 1, 13}, "Other", "soon", "other");
    ASSERT_EQ(notifications.list().size(), 3u);
    notifications.cancel(later);
  }
  Notifications reloaded(&files.storage());
  ASSERT_EQ(reloaded.list().size(), 2u);
  // One second before the earliest entry at 13:00, so nothing is due yet.
  EXPECT_TRUE(reloaded.take_due(DateTime{2026, 1, 1, 12, 59, 59}).empty());
  const auto due = reloaded.take_due(DateTime{2026, 1, 1, 17});
  ASSERT_EQ(due.size(), 2u);
  // Due entries come out by time and not by order of scheduling: "other" at 13:00 was added last
  // but precedes the one at 16:00. Taking them also removes them from the list.
  EXPECT_EQ(due[0].tag, "other");
  EXPECT_EQ(due[1].tag, "dog_feed");
  EXPECT_TRUE(reloaded.list().empty());
  // A damaged file is no file.
  files.put(Notifications::file_name, "{not json");
  EXPECT_TRUE(Notifications(&files.storage()).list().empty());
}

TEST(PlatformBrowser, OnlyWebAddressesOpen) {
  // An address must begin with http or https, in upper or lower case, have something after the
  // slashes, and contain no space.
  const struct {
    const char* address;
    bool opens;
  } cases[] = {
      {"https://kivra-game.example/races", true}, {"HTTP://example.org", true},
      {"file:///etc/passwd", false},              {"javascript:alert(1)", false},
      {"https://", false},                        {"https://a b", false},
      {"xdg-open https://x", false},              {"", false},
  };
  Browser browser(true);
  for (const auto& c : cases) EXPECT_EQ(browser.open(c.address), c.opens) << c.address;
  EXPECT_EQ(browser.opened().size(), 2u);
  const Config config = Config::from_text(R"({"urls": {"good": "https://x.example", "bad": "file:///x", "n": 4}})");
  EXPECT_EQ(config.url("good"), "https://x.example");
  // The same rule holds for links from the configuration. A refused address, a number, a missing
  // key and a document that is not an object all give an empty string.
  EXPECT_EQ(config.url("bad"), "");
  EXPECT_EQ(config.url("n"), "");
  EXPECT_EQ(config.url("missing"), "");
  EXPECT_EQ(Config::from_text("[1,2]").url("good"), "");
}

TEST(PlatformBrowser, OfflineALinkSaysItNeedsAConnectionAndOpensOnceOnline) {
  // Declared before the browser, which is given its address, so the banner is destroyed after it.
  NoticeBanner banner;
  Browser browser(true, &banner);
  bool online = false;
  // The probe reads the variable by reference, so setting online further down changes the answer
  // for the next open.
  browser.set_online_probe([&] { return online; });
  EXPECT_FALSE(browser.open("https://races.example/schedule"));
  EXPECT_TRUE(browser.opened().empty());
  EXPECT_EQ(banner.titles(), std::vector<std::string>{Browser::offline_title});
  // A refused address stays refused, and says nothing of the network.
  EXPECT_FALSE(browser.open("file:///x"));
  EXPECT_EQ(banner.titles().size(), 1u);
  online = true;
  EXPECT_TRUE(browser.open("https://races.example/schedule"));
  // The attempt made offline was not saved up for later, so the address is listed once and not
  // twice.
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://races.example/schedule"});
}

TEST(PlatformAudio, GainBelongsToTheSoundAndPlaybacksEnd) {
  SilentAudio audio;
  // 22050 samples at 44100 per second last half a second, or 30 frames at 60 per second.
  const std::vector<std::int16_t> half_second(22050, 0);
  const int chime = audio.add_sound(half_second, 44100);
  audio.set_gain(chime, 0.3, 0);
  audio.play(chime, 10, false);
  EXPECT_TRUE(audio.is_playing(chime));
  // The gain was set before anything played, and the new playback took it over from the sound.
  EXPECT_DOUBLE_EQ(audio.played().back().gain, 0.3);
  audio.set_gain(chime, 0, 10);  // a fade of 10 ms
  audio.update(1.0 / 200);
  // 1/200 s is 5 ms, half of the fade, so the gain is halfway from 0.3 to 0.
  EXPECT_NEAR(audio.gain(chime), 0.15, 1e-9);
  audio.update(1.0 / 60);
  // This update runs past the end of the fade, and the gain stops at the target instead of going
  // below zero.
  EXPECT_DOUBLE_EQ(audio.gain(chime), 0);
  for (int frame = 0; frame < 30; ++frame) audio.update(1.0 / 60);
  EXPECT_FALSE(audio.is_playing(chime));
  // The unknown number is ignored without a record, so the count stays at the one real playback.
  audio.play(99, 10, false);  // no such sound
  EXPECT_EQ(audio.played().size(), 1u);
}

TEST(PlatformAudio, PausedPlaybacksHoldTheirPlaceAndGoOnWhenResumed) {
  SilentAudio audio;
  const std::vector<std::int16_t> half_second(22050, 0);
  const int chime = audio.add_sound(half_second, 44100);
  const int bell = audio.add_sound(half_second, 44100);
  audio.play(chime, 10, false);
  // Uses up 20 of the 30 frames, which leaves the chime 10.
  for (int frame = 0; frame < 20; ++frame) audio.update(1.0 / 60);
  audio.pause_all();
  audio.play(bell, 10, false);  // started in the background: waits too
  // Ten seconds, far longer than either sound, so both would have ended if time still counted for
  // them.
  for (int frame = 0; frame < 600; ++frame) audio.update(1.0 / 60);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(audio.is_playing(chime));
  EXPECT_TRUE(audio.is_playing(bell));
  audio.resume_all();
  // 12 frames are enough for the 10 the chime had left, while the bell, which had not begun to
  // run, still has 18 to go.
  for (int frame = 0; frame < 12; ++frame) audio.update(1.0 / 60);
  EXPECT_FALSE(audio.is_playing(chime)) << "the 10 frames it had left are played out";
  EXPECT_TRUE(audio.is_playing(bell));
  // Brings the bell to 32 frames. Going a little past 30 keeps the check clear of rounding at the
  // exact end.
  for (int frame = 0; frame < 20; ++frame) audio.update(1.0 / 60);
  EXPECT_FALSE(audio.is_playing(bell));
}

}  // namespace
