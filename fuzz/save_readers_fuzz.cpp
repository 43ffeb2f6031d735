// Feeds arbitrary bytes to every save-file reader: the bytes become each of
// the eight files of a scratch data directory in turn, and then all of them
// at once, and every import runs over them. The readers must never crash,
// hang or leave the state in a shape the game cannot use.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "catalogue/dog_catalogue.h"
#include "catalogue/sled_catalogue.h"
#include "core/catalogue_ids.h"
#include "core/game_state.h"
#include "core/save_files.h"
#include "core/save_lines.h"
#include "platform/services.h"
#include "platform/storage.h"

namespace {

constexpr std::string_view save_names[] = {"item1.txt", "item2.txt", "item3.txt", "item4.txt",
                                            "item5.txt", "settings.txt", "launched.txt", "rd.txt"};

platform::Storage& scratch_storage() {
  static platform::Storage storage = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return platform::Storage(pattern);
  }();
  return storage;
}

// Plain writes: the storage's own write syncs to disk, which would only slow
// the fuzzer down.
void put(std::string_view name, std::string_view bytes) {
  std::ofstream file(scratch_storage().path(name), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void clear_files() {
  for (std::string_view name : save_names) scratch_storage().remove(name);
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

void require(bool condition) {
  if (!condition) std::abort();
}

void check_state() {
  const game_state& s = global;
  require(std::isfinite(s.money_player) && std::isfinite(s.lastdrop_km) && std::isfinite(s.volume_music));
  require(std::isfinite(s.dog_lead_love) && std::isfinite(s.dog_swing1_love) && std::isfinite(s.dog_swing2_love) &&
          std::isfinite(s.dog_wheel1_love) && std::isfinite(s.dog_wheel2_love));
  require(s.durability_player >= 0 && s.food_player >= 0 && s.level_player >= 1 && s.food_player_max >= 65);
  require(s.sled_player >= 1 && sled_id_valid(s.sled_player));
  for (int id : {s.dog_lead_id, s.dog_swing1_id, s.dog_swing2_id, s.dog_wheel1_id, s.dog_wheel2_id}) {
    require(dog_id_valid(id));
  }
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool catalogues_built = (init_dogs(), init_sleds(), true);
  (void)catalogues_built;
  platform::services().storage = &scratch_storage();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  for (std::string_view name : save_names) {
    clear_files();
    put(name, bytes);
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
  import_everything();
  check_state();
  return 0;
}
