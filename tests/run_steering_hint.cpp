// The steering lesson of a player's first run: three seconds, once ever, in
// the words of the device and the chosen scheme.
#include <gtest/gtest.h>

#include "run/steering_hint.h"
#include "run_sled_support.h"

namespace {

using run_support::run_test;
using run_support::test_delivery;

class RunSteeringHint : public run_test {
 protected:
  int hints() { return runtime.count<steering_hint>(); }
};

TEST_F(RunSteeringHint, TheFirstRunEverTeachesForThreeSecondsAndNoLaterRunDoes) {
  start_run(test_delivery(1e9));
  ASSERT_EQ(hints(), 1);
  frames(steering_hint::shown_frames - 2);
  EXPECT_EQ(hints(), 1);
  frames(2);
  EXPECT_EQ(hints(), 0) << "gone after three seconds";

  // The next run goes without it: the file remembers, across restarts too.
  start_run(test_delivery(1e9));
  EXPECT_EQ(hints(), 0);
  EXPECT_TRUE(files.has(steering_hint_file));
}

TEST_F(RunSteeringHint, TheLessonNamesTheActiveScheme) {
  const struct {
    bool android;
    int style;
    const char* must_name;
  } cases[] = {
      {false, 0, "beside the sled"}, {false, 1, "screen half"},
      {true, 0, "of the sled"},      {true, 1, "half of the screen"},
  };
  for (const auto& c : cases) {
    input.set_android(c.android);
    global.control_style = c.style;
    const std::string text = steering_hint_text();
    EXPECT_NE(text.find(c.must_name), std::string::npos) << text;
    EXPECT_EQ(text.find("arrow") != std::string::npos, !c.android) << text;
  }
}

}  // namespace
