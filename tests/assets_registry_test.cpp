// The asset registry: every role the game names resolves to a real picture,
// sound or font, unknown roles fall back visibly, the dogs all look
// different, and the sounds are audible without clipping.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "assets/contact_sheet.h"
#include "assets/dog_art.h"
#include "assets/particle_art.h"
#include "assets/picture.h"
#include "assets/registry.h"
#include "assets/sounds.h"
#include "assets/village_art.h"
#include "catalogue/cargo_items.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/race_keys.h"
#include "catalogue/sled_catalogue.h"
#include "catalogue/villages.h"
#include "platform/draw/gfx.h"
#include "platform/sound/audio.h"

namespace {

// One headless graphics layer and silent audio, loaded once for the suite.
class AssetsLoaded : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the fixture, so the tests here share one
  // loaded registry and should treat it as read-only. The registry is filled last because load
  // takes references to both the graphics layer and the audio. If no graphics layer could be made,
  // the assertion returns before the null pointer is dereferenced.
  static void SetUpTestSuite() {
    SDL_Init(SDL_INIT_VIDEO);
    // The smart pointer gives up ownership here; TearDownTestSuite is what deletes the object.
    gfx_ = platform::Gfx::create_headless().release();
    audio_ = new platform::SilentAudio();
    ASSERT_NE(gfx_, nullptr);
    assets::load(*gfx_, *audio_);
  }
  // Deleting a null pointer does nothing, so this also works after a setup that stopped at its
  // assertion. The pointers go back to null so that no test run afterwards can see a dangling one.
  static void TearDownTestSuite() {
    delete gfx_;
    delete audio_;
    gfx_ = nullptr;
    audio_ = nullptr;
  }
  // Static because GoogleTest builds a new fixture object for each test, while these two must
  // outlive them all.
  static platform::Gfx* gfx_;
  static platform::SilentAudio* audio_;
};
platform::Gfx* AssetsLoaded::gfx_ = nullptr;
platform::SilentAudio* AssetsLoaded::audio_ = nullptr;

// Roles the rooms ask for that no catalogue column holds.
const char* const fixed_picture_roles[] = {
    "dog_legs", "rock", "willow", "trail_marker", "trail_marker_down", "ice_hole", "moose_stand", "moose_walk",
    "food", "repair_kit", "cash", "cargo_package", "money_bag", "light_headlamp", "light_glow", "particle_generic",
    "particle_snow", "particle_boost", "particle_candycane", "particle_ghost", "particle_heart", "particle_money",
    "particle_sleep", "particle_magnet", "bird", "snow_clump", "snowfall", "snowfall_shadow", "floor", "model_musher_0", "model_musher_1",
    "model_musher_2", "model_musher_3", "model_walker_1_stand", "model_walker_2_walk_4", "model_walker_3_walk_0",
    "model_stables", "model_delivery_station", "model_workshop", "model_store", "model_feeder",
    "model_feeder_extra", "model_race_start", "stables_run_mask", "ground", "walker_mask", "cursor_mask", "title_1", "title_2", "crash",
    "coin_icon", "keypad_key", "keypad_clear", "keypad_check", "store_keypad", "store_dogshop", "store_license",
    "store_food", "store_repairkits", "link_social", "link_chat", "link_store", "trader_portrait", "logo_studio",
    "logo_partner", "reveal_rays", "pen_doghouse", "pen_bowl", "pen_bed",
};

