// The art cache: a second start reads back exactly what the first one
// painted, and a stale, damaged, cut short or foreign file is rebuilt
// rather than trusted.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ranges>
#include <unistd.h>

#include "assets/art_cache.h"
#include "assets/fonts.h"
#include "assets/picture.h"
#include "assets/registry.h"
#include "assets/sounds.h"
#include "platform/draw/gfx.h"
#include "platform/sound/audio.h"

namespace {

namespace cache = assets::cache;

// Sections are numbered through both lists, one for each synthesizer and then one for each
// painter: with 3 synthesizers and 5 painters there would be 8 sections, pictures starting at
// index 3.
std::size_t section_count() { return assets::sound_synthesizers().size() + assets::picture_painters().size(); }

// What a fresh load would put in each section, sounds first, then pictures.
cache::section_bytes made_section(std::size_t index) {
  // A maker may hand over several clips or pictures through its callback. All of them go into the
  // same bytes in the order made, so one section is the whole output of one maker.
  cache::section_bytes bytes;
  // The index is turned into a place in the second list by taking off the sounds: with 3
  // synthesizers, index 4 is painter 1. Nothing checks the range, so callers must stay below
  // `section_count()`.
  const std::size_t sounds = assets::sound_synthesizers().size();
  if (index < sounds)
    assets::sound_synthesizers()[index]([&](assets::sound_clip&& clip) { bytes.add(clip); });
  else
    assets::picture_painters()[index - sounds]([&](assets::picture&& made) { bytes.add(made); });
  return bytes;
}

// Everything a room can see of the loaded set: each role's size, frames,
// origin and box, and each sound's role, in order.
struct loaded_set {
  // One line of text for each role, so a failed comparison prints what differs. Pixels and samples
  // are not in here; the first test compares those as section bytes.
  std::vector<std::string> pictures, sounds;
  bool operator==(const loaded_set&) const = default;
};

// Reads the registry as the latest load left it, so a test must take the description it wants to
// keep before it loads again.
loaded_set what_is_loaded() {
  loaded_set set;
  for (const std::string& role : assets::sprite_roles()) {
    const platform::Sprite* s = assets::sprite(role);
    set.pictures.push_back(role + " " + std::to_string(s->width) + "x" + std::to_string(s->height) + "x" +
                           std::to_string(s->frame_count) + " @" + std::to_string(s->xorigin) + "," +
                           std::to_string(s->yorigin) + " box " + std::to_string(s->bbox.left) + "," +
                           std::to_string(s->bbox.top) + "," + std::to_string(s->bbox.right) + "," +
                           std::to_string(s->bbox.bottom));
  }
  set.sounds = assets::sound_roles();
  return set;
}

class AssetsCache : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_Init(SDL_INIT_VIDEO);
    // The suite shares one graphics layer and owns it through a bare pointer, which
    // `TearDownTestSuite` deletes. Each test then loads its assets into it again.
    gfx_ = platform::Gfx::create_headless().release();
    ASSERT_NE(gfx_, nullptr);
  }
  static void TearDownTestSuite() {
    delete gfx_;
    gfx_ = nullptr;
  }
  void SetUp() override {
    // A folder of this run's own: other runs of the same test may be going on.
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-art-cache-XXXXXX").string();
    // `mkdtemp` writes the folder's real name over the six X's in place, so the string must be
    // writable and holds the finished path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // A cache is a file and a key together. Tests change one and keep the other to get a stale
    // file or a cache that is switched off.
    place_ = {(dir_ / "art-cache.bin").string(), "test-key-1"};
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The timing is that of the latest load only, so it is fetched at once; its built and cached
  // counts are what the tests judge a load by.
  assets::load_timing load(const assets::art_cache& place) {
    assets::load(*gfx_, audio_, place);
    return assets::last_load_timing();
  }
  void write_bytes(std::uintmax_t at, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file; writing alone would empty
    // it first. The file must already exist, or nothing is written.
    std::fstream file(place_.file, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  static platform::Gfx* gfx_;
  platform::SilentAudio audio_;
  std::filesystem::path dir_;
  assets::art_cache place_;
};
platform::Gfx* AssetsCache::gfx_ = nullptr;

TEST_F(AssetsCache, SecondLoadReadsBackWhatTheFirstMade) {
  // The folder is new, so there is nothing to read and every section has to be made.
  const auto first = load(place_);
  EXPECT_EQ(first.sections_built, static_cast<int>(section_count()));
  EXPECT_EQ(first.sections_cached, 0);
  ASSERT_TRUE(std::filesystem::exists(place_.file));
  const loaded_set made = what_is_loaded();

  const auto second = load(place_);
  EXPECT_EQ(second.sections_cached, static_cast<int>(section_count()));
  EXPECT_EQ(second.sections_built, 0);
  EXPECT_EQ(what_is_loaded(), made);

  // The file holds, byte for byte, what painting and synthesis give.
  cache::reader in(place_.file, place_.key);
  cache::section_bytes payload;
  std::uint32_t index = 0;
  cache::section_kind kind{};
  std::size_t sections = 0;
  while (in.next(index, kind, payload)) {
    // Stops the test at the first wrong number, since `made_section` below would otherwise run the
    // wrong maker or reach past the lists.
    ASSERT_EQ(index, sections) << "sections in order";
    const cache::section_bytes fresh = made_section(index);
    EXPECT_TRUE(std::ranges::equal(payload.bytes(), fresh.bytes())) << "section " << index;
    ++sections;
  }
  // The loop also ends when the reader gives up early, which fails nothing by itself; the count
  // shows that it got to the last section.
  EXPECT_EQ(sections, section_count());
}

TEST_F(AssetsCache, AnotherProgramsFileIsStaleAndRebuilt) {
  load(place_);
  const assets::art_cache other{place_.file, "test-key-2"};
  // The three loads build on each other: this one finds the wrong key and rewrites the file under
  // its own, the next reads that file back, and the last finds the first key gone.
  EXPECT_EQ(load(other).sections_built, static_cast<int>(section_count()));
  EXPECT_EQ(load(other).sections_cached, static_cast<int>(section_count()));
  // And the old key no longer matches the rewritten file.
  EXPECT_EQ(load(place_).sections_cached, 0);
}

TEST_F(AssetsCache, DamagedSectionsAreRebuiltAndTheFileMended) {
  load(place_);
  const loaded_set made = what_is_loaded();
  const auto size = std::filesystem::file_size(place_.file);
  // Damage deep inside the file: one section's bytes.
  write_bytes(size / 2, std::string(64, '\x5A'));
  // Only the section holding the 64 changed bytes is made again. That needs the middle of the file
  // to lie inside one section; damage across a border would cost two.
  const auto mended = load(place_);
  EXPECT_EQ(mended.sections_built, 1);
  EXPECT_EQ(mended.sections_cached, static_cast<int>(section_count()) - 1);
  EXPECT_EQ(what_is_loaded(), made);
  // A third load shows that the rebuilt section was written back, not just used in memory.
  const auto after = load(place_);
  EXPECT_EQ(after.sections_cached, static_cast<int>(section_count()));
  EXPECT_EQ(what_is_loaded(), made);
}

TEST_F(AssetsCache, CutShortEmptyOrForeignFilesAreRebuilt) {
  load(place_);
  const loaded_set made = what_is_loaded();
  const auto size = std::filesystem::file_size(place_.file);
  struct damage {
    const char* what;
    std::function<void()> apply;
  };
  // The cases run in this order on one file, each starting from the file the previous round
  // mended. The huge size is eight 0xFF bytes at offset 8 + 8 + 16 + 8 = 40, which must be kept in
  // step with the layout the writer uses.
  const damage cases[] = {
      {"cut short", [&] { std::filesystem::resize_file(place_.file, size / 3); }},
      {"empty", [&] { std::filesystem::resize_file(place_.file, 0); }},
      {"foreign", [&] { std::ofstream(place_.file, std::ios::binary) << "not a cache at all"; }},
      {"bad magic", [&] { write_bytes(0, "XXXX"); }},
      {"huge section size", [&] { write_bytes(8 + 8 + 16 + 8, std::string(8, '\xFF')); }},
      {"missing", [&] { std::filesystem::remove(place_.file); }},
  };
  for (const damage& d : cases) {
    d.apply();
    const auto rebuilt = load(place_);
    // Not every section has to be rebuilt: those ahead of a cut may still be read. So the test
    // asks for at least one, and below that built and cached add up to the whole set.
    EXPECT_GT(rebuilt.sections_built, 0) << d.what;
    EXPECT_EQ(rebuilt.sections_built + rebuilt.sections_cached, static_cast<int>(section_count())) << d.what;
    EXPECT_EQ(what_is_loaded(), made) << d.what;
    EXPECT_EQ(load(place_).sections_cached, static_cast<int>(section_count())) << d.what << ": mended";
  }
}

TEST_F(AssetsCache, EmptySectionsReadBackAndStaleTemporariesGo) {
  {
    // The inner block ends the writer's life before the reader opens the same file.
    cache::writer out(place_.file, place_.key);
    out.add(0, cache::section_kind::pictures, cache::section_bytes{});
    cache::section_bytes one;
    assets::picture dot;
    dot.role = "dot";
    dot.width = dot.height = 1;
    dot.pixels = {7};
    one.add(dot);
    out.add(1, cache::section_kind::pictures, one);
    ASSERT_TRUE(out.commit());
  }
  cache::reader in(place_.file, place_.key);
  cache::section_bytes payload;
  // Starts at a number the file does not hold, so the 0 expected below can only come from `next`.
  std::uint32_t index = 9;
  cache::section_kind kind{};
  ASSERT_TRUE(in.next(index, kind, payload));
  EXPECT_EQ(index, 0u);
  EXPECT_TRUE(payload.bytes().empty());
  // An empty section is a valid list of no pictures, which differs from the empty optional that a
  // refused payload gives.
  ASSERT_TRUE(cache::read_pictures(payload));
  EXPECT_TRUE(cache::read_pictures(payload)->empty());
  ASSERT_TRUE(in.next(index, kind, payload));
  EXPECT_EQ(index, 1u);

  // What writers killed before their commit left: a process that is gone
  // (no process has a number that large) and one still at work (the one
  // that started the tests).
  const std::string gone = place_.file + ".new2147480000", mine = place_.file + ".new" + std::to_string(::getppid());
  // Begins with the cache's name too, but lacks the ".new" and number, so the clearing must leave
  // it alone.
  const std::string unrelated = (dir_ / "art-cache.bin.old").string();
  for (const std::string& path : {gone, mine, unrelated}) std::ofstream(path) << "half a cache";
  // An ordinary load does the clearing. It must tell by the number at the end of the name whether
  // the writer still runs, and spare the half-written file of one that does.
  load(place_);
  EXPECT_FALSE(std::filesystem::exists(gone));
  EXPECT_TRUE(std::filesystem::exists(mine));
  EXPECT_TRUE(std::filesystem::exists(unrelated));
}

// A load made in steps (the web page's, between which the browser draws)
// ends with what the load made at once gives, whether it paints here, reads
// the cache back, or takes sections painted elsewhere in any order, and its
// share done only grows, to 1 at the end.
TEST_F(AssetsCache, SteppedLoadGivesWhatTheLoadAtOnceGives) {
  assets::load(*gfx_, audio_, assets::art_cache{});
  const loaded_set made = what_is_loaded();
  // Each step ends at once: one piece of work apiece.
  const auto run = [&](assets::stepped_load& load, int max_steps) {
    double last = load.progress();
    int steps = 0;
    while (!load.step(assets::stepped_load::clock::now()) && ++steps < max_steps) {
      EXPECT_GE(load.progress(), last);
      EXPECT_LT(load.progress(), 1.0);
      last = load.progress();
    }
    return steps;
  };

  {
    assets::stepped_load painted_here(*gfx_, audio_, place_);
    // Every section and font is at least a step of its own.
    EXPECT_GT(run(painted_here, 100000), static_cast<int>(section_count()) + assets::font_role_count);
    ASSERT_TRUE(painted_here.done());
    EXPECT_EQ(painted_here.progress(), 1.0);
  }
  EXPECT_TRUE(assets::loaded_into(*gfx_, audio_));
  EXPECT_EQ(what_is_loaded(), made);
  EXPECT_EQ(assets::last_load_timing().sections_built, static_cast<int>(section_count()));
  std::vector<std::vector<std::uint8_t>> file_sections;
  {
    cache::reader in(place_.file, place_.key);
    cache::section_bytes payload;
    std::uint32_t index = 0;
    cache::section_kind kind{};
    while (in.next(index, kind, payload)) {
      ASSERT_EQ(index, file_sections.size());
      EXPECT_TRUE(std::ranges::equal(payload.bytes(), made_section(index).bytes())) << "section " << index;
      file_sections.emplace_back(payload.bytes().begin(), payload.bytes().end());
    }
  }
  ASSERT_EQ(file_sections.size(), section_count());

  {
    assets::stepped_load read_back(*gfx_, audio_, place_);
    run(read_back, 100000);
    ASSERT_TRUE(read_back.done());
  }
  EXPECT_EQ(assets::last_load_timing().sections_cached, static_cast<int>(section_count()));
  EXPECT_EQ(what_is_loaded(), made);

  // Painted elsewhere: nothing more comes until the sections do, the last
  // first; one comes in malformed and is made here instead.
  std::filesystem::remove(place_.file);
  std::vector<std::size_t> asked;
  assets::stepped_load elsewhere(*gfx_, audio_, place_, [&](const std::vector<std::size_t>& sections) {
    asked = sections;
    return true;
  });
  run(elsewhere, 1000);
  EXPECT_FALSE(elsewhere.done());
  ASSERT_EQ(asked.size(), section_count());
  const double waiting = elsewhere.progress();
  EXPECT_FALSE(elsewhere.step(assets::stepped_load::clock::now()));
  EXPECT_EQ(elsewhere.progress(), waiting);
  for (std::size_t i = asked.size(); i-- > 0;) {
    const std::vector<std::uint8_t> bytes = i == 1 ? std::vector<std::uint8_t>(24, 0xEE) : file_sections[i];
    std::uint8_t* room = elsewhere.room(i, bytes.size());
    ASSERT_NE(room, nullptr);
    std::copy(bytes.begin(), bytes.end(), room);
    elsewhere.arrived(i);
  }
  run(elsewhere, 100000);
  ASSERT_TRUE(elsewhere.done());
  EXPECT_EQ(what_is_loaded(), made);
  EXPECT_EQ(load(place_).sections_cached, static_cast<int>(section_count())) << "the file it wrote reads back";

  // Elsewhere gives up: what did not come is made here.
  std::filesystem::remove(place_.file);
  assets::stepped_load gave_up(*gfx_, audio_, place_, [](const std::vector<std::size_t>&) { return true; });
  run(gave_up, 1000);
  EXPECT_FALSE(gave_up.done());
  gave_up.make_here();
  run(gave_up, 100000);
  ASSERT_TRUE(gave_up.done());
  EXPECT_EQ(what_is_loaded(), made);
}

TEST_F(AssetsCache, NoFileOrNoKeyKeepsNoCache) {
  EXPECT_EQ(load({"", "k"}).sections_built, static_cast<int>(section_count()));
  EXPECT_EQ(load({place_.file, ""}).sections_built, static_cast<int>(section_count()));
  EXPECT_FALSE(std::filesystem::exists(place_.file));
  // A folder that cannot be written to: everything is still made.
  const auto unwritable = load({(dir_ / "no" / "such" / "folder" / "art.bin").string(), "k"});
  EXPECT_EQ(unwritable.sections_built, static_cast<int>(section_count()));
  EXPECT_TRUE(assets::has_sprite("title_1"));
  EXPECT_GE(assets::sound("menu_tap"), 0);
}

TEST(AssetsCachePayload, RecordsRoundTripAndMalformedOnesAreRefused) {
  assets::picture a;
  a.role = "one";
  a.width = 3, a.height = 2, a.frames = 2;
  // Twelve values, as 3 x 2 pixels x 2 frames need; the last has all its bits set.
  a.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0xFFFFFFFF};
  a.xorigin = 1.5, a.yorigin = -2;
  a.bbox = platform::Box{0.25, 0.5, 2, 1};
  // Has a longer name than the first, other dimensions and no box, so the second record is found
  // only if the first one's length is worked out correctly.
  assets::picture b;
  b.role = "second_picture";
  b.width = b.height = 1;
  b.pixels = {42};
  cache::section_bytes pictures;
  pictures.add(a);
  pictures.add(b);
  const auto views = cache::read_pictures(pictures);
  ASSERT_TRUE(views);
  ASSERT_EQ(views->size(), 2u);
  const cache::picture_view& v = (*views)[0];
  EXPECT_EQ(v.role, "one");
  // Each of the three is a single digit, so one number checks them all: 3 x 100 + 2 x 10 + 2 =
  // 322.
  EXPECT_EQ(v.width * 100 + v.height * 10 + v.frames, 322);
  EXPECT_TRUE(std::equal(a.pixels.begin(), a.pixels.end(), v.pixels));
  EXPECT_EQ(v.xorigin, 1.5);
  EXPECT_EQ(v.yorigin, -2);
  ASSERT_TRUE(v.bbox);
  EXPECT_EQ(v.bbox->left, 0.25);
  EXPECT_EQ(v.bbox->bottom, 1);
  EXPECT_EQ((*views)[1].role, "second_picture");
  EXPECT_FALSE((*views)[1].bbox);
  EXPECT_EQ((*views)[1].pixels[0], 42u);

  assets::sound_clip clip;
  clip.role = "beep";
  clip.samples = {0, 100, -100, 0, 7};
  cache::section_bytes sounds;
  sounds.add(clip);
  const auto heard = cache::read_sounds(sounds);
  ASSERT_TRUE(heard);
  ASSERT_EQ(heard->size(), 1u);
  EXPECT_EQ((*heard)[0].role, "beep");
  EXPECT_EQ((*heard)[0].sample_rate, assets::sound_rate);
  EXPECT_TRUE(std::ranges::equal((*heard)[0].samples, clip.samples));

  // Every cut of a record short of its end is refused, as is a sound read
  // as pictures and the other way round.
  cache::section_bytes one_picture;
  // One record alone: in a payload of two, a cut exactly between them would leave a valid list of
  // one.
  one_picture.add(a);
  for (const cache::section_bytes* payload : {&one_picture, &sounds}) {
    // Starts at 8 because a payload of no bytes is valid. A payload of 40 bytes would be tried at
    // 8, 16, 24 and 32.
    for (std::size_t cut = 8; cut < payload->bytes().size(); cut += 8) {
      cache::section_bytes shorter;
      std::copy_n(payload->bytes().data(), cut, shorter.resize(cut));
      const bool read = payload == &one_picture ? cache::read_pictures(shorter).has_value()
                                                : cache::read_sounds(shorter).has_value();
      EXPECT_FALSE(read) << cut;
    }
  }
  EXPECT_FALSE(cache::read_sounds(pictures));
  EXPECT_FALSE(cache::read_pictures(sounds));
}

TEST(AssetsCachePayload, ChecksumSeesEveryByteAndTheProgramHasAKey) {
  std::vector<std::uint8_t> bytes(1000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  const std::uint64_t whole = cache::checksum(bytes);
  for (std::size_t i : {0u, 7u, 31u, 32u, 500u, 995u, 999u}) {
    auto changed = bytes;
    // Flips the lowest bit of one byte, the smallest change there is, at places from the first
    // byte to the last.
    changed[i] ^= 1;
    EXPECT_NE(cache::checksum(changed), whole) << i;
  }
  // The length counts too: trailing zeros are not nothing.
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_NE(cache::checksum(longer), whole);
#if defined(__linux__)
  // An empty key switches the cache off, and one that changed between calls would make each file
  // look stale.
  EXPECT_FALSE(cache::program_key().empty());
  EXPECT_EQ(cache::program_key(), cache::program_key());
#endif
}

}  // namespace
