#include "core/control_notes.h"

#include <nlohmann/json.hpp>

#include "core/game_state.h"
#include "platform/draw/gfx.h"
#include "platform/services.h"

void control_notes::add(std::string name, const platform::Box& box, control_cost cost) {
  // A control is named by the text the player reads on it (its first line);
  // a second control reading the same, as two deliveries to one village do,
  // is told apart by its place in the reading order.
  if (const std::size_t line_end = name.find('\n'); line_end != std::string::npos) name.resize(line_end);
  if (find(name)) {
    int count = 2;
    while (find(name + " (" + std::to_string(count) + ")")) ++count;
    name += " (" + std::to_string(count) + ")";
  }
  notes_.push_back(note{std::move(name), box, cost});
}

const platform::Box* control_notes::find(std::string_view name) const {
  for (const note& entry : notes_)
    if (entry.name == name) return &entry.box;
  return nullptr;
}

void control_notes::outline() const {
  if (global.dev_mode != 1) return;
  platform::Gfx* graphics = platform::services().gfx;
  if (!graphics) return;
  const platform::Color previous = graphics->color();
  graphics->set_color(platform::Color::hex(0xFF0000));
  graphics->set_alpha(1);
  for (const note& entry : notes_)
    graphics->draw_rectangle(entry.box.left, entry.box.top, entry.box.right, entry.box.bottom, true);
  graphics->set_color(previous);
}

nlohmann::json control_notes::to_json() const {
  nlohmann::json boxes = nlohmann::json::object();
  for (const note& entry : notes_) boxes[entry.name] = {entry.box.left, entry.box.top, entry.box.right, entry.box.bottom};
  return boxes;
}