// Collects the roles from the catalogues and the fixed list into a set, so a role named by several
// records is checked once, then looks each one up in the registry. The dog and sled tables are
// initialised before the loops that read them.
TEST_F(AssetsLoaded, EveryCataloguePictureResolves) {
  init_dogs();
  init_sleds();
  std::set<std::string> asked;
  // The highest id is included, and ids may have gaps, which the exists check skips before a
  // record is fetched.
  for (int id = 0; id <= dog_id_max; ++id) {
    if (!dog_exists(id)) continue;
    const dog_record& dog = get_dog(id);
    asked.insert({dog.dog_sprite, dog.dog_kennel, dog.dog_decoration});
  }
  for (int id = 0; id <= sled_id_max; ++id) {
    if (!sled_exists(id)) continue;
    asked.insert({get_sled(id).sled_sprite, get_sled(id).sled_branding});
  }
  for (const village_record& village : village_array) asked.insert(get_villagegraphic(village.village_key));
  for (const race_key_record& race : race_key_array) asked.insert(get_villagegraphic(race.race_key));
  // A key written by hand, besides those from the two tables: whatever role comes back for it must
  // have a real picture too.
  asked.insert(get_villagegraphic("Nowhere"));
  for (const cargo_item& item : init_cargoitems()) asked.insert(item.cargo_sprite);
  for (const char* role : fixed_picture_roles) asked.insert(role);
  for (const std::string& role : asked) {
    EXPECT_TRUE(assets::has_sprite(role)) << role;
    // A missing picture still gives a usable pointer, so a null check alone would not notice it;
    // comparing with the placeholder's address does.
    const platform::Sprite* sprite = assets::sprite(role);
    ASSERT_NE(sprite, nullptr) << role;
    EXPECT_NE(sprite, assets::placeholder_sprite()) << role;
  }
  // Dogs 11 and 74 are littermates with one body between them.
  EXPECT_EQ(assets::sprite(get_dog(11).dog_sprite), assets::sprite(get_dog(74).dog_sprite));
}

// Pins down what callers get for a name that does not exist: a picture with a real width that can
// be drawn, has_sprite answering false although sprite returned something, and -1 for a sound.
TEST_F(AssetsLoaded, UnknownRolesFallBackVisibly) {
  const platform::Sprite* unknown = assets::sprite("no_such_picture");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown, assets::placeholder_sprite());
  EXPECT_GT(unknown->width, 0);
  EXPECT_FALSE(assets::has_sprite("no_such_picture"));
  EXPECT_EQ(assets::sound("no_such_sound"), -1);
  // The blank picture is real, not the placeholder.
  EXPECT_NE(assets::sprite("empty"), assets::placeholder_sprite());
  EXPECT_EQ(assets::sprite(""), assets::sprite("empty"));
}

TEST_F(AssetsLoaded, FramesOriginsAndBoxesWhereTheRulesUseThem) {
  struct expectation {
    const char* role;
    int frames;
  };
  // The legs and the overlays listed here must have the same frame count, so one frame number is
  // valid in both.
  const expectation table[] = {
      {"dog_legs", assets::dog_leg_frames}, {"dog_overlay_36", assets::dog_leg_frames},
      {"dog_overlay_225", assets::dog_leg_frames}, {"bird", 3}, {"pen_bowl", 2}, {"moose_walk", 4},
  };
  for (const expectation& e : table) EXPECT_EQ(assets::sprite(e.role)->frame_count, e.frames) << e.role;
  // Marker and its knocked-down form share frames, so a hit keeps the frame.
  EXPECT_EQ(assets::sprite("trail_marker")->frame_count, assets::sprite("trail_marker_down")->frame_count);
  // Body, legs and overlays are drawn at one place, angle and scale.
  const platform::Sprite* legs = assets::sprite("dog_legs");
  // Two bodies and one overlay are compared with the legs. If a size or an origin differed, layers
  // drawn at the same position and angle would slide apart as the dog turns.
  for (const char* role : {"dog_body_1", "dog_body_227", "dog_overlay_36"}) {
    const platform::Sprite* s = assets::sprite(role);
    EXPECT_EQ(s->width, legs->width) << role;
    EXPECT_EQ(s->height, legs->height) << role;
    EXPECT_EQ(s->xorigin, legs->xorigin) << role;
    EXPECT_EQ(s->yorigin, legs->yorigin) << role;
  }
  // The headlamp's origin is the lamp, at the left end of the cone.
  const platform::Sprite* lamp = assets::sprite("light_headlamp");
  // The origin must fall in the left tenth: in a picture 200 px wide, below 20.
  EXPECT_LT(lamp->xorigin, lamp->width * 0.1);
  // Hit boxes lie inside their frames and are smaller than them.
  for (const char* role : {"rock", "ice_hole", "willow", "trail_marker", "moose_stand", "sled_1", "food", "cursor_mask"}) {
    // The right and bottom edges may equal the frame's size, so the four edge checks would accept
    // a box as large as the whole frame. The comparison of areas is what rejects that one.
    const platform::Sprite* s = assets::sprite(role);
    EXPECT_GE(s->bbox.left, 0) << role;
    EXPECT_GE(s->bbox.top, 0) << role;
    EXPECT_LE(s->bbox.right, s->width) << role;
    EXPECT_LE(s->bbox.bottom, s->height) << role;
    EXPECT_LT(s->bbox.width() * s->bbox.height(), s->width * s->height) << role;
  }
}

