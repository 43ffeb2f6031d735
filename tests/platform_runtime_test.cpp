// The runtime's promises: creation and depth order, suspension, removal
// during a pass, motion, and room changes at the end of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/runtime.h"

namespace {

using platform::Instance;
using platform::Runtime;

// Handlers append here as they are called, so comparing the whole list checks both the order of
// calls and that nothing else was logged.
std::vector<std::string> journal;

class named_object : public Instance {
 public:
  explicit named_object(std::string name) : name_(std::move(name)) {}
  void step() override { journal.push_back("step " + name_); }
  void draw() override { journal.push_back("draw " + name_); }
  void room_end() override { journal.push_back("end " + name_); }
  std::string name_;
};

class RuntimeTest : public ::testing::Test {
 protected:
  // The journal is a global that outlives the fixture, and gtest builds a new fixture for each
  // test. Without this, entries of an earlier test would show up in the next one.
  RuntimeTest() { journal.clear(); }
  Runtime runtime;
};

TEST_F(RuntimeTest, StepsInCreationOrderAndDrawsHighestDepthFirstWithStableTies) {
  runtime.add_room("room", [](Runtime& rt) {
    rt.instance_create<named_object>(0, 0, "a")->depth = 10;
    rt.instance_create<named_object>(0, 0, "b")->depth = -5;
    rt.instance_create<named_object>(0, 0, "c")->depth = 10;
    rt.instance_create<named_object>(0, 0, "d")->depth = 20;
  });
  runtime.start();
  runtime.frame();
  // Draw order by depth is 20, then 10, 10, then -5. a and c tie at 10, and a comes first because
  // it was created first.
  EXPECT_EQ(journal, (std::vector<std::string>{"step a", "step b", "step c", "step d", "draw d", "draw a", "draw c",
                                               "draw b"}));
}

class spawner : public named_object {
 public:
  spawner() : named_object("spawner") {}
  void step() override {
    named_object::step();
    // Creation goes through the runtime while this step is running, which is how the child gets a
    // creator to take its depth from. The flag keeps later steps from making a second child.
    if (!spawned) child = runtime().instance_create<named_object>(1, 2, "child");
    spawned = true;
  }
  bool spawned = false;
  named_object* child = nullptr;
};

TEST_F(RuntimeTest, CreatedInstanceSitsJustInFrontOfItsCreatorAndStepsFromTheNextFrame) {
  spawner* parent = nullptr;
  runtime.add_room("room", [&](Runtime& rt) {
    // The room function runs inside start(), so the captured pointer is set by the time the test
    // reads it.
    parent = rt.instance_create<spawner>(0, 0);
    parent->depth = 7;
  });
  runtime.start();
  runtime.frame();
  ASSERT_NE(parent->child, nullptr);
  // The creator stood at depth 7 when its step ran, so the child gets 7 - 1 = 6 and draws after
  // it.
  EXPECT_EQ(parent->child->depth, 6);
  EXPECT_DOUBLE_EQ(parent->child->x, 1);
  EXPECT_DOUBLE_EQ(parent->child->y, 2);
  // Not stepped in the frame it was made, but drawn in it, in front.
  EXPECT_EQ(journal, (std::vector<std::string>{"step spawner", "draw spawner", "draw child"}));
  journal.clear();
  runtime.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"step spawner", "step child", "draw spawner", "draw child"}));
}

TEST_F(RuntimeTest, OutsideHandlersNewInstancesGetDepthMinusOneOfNothing) {
  runtime.add_room("room", nullptr);
  runtime.start();
  // No handler is running here, so there is no creator to take a depth from and the default of 0
  // stays.
  EXPECT_EQ(runtime.instance_create<named_object>(0, 0, "x")->depth, 0);
}

