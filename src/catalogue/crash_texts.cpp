/*
 * Picks the crash paragraph by an exact, case-sensitive match on the kind, and returns an empty
 * string when nothing matches, so the caller can always use the result.
 */
#include "catalogue/crash_texts.h"

std::string get_deadstring(std::string_view kind) {
  if (kind == "broken")
    return "Your sled is wrecked and your dogs have scattered across the tundra. A friend from the nearest "
           "village can come out on a snowmachine to fetch you and the team, for a fee. Be sure to repair your sled at "
           "home before the next run.";
  if (kind == "scratch")
    return "Your dogs and sled cannot go on, so you scratch from the race. Race officials will bring you and "
           "your team home. Be sure to repair your sled at home before the next run.";
  return std::string();
}
