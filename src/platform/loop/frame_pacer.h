#pragma once
// Real-time pacing: the game steps 60 times a second of real time, whatever
// the display does. A display frame that comes late owes the steps it
// missed, and the loop runs them before drawing once; a frame later than
// `most_steps` steps is not made up beyond them, so after a long stall the
// game never fast-forwards: it goes on from the moment the frames come back.
#include <functional>

namespace platform {

class FramePacer {
 public:
  static constexpr double step_ms = 1000.0 / 60.0;
  // At most this many steps (67 ms of play) before one drawing: real time
  // holds down to 15 frames a second; below that the game slows with the
  // display instead of lurching.
  static constexpr int most_steps = 4;
  // A frame this early still takes its step, so a 60 Hz display whose
  // callbacks wobble around the step's time neither skips nor doubles.
  static constexpr double early_ms = 4.0;

  explicit FramePacer(double now_ms) : due_ms_(now_ms) {}

  // The steps owed at `now_ms`, 0 to `most_steps`, counted as run.
  int steps_due(double now_ms);
  // When the next step falls due.
  double due_ms() const { return due_ms_; }
  // After a stop (hidden, held) the steps start again from now, none owed.
  void restart(double now_ms) { due_ms_ = now_ms; }

 private:
  double due_ms_;
};

// Runs the steps owed at `now_ms`, only the last of them drawn and shown
// (`step(true)`); the others are stepped unseen (`step(false)`). False as
// soon as `step` says there is no next frame.
bool run_owed_steps(FramePacer& pacer, double now_ms, const std::function<bool(bool shown)>& step);

}  // namespace platform
