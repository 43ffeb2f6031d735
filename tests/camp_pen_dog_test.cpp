// The pen dog on an open card: how its moods are drawn, how long each lasts,
// the bowl that fills under a finger, the pen's edge and petting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/room.h"
#include "dog_yard_support.h"
#include "effects/drift_particles.h"
#include "effects/snow_greebles.h"
#include "platform/draw/geometry.h"

namespace {

// Chances out of the list's length, by mood.
std::map<int, int> weights(std::span<const int> moods) {
  // A mood the list lacks gets no entry, so comparing against a whole map also shows that no other
  // mood can be drawn.
  std::map<int, int> counts;
  for (int mood : moods) ++counts[mood];
  return counts;
}

bool one_of(int mood, std::span<const int> moods) { return std::find(moods.begin(), moods.end(), mood) != moods.end(); }

TEST(PenDogMoods, ANewDogRoamsHalfTheTimeAndOnlyANewDogDigs) {
  EXPECT_EQ(moods_at_creation.size(), 6u);
  // Three of the six places are roaming, which is the half in the test's name; digging has a place
  // here and in none of the four lists below.
  EXPECT_EQ(weights(moods_at_creation),
            (std::map<int, int>{{mood_roaming, 3}, {mood_hungry, 1}, {mood_sleepy, 1}, {mood_digging, 1}}));
  EXPECT_EQ(weights(moods_after_eating), (std::map<int, int>{{mood_roaming, 1}, {mood_sleepy, 1}, {mood_settled, 1}}));
  EXPECT_EQ(weights(moods_after_sleep), (std::map<int, int>{{mood_roaming, 1}, {mood_hungry, 1}}));
  EXPECT_EQ(weights(moods_after_digging), (std::map<int, int>{{mood_roaming, 1}, {mood_hungry, 1}, {mood_sleepy, 1}}));
  EXPECT_EQ(weights(moods_on_change), (std::map<int, int>{{mood_roaming, 1}, {mood_hungry, 1}, {mood_sleepy, 1}}));
}

// Sage (speed -1, so 3 px a frame) on her card, the finger gone, and no
// change of mood coming unless a test asks for one.
class PenDog : public dog_yard_support::dog_yard_room {
 protected:
  // A failed ASSERT here keeps the test body from running, which matters because dog() and bowl()
  // dereference their pointers unchecked.
  void SetUp() override {
    open_spare(1);
    frames(4);  // the pointer stops lingering at the tap
    ASSERT_NE(pen_dog(), nullptr);
    ASSERT_NE(pen_bowl(), nullptr);
    // The count drops by one a frame and a new mood is drawn when it runs out; 100000 outlasts the
    // longest test here, the digging one with its 301 + 901 frames.
    dog().moodchange = 100000;
  }
  dogger& dog() { return *pen_dog(); }
  foodbowl& bowl() { return *pen_bowl(); }
  void place(double x, double y, int mood) {
    dog().x = x;
    dog().y = y;
    dog().mood = mood;
  }
};

TEST_F(PenDog, ItIsMadeFromTheCardsDogAndComesOutOfItsHouseInsideThePen) {
  EXPECT_EQ(dog().dogid, 9);
  EXPECT_EQ(dog().dogspeed, 3);
  EXPECT_DOUBLE_EQ(dog().xscale_base, 3 * get_dog(9).dog_length);
  EXPECT_TRUE(one_of(dog().mood, moods_at_creation));
  // A few frames old, the dog stands in the pen by its house, which is
  // whole on the screen (turned any way, its picture reaches half its
  // diagonal).
  EXPECT_LT(platform::point_distance(dog().x, dog().y, doghouse_x, doghouse_y), 2 * doghouse_door_reach);
  EXPECT_GT(dog().x, pen_left);
  EXPECT_LT(dog().x, pen_right);
  EXPECT_GT(dog().y, pen_top);
  EXPECT_LT(dog().y, pen_bottom);
  const platform::Sprite* house = assets::sprite("pen_doghouse");
  ASSERT_NE(house, nullptr);
  const double reach = std::hypot(house->width, house->height);  // half the diagonal at 2x
  EXPECT_GE(doghouse_x - reach, 0);
  EXPECT_LE(doghouse_x + reach, room_width);
  EXPECT_GE(doghouse_y - reach, 0);
}

// Roaming about for a long while, no part of the dog stands over the fence:
// its middle keeps as far inside as its body reaches, give or take one step.
TEST_F(PenDog, ARoamingDogKeepsItsBodyInsideTheFence) {
  place(pen_centre_x, pen_centre_y, mood_roaming);
  const double reach = pen_dog_body_reach(dog().sprite_index, dog().xscale_base, dog().yscale_base);
  ASSERT_GT(reach, 40);
  double left = pen_centre_x, right = pen_centre_x, top = pen_centre_y, bottom = pen_centre_y;
  for (int step = 0; step < 3000; ++step) {
    frame();
    left = std::min(left, dog().x);
    right = std::max(right, dog().x);
    top = std::min(top, dog().y);
    bottom = std::max(bottom, dog().y);
  }
  const double slack = dog().dogspeed + 1;
  EXPECT_GE(left, pen_left + reach - slack);
  EXPECT_LE(right, pen_right - reach + slack);
  EXPECT_GE(top, pen_top + reach - slack);
  EXPECT_LE(bottom, pen_bottom - reach + slack);
  EXPECT_LT(left, pen_centre_x - 150) << "it does roam";
}

// A tap on the dog pets it at once: hearts at the finger.
TEST_F(PenDog, ATapOnTheDogPetsIt) {
  place(pen_centre_x, pen_centre_y, mood_roaming);
  const int hearts = runtime.count<particle_love>();
  input.touch_press(0, pen_centre_x + 10, pen_centre_y);
  frame();
  input.touch_release(0);
  frame();
  EXPECT_GT(runtime.count<particle_love>(), hearts);
}

TEST_F(PenDog, AHungryDogIgnoresAnEmptyBowlAndHeadsForItOnceAFingerFillsIt) {
  bowl().x = pen_centre_x;
  place(bowl().x, 216, mood_hungry);
  dog().dir = 90;
  dog().wander_waiter = dog().bark_waiter = 100000;
  bowl().filled = 0;
  frames(20);
  EXPECT_EQ(dog().dir, 90) << "an empty bowl is no reason to turn";
  EXPECT_LT(dog().y, 216);

  input.touch_press(0, bowl().x + 50, bowl().y - 50);
  frame();
  EXPECT_EQ(bowl().filled, 1);
  lift();
  frames(5);
  EXPECT_NEAR(dog().dir, platform::point_direction(dog().x, dog().y, bowl().x, bowl().y), 1e-9);
  EXPECT_GT(dog().spd, 0);
}

TEST_F(PenDog, AtAFullBowlItEatsForNinetyFramesThenTheBowlIsEmpty) {
  place(bowl().x, bowl().y - 40, mood_hungry);
  bowl().filled = 1;
  const int hearts = runtime.count<particle_love>();
  frames(89);
  EXPECT_EQ(dog().mood, mood_hungry);
  EXPECT_EQ(dog().spd, 0);
  EXPECT_EQ(dog().eat_timer, 1);
  EXPECT_EQ(bowl().filled, 1);
  frame();
  EXPECT_EQ(bowl().filled, 0);
  EXPECT_TRUE(one_of(dog().mood, moods_after_eating));
  EXPECT_EQ(dog().eat_timer, eat_period);
  // On its way again; from the bowl on the fence it turns back into the pen.
  EXPECT_GT(dog().spd, 0);
  EXPECT_EQ(runtime.count<particle_love>() - hearts, 15);
}

TEST_F(PenDog, InBedItSleepsNineHundredAndOneFramesCurledUp) {
  const bed& spot = *pen_bed();
  place(spot.x + 5, spot.y, mood_sleepy);
  // The timer runs from 900 to 0 and the dog wakes on the frame after that, which gives 901. The 5
  // px offset given above is gone by then, as sleeping puts it on the bed's own x.
  frames(900);
  EXPECT_EQ(dog().mood, mood_sleepy);
  EXPECT_EQ(dog().sleeptimer, 0);
  EXPECT_EQ(dog().x, spot.x);
  EXPECT_EQ(dog().dir, spot.facing);
  EXPECT_DOUBLE_EQ(dog().image_xscale, dog().xscale_base * 0.9);
  frame();
  EXPECT_TRUE(one_of(dog().mood, moods_after_sleep));
  EXPECT_EQ(dog().sleeptimer, sleep_period);
  EXPECT_EQ(dog().spd, dog().dogspeed);
}

TEST_F(PenDog, ItDigsThreeHundredAndOneFramesTheFirstTimeAndNineHundredAndOneAfter) {
  const digpoint& spot = *pen_digpoint();
  EXPECT_EQ(dog().digtimer, first_dig_period);
  // The order matters: the end of the first dig resets the timer to the longer dig_period, and
  // that is what makes the second one last 901.
  for (int length : {301, 901}) {
    SCOPED_TRACE(length);
    place(spot.x, spot.y, mood_digging);
    frames(length - 1);
    EXPECT_EQ(dog().mood, mood_digging);
    EXPECT_EQ(dog().digtimer, 0);
    frame();
    EXPECT_TRUE(one_of(dog().mood, moods_after_digging));
    EXPECT_EQ(dog().digtimer, dig_period);
  }
  EXPECT_GT(runtime.count<greeble_digsnow>(), 0) << "digging leaves snow clumps";
}

TEST_F(PenDog, EveryNineHundredFramesItTakesANewMoodWhateverItWasDoing) {
  // Settled is not in moods_on_change, so finding a mood from that list afterwards proves that one
  // was drawn.
  place(pen_centre_x, pen_centre_y, mood_settled);
  dog().moodchange = moodchange_period;
  // Unlike the sleep and dig timers, this one acts on reaching 0: 900 - 899 leaves 1, and the next
  // frame draws.
  frames(899);
  EXPECT_EQ(dog().mood, mood_settled);
  EXPECT_EQ(dog().moodchange, 1);
  frame();
  EXPECT_TRUE(one_of(dog().mood, moods_on_change));
  EXPECT_EQ(dog().moodchange, moodchange_period);
}

TEST_F(PenDog, APettedDogStandsStillEvenOutsideThePen) {
  place(700, 30, mood_roaming);  // above the pen
  input.touch_press(0, 740, 60);
  frame();
  EXPECT_EQ(dog().spd, 0);
  EXPECT_EQ(dog().x, 700);
  EXPECT_EQ(dog().y, 30);
  EXPECT_EQ(dog().lovetimer, 1);
  // One frame of petting is counted already, so 29 more make 30; the 31st resets the count.
  frames(29);
  EXPECT_EQ(dog().lovetimer, 30);
  frame();
  EXPECT_EQ(dog().lovetimer, 0) << "hearts, and the count starts again";
  // Once the hand is gone the pen's edge calls it back in.
  lift();
  frames(5);
  EXPECT_EQ(dog().spd, 1.5);
  EXPECT_NEAR(dog().dir, platform::point_direction(dog().x, dog().y, pen_centre_x, pen_centre_y), 1e-9);
}

}  // namespace
