#include "core/save_files.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue_ids.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/save_lines.h"
#include "platform/services.h"
#include "platform/storage.h"

namespace {

constexpr std::string_view money_file = "item1.txt";
constexpr std::string_view player_file = "item2.txt";
constexpr std::string_view dogs_file = "item3.txt";
constexpr std::string_view sleds_file = "item4.txt";
constexpr std::string_view dev_file = "item5.txt";
constexpr std::string_view settings_file = "settings.txt";
constexpr std::string_view launches_file = "launched.txt";
constexpr std::string_view redeemed_file = "rd.txt";

save_lines read_file(std::string_view name) {
  platform::Storage* storage = platform::services().storage;
  return save_lines(storage ? storage->read_lines(name) : std::vector<std::string>{});
}

void write_file(std::string_view name, const std::string& contents) {
  if (platform::Storage* storage = platform::services().storage) storage->write(name, contents);
}

// One value and its line break. Whole values come out without a decimal
// point, so lines "written as number" and "written as text" look alike.
void add_line(std::string& contents, double value) {
  contents += number_text(value);
  contents += '\n';
}

int dog_or_empty(int id) { return dog_id_valid(id) ? id : 0; }
int sled_or_empty(int id) { return sled_id_valid(id) ? id : 0; }

// The rest of the file as a list of whole numbers, one entry each, over the
// front of `list` (which grows as needed; places past the count keep what
// they held). Returns the count.
template <class Entry, class Make>
int read_list(save_lines& lines, std::vector<Entry>& list, Make make) {
  int count = 0;
  for (; !lines.at_end() && count < list_lines_max; ++count) {
    Entry entry = make(lines.next_whole());
    const auto place = static_cast<std::size_t>(count);
    if (place < list.size())
      list[place] = std::move(entry);
    else
      list.push_back(std::move(entry));
  }
  return count;
}

}  // namespace

void io_import_money() { global.money_player = read_file(money_file).next_number(); }

void io_export_money() { write_file(money_file, number_text(global.money_player)); }

void io_import_player() {
  save_lines lines = read_file(player_file);
  global.durability_player = std::max(0, lines.next_whole());
  global.durability_player_max = lines.next_whole();
  global.food_player = std::max(0, lines.next_whole());
  lines.next_text();  // the capacity follows from the level below
  global.lastfeed_player = lines.next_seconds();
  global.nextfeed_player = lines.next_seconds();
  global.raced_player = lines.next_whole();
  global.level_player = std::max(1, lines.next_whole());
  global.race_placed = lines.next_whole();
  const int sled = lines.next_whole();
  // Sled 0 is "None": a player always has a sled, so it and any sled without
  // a catalogue row become the Basic Sled.
  global.sled_player = (sled == 0 || !sled_id_valid(sled)) ? 1 : sled;
  global.lastdrop_km = lines.next_number();
  global.repairkits_player = lines.next_whole();
  global.tutorial_done = lines.next_whole();
  // Worked out wide: a hand-edited level near the top of an int would
  // overflow it.
  const long long capacity = 60 + 5 * static_cast<long long>(global.level_player);
  global.food_player_max = static_cast<int>(std::min<long long>(capacity, std::numeric_limits<int>::max()));
}

void io_export_player() {
  std::string contents;
  add_line(contents, global.durability_player);
  add_line(contents, global.durability_player_max);
  add_line(contents, global.food_player);
  add_line(contents, global.food_player_max);
  add_line(contents, static_cast<double>(global.lastfeed_player));
  add_line(contents, static_cast<double>(global.nextfeed_player));
  add_line(contents, global.raced_player);
  add_line(contents, global.level_player);
  add_line(contents, global.race_placed);
  add_line(contents, global.sled_player);
  add_line(contents, global.lastdrop_km);
  add_line(contents, global.repairkits_player);
  add_line(contents, global.tutorial_done);
  write_file(player_file, contents);
}