TEST_F(RuntimeTest, SuspendedInstanceNeitherStepsMovesNorDrawsAndResumesAsItWas) {
  named_object* sleeper = nullptr;
  runtime.add_room("room", [&](Runtime& rt) {
    sleeper = rt.instance_create<named_object>(10, 10, "s");
    sleeper->speed = 3;
    sleeper->direction = 0;
  });
  runtime.start();
  // Suspending does not free the instance: the pointer is still read below while it sleeps, and
  // the same object is woken later.
  runtime.deactivate(*sleeper);
  runtime.frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_DOUBLE_EQ(sleeper->x, 10);
  runtime.activate(*sleeper);
  runtime.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"step s", "draw s"}));
  // Of the two frames just one moved it: 10 + 3 = 13. The frame spent suspended is not made up
  // for.
  EXPECT_DOUBLE_EQ(sleeper->x, 13);
}

class killer : public named_object {
 public:
  killer() : named_object("killer") {}
  void step() override {
    named_object::step();
    // The victim goes first, while its pointer is still good. Destroying itself inside its own
    // step relies on the runtime keeping the object alive until the pass is over.
    if (victim) victim->instance_destroy();
    instance_destroy();
  }
  Instance* victim = nullptr;
};

TEST_F(RuntimeTest, RemovalDuringAPassSkipsTheRemovedAndFreesAfterThePass) {
  killer* k = nullptr;
  named_object* later = nullptr;
  std::uint64_t later_id = 0;
  runtime.add_room("room", [&](Runtime& rt) {
    k = rt.instance_create<killer>(0, 0);
    later = rt.instance_create<named_object>(0, 0, "later");
    // The id is copied while the instance lives, since the pointer must not be followed once the
    // frame has freed it. Looking up the id afterwards gives null.
    later_id = later->id();
    k->victim = later;
  });
  runtime.start();
  runtime.frame();
  // The later instance was removed before its turn: it neither stepped nor drew.
  EXPECT_EQ(journal, (std::vector<std::string>{"step killer"}));
  EXPECT_EQ(runtime.instance_count(), 0u);
  EXPECT_EQ(runtime.find(later_id), nullptr);
}

TEST_F(RuntimeTest, MotionFollowsSpeedAndDirectionAfterTheStep) {
  struct recorder : Instance {
    // Keeps the position as the step saw it, so the test can tell whether motion came before or
    // after.
    void step() override { seen_x = x; }
    double seen_x = -1;
  };
  recorder* mover = nullptr;
  runtime.add_room("room", [&](Runtime& rt) { mover = rt.instance_create<recorder>(100, 100); });
  runtime.start();
  const struct {
    // Directions are degrees counter-clockwise on a screen whose y grows downwards, so 90 is up
    // and gives dy = -5.
    double direction, dx, dy;
  } cases[] = {{0, 5, 0}, {90, 0, -5}, {180, -5, 0}, {270, 0, 5}};
  for (const auto& c : cases) {
    // Motion adds up over frames, so every case starts again from 100.
    mover->x = mover->y = 100;
    mover->speed = 5;
    mover->direction = c.direction;
    runtime.frame();
    EXPECT_DOUBLE_EQ(mover->seen_x, 100) << "the step sees the position before motion";
    // The tolerance is for the rounding in sine and cosine: at 90 degrees the x part may come out
    // as a tiny number instead of zero.
    EXPECT_NEAR(mover->x, 100 + c.dx, 1e-9) << c.direction;
    EXPECT_NEAR(mover->y, 100 + c.dy, 1e-9) << c.direction;
  }
}

class room_changer : public named_object {
 public:
  explicit room_changer(std::string target) : named_object("changer"), target_(std::move(target)) {}
  void step() override {
    named_object::step();
    // The word "restart" is a marker here, not a room name; other targets are passed on as rooms
    // to go to.
    if (target_ == "restart")
      runtime().game_restart();
    else
      runtime().room_goto(target_);
  }
  // Logs the room at drawing time, which shows that a change asked for in the step has not yet
  // taken effect.
  void draw() override { journal.push_back("draw changer in " + runtime().room()); }
  std::string target_;
};