TEST_F(AssetsLoaded, EveryFontRoleHasAFace) {
  // Walks the enum by number, which relies on the font roles running from 0 without gaps up to
  // font_role_count.
  for (int role = 0; role < assets::font_role_count; ++role) {
    const platform::Font* font = assets::font(static_cast<assets::font_role>(role));
    ASSERT_NE(font, nullptr) << assets::font_face_of(static_cast<assets::font_role>(role)).name;
    EXPECT_EQ(font->size, assets::font_face_of(static_cast<assets::font_role>(role)).size_px);
  }
  EXPECT_EQ(assets::font(assets::font_role::title)->family, "League Spartan");
  EXPECT_EQ(assets::font(assets::font_role::hud)->family, "Lato");
}

TEST_F(AssetsLoaded, SoundRolesAreTheIssuesList) {
  // Variants are counted under their common stem: "coin_1" ends in a digit and counts towards
  // "coin", while "menu_tap" does not and is counted under its full name. The cast to unsigned
  // char is needed because isdigit is undefined for negative values.
  std::map<std::string, int> counts;
  for (const std::string& role : assets::sound_roles()) {
    EXPECT_GE(assets::sound(role), 0) << role;
    const std::string stem = role.substr(0, role.find_last_of('_'));
    ++counts[std::isdigit(static_cast<unsigned char>(role.back())) ? stem : role];
  }
  const std::map<std::string, int> expected = {
      {"menu_tap", 1},       {"selection", 1},      {"cash_chime", 1},     {"sale_chime", 1},   {"coin", 3},
      {"crash", 3},          {"pickup_food", 1},    {"pickup_repair", 1},  {"pickup_cargo", 1}, {"pickup_special", 1},
      {"arrival", 1},        {"departure", 1},      {"equip", 1},          {"door", 3},         {"keypad_click", 1},
      {"reward", 1},         {"refusal", 1},        {"footstep", 4},       {"bark_stables", 7}, {"bark_pen", 8},
      {"bark_beg", 3},       {"snore", 4},          {"snow_crunch", 5},    {"eating", 1},       {"feeding", 3},
      {"reveal_dog", 1},     {"reveal_sled", 1},    {"reveal_food", 1},
  };
  // Map equality fails on a missing role, an extra one or a changed number of variants, so adding
  // a sound means changing this table too. The counts add up to 61 sounds.
  EXPECT_EQ(counts, expected);
  // Sound numbers are distinct.
  std::set<int> numbers;
  // Two roles sharing a number would collapse into one entry and leave the set smaller than the
  // list.
  for (const std::string& role : assets::sound_roles()) numbers.insert(assets::sound(role));
  EXPECT_EQ(numbers.size(), assets::sound_roles().size());
}

// Uses no fixture, since the painter needs neither graphics nor audio: it hands each finished
// picture to the callback, which moves it into the list.
TEST(AssetsPictures, DistinctDogBodiesArePairwiseDifferent) {
  std::vector<assets::picture> bodies;
  assets::paint_dog_bodies([&](assets::picture&& p) { bodies.push_back(std::move(p)); });
  ASSERT_EQ(bodies.size(), 84u);  // 81 regular dogs but the shared one, and the four reward dogs
  // Mean colour difference per pixel, 0 to 255: identical pictures give 0,
  // a change of a few pixels stays below 1; different coats or markings
  // give far more.
  auto difference = [](const assets::picture& a, const assets::picture& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
      const std::uint32_t p = a.pixels[i], q = b.pixels[i];
      // The shifts 0, 8, 16 and 24 take the four bytes of a pixel in turn, so opacity counts as
      // much as each colour.
      for (int shift = 0; shift < 32; shift += 8)
        sum += std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF));
    }
    // Averages over pixels and channels: a difference of 12 in one channel of every pixel gives 12
    // / 4 = 3.0, which is just not enough to pass.
    return sum / (a.pixels.size() * 4);
  };
  // Starts far above the largest possible difference of 255, so the first pair replaces it. The 84
  // bodies make 84 * 83 / 2 = 3486 pairs.
  double closest = 1e9;
  std::string closest_pair;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t j = i + 1; j < bodies.size(); ++j) {
      // The difference indexes both pictures by the size of the first, so unequal sizes would read
      // past the end of the second.
      ASSERT_EQ(bodies[i].pixels.size(), bodies[j].pixels.size());
      const double d = difference(bodies[i], bodies[j]);
      // The comma keeps both assignments under the one condition, so the name belongs to the
      // smallest difference found.
      if (d < closest) closest = d, closest_pair = bodies[i].role + " / " + bodies[j].role;
    }
  EXPECT_GT(closest, 3.0) << closest_pair;
}

