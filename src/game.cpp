#include "game.h"

#include <algorithm>

#include "camp/draw_camp.h"
#include "camp/feeding.h"
#include "camp/walk/realcamp_world.h"
#include "core/save_files.h"
#include "core/state_dump.h"
#include "menu/draw_menu.h"
#include "missions/missions_dump.h"
#include "page_card.h"
#include "platform/files/config.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"
#include "platform/sound/audio.h"
#include "platform/system/notice_banner.h"
#include "results/draw_dead.h"
#include "results/draw_report.h"
#include "run/carriers.h"
#include "run/gameplay_room.h"
#include "startup.h"

namespace {

// The start-up object: stands in the first room and runs the start-up
// sequence once, when the room starts (again after every restart).
class baseline_object final : public platform::Instance {
 public:
  void create() override { baseline(); }
  const char* kind_name() const override { return "baseline"; }
};

}  // namespace

void register_rooms(platform::Runtime& runtime, const GameStart& start) {
  runtime.add_room("menu", [](platform::Runtime& rt) {
    rt.instance_create<baseline_object>(0, 0);
    start_menu_room(rt);
  });
  runtime.add_room("camp", start_camp_room);
  install_realcamp();
  // The trail's snow shows wherever the floor has not yet scrolled in.
  runtime.add_room("gameplay", start_gameplay_room, platform::Color::hex(0xEEF3F7));
  runtime.add_room("report", start_report_room);
  runtime.add_room("dead", start_dead_room);

  // `--room`: once start-up has run in the first room, go straight on.
  // For `gameplay` the board is built as the camp does and slot `--mission`
  // is handed over as the delivery menu would.
  runtime.on_room_start = [&runtime, target = start.room, mission = start.mission,
                           done = false](const std::string& room) mutable {
    if (room == "camp") prepare_gameplay_room_ahead();
    if (done || target.empty() || room != "menu") return;
    done = true;
    if (target == "gameplay")
      start_run_from_command_line(mission);
    else
      runtime.room_goto(target);
  };
}

nlohmann::json game_state_dump(platform::Runtime& runtime) {
  nlohmann::json dump = dump_game_state();
  dump_missions(dump);
  dump_notifications(dump);
  dump["frame"] = runtime.frame_number();
  dump["instance_count"] = runtime.instances().size();
  if (const platform::NoticeBanner* banner = platform::services().banner) dump["notices"] = banner->titles();
  dump["saves_pending"] = io_saves_pending();
  dump["room"] = runtime.room();
  dump["focused"] = runtime.has_focus();
  dump["page_card"] = the_page_card().dump();
  const platform::Audio* audio = platform::services().audio;
  dump["sound_paused"] = audio && audio->paused();
  const platform::Config* config = platform::services().config;
  dump["config_file"] = config ? config->source() : std::string();
  for (platform::Instance* instance : runtime.instances()) instance->dump_state(dump);
  return dump;
}

std::vector<platform::Box> drawn_controls(platform::Runtime& runtime) {
  std::vector<platform::Box> boxes;
  for (platform::Instance* instance : runtime.instances()) {
    nlohmann::json fields = nlohmann::json::object();
    instance->dump_state(fields);
    // A controller lists its controls under "controls", at its top or one
    // object down ("camp": {...}).
    auto collect = [&boxes](const nlohmann::json& object) {
      const auto found = object.find("controls");
      if (found == object.end() || !found->is_object()) return;
      for (const auto& [name, box] : found->items())
        // Quitting would only cut a soak run short.
        if (name != "Quit" && box.is_array() && box.size() == 4 &&
            std::all_of(box.begin(), box.end(), [](const nlohmann::json& side) { return side.is_number(); }))
          boxes.push_back({box[0].get<double>(), box[1].get<double>(), box[2].get<double>(), box[3].get<double>()});
    };
    collect(fields);
    for (const auto& value : fields)
      if (value.is_object()) collect(value);
  }
  return boxes;
}
