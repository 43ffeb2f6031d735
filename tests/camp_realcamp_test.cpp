// The explorable camp with its real walker and buildings, frame by frame:
// taps and drags, speeding up and slowing down, blocking, reach and
// prompts, what each building does, the stables' barks and the help text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "camp/walk/realcamp_buildings.h"
#include "camp/walk/realcamp_floor.h"
#include "camp/walk/realcamp_outline.h"
#include "camp/walk/realcamp_overlay.h"
#include "camp/walk/realcamp_plate.h"
#include "camp/walk/realcamp_player.h"
#include "camp/walk/realcamp_world.h"
#include "camp_support.h"
#include "effects/world_links.h"
#include "text_contrast.h"

namespace {

using namespace camp_support;

class CampWalk : public camp_room {
 protected:
  // The help is marked as seen, so it does not lie over the picture, and sounds logged so far are
  // forgotten so that counts start from nothing. With the volume at 10, a bark's gain comes out as
  // its share by distance alone.
  CampWalk() {
    install_realcamp();
    global.camp_new = 1;
    global.volume_sfx = 10;
    global.tutorial_done = 1;
    if (audio_) audio_->forget_played();
  }
  ~CampWalk() override { clear_world_links(); }
  // As the game's loop does: prepared pictures age, so the buildings of
  // earlier visits (turned anew each visit) make room for the current ones.
  void after_frame() override {
    camp_room::after_frame();
    gfx_->frame_done();
  }

  // ADD_FAILURE marks the test failed but lets it run on, so a default object is returned to keep
  // the reference valid, as in the() and overlay(). That object is static: what one call writes to
  // it is still there at the next.
  realcamp_player& walker() {
    realcamp_player* found = realcamp_walker();
    if (!found) ADD_FAILURE() << "no walker";
    static realcamp_player none;
    return found ? *found : none;
  }
  template <class T>
  T& the() {
    T* found = runtime.find_first<T>();
    if (!found) ADD_FAILURE() << "missing object";
    static T none;
    return found ? *found : none;
  }
  realcamp_overlay& overlay() {
    realcamp_overlay* found = runtime.find_first<realcamp_overlay>();
    if (!found) ADD_FAILURE() << "no overlay";
    static realcamp_overlay none{0};
    return found ? *found : none;
  }

  // Every building far out of the way, so a test sees only the one it places.
  void clear_the_area() {
    runtime.for_each<realcamp_building>([](realcamp_building& building) { building.x += 5000; });
  }
  // The building `dx`, `dy` px from the walker.
  void place(realcamp_building& building, double dx, double dy) {
    building.x = walker().x + dx;
    building.y = walker().y + dy;
  }

  // A finger down at (x, y), then moved to (x + dx, y + dy) and held there
  // for `frames` frames; it stays down.
  void drag(double dx, double dy, int frames, double x = 384, double y = 1000) {
    // The frame between press and move fixes the anchor at the press point. It comes on top of the
    // `frames` asked for, but adds no speed as the finger has not moved yet.
    input.touch_press(0, x, y);
    frame();
    input.touch_move(0, x + dx, y + dy);
    frames_of(frames);
  }
  // Needed because the parameter `frames` of drag() hides the method of that name.
  void frames_of(int count) { frames(count); }
  void release() {
    // The frame run here counts: after a walk it is already the first of the twenty in which the
    // walker slows down.
    input.touch_release(0);
    frame();
  }
  // A touch that does not move.
  void tap_anywhere(double x = 600, double y = 300) {
    input.touch_press(0, x, y);
    frame();
    release();
  }

  // The running building the walker stands in, or "".
  std::string building_over_walker() {
    std::string inside;
    const platform::Box here = walker().bbox();
    runtime.for_each<realcamp_building>([&](realcamp_building& building) {
      if (building.active() && building.overlaps(here)) inside = building.kind_name();
    });
    return inside;
  }
  bool inside_the_fence() {
    const platform::Box area = the<realcamp_floor>().fenced_area(), here = walker().bbox();
    return here.left > area.left && here.right < area.right && here.top > area.top && here.bottom < area.bottom;
  }
  // A finger down below the walker and dragged 100 px in `toward`.
  void start_walking(double toward) {
    input.touch_press(0, 384, 1000);
    frame();
    input.touch_move(0, 384 + platform::lengthdir_x(100, toward), 1000 + platform::lengthdir_y(100, toward));
  }
  // Frames in which `kept` must hold every frame.
  template <class Kept>
  void frames_keeping(int count, Kept kept) {
    for (int i = 0; i < count; ++i) {
      frame();
      ASSERT_TRUE(kept()) << "frame " << i;
    }
  }
  // A walk toward `toward` that meets something `ahead` says is there. With
  // `lift`, the finger lets go once it is within the 38 px a walker coasts
  // from full speed, then comes down again to walk on toward it; either way
  // the walk ends pressing on into it.
  template <class Ahead, class Kept>
  void walk_into(double toward, bool lift, Ahead ahead, Kept kept) {
    start_walking(toward);
    if (lift) {
      for (int guard = 0; guard < 300 && !ahead(walker().outline_moved(30, toward)); ++guard) {
        frame();
        ASSERT_TRUE(kept());
      }
      ASSERT_EQ(walker().currentspd, 4) << "at full speed when the finger lifts";
      release();
      frames_keeping(30, kept);
      EXPECT_EQ(walker().currentspd, 0);
      start_walking(toward);
    }
    frames_keeping(150, kept);
    EXPECT_EQ(walker().movable, 0);
    EXPECT_EQ(walker().currentspd, 0);
    release();
    frames(25);
  }

