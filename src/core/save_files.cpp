#include "core/save_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue_ids.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "core/save_lines.h"
#include "core/save_notice.h"
#include "platform/files/storage.h"
#include "platform/services.h"
#include "platform/system/notice_banner.h"

namespace {

constexpr std::string_view money_file = "item1.txt";
constexpr std::string_view player_file = "item2.txt";
constexpr std::string_view dogs_file = "item3.txt";
constexpr std::string_view sleds_file = "item4.txt";
constexpr std::string_view dev_file = "item5.txt";
constexpr std::string_view settings_file = "settings.txt";
constexpr std::string_view launches_file = "launched.txt";
constexpr std::string_view redeemed_file = "rd.txt";
constexpr std::string_view freepack_file = "freepack.txt";
// Present only while a reset is under way (see io_reset).
constexpr std::string_view reset_mark_file = "reset.txt";

// The ranges the game can use; a hand-edited file outside them would
// overflow a price, a counter or the clock text.
constexpr double money_limit = 1e12;           // dollars, either side of 0
constexpr int durability_limit = 15;           // the team stat's maximum
constexpr int count_limit = 1000000;           // food, repair kits, races
constexpr std::int64_t clock_limit = 253402300799;  // 9999-12-31 23:59:59 in seconds
constexpr double distance_limit = 1e9;         // kilometres
constexpr int level_min = 1, level_max = 6;
constexpr int volume_max = 10;
constexpr int look_max = 3;

save_lines read_file(std::string_view name) {
  platform::Storage* storage = platform::services().storage;
  return save_lines(storage ? storage->read_lines(name, file_lines_max) : std::vector<std::string>{});
}

// The last good copy of a save file, kept beside it.
std::string good_copy_name(std::string_view name) { return std::string(name) + ".good"; }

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

// ---- What each file holds, made from the game state ----

std::string money_contents() { return number_text(global.money_player); }

std::string player_contents() {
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
  return contents;
}

std::string dogs_contents() {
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
  return contents;
}

std::string sleds_contents() {
  std::string contents;
  const std::size_t size = std::min(static_cast<std::size_t>(std::max(0, global.sledyard_size)),
                                    global.sledyard_array.size());
  for (std::size_t place = 0; place < size; ++place) {
    if (global.sledyard_array[place] != 0) add_line(contents, global.sledyard_array[place]);
  }
  return contents;
}

std::string dev_contents() {
  std::string contents;
  add_line(contents, global.dev_mode);
  return contents;
}

std::string settings_contents() {
  std::string contents;
  add_line(contents, global.volume_sfx);
  add_line(contents, global.volume_music);
  add_line(contents, global.control_style);
  add_line(contents, global.settings_reserved);
  add_line(contents, global.notification_disabled);
  add_line(contents, global.camp_new);
  add_line(contents, global.player_gender);
  return contents;
}

std::string launches_contents() { return number_text(global.launched); }

std::string redeemed_contents() {
  std::string contents;
  for (const std::string& code : global.redeemed_array) {
    contents += code;
    contents += '\n';
  }
  return contents;
}

std::string freepack_contents() {
  std::string contents;
  add_line(contents, static_cast<double>(global.freepack_day));
  return contents;
}

// ---- Writing, with failures remembered ----
//
// A write that fails (a full disk, a folder in the way) leaves the old file
// and marks the file pending; every later save writes each pending file again
// from the game state, until it holds. The player is told once, when the
// first file starts to fail.
//
// Money and what it pays for move together: the money file, the player
// record, the team and yards and the redeemed codes form one group. A save
// of any of them writes every member whose contents changed (the money
// included, when a purchase changed it but its own save comes later) as one
// unit: all temporary files first, and only when every one of them holds are
// they put in place. So a repair whose money cannot be written keeps the old
// durability on disk too, and both are written again at the next save.

enum file_index : std::size_t { money, player, dogs, sleds, dev, settings, launches, redeemed, freepack, file_count };

struct save_file {
  std::string_view name;
  std::string (*contents)();
  bool with_money;
};

constexpr std::array<save_file, file_count> files = {{
    {money_file, money_contents, true},
    {player_file, player_contents, true},
    {dogs_file, dogs_contents, true},
    {sleds_file, sleds_contents, true},
    {dev_file, dev_contents, false},
    {settings_file, settings_contents, false},
    {launches_file, launches_contents, false},
    {redeemed_file, redeemed_contents, true},
    {freepack_file, freepack_contents, true},
}};

struct save_memory {
  std::uint64_t storage = 0;  // the storage this is about
  std::array<bool, file_count> pending{};
  // Asked for while saves were held (io_hold_saves): written when the hold
  // ends; till then the game state is newer than the file, as for a pending one.
  std::array<bool, file_count> held{};
  // The money as the money file last held it, once read or written; a save
  // of the group writes the money along whenever it differs.
  bool money_known = false;
  double money_on_disk = 0;
  // The reset mark goes once the pending saves hold (io_reset_done).
  bool reset_done_when_saved = false;
};

save_memory& memory() {
  static save_memory state;
  const platform::Storage* storage = platform::services().storage;
  const std::uint64_t identity = storage ? storage->identity() : 0;
  if (state.storage != identity) state = save_memory{identity};
  return state;
}

bool any_pending() {
  const auto& pending = memory().pending;
  return std::find(pending.begin(), pending.end(), true) != pending.end();
}

bool any_held() {
  const auto& held = memory().held;
  return std::find(held.begin(), held.end(), true) != held.end();
}

bool saves_held = false;

void failed(const std::vector<std::size_t>& which, int error) {
  const bool first = !any_pending();
  for (std::size_t file : which) memory().pending[file] = true;
  if (first) show_save_failure(error);
}

// Writes one unit of files: every temporary, then every commit.
void remove_reset_mark(platform::Storage& storage) {
  storage.remove(reset_mark_file);
  memory().reset_done_when_saved = false;
}

void write_unit(platform::Storage& storage, const std::vector<std::size_t>& unit) {
  std::vector<platform::group_member> members;
  for (std::size_t file : unit) {
    members.push_back({std::string(files[file].name), files[file].contents()});
    memory().held[file] = false;
  }
  if (!storage.write_group(members)) {
    failed(unit, storage.last_error());
    return;
  }
  // Then the last good copies, as a group of their own: a kill between the
  // two leaves the copies one save behind, whole.
  for (platform::group_member& member : members) member.name = good_copy_name(member.name);
  storage.write_group(members);
  for (std::size_t file : unit) {
    memory().pending[file] = false;
    if (file == money) memory().money_known = true, memory().money_on_disk = global.money_player;
  }
  if (memory().reset_done_when_saved && !any_pending() && !any_held()) remove_reset_mark(storage);
}

void save(std::size_t requested) {
  platform::Storage* storage = platform::services().storage;
  if (!storage) return;
  save_memory& state = memory();
  if (saves_held && requested < file_count) {
    state.held[requested] = true;
    return;
  }
  const auto wanted = [&](std::size_t file) { return file == requested || state.pending[file] || state.held[file]; };
  std::vector<std::size_t> group;
  for (std::size_t file = 0; file < file_count; ++file) {
    if (!files[file].with_money) continue;
    const bool money_changed = file == money && state.money_known && state.money_on_disk != global.money_player;
    if (wanted(file) || money_changed) group.push_back(file);
  }
  if (!group.empty()) write_unit(*storage, group);
  for (std::size_t file = 0; file < file_count; ++file) {
    if (!files[file].with_money && wanted(file)) write_unit(*storage, {file});
  }
}

}  // namespace