// A village or race picture stands alone on the delivery and race screens:
// its snow ends in a rounded edge inside the frame, never cut flat by the
// frame's foot (the bottom row is empty).
TEST(AssetsPictures, DestinationPicturesEndInsideTheirFrame) {
  std::vector<assets::picture> made;
  assets::paint_villages([&](assets::picture&& p) { made.push_back(std::move(p)); });
  assets::paint_races([&](assets::picture&& p) { made.push_back(std::move(p)); });
  // Without this an empty list would pass, as the loop below would have nothing to check.
  ASSERT_FALSE(made.empty());
  for (const assets::picture& picture : made) {
    int opaque = 0;
    const std::size_t last_row = static_cast<std::size_t>(picture.height - 1) * picture.width;
    // Pixels up to an opacity of 128 are let through, which leaves room for a soft edge; each more
    // opaque one adds 1.
    for (int x = 0; x < picture.width; ++x) opaque += (picture.pixels[last_row + x] >> 24) > 128;
    EXPECT_EQ(opaque, 0) << picture.role;
  }
}

// The run draws a new floor tile and snowfall band every 700 px (175 px of
// picture at 4x), made just above the screen: each hangs from its bottom
// edge, the floor's rows repeat every 175 px so overlapping tiles agree,
// and the snowfall's shadow copy is the band already darkened to #404040.
TEST(AssetsPictures, FloorAndSnowfallTileDownTheTrail) {
  std::map<std::string, assets::picture> made;
  // The map's pair builds its key before its value, so the role is copied before the picture is
  // moved from. A role that was not painted makes the at() calls below throw, which fails the
  // test.
  assets::paint_particles([&](assets::picture&& p) { made.emplace(p.role, std::move(p)); });
  const assets::picture& floor = made.at("floor");
  EXPECT_EQ(floor.xorigin, floor.width / 2.0);
  EXPECT_EQ(floor.yorigin, floor.height);
  EXPECT_EQ(floor.width * 4, 768);
  // With 175 rows or fewer the loop below would compare nothing and the test would pass without
  // checking the overlap.
  ASSERT_GT(floor.height, 175);
  int worst = 0;
  // Compares each row with the one 175 further down while that exists: a height of 200 would pair
  // rows 0 to 24 with rows 175 to 199. The largest difference in a single channel is kept, and up
  // to 8 is tolerated.
  for (int y = 0; y + 175 < floor.height; ++y)
    for (int x = 0; x < floor.width; ++x) {
      const std::uint32_t a = floor.pixels[y * floor.width + x], b = floor.pixels[(y + 175) * floor.width + x];
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    }
  EXPECT_LE(worst, 8) << "the rows where tiles overlap differ";

  const assets::picture& snow = made.at("snowfall");
  const assets::picture& shadow = made.at("snowfall_shadow");
  EXPECT_EQ(snow.width * 4, 400);
  EXPECT_EQ(snow.yorigin, snow.height);
  EXPECT_EQ(shadow.width, snow.width);
  EXPECT_EQ(shadow.height, snow.height);
  EXPECT_EQ(shadow.frames, snow.frames);
  EXPECT_EQ(shadow.xorigin, snow.xorigin);
  EXPECT_EQ(shadow.yorigin, snow.yorigin);
  ASSERT_EQ(shadow.pixels.size(), snow.pixels.size());
  int flakes = 0, wrong = 0;
  for (std::size_t i = 0; i < snow.pixels.size(); ++i) {
    // Where the snow is fully clear, the shadow need only be clear too, whatever its colour bytes.
    // Elsewhere the opacity must carry over exactly: 0x80FFFFFF has to become 0x80404040.
    const std::uint32_t alpha = snow.pixels[i] >> 24;
    if (alpha == 0) {
      wrong += (shadow.pixels[i] >> 24) != 0;
      continue;
    }
    ++flakes;
    // White flakes tinted #404040 come out #404040 at the same opacity.
    wrong += (snow.pixels[i] & 0xFFFFFF) != 0xFFFFFF || shadow.pixels[i] != ((alpha << 24) | 0x404040);
  }
  // Guards against an empty band, in which no pixel could be wrong.
  EXPECT_GT(flakes, 100);
  EXPECT_EQ(wrong, 0);
}

