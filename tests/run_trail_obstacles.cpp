// The hit rule and the six obstacles, against the sled in a running room.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "effects/light_ctrl.h"
#include "platform/loop/rng.h"
#include "run/moose.h"
#include "run/obstacles.h"
#include "run/racer.h"
#include "run_trail_support.h"

namespace {

class RunTrailObstacles : public run_trail_support::trail_test {
 protected:
  // A hit box wide enough that the sled still touches it after the knock.
  static constexpr int wide_box = 128;

  bool on_list(const platform::Instance& carrier) const {
    for (std::uint64_t id : lights->Light_List)
      if (id == carrier.id()) return true;
    return false;
  }
};

// Two rocks under the sled in the same frame: one hit. The other waits out
// the 60 frames of protection and hits then, because it still touches; after
// that neither ever hits again.
TEST_F(RunTrailObstacles, TwoObstaclesInOneFrameGiveOneHit) {
  start();
  sled->myspeed = 0;  // the trail stands still, so both stay under the sled
  baddie_rock* first = place<baddie_rock>(sled->x, sled->y, wide_box);
  baddie_rock* second = place<baddie_rock>(sled->x, sled->y, wide_box);
  const double x_before = sled->x;
  frame();
  EXPECT_EQ(sled->mylife, 9);
  EXPECT_EQ(sled->mistakes, 1);
  EXPECT_EQ(sled->damaged, 1);
  EXPECT_EQ(sled->damage_cooldown, 60);
  EXPECT_EQ(first->collided, 1);
  EXPECT_EQ(second->collided, 0);
  const double knock = std::fabs(sled->x - x_before);
  EXPECT_GE(knock, 25);
  EXPECT_LE(knock, 45);

  frames(60);  // protected: the sled's count runs from 59 down to 0
  EXPECT_EQ(sled->mistakes, 1);
  EXPECT_EQ(second->collided, 0);
  frame();
  EXPECT_EQ(sled->mistakes, 2);
  EXPECT_EQ(sled->mylife, 8);
  EXPECT_EQ(second->collided, 1);

  frames(200);
  EXPECT_EQ(sled->mistakes, 2) << "an obstacle that has hit never hits again";
}

TEST_F(RunTrailObstacles, NoTouchNoHit) {
  start();
  sled->myspeed = 0;
  // Edges 16 + 16 px apart plus one: the boxes do not meet.
  place<baddie_rock>(sled->x + 33, sled->y, 32);
  frames(5);
  EXPECT_EQ(sled->mistakes, 0);
  EXPECT_EQ(sled->mylife, 10);
}

// An ice hole takes 15, the most durability a team can have: the run ends.
TEST_F(RunTrailObstacles, TheIceHoleEndsTheRun) {
  start({}, false, 15);
  sled->myspeed = 0;
  place<baddie_icehole>(sled->x, sled->y, 32);
  frame();
  EXPECT_EQ(sled->mylife, 0);
  frame();  // the sled hands over to the crash screen
  EXPECT_EQ(runtime.room(), "dead");
  EXPECT_EQ(global.durability_player, 0);
}

// Knocked from x 20 to the left, the sled lands outside the left margin, at
// -25 at most, and can then only steer to the right.
TEST_F(RunTrailObstacles, AKnockPastTheMarginIsTakenBackInTheNextFrame) {
  start();
  sled->myspeed = 0;
  baddie_rock* rock = place<baddie_rock>(-1000, -1000, 2000);
  runtime.deactivate(*rock);
  bool knocked_left = false;
  for (int attempt = 0; attempt < 64 && !knocked_left; ++attempt) {
    sled->x = 20;
    sled->damage_cooldown = -1;
    rock->collided = 0;
    ASSERT_TRUE(collision_obstacle(*rock, platform::Box{0, 0, room_width, room_height}, 1));
    const double moved = sled->x - 20;
    ASSERT_GE(std::fabs(moved), 25);
    ASSERT_LE(std::fabs(moved), 45);
    knocked_left = moved < 0;
  }
  ASSERT_TRUE(knocked_left);
  EXPECT_GE(sled->x, -25);
  EXPECT_LE(sled->x, -5);
  // The knock itself throws the sled where it throws it; the sled's next
  // step puts it back on the trail, whatever key is held.
  sled->damage_cooldown = 1000;
  input.key_event(platform::Key::left, true);
  frame();
  EXPECT_EQ(sled->x, sled->minx) << "back between the margins";
  input.key_event(platform::Key::left, false);
  input.key_event(platform::Key::right, true);
  frame();
  EXPECT_GT(sled->x, sled->minx);
}

// The protection holds off the damage but not the fright: a moose touched
// during it bolts all the same.
TEST_F(RunTrailObstacles, TheMooseBoltsDuringProtection) {
  start();
  sled->myspeed = 0;
  sled->damage_cooldown = 30;
  baddie_moose* moose = place<baddie_moose>(sled->x, sled->y, wide_box);
  frame();
  EXPECT_EQ(moose->movespd, moose_bolt_speed * moose->dir);
  EXPECT_EQ(moose->sprite_index, moose->walking);
  EXPECT_EQ(moose->collided, 0);
  EXPECT_EQ(sled->mylife, 10);
  EXPECT_EQ(sled->mistakes, 0);
}

TEST_F(RunTrailObstacles, MooseStandOrAmbleAndLeaveBySideOrBottom) {
  start();
  sled->myspeed = 0;
  for (int i = 0; i < 300; ++i) {
    baddie_moose* moose = place<baddie_moose>(100, 100);
    ASSERT_TRUE(moose->dir == 1 || moose->dir == -1);
    if (moose->movespd != 0) {
      ASSERT_EQ(moose->movespd > 0, moose->dir > 0);
      ASSERT_GE(std::fabs(moose->movespd), 1);
      ASSERT_LE(std::fabs(moose->movespd), 3);
      ASSERT_EQ(moose->sprite_index, moose->walking);
    } else {
      ASSERT_EQ(moose->sprite_index, moose->standing);
    }
    moose->instance_destroy();
  }
  baddie_moose* right = place<baddie_moose>(room_width + 60, 300);
  right->movespd = 5;
  baddie_moose* left = place<baddie_moose>(-60, 300);
  left->movespd = -4.5;
  baddie_moose* stays = place<baddie_moose>(-60, 300);
  stays->movespd = -4;  // ends exactly 64 beyond the edge
  frame();
  EXPECT_TRUE(right->destroyed());
  EXPECT_TRUE(left->destroyed());
  EXPECT_FALSE(stays->destroyed());
}

// Each obstacle goes once it lies lower than its limit below the room. (A
// rival looks before it moves; see below.)
TEST_F(RunTrailObstacles, RemovalLimits) {
  start();
  struct limit_case {
    baddie* obstacle;
    double limit;
  };
  const double x = 700;  // well clear of the sled
  const limit_case cases[] = {
      {place<baddie_rock>(x, 0), 128},      {place<baddie_icehole>(x, 0), 128},
      {place<baddie_trailmarker>(x, 0), 128}, {place<baddie_willow>(x, 0), 512},
      {place<baddie_moose>(x, 0), 128},
  };
  frame();  // the sled now has its speed
  const double speed = sled->finalspeed;
  for (const limit_case& c : cases) {
    c.obstacle->y = room_height + c.limit - speed;  // lands exactly on the limit
    if (auto* moose = dynamic_cast<baddie_moose*>(c.obstacle)) moose->movespd = 0;
  }
  frame();
  for (const limit_case& c : cases) EXPECT_FALSE(c.obstacle->destroyed()) << c.obstacle->kind_name();
  frame();
  for (const limit_case& c : cases) EXPECT_TRUE(c.obstacle->destroyed()) << c.obstacle->kind_name();
}

// A rival starts at the player's speed less 1 to that speed: at 12, it runs
// up the trail at 0 to 11 px a frame, and the player overtakes it.
TEST_F(RunTrailObstacles, TheRacersSpeedRange) {
  start({.location = "Weekly Race", .difficulty = 1.1, .race = 1});
  sled->myspeed = 12;
  frame();
  ASSERT_EQ(sled->finalspeed, 12);
  double lowest = 100, highest = -100;
  for (int i = 0; i < 400; ++i) {
    baddie_racer* racer = place<baddie_racer>(700, -32);
    lowest = std::min(lowest, racer->myspd);
    highest = std::max(highest, racer->myspd);
    ASSERT_GE(racer->myspd, 0);
    ASSERT_LE(racer->myspd, 11);
    for (int id : racer->dog_ids) {
      ASSERT_GE(id, 1);
      ASSERT_LE(id, totaldogs);
    }
    ASSERT_GE(racer->sled_id, 1);
    ASSERT_LE(racer->sled_id, sleds_total);
    ASSERT_TRUE(on_list(*racer)) << "its headlamp is registered";
    fakelight_remove(*racer);
    racer->instance_destroy();
  }
  EXPECT_LT(lowest, 1);
  EXPECT_GT(highest, 10);
  EXPECT_EQ(draw_racer_speed(0.5), -0.5) << "a crawling sled's rival falls back at 1 px a frame";
}

// Untouched, a rival comes down by the trail's speed less its own; once it
// has hit it falls back 2 px a frame faster than the trail. Far below the
// room it goes, and its light with it.
TEST_F(RunTrailObstacles, RacerMovesHitsFallsBackAndGoes) {
  start({.location = "Weekly Race", .difficulty = 1.1, .race = 1});
  frame();
  baddie_racer* racer = place<baddie_racer>(sled->x, sled->y - 300, 32);
  racer->myspd = 3;
  const double speed = sled->finalspeed;
  frame();
  EXPECT_DOUBLE_EQ(racer->y, sled->y - 300 + speed - 3);
  racer->y = sled->y;
  frame();
  EXPECT_EQ(racer->collided, 1);
  EXPECT_EQ(sled->mistakes, 1);
  EXPECT_EQ(racer->myspd, -2);
  const double y_hit = racer->y;
  frame();
  EXPECT_DOUBLE_EQ(racer->y, y_hit + sled->finalspeed + 2);
  ASSERT_TRUE(on_list(*racer));
  racer->y = room_height + 512;
  frame();
  EXPECT_FALSE(racer->destroyed()) << "exactly at its limit it stays one more frame";
  frame();
  EXPECT_TRUE(racer->destroyed());
  EXPECT_FALSE(on_list(*racer));
}

// A package may fall off with a hit, except from a secure sled.
class RunTrailLoad : public RunTrailObstacles {
 protected:
  // Two packages on the sled, then hits until one knocks a package loose
  // (1 in 3 each); the packages left on the sled after its next step.
  int packages_after_loose_hit(int sled_id) {
    global.sled_player = sled_id;
    start();
    sled->myspeed = 0;
    sled->mylostdeliveries = 2;
    sled->addpackage = 2;
    frames(2);
    EXPECT_EQ(sled->load.size(), 2u);
    baddie_rock* rock = place<baddie_rock>(-1000, -1000, 2000);
    runtime.deactivate(*rock);
    bool loosened = false;
    for (int attempt = 0; attempt < 200 && !loosened; ++attempt) {
      sled->damage_cooldown = -1;
      rock->collided = 0;
      collision_obstacle(*rock, platform::Box{0, 0, room_width, room_height}, 0);
      loosened = sled->removepackage == 1;
      if (!loosened) frame();
    }
    EXPECT_TRUE(loosened);
    frame();
    EXPECT_EQ(sled->removepackage, 0);
    EXPECT_EQ(sled->load.size(), static_cast<std::size_t>(sled->mylostdeliveries));
    return sled->mylostdeliveries;
  }
};

TEST_F(RunTrailLoad, TheSecureSledKeepsItsLoad) {
  const int secure = run_trail_support::sled_with([](const sled_record& s) { return s.sled_secure == 1; });
  ASSERT_NE(secure, 0);
  EXPECT_EQ(packages_after_loose_hit(secure), 2);
}

TEST_F(RunTrailLoad, APlainSledLosesAPackage) {
  ASSERT_EQ(get_sled(1).sled_secure, 0);
  EXPECT_EQ(packages_after_loose_hit(1), 1);
}

// Drawn in developer mode on the real picture, every kind shows up and
// outlines its hit box in red.
TEST_F(RunTrailObstacles, EveryKindDraws) {
  start({.location = "Weekly Race", .difficulty = 1.1, .race = 1});
  runtime.set_drawing(true);
  global.dev_mode = 1;
  sled->myspeed = 0;
  place<baddie_rock>(100, 200, 40);
  place<baddie_icehole>(200, 200, 40);
  baddie_trailmarker* marker = place<baddie_trailmarker>(300, 200, 40);
  place<baddie_willow>(400, 200, 40);
  place<baddie_moose>(500, 200, 40)->movespd = 0;
  place<baddie_racer>(600, 600, 40)->myspd = 0;
  frame();
  marker->collided = 1;
  frame();
  platform::Gfx& gfx = run_trail_support::shared_gfx();
  const std::vector<std::uint32_t> pixels = gfx.read_pixels();
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * platform::view_width + x] & 0xFFFFFF; };
  // The rock's box spans 80..120 across and 180..220 down: its left edge is red.
  bool red = false;
  for (int x = 78; x <= 82; ++x) red = red || at(x, 200) == 0xFF0000u;
  EXPECT_TRUE(red);
}

}  // namespace