bool io_saves_pending() { return any_pending(); }

bool io_retry_saves() {
  saves_held = false;
  if (any_pending() || any_held()) save(file_count);
  return !any_pending();
}

void io_hold_saves() { saves_held = true; }

void io_write_held_saves() {
  saves_held = false;
  if (any_held()) save(file_count);
}

void io_saves_frame() {
  static int frames_waited = 0;
  if (!any_pending()) {
    frames_waited = 0;
    return;
  }
  if (++frames_waited < save_retry_frames) return;
  frames_waited = 0;
  io_retry_saves();
}

namespace {
// A file whose save is pending is older than the game state: reading it
// would bring back what the failed save was to replace.
bool newer_in_memory(std::size_t file) { return memory().pending[file] || memory().held[file]; }

// The value held to its range; one outside it marks the file damaged.
template <class Value>
Value kept_in(save_lines& lines, Value value, Value low, Value high) {
  if (value < low || value > high) lines.note_damage();
  return std::clamp(value, low, high);
}
int kept_flag(save_lines& lines, int value) { return kept_in(lines, value, 0, 1); }
int kept_dog(save_lines& lines, int id) {
  if (!dog_id_valid(id)) lines.note_damage();
  return dog_or_empty(id);
}

// Reads the file into the game state with `parse`. A file found damaged (it
// cannot be read, a line is no number, a value is out of range or does not
// agree with the rest of the file) is replaced by its last good copy when
// that one reads clean, and the player is told.
template <class Parse>
void import_file(std::size_t file, Parse parse) {
  if (newer_in_memory(file)) return;
  const std::string_view name = files[file].name;
  save_lines lines = read_file(name);
  platform::Storage* storage = platform::services().storage;
  const bool unreadable = storage && storage->present(name) && !storage->exists(name);
  parse(lines);
  if (!storage || !(lines.damaged() || unreadable)) return;
  const std::string good = good_copy_name(name);
  const auto good_contents = storage->read(good);
  if (!good_contents) return;
  save_lines good_lines = read_file(good);
  parse(good_lines);
  if (good_lines.damaged() || !storage->write(name, *good_contents)) {
    // No clean copy to go back to: the damaged file's repaired reading.
    save_lines again = read_file(name);
    parse(again);
    return;
  }
  if (platform::NoticeBanner* banner = platform::services().banner)
    banner->show(damaged_save_restored, "The last change before the damage may be missing.");
}

}  // namespace

