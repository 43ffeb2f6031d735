#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/clock.h"

namespace platform {

struct Options {
  bool headless = false;
  std::optional<std::int64_t> frames;      // stop after this many frames
  std::optional<std::uint64_t> seed;       // replaces every seeding from the clock
  std::optional<DateTime> clock;           // local time at frame 0
  std::string script;                      // script file
  std::string state_out;                   // state dump at exit
  std::string data_dir;                    // working directory (default: the platform's)
  std::string cache_dir;                   // where the art cache goes (default: the user's cache folder)
  std::string room;                        // go straight to this room after start-up
  int mission = 0;                         // board slot started with --room gameplay
  std::optional<bool> android;             // --os android|desktop
  bool gpu = false;                        // --renderer gl: draw the window on the GPU
  std::string dump;                        // --dump WHAT: print a table as JSON and exit
  std::string contact_sheet;               // --contact-sheet FILE.png: every picture, labelled, then exit
  std::string sound_sheet;                 // --sound-sheet DIR: every sound as a WAV, then exit
  std::string icon;                        // --icon FILE.png: the game's icon, then exit
  int icon_size = 0;                       // --icon-size N: its side in px (0: the desktop's)
  bool icon_bleed = false;                 // --icon-bleed: filling its square, for a phone to cut
  std::optional<std::uint64_t> random_input;  // --random-input SEED: random play (soak tests)
  std::string record;                      // --record FILE: the input of the run, as a script
  std::string frame_times;                 // --frame-times FILE: each frame's time in ms, a line each
  bool help = false;
};

// Parses argv[1..]. On a bad option `error` says which, and the result is
// not to be used.
Options parse_options(const std::vector<std::string>& arguments, std::string& error);
const char* options_usage();

}  // namespace platform
