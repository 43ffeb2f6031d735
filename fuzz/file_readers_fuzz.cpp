// Feeds arbitrary bytes to every reader of a file from outside: the bytes
// become each of the eight save files in turn, and then all of them at once,
// and every import runs over them; then notifications.json, the art cache,
// a script and the configuration. The files live in an in-memory storage, so
// the fuzzer runs at the readers' own speed. The readers must never crash,
// hang or leave the state in a shape the game cannot use.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "assets/art_cache.h"
#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/catalogue_ids.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "core/save_lines.h"
#include "platform/files/config.h"
#include "platform/files/storage.h"
#include "platform/input/script.h"
#include "platform/services.h"
#include "platform/system/browser.h"
#include "platform/system/notifications.h"

namespace {

// One list drives clearing, the rounds that fill one file and the round that fills all eight, so a
// name added here joins all three.
constexpr std::string_view save_names[] = {"item1.txt", "item2.txt", "item3.txt", "item4.txt",
                                            "item5.txt", "settings.txt", "launched.txt", "rd.txt"};

// The storage is a function-local static, so one instance lives for the whole process and files
// outlast an input unless they are removed. The pointer handed to the services therefore stays
// valid between calls.
platform::Storage& scratch_storage() {
  static platform::Storage storage = platform::Storage::in_memory();
  return storage;
}

void put(std::string_view name, std::string_view bytes) { scratch_storage().write(name, bytes); }

// The files and their last good copies, so no input leans on an earlier one.
void clear_files() {
  for (std::string_view name : save_names) {
    scratch_storage().remove(name);
    scratch_storage().remove(std::string(name) + ".good");
  }
}

void import_everything() {
  io_import_money();
  io_import_player();
  io_import_dogs();
  io_import_sleds();
  io_import_dev();
  io_import_settings();
  io_import_launches();
  io_import_redeemed();
}

// Aborts by itself instead of using assert, so the checks still stop the run in a build with
// NDEBUG.
void require(bool condition) {
  if (!condition) std::abort();
}

void check_state() {
  const game_state& s = global;
  // NaN and infinity are refused here because not all of these fields have a range check below.
  require(std::isfinite(s.money_player) && std::isfinite(s.lastdrop_km) && std::isfinite(s.volume_music));
  require(std::isfinite(s.dog_lead_love) && std::isfinite(s.dog_swing1_love) && std::isfinite(s.dog_swing2_love) &&
          std::isfinite(s.dog_wheel1_love) && std::isfinite(s.dog_wheel2_love));
  require(s.durability_player >= 0 && s.food_player >= 0 && s.level_player >= 1 && s.food_player_max >= 65);
  require(s.sled_player >= 1 && sled_id_valid(s.sled_player));
  for (int id : {s.dog_lead_id, s.dog_swing1_id, s.dog_swing2_id, s.dog_wheel1_id, s.dog_wheel2_id}) {
    require(dog_id_valid(id));
  }
  // The size is compared with the array before the loop indexes it: a size of 3 over an array of 2
  // aborts here instead of reading past the end.
  require(s.dogyard_size >= 0 && s.dogyard_size <= list_lines_max &&
          static_cast<std::size_t>(s.dogyard_size) <= s.dogyard_array.size());
  for (int place = 0; place < s.dogyard_size; ++place) {
    require(dog_id_valid(s.dogyard_array[static_cast<std::size_t>(place)].dog_id));
  }
  require(s.sledyard_size >= 0 && s.sledyard_size <= list_lines_max &&
          static_cast<std::size_t>(s.sledyard_size) <= s.sledyard_array.size());
  for (int place = 0; place < s.sledyard_size; ++place) {
    require(sled_id_valid(s.sledyard_array[static_cast<std::size_t>(place)]));
  }
  require(s.redeemed_array.size() <= static_cast<std::size_t>(list_lines_max));
  require(s.level_player <= 6 && s.food_player_max <= 90 && s.volume_sfx >= 0 && s.volume_sfx <= 10);
  require(s.lastfeed_player >= 0 && s.nextfeed_player >= 0 && s.launched >= 0);
}

// Removes its file at the end, since clear_files() knows only the eight save names.
void read_notifications(std::string_view bytes) {
  put(platform::Notifications::file_name, bytes);
  const platform::Notifications notifications(&scratch_storage());
  const auto list = notifications.list();
  require(list.size() <= 64);
  for (const auto& n : list) require(n.id >= 1 && n.id <= platform::Notifications::id_max && n.text.size() <= 300);
  scratch_storage().remove(platform::Notifications::file_name);
}

// The bytes as a whole cache file, and as one section's payload.
void read_art_cache(std::string_view bytes) {
  const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  assets::cache::reader in(raw, "fuzz");
  assets::cache::section_bytes payload;
  std::uint32_t index = 0;
  assets::cache::section_kind kind{};
  // At most 64 sections are read, which bounds the loop: with 70 in the file, next() is not called
  // a 65th time. Each payload goes to both parsers whatever its kind says, so each also meets data
  // laid out for the other.
  for (int sections = 0; sections < 64 && in.next(index, kind, payload); ++sections) {
    (void)assets::cache::read_pictures(payload);
    (void)assets::cache::read_sounds(payload);
  }
  // The loop above may not run at all if the bytes do not hold a section, so here they become the
  // payload directly and both parsers still get them.
  std::uint8_t* into = payload.resize(bytes.size());
  // An empty input skips the copy, as memcpy must not be given a null pointer even for zero bytes.
  if (!bytes.empty()) std::memcpy(into, bytes.data(), bytes.size());
  if (const auto pictures = assets::cache::read_pictures(payload))
    for (const auto& view : *pictures) require(view.width >= 1 && view.height >= 1 && view.pixels);
  if (const auto sounds = assets::cache::read_sounds(payload))
    for (const auto& view : *sounds) require(!view.samples.empty());
}

void read_script(std::string_view bytes) {
  // A parse error is an accepted outcome and is not looked at; the script that comes back must
  // keep the frame limit either way.
  platform::ScriptError error;
  const platform::Script script = platform::Script::parse(bytes, &error);
  require(script.last_frame() <= 2 * platform::Script::frame_max);
}

void read_config(std::string_view bytes) {
  const platform::Config config = platform::Config::from_text(std::string(bytes));
  const std::string address = config.url("website");
  // An address that was refused may come back empty, but one that is returned must pass the same
  // test for web addresses.
  require(address.empty() || platform::is_web_address(address));
  (void)config.text("title");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The comma expression builds both catalogues once, on the first input, before any import or id
  // check runs.
  static const bool catalogues_built = (init_dogs(), init_sleds(), true);
  (void)catalogues_built;
  // The import and export functions take no storage argument, so the services must point at the
  // scratch storage before the first of them is called.
  platform::services().storage = &scratch_storage();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  for (std::string_view name : save_names) {
    // Each round leaves exactly one save file in place, so the imports also meet the other seven
    // missing.
    clear_files();
    put(name, bytes);
    // Without the reset, values from the previous round or input could remain, and a failure would
    // not depend on these bytes alone.
    reset_game_state();
    import_everything();
    check_state();
  }

  for (std::string_view name : save_names) put(name, bytes);
  reset_game_state();
  import_everything();
  check_state();
  // Whatever was read must write out and read back without trouble too.
  io_export_money();
  io_export_player();
  io_export_dogs();
  io_export_sleds();
  io_export_dev();
  io_export_settings();
  io_export_launches();
  io_export_redeemed();
  // There is no reset before this second import: it runs over a state that is already filled, so a
  // list that grew past its limit on a repeated import would fail the check.
  import_everything();
  check_state();

  read_notifications(bytes);
  read_art_cache(bytes);
  read_script(bytes);
  read_config(bytes);
  return 0;
}