void io_import_money() {
  import_file(money, [](save_lines& lines) {
    global.money_player = kept_in(lines, lines.next_number(), -money_limit, money_limit);
    memory().money_known = true;
    memory().money_on_disk = global.money_player;
  });
}

void io_export_money() { save(money); }

void io_import_player() {
  import_file(player, [](save_lines& lines) {
    global.durability_player = kept_in(lines, lines.next_whole(), 0, durability_limit);
    global.durability_player_max = kept_in(lines, lines.next_whole(), 0, durability_limit);
    global.food_player = kept_in(lines, lines.next_whole(), 0, count_limit);
    // The capacity follows from the level below; one that does not is no
    // file the game wrote.
    const std::string capacity(lines.next_text());
    global.lastfeed_player = kept_in<std::int64_t>(lines, lines.next_seconds(), 0, clock_limit);
    global.nextfeed_player = kept_in<std::int64_t>(lines, lines.next_seconds(), 0, clock_limit);
    global.raced_player = kept_flag(lines, lines.next_whole());
    global.level_player = kept_in(lines, lines.next_whole(), level_min, level_max);
    global.race_placed = kept_in(lines, lines.next_whole(), 0, count_limit);
    const int sled = lines.next_whole();
    // Sled 0 is "None": a player always has a sled, so it and any sled
    // without a catalogue row become the Basic Sled.
    if (sled != 0 && !sled_id_valid(sled)) lines.note_damage();
    global.sled_player = (sled == 0 || !sled_id_valid(sled)) ? 1 : sled;
    global.lastdrop_km = kept_in(lines, lines.next_number(), 0.0, distance_limit);
    global.repairkits_player = kept_in(lines, lines.next_whole(), 0, count_limit);
    global.tutorial_done = kept_flag(lines, lines.next_whole());
    global.food_player_max = 60 + 5 * global.level_player;
    if (!capacity.empty() && line_whole(capacity) != global.food_player_max) lines.note_damage();
  });
}

void io_export_player() { save(player); }