  int plays_of_any(const std::vector<std::string>& roles) const {
    // The game may pick any one of several sounds, so a test asks for their sum. An empty list
    // gives 0.
    int total = 0;
    for (const std::string& role : roles) total += plays_of(role);
    return total;
  }
};

TEST_F(CampWalk, AStillTouchIsATapAndOneThatWanderedAndCameBackIsADrag) {
  open_camp(tuesday);
  // A tap: `usekey` in its release frame, and the release no longer pending.
  input.touch_press(0, 500, 400);
  frame();
  EXPECT_EQ(walker().usekey, 0);
  input.touch_move(0, 540, 420);  // inside the dead zone
  frame();
  input.touch_release(0);
  frame();
  EXPECT_EQ(walker().usekey, 1);
  EXPECT_EQ(walker().tap_spaced, 0);
  EXPECT_FALSE(input.pointer_released()) << "cleared, so the screen it opens does not see it";
  frame();
  EXPECT_EQ(walker().usekey, 0) << "only in the frame of the tap";

  // Out past 64 px and back again before the release: a drag.
  input.touch_press(0, 500, 400);
  frame();
  input.touch_move(0, 500 + 65, 400);
  frame();
  EXPECT_EQ(walker().tap_spaced, 1);
  EXPECT_EQ(walker().anim_state, realcamp_player::astate_walk);
  // Back on the anchor the walk stops although the finger is still down, yet tap_spaced stays 1,
  // so the release further on does not count as a tap.
  input.touch_move(0, 500, 400);
  frame();
  EXPECT_EQ(walker().anim_state, realcamp_player::astate_stand);
  EXPECT_EQ(walker().targetspd, 0);
  input.touch_release(0);
  frame();
  EXPECT_EQ(walker().usekey, 0);
  EXPECT_EQ(walker().tap_spaced, 1);
}

TEST_F(CampWalk, TheAnchorFollowsAFingerPastThreeDeadZonesTo65AndAHalfPxBehindIt) {
  open_camp(tuesday);
  drag(0, -150, 1);  // inside three dead zones: the anchor stays
  EXPECT_EQ(walker().thumbstick_starty, 1000);
  EXPECT_NEAR(walker().dir, 90, 1e-9);
  // The finger is now about 335 px from the anchor (300 across, 150 up), beyond three dead zones
  // of 64, or 192. The anchor is pulled along the line to the finger, so the pull does not change
  // the heading.
  input.touch_move(0, 384 + 300, 1000 - 150);
  frame();
  const realcamp_player& w = walker();
  EXPECT_NEAR(platform::point_distance(w.thumbstick_startx, w.thumbstick_starty, 684, 850), 65.5, 1e-9);
  const double toward = platform::point_direction(384, 1000, 684, 850);
  EXPECT_NEAR(w.dir, toward, 1e-9);
  EXPECT_NEAR(platform::point_direction(w.thumbstick_startx, w.thumbstick_starty, 684, 850), toward, 1e-9)
      << "on the same line";
}

TEST_F(CampWalk, FullSpeedAfter40FramesAStopTwentyFramesAfterTheReleaseAndTheWorldMovesTheOtherWay) {
  open_camp(tuesday);
  clear_the_area();
  realcamp_floor& floor = the<realcamp_floor>();
  const double floor_y = floor.y;
  drag(0, -100, 39);  // straight up the screen
  // Speed grows by 0.1 a frame: 39 frames give 3.9. Steps of 0.1 need not add up to exactly 4 in
  // floating point, hence the tolerance here and the exact check on reaching the top speed.
  EXPECT_NEAR(walker().currentspd, 3.9, 1e-6);
  frame();
  EXPECT_EQ(walker().currentspd, 4) << "exactly, after 40 frames";
  frames(30);
  EXPECT_EQ(walker().currentspd, 4);
  EXPECT_EQ(walker().x, 384);
  EXPECT_EQ(walker().y, 683) << "the walker stays put";
  EXPECT_GT(floor.y, floor_y + 100) << "the ground moves down under a walk up";
  EXPECT_NEAR(floor.x, -600, 1e-6);

  release();
  // Slowing takes 0.2 a frame: release() ran one and these are 18 more, so 4 - 19 * 0.2 leaves
  // 0.2.
  frames(18);
  EXPECT_NEAR(walker().currentspd, 0.2, 1e-6);
  frame();
  EXPECT_EQ(walker().currentspd, 0) << "20 frames after the release";
  const double stopped_at = floor.y;
  frames(5);
  EXPECT_EQ(walker().currentspd, 0);
  EXPECT_EQ(floor.y, stopped_at);
}

TEST_F(CampWalk, PosesHoldElevenFramesAndFeetSoundOnLeavingTheFirstAndFourthPose) {
  open_camp(tuesday);
  clear_the_area();
  const std::vector<std::string> steps = {"footstep_1", "footstep_2", "footstep_3", "footstep_4"};
  drag(0, -100, 1);  // the walk starts here; poses count from the next frame
  ASSERT_EQ(walker().anim_state, realcamp_player::astate_walk);
  std::vector<int> poses;
  // Five poses of 11 frames make 55, one full round; poses[i] is the pose after i + 1 frames, so a
  // change shows at 10, 21, 32, 43 and 54.
  for (int i = 0; i < 55; ++i) {
    frame();
    poses.push_back(walker().animtick);
  }
  // Pose 0 for 10 frames then 1 (its 11th frame resets the counter), and
  // round through 4 back to 0.
  EXPECT_EQ(poses[9], 0);
  EXPECT_EQ(poses[10], 1);
  EXPECT_EQ(poses[21], 2);
  EXPECT_EQ(poses[32], 3);
  EXPECT_EQ(poses[43], 4);
  EXPECT_EQ(poses[54], 0);
  EXPECT_EQ(plays_of_any(steps), 2) << "leaving pose 0 and pose 3, not pose 4";
  EXPECT_EQ(walker().model->name, "model_walker_1_walk_0");
  release();
  EXPECT_EQ(walker().model->name, "model_walker_1_walk_0") << "the pose of the frame the walk ended";
  frame();
  EXPECT_EQ(walker().model->name, "model_walker_1_stand");
}

TEST_F(CampWalk, ABuildingAheadStopsTheWalkerAtOnceAndItWalksOffSideways) {
  open_camp(tuesday);
  clear_the_area();
  realcamp_store& store = the<realcamp_store>();
  place(store, 0, -260);
  drag(0, -100, 120);  // up, into the store
  EXPECT_EQ(walker().currentspd, 0);
  EXPECT_EQ(walker().movable, 0);
  EXPECT_FALSE(store.overlaps(walker().bbox())) << "stopped short, never inside";
  const double stopped_y = store.y;
  frames(10);
  EXPECT_EQ(store.y, stopped_y) << "no creeping in";

  // Sideways is free: it starts again from 0.
  input.touch_move(0, 384 - 100, 1000);
  frame();
  EXPECT_EQ(walker().movable, 1);
  frame();
  EXPECT_NEAR(walker().currentspd, 0.1, 1e-9);
  frames(60);
  EXPECT_EQ(walker().currentspd, 4);
  EXPECT_GT(store.x, walker().x + 100) << "walked off to the left";
}

TEST_F(CampWalk, EveryBuildingCanBeReachedFromEverySide) {
  global.food_player = 20;
  global.nextfeed_player = seconds_of(saturday) + 3600;  // the extra feed station stands
  open_camp(saturday);
  // Only the walk matters here: the frames are stepped, not drawn.
  runtime.set_drawing(false);
  std::vector<realcamp_building*> buildings;
  runtime.for_each<realcamp_building>([&](realcamp_building& b) { buildings.push_back(&b); });
  ASSERT_EQ(buildings.size(), 7u);
  for (realcamp_building* building : buildings) {
    for (int side = 0; side < 8; ++side) {
      SCOPED_TRACE(std::string(building->kind_name()) + " from " + std::to_string(side * 45));
      clear_the_area();
      // The extra feed station keeps to the feed station: move that one
      // instead, and start near enough that the feed station lies behind the
      // walker, not on its way. Open only while it is the one walked to, so
      // it never lands on the walker when the feed station is moved about.
      const bool extra = building == &the<realcamp_dogfeeder_extra>();
      global.food_player = extra ? 20 : 40;
      frame();
      ASSERT_EQ(the<realcamp_dogfeeder_extra>().active(), extra);
      realcamp_building& moved = extra ? static_cast<realcamp_building&>(the<realcamp_dogfeeder>()) : *building;
      const double toward = side * 45.0, away = extra ? 160 : 300;
      const double shift_x = extra ? -realcamp_dogfeeder_extra::offset_x : 0;
      const double shift_y = extra ? -realcamp_dogfeeder_extra::offset_y : 0;
      place(moved, platform::lengthdir_x(away, toward) + shift_x, platform::lengthdir_y(away, toward) + shift_y);
      drag(platform::lengthdir_x(100, toward), platform::lengthdir_y(100, toward), 140);
      EXPECT_EQ(walker().movable, 0) << "walked into it";
      EXPECT_TRUE(building->in_reach) << "stopped " << building->distance_to_walker() << " px away";
      release();
      frames(25);
    }
  }
}

TEST_F(CampWalk, APromptShowsOnlyWhileTheBuildingIsNearerThan128Px) {
  open_camp(tuesday);
  clear_the_area();
  realcamp_workshop& workshop = the<realcamp_workshop>();
  place(workshop, 127.9, 0);
  frame();
  EXPECT_TRUE(workshop.in_reach);
  EXPECT_EQ(overlay().shown_prompt, "Workshop");
  EXPECT_EQ(overlay().shown_prompt_sub, "Tap anywhere to manage sleds\n(opens the Sled Yard)");
  EXPECT_EQ(global.hud_draw_prompt, "") << "cleared once drawn";
  EXPECT_TRUE(has_control("Workshop")) << "the whole screen, noted by the prompt";
  place(workshop, 128, 0);
  frame();
  EXPECT_FALSE(workshop.in_reach);
  EXPECT_EQ(overlay().shown_prompt, "");
  EXPECT_FALSE(has_control("Workshop"));
  tap_anywhere();
  EXPECT_EQ(camp().menu_state, "main") << "a tap with nothing in reach does nothing";
}

// One row of the table below: the state to set up, then the prompt, the menu state after a tap and
// the sounds expected. `may_feed` puts the feeding time in the past or an hour ahead. With `opens`
// at "main" the tap does not leave the camp.
struct building_case {
  const char* name;
  int day;  // 0 Tuesday, 1 Saturday
  int food;
  bool may_feed;
  const char* title;
  const char* text;
  const char* opens;
  std::vector<std::string> sounds;  // one of these starts
};

TEST_F(CampWalk, EachBuildingPromptsAndOpensItsScreen) {
  const std::vector<std::string> doors = {"door_1", "door_2", "door_3"};
  const std::vector<std::string> feeding = {"feeding_1", "feeding_2", "feeding_3"};
  const building_case cases[] = {
      {"realcamp_stables", 0, 40, false, "Dog Yard", "Tap anywhere to manage dogs", "dogyard", {}},
      {"realcamp_deliverystation", 0, 40, false, "Delivery Station", "Tap anywhere to start a delivery", "deliv",
       doors},
      {"realcamp_workshop", 0, 40, false, "Workshop", "Tap anywhere to manage sleds\n(opens the Sled Yard)",
       "sledshop", doors},
      {"realcamp_store", 0, 40, false, "$tore", "Tap anywhere to visit the $tore", "dogshop", doors},
      {"realcamp_dogfeeder", 0, 20, true, "Feed Station ", "Tap anywhere to feed dogs\n(Food 20/ 65)", "main",
       feeding},
      {"realcamp_dogfeeder", 0, 40, false, "Feed Station", "Next feed available in 1:0:0\n(Food 40/ 65)", "main", {}},
      {"realcamp_dogfeeder_extra", 0, 20, false, "Extra Feed Station", "Tap anywhere to refeed dogs", "main",
       {"sale_chime"}},
      {"realcamp_racestart", 1, 40, false, "Weekly Race Starting Line", "Tap anywhere to access race menu", "race",
       {"keypad_click"}},
  };
  for (const building_case& test : cases) {
    SCOPED_TRACE(std::string(test.name) + " " + test.title);
    global.food_player = test.food;
    clock.set(test.day == 1 ? saturday : tuesday);
    global.nextfeed_player = seconds_of(test.day == 1 ? saturday : tuesday) + (test.may_feed ? -10 : 3600);
    open_camp(test.day == 1 ? saturday : tuesday);
    clear_the_area();
    realcamp_building* building = nullptr;
    runtime.for_each<realcamp_building>([&](realcamp_building& b) {
      if (std::string(b.kind_name()) == test.name) building = &b;
    });
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(building->active());
    if (std::string(test.name) == "realcamp_dogfeeder_extra") {
      // It keeps to the feed station: bring that one alongside instead.
      place(the<realcamp_dogfeeder>(), -100 - realcamp_dogfeeder_extra::offset_x,
            -realcamp_dogfeeder_extra::offset_y);
    } else {
      place(*building, 100, 0);
    }
    frame();
    EXPECT_EQ(overlay().shown_prompt, test.title);
    EXPECT_EQ(overlay().shown_prompt_sub, test.text);

    frames(40);  // the sounds of the case before die away
    audio_->forget_played();
    const int food_before = global.food_player;
    tap_anywhere();
    EXPECT_EQ(camp().menu_state, test.opens);
    EXPECT_EQ(plays_of_any(test.sounds) > 0, !test.sounds.empty());
    if (std::string(test.name) == "realcamp_dogfeeder") {
      EXPECT_EQ(global.food_player, test.may_feed ? food_before + 39 : food_before);
      EXPECT_EQ(global.nextfeed_player > global.time_current, true);
    }
    if (std::string(test.name) == "realcamp_dogfeeder_extra") {
      EXPECT_EQ(global.food_player, 65);
      EXPECT_EQ(player_line(3), "65") << "saved";
      frame();
      EXPECT_FALSE(building->active()) << "food is no longer below 30";
    }
    if (camp().menu_state != "main") {
      frame();
      EXPECT_FALSE(walker().active()) << "the screen freezes the camp";
    }
  }
}

TEST_F(CampWalk, ADoorThatIsStillSoundingIsNotStartedAgain) {
  open_camp(tuesday);
  clear_the_area();
  place(the<realcamp_workshop>(), 100, 0);
  frame();
  // The door sound is one of three, so all three must be running for the choice not to matter.
  // Forgetting the log afterwards leaves them sounding but uncounted.
  for (int door = 1; door <= 3; ++door) audio_->play(assets::sound("door_" + std::to_string(door)), 10, false);
  audio_->forget_played();
  tap_anywhere();
  EXPECT_EQ(camp().menu_state, "sledshop");
  EXPECT_EQ(plays_of("door_1") + plays_of("door_2") + plays_of("door_3"), 0);
}

TEST_F(CampWalk, TheTwoFeedStationsAreNeverBothInReach) {
  global.food_player = 20;
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  open_camp(tuesday);
  clear_the_area();
  realcamp_dogfeeder& feeder = the<realcamp_dogfeeder>();
  realcamp_dogfeeder_extra& extra = the<realcamp_dogfeeder_extra>();
  ASSERT_TRUE(extra.active());
  int in_reach_of_one = 0;
  // The extra station sits 192 px right of the feed station and 192 above, about 271 px away. Two
  // circles of 128 px reach span 256 at most, so they cannot overlap. The ranges lean left and
  // down so that both stations pass by the walker: the extra one is nearest with the feeder at
  // about (-192, 192).
  for (double dx = -400; dx <= 200; dx += 30)
    for (double dy = -200; dy <= 400; dy += 30) {
      place(feeder, dx, dy);
      frame();
      EXPECT_NEAR(extra.x, feeder.x + 192, 1e-9);
      EXPECT_NEAR(extra.y, feeder.y - 192, 1e-9);
      EXPECT_FALSE(feeder.in_reach && extra.in_reach) << dx << ", " << dy;
      if (feeder.in_reach || extra.in_reach) ++in_reach_of_one;
    }
  // Guards against a grid that misses both stations, where the check above would hold for nothing.
  EXPECT_GT(in_reach_of_one, 0);
  // Walking keeps the pair together.
  place(feeder, 0, -400);
  drag(-100, 0, 60);
  EXPECT_NEAR(extra.x - feeder.x, 192, 1e-9);
  EXPECT_NEAR(extra.y - feeder.y, -192, 1e-9);
}

TEST_F(CampWalk, OnlyTheNearerOfTwoBuildingsInReachAnswersATap) {
  open_camp(tuesday);
  clear_the_area();
  // Both are within 128 px, so distance alone would admit either; in_reach goes to the one at 90
  // and is withheld from the one at 110.
  place(the<realcamp_stables>(), -110, 0);
  place(the<realcamp_workshop>(), 90, 0);
  frame();
  EXPECT_FALSE(the<realcamp_stables>().in_reach);
  EXPECT_EQ(overlay().shown_prompt, "Workshop");
  tap_anywhere();
  EXPECT_EQ(camp().menu_state, "sledshop");
}

TEST_F(CampWalk, NoStartLineOnAnOrdinaryDayOrOnceTheRaceIsRun) {
  struct day_case {
    const char* name;
    platform::DateTime when;
    int raced;
  } const cases[] = {{"Tuesday", tuesday, 0}, {"Saturday, raced", saturday, 1}};
  for (const day_case& test : cases) {
    SCOPED_TRACE(test.name);
    global.raced_player = test.raced;
    open_camp(test.when);
    clear_the_area();
    realcamp_racestart& line = the<realcamp_racestart>();
    EXPECT_FALSE(line.active());
    place(line, 60, 0);
    frame();
    EXPECT_EQ(overlay().shown_prompt, "");
    tap_anywhere();
    EXPECT_EQ(camp().menu_state, "main");
    // Nor does it block: a walk straight through where it stands.
    drag(100, 0, 60);
    // 60 frames cover about 160 px, right across the line; a block on the way would have set the
    // speed back to 0.
    EXPECT_EQ(walker().currentspd, 4);
    release();
    frames(30);
  }
}

TEST_F(CampWalk, StablesBarkLouderNearerAndMoreOftenWhileTheDogsAreHungry) {
  struct bark_case {
    const char* name;
    bool hungry;
    long low, high;  // frames to the next bark
  } const cases[] = {{"hungry", true, 120, 360}, {"fed", false, 360, 900}};
  for (const bark_case& test : cases) {
    SCOPED_TRACE(test.name);
    global.food_player = 20;
    global.nextfeed_player = seconds_of(tuesday) + (test.hungry ? -10 : 3600);
    open_camp(tuesday);
    clear_the_area();
    realcamp_stables& stables = the<realcamp_stables>();
    place(stables, 256, 0);
    EXPECT_EQ(stables.bark_countdown, 90);
    audio_->forget_played();
    // A countdown of 90 reaches 0 after 90 frames and the bark waits until it is below 0, so it
    // comes on the 91st.
    frames(90);
    EXPECT_EQ(stables.bark_countdown, 0);
    EXPECT_TRUE(audio_->played().empty());
    frame();
    ASSERT_EQ(audio_->played().size(), 1u) << "below 0: a bark";
    EXPECT_NEAR(audio_->played()[0].gain, 0.5, 1e-9) << "half way to the edge of hearing, half the volume";
    for (int i = 0; i < 40; ++i) {
      EXPECT_GE(stables.bark_countdown, test.low);
      EXPECT_LE(stables.bark_countdown, test.high);
      EXPECT_EQ(stables.bark_countdown % 60, 0) << "whole seconds";
      // Setting 0 makes the next frame bark and draw a new wait, so the range is tried many times
      // over without waiting the barks out.
      stables.bark_countdown = 0;
      frame();
    }
  }
  audio_->forget_played();
  realcamp_stables& stables = the<realcamp_stables>();
  place(stables, 0, 40);
  stables.bark_countdown = 0;
  frame();
  ASSERT_EQ(audio_->played().size(), 1u);
  EXPECT_NEAR(audio_->played()[0].gain, (512 - 40) / 512.0, 1e-9);
  const int bark = audio_->played()[0].sound;

  // Out of hearing the countdown waits and the last bark fades out.
  place(stables, 513, 0);
  const int waiting = stables.bark_countdown;
  frames(30);
  EXPECT_EQ(stables.bark_countdown, waiting);
  EXPECT_EQ(audio_->gain(bark), 0);
}

TEST_F(CampWalk, TheHelpShowsUntilTheFirstReleaseOnceForTheWholeGame) {
  global.tutorial_done = 0;
  open_camp(tuesday);
  clear_the_area();
  // Counts pixels whose low byte is under 0x40 within x 150 to 619 and y 260 to 559. The limits
  // used below, over 2000 with the help and under 50 without, lie far apart and leave room for
  // small differences in drawing.
  const auto dark_pixels_in_the_help = [&] {
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    int dark = 0;
    for (int y = 260; y < 560; ++y)
      for (int x = 150; x < 620; ++x)
        if ((pixels[static_cast<std::size_t>(y) * platform::view_width + x] & 0xFF) < 0x40) ++dark;
    return dark;
  };
  frame();
  EXPECT_GT(dark_pixels_in_the_help(), 2000);
  drag(80, 0, 10);
  EXPECT_EQ(global.tutorial_done, 0) << "not before the release";
  release();
  EXPECT_EQ(global.tutorial_done, 1);
  EXPECT_EQ(player_line(13), "1") << "saved";
  frame();
  EXPECT_LT(dark_pixels_in_the_help(), 50);
  // The file keeps it: the next visit shows no help.
  reenter_camp();
  frame();
  EXPECT_EQ(global.tutorial_done, 1);
  EXPECT_LT(dark_pixels_in_the_help(), 50);
}

// Directions are in degrees, 0 to the right and counted through 90 for up; two keys held together
// give the diagonal between them.
struct key_case {
  const char* name;
  std::vector<platform::Key> held;
  double dir;
};

TEST_F(CampWalk, ArrowKeysWalkInEightDirectionsLikeADragAndEnterOrSpaceUses) {
  using platform::Key;
  const key_case cases[] = {
      {"right", {Key::right}, 0},        {"up right", {Key::up, Key::right}, 45}, {"up", {Key::up}, 90},
      {"up left", {Key::up, Key::left}, 135}, {"left", {Key::left}, 180}, {"down left", {Key::down, Key::left}, 225},
      {"down", {Key::down}, 270},        {"down right", {Key::down, Key::right}, 315},
  };
  open_camp(tuesday);
  clear_the_area();
  for (const key_case& test : cases) {
    SCOPED_TRACE(test.name);
    for (Key key : test.held) input.key_event(key, true);
    frames(40);
    EXPECT_NEAR(walker().dir, test.dir, 1e-9);
    EXPECT_EQ(walker().currentspd, 4);
    for (Key key : test.held) input.key_event(key, false);
    frames(20);
    EXPECT_EQ(walker().currentspd, 0);
  }

  // Blocked as a drag is.
  realcamp_store& store = the<realcamp_store>();
  place(store, 0, -200);
  input.key_event(Key::up, true);
  frames(80);
  EXPECT_EQ(walker().movable, 0);
  EXPECT_FALSE(store.overlaps(walker().bbox()));
  EXPECT_LT(store.distance_to_walker(), 128);
  input.key_event(Key::up, false);
  frame();

  for (Key use : {Key::enter, Key::space}) {
    input.key_event(use, true);
    frame();
    input.key_event(use, false);
    EXPECT_EQ(camp().menu_state, "dogshop");
    back_key();
    frame();
    ASSERT_EQ(camp().menu_state, "main");
  }
}

TEST_F(CampWalk, TheCampShowsInTheVeryFrameItsHomeScreenComesBack) {
  // The camp screens' dark background shows where the ground is not drawn.
  const auto camp_on_show = [&] {
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    // The mask drops the top byte, so just the three colour bytes are compared, at x 600, y 900.
    return (pixels[900 * platform::view_width + 600] & 0xFFFFFF) != 0x22303Fu;
  };
  clock.set(tuesday);
  io_export_player();
  runtime.start();
  frame();
  EXPECT_TRUE(camp_on_show()) << "the first frame of the visit";
  clear_the_area();
  place(the<realcamp_store>(), 100, 0);
  frame();
  tap_anywhere();
  ASSERT_EQ(camp().menu_state, "dogshop");
  EXPECT_FALSE(camp_on_show());
  input.key_event(platform::Key::backspace, true);
  frame();
  ASSERT_EQ(camp().menu_state, "main");
  input.key_event(platform::Key::backspace, false);
  frame();
  EXPECT_TRUE(camp_on_show()) << "the frame after Back";
  EXPECT_TRUE(walker().active());
}

TEST_F(CampWalk, BackRestartsTheGame) {
  open_camp(tuesday);
  // With the menu at main there is no screen to leave, so Back restarts the game here, whereas
  // from the store it returns to the camp.
  back_key();
  EXPECT_EQ(restarts, 1);
}

// Toward the stables (walls and the fenced run before them, turned) from
// eight sides: with the finger kept down the walker stops short; lifted just
// before them, it coasts and still stops short, and walking on again does
// not take it in.
TEST_F(CampWalk, AWallStopsTheWalkerFromEightSidesWithTheFingerHeldOrLifted) {
  open_camp(tuesday);
  runtime.set_drawing(false);
  realcamp_stables& stables = the<realcamp_stables>();
  for (const bool lift : {false, true})
    for (int side = 0; side < 8; ++side) {
      const double toward = side * 45.0;
      SCOPED_TRACE(std::string(lift ? "lifted" : "held") + ", walking toward " + std::to_string(side * 45));
      clear_the_area();
      place(stables, platform::lengthdir_x(330, toward), platform::lengthdir_y(330, toward));
      walk_into(
          toward, lift, [&](const platform::Box& box) { return stables.overlaps(box); },
          [&] { return building_over_walker().empty(); });
      EXPECT_LT(stables.distance_to_walker(), 200) << "still before it, not walked through";
      if (HasFatalFailure()) return;
    }
}

// The extra feed station opening where the walker stands lets it walk out
// every way; once out, it blocks like any other building.
TEST_F(CampWalk, AFeedStationThatOpensOverTheWalkerLetsItOutAndThenBlocksIt) {
  global.food_player = 40;
  global.nextfeed_player = seconds_of(tuesday) + 3600;
  open_camp(tuesday);
  runtime.set_drawing(false);
  realcamp_dogfeeder_extra& extra = the<realcamp_dogfeeder_extra>();
  for (int side = 0; side < 8; ++side) {
    const double toward = side * 45.0;
    SCOPED_TRACE("out toward " + std::to_string(side * 45));
    global.food_player = 40;
    frame();
    ASSERT_FALSE(extra.active());
    clear_the_area();
    place(the<realcamp_dogfeeder>(), -realcamp_dogfeeder_extra::offset_x - 6, -realcamp_dogfeeder_extra::offset_y + 4);
    global.food_player = 20;
    frame();
    ASSERT_TRUE(extra.active());
    EXPECT_EQ(building_over_walker(), "realcamp_dogfeeder_extra") << "opened over the walker";

    start_walking(toward);
    frames(60);
    EXPECT_EQ(building_over_walker(), "") << "walked out";
    EXPECT_FALSE(extra.lets_walker_out);
    release();
    frames(25);
    walk_into(
        toward + 180, false, [&](const platform::Box& box) { return extra.overlaps(box); },
        [&] { return building_over_walker().empty(); });
    if (HasFatalFailure()) return;
  }
}

// The camp's ground ends in a fence: from every side, held or coasting,
// the walker stays inside it.
TEST_F(CampWalk, TheFenceKeepsTheWalkerOnTheGroundFromEverySideHeldOrLifted) {
  open_camp(tuesday);
  runtime.set_drawing(false);
  clear_the_area();
  realcamp_floor& floor = the<realcamp_floor>();
  const platform::Box start = floor.fenced_area();
  const double ground = start.width() + 2 * realcamp_floor::fence_inset;
  EXPECT_TRUE(inside_the_fence()) << "the walker starts on the ground";
  for (const bool lift : {false, true})
    for (int side = 0; side < 8; ++side) {
      const double toward = side * 45.0;
      SCOPED_TRACE(std::string(lift ? "lifted" : "held") + ", walking toward " + std::to_string(side * 45));
      // The fence 150 px off the walker's outline that way (and both ways
      // at a corner); the ground centred on the walker across.
      const double across = platform::lengthdir_x(1, toward), down = platform::lengthdir_y(1, toward);
      const double near = 14 + 150 + realcamp_floor::fence_inset;
      floor.x = across > 0.1 ? walker().x + near - ground : across < -0.1 ? walker().x - near : walker().x - ground / 2;
      floor.y = down > 0.1 ? walker().y + near - ground : down < -0.1 ? walker().y - near : walker().y - ground / 2;
      ASSERT_TRUE(inside_the_fence());
      walk_into(
          toward, lift,
          [&](const platform::Box& box) {
            const platform::Box area = floor.fenced_area();
            return box.left <= area.left || box.right >= area.right || box.top <= area.top ||
                   box.bottom >= area.bottom;
          },
          [&] { return inside_the_fence(); });
      if (HasFatalFailure()) return;
    }
}

TEST_F(CampWalk, WithNoBuildingInViewAnArrowPointsToTheNearest) {
  open_camp(tuesday);
  frame();
  EXPECT_FALSE(overlay().way_back) << "the camp in view";
  clear_the_area();
  place(the<realcamp_store>(), -900, -900);
  place(the<realcamp_workshop>(), 1400, 1400);
  frame();
  ASSERT_TRUE(overlay().way_back);
  EXPECT_NEAR(*overlay().way_back, 135, 1e-6) << "up and to the left, to the store";
  // Drawn that way round the walker, in yellow.
  const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  const double at = realcamp_overlay::arrow_radius + 14;
  const int px = static_cast<int>(walker().x + platform::lengthdir_x(at, 135));
  const int py = static_cast<int>(walker().y + platform::lengthdir_y(at, 135));
  EXPECT_EQ(pixels[static_cast<std::size_t>(py) * platform::view_width + px] & 0xFFFFFF, 0xF2C230u);
  place(the<realcamp_store>(), 0, -400);
  frame();
  EXPECT_FALSE(overlay().way_back);
}

struct depth_case {
  const char* name;
  int corner;      // which corner of which outline: 0 the house's leftmost, 1 its topmost, 2 the run's lowest
  double dx, dy;   // where that corner stands from the walker, px
  bool in_front;   // the walker drawn in front of the stables
};

// What is drawn in front is decided where things meet the ground: the
// walker's feet against the stables' near edge where the walker stands.
TEST_F(CampWalk, TheWalkerIsDrawnInFrontOfWhatMeetsTheGroundBehindItsFeet) {
  open_camp(tuesday);
  clear_the_area();
  realcamp_stables& stables = the<realcamp_stables>();
  stables.dir = stables.image_angle = 310;  // the long side runs down to the right
  place(stables, 0, 0);
  const platform::Point origin{stables.x, stables.y};
  const std::vector<realcamp_outline> parts = stables.outlines();
  ASSERT_EQ(parts.size(), 2u) << "walls and run";
  const auto corner_of = [&](int which) {
    const realcamp_outline& part = parts[which == 2 ? 1 : 0];
    platform::Point best = part.corners[0];
    for (const platform::Point& c : part.corners) {
      if (which == 0 && c.x < best.x) best = c;
      if (which == 1 && c.y < best.y) best = c;
      if (which == 2 && c.y > best.y) best = c;
    }
    return platform::Point{best.x - origin.x, best.y - origin.y};
  };
  const double half = 14;  // the walker's outline, each way
  const depth_case cases[] = {
      {"just below the run", 2, 0, -half - 4, true},
      {"just above the roof", 1, 0, half + 4, false},
      {"beside the far corner, feet lower than it", 0, half + 4, 2, true},
      {"beside the far corner, feet higher than it", 0, half + 4, half + 6, false},
  };
  for (const depth_case& test : cases) {
    SCOPED_TRACE(test.name);
    const platform::Point corner = corner_of(test.corner);
    place(stables, test.dx - corner.x, test.dy - corner.y);
    frame();
    ASSERT_EQ(building_over_walker(), "");
    EXPECT_EQ(walker().depth < stables.depth, test.in_front)
        << "walker " << walker().depth << ", stables " << stables.depth << " at y " << stables.y - walker().y;
  }
}

// The walker's own lines stand at the top right, clear of every building
// of the first view, and read at 4.5 : 1 or better whatever lies behind.
TEST_F(CampWalk, TheStatusLinesStandClearOfTheFirstViewAndReadOverAnyBuilding) {
  global.money_player = 1234567;
  open_camp(tuesday);
  frame();
  const platform::Box status = realcamp_status_box();
  EXPECT_GE(status.top, 16);
  EXPECT_LE(status.right, platform::view_width - 16);
  // Nothing the buildings draw lies under the lines: without the overlay,
  // the first view and the bare ground look the same there.
  const auto under_the_lines = [&] {
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    std::vector<std::uint32_t> under;
    for (int y = static_cast<int>(status.top); y < static_cast<int>(status.bottom); ++y)
      for (int x = static_cast<int>(status.left); x < static_cast<int>(status.right); ++x)
        under.push_back(pixels[static_cast<std::size_t>(y) * platform::view_width + static_cast<std::size_t>(x)]);
    return under;
  };
  runtime.deactivate(overlay());
  frame();
  const std::vector<std::uint32_t> first_view = under_the_lines();
  const double stables_x = the<realcamp_stables>().x, feeder_x = the<realcamp_dogfeeder>().x;
  clear_the_area();
  frame();
  EXPECT_TRUE(first_view == under_the_lines());
  runtime.for_each<realcamp_building>([](realcamp_building& building) { building.x -= 5000; });
  ASSERT_EQ(the<realcamp_stables>().x, stables_x);
  ASSERT_EQ(the<realcamp_dogfeeder>().x, feeder_x);
  runtime.activate(overlay());
  frame();

  const double line = realcamp_status_line_height();
  const auto every_line_reads = [&](const std::string& over) {
    const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
    for (int i = 0; i < 3; ++i) {
      const double top = status.top + realcamp_plate_padding + i * line;
      const platform::Box region{status.left + 12, top + 6, status.right - 12, top + line - 6};
      EXPECT_GE(test_support::text_contrast(pixels, region), 4.5) << "line " << i << " over " << over;
      EXPECT_GE(test_support::worst_text_contrast(pixels, region), 4.5) << "line " << i << " over " << over;
    }
  };
  every_line_reads("the snow");
  const platform::Point middle{(status.left + status.right) / 2, (status.top + status.bottom) / 2};
  for (const char* kind : {"realcamp_store", "realcamp_workshop", "realcamp_stables", "realcamp_deliverystation"}) {
    clear_the_area();
    runtime.for_each<realcamp_building>([&](realcamp_building& building) {
      if (std::string(building.kind_name()) == kind) place(building, middle.x - walker().x, middle.y - walker().y + 40);
    });
    frame();
    every_line_reads(kind);
  }

  // The prompt too, over a building behind it.
  clear_the_area();
  place(the<realcamp_workshop>(), 100, 0);
  place(the<realcamp_store>(), 0, realcamp_overlay::prompt_drop + 20);
  frame();
  ASSERT_EQ(overlay().shown_prompt, "Workshop");
  const std::vector<std::uint32_t> pixels = gfx_->read_pixels();
  const double title_top = walker().y + realcamp_overlay::prompt_drop;
  // Wider than the word, so the plate is the region's commonest colour.
  const platform::Box title{walker().x - 150, title_top + 2, walker().x + 150, title_top + line - 4};
  EXPECT_GE(test_support::worst_text_contrast(pixels, title), 4.5) << "the prompt's title";
}

struct label_case {
  const char* kind;
  const char* label;
};

// Each building carries its name on the ground before it, readable and
// inside the view; the workshop's says which screen it opens.
TEST_F(CampWalk, EveryBuildingIsNamedWhereItStands) {
  global.food_player = 20;
  global.nextfeed_player = seconds_of(saturday) + 3600;
  open_camp(saturday);
  const label_case cases[] = {
      {"realcamp_stables", "Dog Yard"},
      {"realcamp_deliverystation", "Delivery Station"},
      {"realcamp_workshop", "Workshop (Sled Yard)"},
      {"realcamp_store", "$tore"},
      {"realcamp_dogfeeder", "Feed Station"},
      {"realcamp_dogfeeder_extra", "Extra Feed Station"},
      {"realcamp_racestart", "Weekly Race Starting Line"},
  };
  for (const label_case& test : cases) {
    SCOPED_TRACE(test.kind);
    clear_the_area();
    realcamp_building* building = nullptr;
    runtime.for_each<realcamp_building>([&](realcamp_building& b) {
      if (std::string(b.kind_name()) == test.kind) building = &b;
    });
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(building->active());
    if (std::string(test.kind) == "realcamp_dogfeeder_extra")
      place(the<realcamp_dogfeeder>(), -300 - realcamp_dogfeeder_extra::offset_x, -300 - realcamp_dogfeeder_extra::offset_y);
    else
      place(*building, -300, -300);
    frame();
    EXPECT_EQ(building->label(), test.label);
    const platform::Box name = building->label_box();
    EXPECT_GE(name.left, 0);
    EXPECT_LE(name.right, platform::view_width);
    EXPECT_GT(name.top, building->y) << "below it";
    EXPECT_LT(name.top, building->y + 200) << "near it";
    const platform::Box inside{name.left + 4, name.top + 4, name.right - 4, name.bottom - 4};
    EXPECT_GE(test_support::text_contrast(gfx_->read_pixels(), inside), 4.5);
    EXPECT_GE(test_support::worst_text_contrast(gfx_->read_pixels(), inside), 4.5);
  }
  // At the edge of the view a name slides in rather than being cut.
  clear_the_area();
  place(the<realcamp_store>(), platform::view_width - 20 - walker().x, -300);
  frame();
  EXPECT_LE(the<realcamp_store>().label_box().right, platform::view_width);
}

TEST_F(CampWalk, TheHelpNamesTheArrowKeysAndEnterOnADesktopAndTouchOnAPhone) {
  for (const bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    input.set_android(phone);
    const std::string help = realcamp_help_text();
    EXPECT_EQ(help.find("arrow keys") != std::string::npos, !phone);
    EXPECT_EQ(help.find("Enter or Space") != std::string::npos, !phone);
    EXPECT_EQ(help.find("Touch anywhere and drag") != std::string::npos, phone);
    EXPECT_NE(help.find("Each building has its own functions."), std::string::npos);
    EXPECT_NE(help.find("Welcome to KIVRA!"), std::string::npos);
  }
}

}  // namespace
