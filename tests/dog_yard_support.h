#pragma once
// The camp opened on its dog yard, with a known team and yard: Clyde (1)
// leads, Rocky (5) and Bear (13) swing, Pip (19) and Brutus (81) are the
// wheel dogs; Moose (2), Sage (9) and Zippy (10) wait in the yard.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "camp/dog_yard/pen_dog.h"
#include "camp/dog_yard/pen_furniture.h"
#include "camp_support.h"
#include "catalogue/dog_catalogue.h"
#include "team/team_exchange.h"
#include "test_support.h"

namespace dog_yard_support {

class dog_yard_room : public camp_support::camp_room {
 protected:
  dog_yard_room() {
    set_team({1, 5, 13, 19, 81});
    set_yard({2, 9, 10});
    if (audio_) audio_->forget_played();
  }

  // The five team ids in the order lead, left swing, right swing, left
  // wheel, right wheel.
  static void set_team(const std::vector<int>& ids) {
    for (std::size_t place = 0; place < team_slots.size(); ++place) team_slot_dog(team_slots[place]) = ids[place];
  }
  static std::vector<int> team() {
    std::vector<int> ids;
    for (team_slot slot : team_slots) ids.push_back(team_slot_dog(slot));
    return ids;
  }
  static void set_yard(const std::vector<int>& ids) {
    global.dogyard_array.clear();
    for (int id : ids) global.dogyard_array.push_back({id, 0});
    global.dogyard_size = static_cast<int>(ids.size());
  }
  static std::vector<int> yard() {
    std::vector<int> ids;
    for (int place = 0; place < global.dogyard_size; ++place)
      ids.push_back(global.dogyard_array[static_cast<std::size_t>(place)].dog_id);
    return ids;
  }

  // The yard's controls by the text they show: "team lead" is the lead's
  // card ("Clyde - Team Lead"), "yard 2" the third spare dog's entry (its
  // name, told apart from an earlier entry of the same dog by " (2)"),
  // "sell" the sale line.
  std::string shown_name(std::string_view key) override {
    const std::string text(key);
    if (text.rfind("team ", 0) == 0) {
      const std::optional<team_slot> slot = team_slot_from_key(text.substr(5));
      if (!slot) return text;
      const char* title = *slot == team_slot::lead                                   ? " - Team Lead"
                          : (*slot == team_slot::lswing || *slot == team_slot::rswing) ? " - Swing"
                                                                                       : " - Wheel";
      return get_dog(team_slot_dog(*slot)).dog_name + title;
    }
    if (text.rfind("yard ", 0) == 0) return yard_entry_name(yard(), std::stoul(text.substr(5)));
    if (text == "sell") return "Sell ";
    if (text == "back") return "Back";
    return text;
  }
  static std::string yard_entry_name(const std::vector<int>& ids, std::size_t index) {
    if (index >= ids.size() || ids[index] == 0) return "no dog in yard place " + std::to_string(index);
    std::vector<std::string> names;
    for (int id : ids) names.push_back(id == 0 ? "" : get_dog(id).dog_name);
    return test_support::noted_name(names, index);
  }

  void open_dog_yard() {
    open_camp(camp_support::tuesday);
    tap("Dog Yard >");
  }
  // Drags the content up until the control stands well above the Back plate.
  void bring_up(const std::string& name) {
    for (int drag = 0; drag < 6 && has_control(name) && find_control(name)->bottom > 1150; ++drag)
      drag_up(std::min(find_control(name)->bottom - 900, 600.0));
  }
  void open_spare(int index) {
    open_dog_yard();
    const std::string name = "yard " + std::to_string(index);
    bring_up(name);
    tap(name);
  }
  void open_team_dog(const char* slot_key) {
    open_dog_yard();
    tap(std::string("team ") + slot_key);
  }
};

}  // namespace dog_yard_support
