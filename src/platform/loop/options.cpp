/*
 * Turns the command line into an `Options` in one pass from left to right. An option with a value
 * takes the next argument, and numbers, dates and fixed choices are checked before the pass goes
 * on. The first bad argument fills `error` and ends the pass with whatever was set so far, so
 * callers must look at `error` before using the result. When a value option is given twice, the
 * later one wins.
 */
#include "platform/loop/options.h"

#include <charconv>

namespace platform {

namespace {
// The number must fill the whole text: "12x", "", " 5" and "+5" all fail, as does a value too
// large for T. For an unsigned T a minus sign fails too.
template <class T>
bool parse_whole(const std::string& text, T& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

const char* options_usage() {
  return "usage: kivra [--headless] [--frames N] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--script FILE]\n"
         "             [--state-out FILE] [--data-dir DIR] [--cache-dir DIR] [--room NAME] [--mission N] [--os android|desktop]\n"
         "             [--renderer software|gl] [--random-input SEED] [--record FILE] [--frame-times FILE]\n"
         "       kivra --dump catalogue | --contact-sheet FILE.png | --sound-sheet DIR | --icon FILE.png [--icon-size N] [--icon-bleed]\n";
}

// `error` is written on failure but never cleared, so it has to be empty on entry for the caller
// to tell success from failure.
Options parse_options(const std::vector<std::string>& arguments, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Stepping `i` forward here keeps the loop from reading the value as an option. The next
    // argument is taken whatever it looks like, even if it starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--help" || option == "-h") {
      // Parsing goes on after this, so a bad option later on still sets `error`.
      options.help = true;
    } else if (option == "--frames") {
      std::int64_t frames = 0;
      if (!value(text)) return options;
      if (!parse_whole(text, frames) || frames < 0) {
        error = "--frames needs a whole number from 0";
        return options;
      }
      // Parsed into a local first, so the optional stays unset unless the number is good. 0 is
      // accepted and differs from unset.
      options.frames = frames;
    } else if (option == "--seed") {
      std::uint64_t seed = 0;
      if (!value(text)) return options;
      // No check for negatives is needed, as the unsigned parse already refuses them.
      if (!parse_whole(text, seed)) {
        error = "--seed needs a whole number from 0";
        return options;
      }
      options.seed = seed;
    } else if (option == "--clock") {
      if (!value(text)) return options;
      options.clock = parse_date_time(text);
      // Impossible dates end here too: 2023-02-29 has the right form but gives nothing.
      if (!options.clock) {
        error = "--clock needs a date-time YYYY-MM-DDTHH:MM:SS";
        return options;
      }
    } else if (option == "--random-input") {
      std::uint64_t seed = 0;
      if (!value(text)) return options;
      if (!parse_whole(text, seed)) {
        error = "--random-input needs a whole number from 0";
        return options;
      }
      options.random_input = seed;
    } else if (option == "--record") {
      if (!value(options.record)) return options;
    } else if (option == "--frame-times") {
      if (!value(options.frame_times)) return options;
    } else if (option == "--script") {
      if (!value(options.script)) return options;
    } else if (option == "--state-out") {
      if (!value(options.state_out)) return options;
    } else if (option == "--data-dir") {
      if (!value(options.data_dir)) return options;
    } else if (option == "--cache-dir") {
      if (!value(options.cache_dir)) return options;
    } else if (option == "--room") {
      if (!value(options.room)) return options;
    } else if (option == "--dump") {
      if (!value(options.dump)) return options;
    } else if (option == "--contact-sheet") {
      if (!value(options.contact_sheet)) return options;
    } else if (option == "--sound-sheet") {
      if (!value(options.sound_sheet)) return options;
    } else if (option == "--icon") {
      if (!value(options.icon)) return options;
    } else if (option == "--icon-size") {
      if (!value(text)) return options;
      // Parsed straight into the field, so a number out of range stays there when the error is
      // returned. The default 0 lies outside the range and can only mean that the option was not
      // given.
      if (!parse_whole(text, options.icon_size) || options.icon_size < 16 || options.icon_size > 1024) {
        error = "--icon-size needs a whole number from 16 to 1024";
        return options;
      }
    } else if (option == "--icon-bleed") {
      options.icon_bleed = true;
    } else if (option == "--mission") {
      if (!value(text)) return options;
      if (!parse_whole(text, options.mission) || options.mission < 0 || options.mission > 5) {
        error = "--mission needs a board slot from 0 to 5";
        return options;
      }
    } else if (option == "--renderer") {
      if (!value(text)) return options;
      if (text != "software" && text != "gl") {
        error = "--renderer needs software or gl";
        return options;
      }
      // Both names were checked above, so anything but "gl" is "software" here.
      options.gpu = text == "gl";
    } else if (option == "--os") {
      if (!value(text)) return options;
      if (text != "android" && text != "desktop") {
        error = "--os needs android or desktop";
        return options;
      }
      // Sets the optional either way: "desktop" stores false, which differs from the unset state
      // when the option is absent.
      options.android = text == "android";
    } else {
      // Arguments without dashes end up here as well, since no positional ones are accepted.
      error = "unknown option " + option;
      return options;
    }
  }
  return options;
}

}  // namespace platform