void io_import_dogs() {
  save_lines lines = read_file(dogs_file);
  global.dog_lead_id = dog_or_empty(lines.next_whole());
  global.dog_lead_love = lines.next_number();
  global.dog_swing1_id = dog_or_empty(lines.next_whole());
  global.dog_swing1_love = lines.next_number();
  global.dog_swing2_id = dog_or_empty(lines.next_whole());
  global.dog_swing2_love = lines.next_number();
  global.dog_wheel1_id = dog_or_empty(lines.next_whole());
  global.dog_wheel1_love = lines.next_number();
  global.dog_wheel2_id = dog_or_empty(lines.next_whole());
  global.dog_wheel2_love = lines.next_number();
  global.dogyard_size = read_list(lines, global.dogyard_array,
                                  [](int id) { return dogyard_entry{dog_or_empty(id), 0}; });
}

void io_export_dogs() {
  std::string contents;
  add_line(contents, global.dog_lead_id);
  add_line(contents, global.dog_lead_love);
  add_line(contents, global.dog_swing1_id);
  add_line(contents, global.dog_swing1_love);
  add_line(contents, global.dog_swing2_id);
  add_line(contents, global.dog_swing2_love);
  add_line(contents, global.dog_wheel1_id);
  add_line(contents, global.dog_wheel1_love);
  add_line(contents, global.dog_wheel2_id);
  add_line(contents, global.dog_wheel2_love);
  // Empty places are left out, so the yard closes up at the next load.
  const std::size_t size = std::min(static_cast<std::size_t>(std::max(0, global.dogyard_size)),
                                    global.dogyard_array.size());
  for (std::size_t place = 0; place < size; ++place) {
    if (global.dogyard_array[place].dog_id != 0) add_line(contents, global.dogyard_array[place].dog_id);
  }
  write_file(dogs_file, contents);
}

void io_import_sleds() {
  save_lines lines = read_file(sleds_file);
  global.sledyard_size = read_list(lines, global.sledyard_array, sled_or_empty);
}

void io_export_sleds() {
  std::string contents;
  const std::size_t size = std::min(static_cast<std::size_t>(std::max(0, global.sledyard_size)),
                                    global.sledyard_array.size());
  for (std::size_t place = 0; place < size; ++place) {
    if (global.sledyard_array[place] != 0) add_line(contents, global.sledyard_array[place]);
  }
  write_file(sleds_file, contents);
}

void io_import_dev() { global.dev_mode = read_file(dev_file).next_whole(); }

void io_export_dev() {
  std::string contents;
  add_line(contents, global.dev_mode);
  write_file(dev_file, contents);
}

void io_import_settings() {
  save_lines lines = read_file(settings_file);
  global.volume_sfx = lines.next_whole();
  global.volume_music = lines.next_number();
  global.control_style = lines.next_whole();
  global.settings_reserved = lines.next_whole();
  global.notification_disabled = lines.next_whole();
  global.camp_new = lines.next_whole();
  global.player_gender = lines.next_whole();
}

void io_export_settings() {
  std::string contents;
  add_line(contents, global.volume_sfx);
  add_line(contents, global.volume_music);
  add_line(contents, global.control_style);
  add_line(contents, global.settings_reserved);
  add_line(contents, global.notification_disabled);
  add_line(contents, global.camp_new);
  add_line(contents, global.player_gender);
  write_file(settings_file, contents);
}

void io_import_launches() { global.launched = read_file(launches_file).next_whole(); }

void io_export_launches() { write_file(launches_file, number_text(global.launched)); }

void io_import_redeemed() {
  save_lines lines = read_file(redeemed_file);
  // Codes stay text: "007" must not turn into 7, or it would never match the
  // same code typed again.
  global.redeemed_array.clear();
  while (!lines.at_end() && global.redeemed_array.size() < static_cast<std::size_t>(list_lines_max)) {
    global.redeemed_array.emplace_back(lines.next_text());
  }
}

void io_export_redeemed() {
  std::string contents;
  for (const std::string& code : global.redeemed_array) {
    contents += code;
    contents += '\n';
  }
  write_file(redeemed_file, contents);
}

void io_reset() {
  platform::Storage* storage = platform::services().storage;
  if (!storage) return;
  for (std::string_view name : {money_file, player_file, dogs_file, sleds_file, dev_file, redeemed_file, launches_file}) {
    storage->remove(name);
  }
}
