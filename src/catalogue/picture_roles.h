#pragma once
// Pictures in the catalogues are named by role, never loaded here: a picture
// column holds a short stable text, and the asset registry maps each text to
// the picture that is drawn. The art is made from this list of roles.
//
//   empty                   the blank picture: no body, no overlay, no badge
//   dog_body_<id>           a dog's body seen from above, one per dog id;
//                           ids 11 and 74 are littermates and share dog_body_11
//   dog_overlay_<id>        drawn over the body at the same place, angle and
//                           scale, with the running-legs frame, so it may be
//                           animated: dog_overlay_36, dog_overlay_225
//   maker_mark_<maker>      kennel badge of a dog or maker's mark of a sled:
//                           maker_mark_bethel (sled 14, dogs 224 to 226),
//                           maker_mark_neptune (sled 18), maker_mark_k300 (sled 105)
//   sled_<id>               a sled seen from above, one per sled id but 0
//   village_<key>           a village's destination picture; the village key
//                           in lower case with blanks as "_" (village_upper_kalskag)
//   village_default         the destination picture for a key the game does not know
//   race_<key>              a race picture, the race key spelled the same way
//                           (race_weekly_race, race_k300_race)
//   cargo_<name>            a cargo item's picture, the name in lower case with
//                           blanks and "-" as "_" (cargo_pilot_bread, cargo_snowgo_tools)
//   cargo_generic           the one picture shared by the plain cargo items
#include <string_view>

inline constexpr std::string_view picture_empty = "empty";

inline bool is_empty_picture(std::string_view role) { return role.empty() || role == picture_empty; }