TEST_F(RuntimeTest, RoomChangeAndRestartHappenAtTheEndOfTheFrame) {
  int restarts = 0;
  runtime.on_restart = [&] { ++restarts; };
  runtime.add_room("first", [](Runtime& rt) { rt.instance_create<named_object>(0, 0, "first"); });
  runtime.add_room("second", [](Runtime& rt) { rt.instance_create<room_changer>(0, 0, "restart"); });
  runtime.add_room("start", nullptr);
  runtime.start();
  // The room added first is the one entered, even though another is named "start".
  EXPECT_EQ(runtime.room(), "first");
  // Added by hand and not by the room's function, so a later visit to "first" does not bring it
  // back.
  runtime.instance_create<room_changer>(0, 0, "second");
  journal.clear();
  runtime.frame();
  // The rest of the frame still ran in the old room, then it ended.
  EXPECT_EQ(journal, (std::vector<std::string>{"step first", "step changer", "draw first", "draw changer in first",
                                               "end first", "end changer"}));
  EXPECT_EQ(runtime.room(), "second");
  journal.clear();
  // The changer made by "second" asks for a restart in this frame. That calls on_restart once and
  // enters "first" anew, where the room function makes a single instance.
  runtime.frame();
  EXPECT_EQ(runtime.room(), "first");
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(runtime.instance_count(), 1u);
}

TEST_F(RuntimeTest, ImageIndexAdvancesAndWrapsByImageSpeed) {
  platform::Sprite strip;
  strip.frame_count = 4;
  Instance* animated = nullptr;
  runtime.add_room("room", [&](Runtime& rt) { animated = rt.instance_create<Instance>(0, 0); });
  runtime.start();
  animated->sprite_index = &strip;
  animated->image_speed = 1.5;
  runtime.frame();
  runtime.frame();
  runtime.frame();
  // Three frames at 1.5 make 4.5, and with 4 frames in the strip that wraps to 0.5. The fraction
  // is kept.
  EXPECT_DOUBLE_EQ(animated->image_index, 0.5);
}

}  // namespace

namespace {

class pausing_object : public named_object {
 public:
  using named_object::named_object;
  void focus_lost() override { journal.push_back("focus lost " + name_); }
};

TEST_F(RuntimeTest, FrozenRoomRunsOnlyItsPauseAndARoomChangeEndsTheFreeze) {
  runtime.add_room("room", [](Runtime& rt) {
    // The speed is there to make the check below mean something: one unfrozen frame would take x
    // from 0 to 3.
    rt.instance_create<named_object>(0, 0, "world")->speed = 3;
    rt.instance_create<named_object>(0, 0, "pause")->runs_when_frozen = true;
  });
  runtime.add_room("next", [](Runtime&) {});
  runtime.start();
  runtime.set_frozen(true);
  runtime.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"step pause", "draw pause"}));
  EXPECT_EQ(runtime.instances()[0]->x, 0) << "a frozen instance does not move";
  runtime.room_goto("next");
  // A frozen frame still carries out a pending room change at its end, and entering the new room
  // lifts the freeze.
  runtime.frame();
  EXPECT_FALSE(runtime.frozen());
}

TEST_F(RuntimeTest, LosingFocusTellsEveryInstanceOnceAndTheListener) {
  runtime.add_room("room", [](Runtime& rt) {
    rt.instance_create<pausing_object>(0, 0, "a");
    rt.instance_create<pausing_object>(0, 0, "b");
  });
  runtime.start();
  std::vector<bool> heard;
  runtime.on_focus_change = [&](bool focused) { heard.push_back(focused); };
  runtime.set_focus(false);
  // Repeating the same state is no change, so neither the instances nor the listener hear of it.
  // Gaining focus afterwards reaches the listener but adds nothing to the journal.
  runtime.set_focus(false);
  runtime.set_focus(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"focus lost a", "focus lost b"}));
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_TRUE(runtime.has_focus());
}

}  // namespace
