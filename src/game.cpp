#include "game.h"

#include "core/startup.h"
#include "core/state_dump.h"
#include "missions/camp_opening.h"
#include "missions/missions_dump.h"
#include "platform/runtime.h"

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
  runtime.add_room("menu", [](platform::Runtime& rt) { rt.instance_create<baseline_object>(0, 0); });
  runtime.add_room("camp", [](platform::Runtime&) { camp_open_board(); });
  for (const char* room : {"gameplay", "report", "dead"}) runtime.add_room(room, nullptr);

  // `--room`: once start-up has run in the first room, go straight on.
  runtime.on_room_start = [&runtime, target = start.room, done = false](const std::string& room) mutable {
    if (done || target.empty() || room != "menu") return;
    done = true;
    runtime.room_goto(target);
  };
}

nlohmann::json game_state_dump(platform::Runtime& runtime) {
  nlohmann::json dump = dump_game_state();
  dump_missions(dump);
  dump["frame"] = runtime.frame_number();
  dump["room"] = runtime.room();
  for (platform::Instance* instance : runtime.instances()) instance->dump_state(dump);
  return dump;
}