TEST(AssetsPictures, EveryPictureHasSomethingInEveryFrame) {
  std::set<std::string> roles;
  // Pictures are checked as they are painted and not kept. A return or a failed ASSERT inside the
  // callback leaves just that picture's check, and painting goes on with the next.
  assets::paint_all_pictures([&](assets::picture&& p) {
    EXPECT_TRUE(roles.insert(p.role).second) << "twice: " << p.role;
    ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width) * p.height * p.frames) << p.role;
    // The length is tested first because size() - 5 would wrap around for a shorter name.
    if (p.role.size() > 5 && p.role.compare(p.role.size() - 5, 5, "_mask") == 0) return;  // collision shapes only
    for (int f = 0; f < p.frames; ++f) {
      int opaque = 0;
      // Frames lie side by side in one image, so a row is width * frames long and frame f starts f
      // * width into it. With 3 frames of width 10, row 1 of frame 2 starts at 1 * 30 + 20 = 50.
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) opaque += (p.pixels[y * p.width * p.frames + f * p.width + x] >> 24) > 32;
      EXPECT_GT(opaque, 0) << p.role << " frame " << f;
    }
  });
  EXPECT_GT(roles.size(), 200u);
}

TEST(AssetsSounds, EverySoundIsAudibleShortAndNeverClips) {
  std::vector<assets::sound_clip> clips;
  assets::synthesize_sounds([&](assets::sound_clip&& c) { clips.push_back(std::move(c)); });
  ASSERT_FALSE(clips.empty());
  for (const assets::sound_clip& clip : clips) {
    ASSERT_FALSE(clip.samples.empty()) << clip.role;
    const double seconds = static_cast<double>(clip.samples.size()) / clip.sample_rate;
    EXPECT_LT(seconds, 2.0) << clip.role;
    int loudest = 0;
    double energy = 0;
    for (std::int16_t s : clip.samples) {
      // Widened to int before abs, since -32768 has no positive counterpart in 16 bits.
      loudest = std::max(loudest, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    // The peak alone would accept a single spike in silence; the root mean square asks for sound
    // across the clip.
    const double rms = std::sqrt(energy / clip.samples.size());
    EXPECT_LT(loudest, 32000) << clip.role << " clips";
    EXPECT_GT(loudest, 16000) << clip.role << " is too quiet";
    EXPECT_GT(rms, 1000) << clip.role << " is nearly silent";
    // No click at either end.
    EXPECT_LT(std::abs(clip.samples.front()), 200) << clip.role;
    // A clip that starts or stops far from zero makes the speaker jump, which is heard as a click.
    EXPECT_LT(std::abs(clip.samples.back()), 200) << clip.role;
  }
  // No two sounds are the same clip.
  for (std::size_t i = 0; i < clips.size(); ++i)
    for (std::size_t j = i + 1; j < clips.size(); ++j) EXPECT_NE(clips[i].samples, clips[j].samples) << clips[i].role << " = " << clips[j].role;
}

TEST_F(AssetsLoaded, SheetsAreWritten) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kivra-assets-sheet-test";
  // The folder has a fixed name, so files left by a run that stopped early are removed first;
  // otherwise they could satisfy the existence checks below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The given name is a pattern: "sheet.png" comes out as numbered pages, "sheet-1.png" and
  // "sheet-2.png".
  ASSERT_TRUE(assets::write_contact_sheet(*gfx_, (dir / "sheet.png").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "sheet-1.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "sheet-2.png"));
  ASSERT_TRUE(assets::write_sound_sheet((dir / "sounds").string()));
  int wavs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "sounds")) {
    std::ifstream file(entry.path(), std::ios::binary);
    // Zero-filled, so a file shorter than four bytes fails the comparison instead of reading unset
    // memory. The length is passed to the string because the array has no terminator.
    char head[4] = {};
    file.read(head, 4);
    EXPECT_EQ(std::string(head, 4), "RIFF") << entry.path();
    ++wavs;
  }
  // One file for each role: two roles written under the same file name would make the count fall
  // short.
  EXPECT_EQ(wavs, static_cast<int>(assets::sound_roles().size()));
  std::filesystem::remove_all(dir);
}

}  // namespace
