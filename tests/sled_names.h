#pragma once
// The names the sled screens give their entries: each sled by the name it
// shows, the equipped one first in the yard, then every storage place that
// holds a sled; the trader's list by its stock. A name shown twice is told
// apart by " (2)" in reading order, as the control list does.
#include <string>
#include <vector>

#include "catalogue/sled_catalogue.h"
#include "test_support.h"

namespace sled_names {

inline std::string storage_entry(int equipped, const std::vector<int>& yard, std::size_t place) {
  if (place >= yard.size() || yard[place] <= 0) return "no sled in place " + std::to_string(place);
  std::vector<std::string> names{get_sled(equipped).sled_name};
  std::size_t index = 0;
  for (std::size_t other = 0; other < yard.size(); ++other) {
    if (yard[other] <= 0) continue;
    if (other == place) index = names.size();
    names.push_back(get_sled(yard[other]).sled_name);
  }
  return test_support::noted_name(names, index);
}

inline std::string current_entry(int equipped) { return get_sled(equipped).sled_name; }

inline std::string trader_entry(const std::vector<int>& stock, std::size_t place) {
  if (place >= stock.size() || stock[place] <= 0) return "no sled in stock place " + std::to_string(place);
  std::vector<std::string> names;
  std::size_t index = 0;
  for (std::size_t other = 0; other < stock.size(); ++other) {
    if (stock[other] <= 0) continue;
    if (other == place) index = names.size();
    names.push_back(get_sled(stock[other]).sled_name);
  }
  return test_support::noted_name(names, index);
}

}  // namespace sled_names