void io_import_dogs() {
  import_file(dogs, [](save_lines& lines) {
    global.dog_lead_id = kept_dog(lines, lines.next_whole());
    global.dog_lead_love = lines.next_number();
    global.dog_swing1_id = kept_dog(lines, lines.next_whole());
    global.dog_swing1_love = lines.next_number();
    global.dog_swing2_id = kept_dog(lines, lines.next_whole());
    global.dog_swing2_love = lines.next_number();
    global.dog_wheel1_id = kept_dog(lines, lines.next_whole());
    global.dog_wheel1_love = lines.next_number();
    global.dog_wheel2_id = kept_dog(lines, lines.next_whole());
    global.dog_wheel2_love = lines.next_number();
    global.dogyard_size = read_list(lines, global.dogyard_array,
                                    [&lines](int id) { return dogyard_entry{kept_dog(lines, id), 0}; });
  });
}

void io_export_dogs() { save(dogs); }

void io_import_sleds() {
  import_file(sleds, [](save_lines& lines) {
    global.sledyard_size = read_list(lines, global.sledyard_array, [&lines](int id) {
      if (!sled_id_valid(id)) lines.note_damage();
      return sled_or_empty(id);
    });
  });
}

void io_export_sleds() { save(sleds); }

void io_import_dev() {
  import_file(dev, [](save_lines& lines) { global.dev_mode = kept_flag(lines, lines.next_whole()); });
}

void io_export_dev() { save(dev); }

void io_import_settings() {
  import_file(settings, [](save_lines& lines) {
    global.volume_sfx = kept_in(lines, lines.next_whole(), 0, volume_max);
    global.volume_music = lines.next_number();
    global.control_style = kept_flag(lines, lines.next_whole());
    global.settings_reserved = kept_flag(lines, lines.next_whole());
    global.notification_disabled = kept_flag(lines, lines.next_whole());
    global.camp_new = kept_flag(lines, lines.next_whole());
    global.player_gender = kept_in(lines, lines.next_whole(), 0, look_max);
  });
}

void io_export_settings() { save(settings); }

void io_import_launches() {
  import_file(launches, [](save_lines& lines) {
    global.launched = kept_in(lines, lines.next_whole(), 0, std::numeric_limits<int>::max());
  });
}

void io_export_launches() { save(launches); }

void io_import_redeemed() {
  import_file(redeemed, [](save_lines& lines) {
    // Codes stay text: "007" must not turn into 7, or it would never match
    // the same code typed again.
    global.redeemed_array.clear();
    while (!lines.at_end() && global.redeemed_array.size() < static_cast<std::size_t>(list_lines_max)) {
      global.redeemed_array.emplace_back(lines.next_text());
    }
  });
}

void io_export_redeemed() { save(redeemed); }

void io_import_freepack() {
  import_file(freepack, [](save_lines& lines) {
    global.freepack_day = std::clamp<std::int64_t>(lines.next_seconds(), 0, clock_limit / 86400);
  });
}

void io_export_freepack() { save(freepack); }

void io_reset() {
  platform::Storage* storage = platform::services().storage;
  if (!storage) return;
  // The mark goes down with the deletions, as one group: a kill part-way
  // leaves either the old game whole or the mark, and then the next
  // start-up finishes the reset (io_reset_pending) instead of opening a camp
  // half old and half gone. Without the mark nothing is deleted.
  std::vector<platform::group_member> members = {{std::string(reset_mark_file), std::string("1\n")}};
  for (std::string_view name :
       {money_file, player_file, dogs_file, sleds_file, dev_file, redeemed_file, freepack_file, launches_file}) {
    if (storage->present(name)) members.push_back({std::string(name), std::nullopt});
    if (storage->present(good_copy_name(name))) members.push_back({good_copy_name(name), std::nullopt});
  }
  if (!storage->write_group(members)) {
    show_save_failure(storage->last_error());
    return;
  }
  // The old game's failed saves must not come back over the new one.
  memory() = save_memory{storage->identity()};
}

bool io_reset_pending() {
  const platform::Storage* storage = platform::services().storage;
  return storage && storage->exists(reset_mark_file);
}

void io_mark_reset() {
  if (platform::Storage* storage = platform::services().storage) storage->write(reset_mark_file, "1\n");
}

void io_reset_done() {
  platform::Storage* storage = platform::services().storage;
  if (!storage) return;
  if (any_pending() || any_held())
    memory().reset_done_when_saved = true;
  else
    remove_reset_mark(*storage);
}
