/*
 * Owns the instances of the current room and runs their handlers pass by pass. A destroyed
 * instance is only flagged at first: the passes skip it, and apply_removals later moves it out of
 * the list. Room changes and restarts likewise wait in pending fields until end_of_frame, after
 * the passes are over. Handlers may append to instances_ while a pass runs, so loops that call
 * them use indexes and an end fixed beforehand, or a separate list.
 */
#include "platform/loop/runtime.h"

#include <algorithm>

#include "platform/draw/geometry.h"

namespace platform {

// Sets `self_` for the length of one handler and restores it afterwards, so
// an instance created inside a handler knows its creator.
struct Runtime::SelfScope {
  SelfScope(Runtime& runtime, Instance* instance) : runtime_(runtime), previous_(runtime.self_) {
    runtime.self_ = instance;
  }
  ~SelfScope() { runtime_.self_ = previous_; }
  Runtime& runtime_;
  Instance* previous_;
};

Runtime::Runtime() = default;
// Clears the room here so that the room_end handlers run while the runtime's members still exist.
Runtime::~Runtime() { clear_room(); }

void Runtime::add_room(const std::string& name, RoomStart start, Color background) {
  // Must be tested before the insertion below. Adding a known name again replaces its start
  // function and colour but leaves the first room as it was.
  if (rooms_.empty()) first_room_ = name;
  rooms_[name] = std::move(start);
  backgrounds_[name] = background;
}

Color Runtime::background() const {
  const auto found = backgrounds_.find(room_);
  return found == backgrounds_.end() ? c_black : found->second;
}

void Runtime::start() { enter_room(first_room_); }

void Runtime::adopt(std::unique_ptr<Instance> owned, double x, double y) {
  Instance* instance = owned.get();
  instance->runtime_ = this;
  instance->id_ = next_id_++;
  instance->x = instance->xstart = instance->xprevious = x;
  instance->y = instance->ystart = instance->yprevious = y;
  // Reads self_ before the scope below replaces it: a creator at depth 10 gives its new instance
  // depth 9.
  instance->depth = self_ ? self_->depth - 1 : 0;
  instances_.push_back(std::move(owned));
  by_id_[instance->id_] = instance;
  // By now the instance is owned and listed by id, so its create handler can look itself up or
  // create further instances, which nest their own scopes.
  SelfScope scope(*this, instance);
  instance->create();
}

Instance* Runtime::find(std::uint64_t id) const {
  const auto found = by_id_.find(id);
  // A destroyed instance stays in by_id_ until apply_removals, so the flag has to be checked too.
  if (found == by_id_.end() || found->second->destroyed_) return nullptr;
  return found->second;
}

std::vector<Instance*> Runtime::instances() const {
  std::vector<Instance*> live;
  live.reserve(instances_.size());
  for (const auto& owned : instances_)
    if (!owned->destroyed_) live.push_back(owned.get());
  return live;
}

std::size_t Runtime::instance_count() const {
  return static_cast<std::size_t>(
      std::count_if(instances_.begin(), instances_.end(), [](const auto& owned) { return !owned->destroyed_; }));
}

void Runtime::step_pass() {
  // Instances created during the pass take their first step next frame.
  const std::size_t end = instances_.size();
  for (std::size_t i = 0; i < end; ++i) {
    // The step may grow the vector and move its owning pointers, but the instance itself stays
    // put, so this raw pointer remains valid.
    Instance* instance = instances_[i].get();
    if (!runs(*instance)) continue;
    // Taken before both the step handler and the motion pass, so the previous position covers the
    // movement of both.
    instance->xprevious = instance->x;
    instance->yprevious = instance->y;
    SelfScope scope(*this, instance);
    instance->step();
    // The handler may have destroyed its own instance, so the flag is checked again before
    // animating.
    if (!instance->destroyed_ && instance->image_speed != 0 && instance->sprite_index) {
      const double frames = instance->sprite_index->frame_count;
      double index = instance->image_index + instance->image_speed;
      // Wraps in either direction and keeps the fraction: with 4 frames, 4.5 becomes 0.5 and -0.5
      // becomes 3.5.
      if (index >= frames) index -= frames * static_cast<int>(index / frames);
      if (index < 0) index += frames * (1 + static_cast<int>(-index / frames));
      instance->image_index = index;
    }
  }
}

void Runtime::motion_pass() {
  for (const auto& owned : instances_) {
    Instance* instance = owned.get();
    if (!runs(*instance) || instance->speed == 0) continue;
    instance->x += lengthdir_x(instance->speed, instance->direction);
    instance->y += lengthdir_y(instance->speed, instance->direction);
  }
}

void Runtime::draw_pass() {
  draw_order_.clear();
  if (!drawing_) return;
  for (const auto& owned : instances_) {
    Instance* instance = owned.get();
    if (runs(*instance) && instance->visible) draw_order_.push_back(instance);
  }
  // The list is in creation order, so a stable sort keeps ties that way;
  // most frames it is in order already.
  const auto deeper = [](const Instance* a, const Instance* b) { return a->depth > b->depth; };
  if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), deeper))
    std::stable_sort(draw_order_.begin(), draw_order_.end(), deeper);
  for (Instance* instance : draw_order_) {
    // An earlier draw handler may have destroyed or deactivated this instance, or frozen the room,
    // since the list was built.
    if (!runs(*instance)) continue;
    SelfScope scope(*this, instance);
    instance->draw();
  }
}

void Runtime::apply_removals() {
  if (std::none_of(instances_.begin(), instances_.end(), [](const auto& owned) { return owned->destroyed_; }))
    return;
  for (auto& owned : instances_)
    if (owned->destroyed_) {
      // The id must be read before the move empties the owner. The emptied entries are then erased
      // in place, which keeps the creation order the passes rely on.
      by_id_.erase(owned->id_);
      graveyard_.push_back(std::move(owned));
    }
  std::erase_if(instances_, [](const auto& owned) { return !owned; });
}

void Runtime::frame() {
  graveyard_.clear();
  step_pass();
  motion_pass();
  apply_removals();
  draw_pass();
  apply_removals();
  if (on_frame_drawn) on_frame_drawn();
  end_of_frame();
}

void Runtime::end_of_frame() {
  ++frame_number_;
  if (pending_restart_) {
    // Both requests are cleared before any handler or callback runs, so a request made by
    // room_end, on_restart or the room's start survives until the next end of frame.
    pending_restart_ = false;
    pending_room_.clear();
    clear_room();
    if (on_restart) on_restart();
    enter_room(first_room_);
  } else if (!pending_room_.empty()) {
    // Copied because pending_room_ is emptied before the name is used.
    const std::string next = pending_room_;
    pending_room_.clear();
    clear_room();
    enter_room(next);
  }
}

void Runtime::set_focus(bool focused) {
  if (focused == focused_) return;
  if (!focused) {
    const std::size_t end = instances_.size();
    for (std::size_t i = 0; i < end; ++i) {
      Instance* instance = instances_[i].get();
      if (instance->destroyed_) continue;
      SelfScope scope(*this, instance);
      // Runs while has_focus() still returns true; the state changes only after every handler is
      // done.
      instance->focus_lost();
    }
  }
  focused_ = focused;
  if (on_focus_change) on_focus_change(focused);
}

void Runtime::room_goto(const std::string& name) {
  // Unknown names are ignored, and the last valid request in a frame replaces earlier ones.
  if (rooms_.count(name)) pending_room_ = name;
}

void Runtime::game_restart() { pending_restart_ = true; }

void Runtime::clear_room() {
  // Every instance still in the room hears that it ends, then all go at once.
  const std::size_t end = instances_.size();
  for (std::size_t i = 0; i < end; ++i) {
    Instance* instance = instances_[i].get();
    if (instance->destroyed_) continue;
    SelfScope scope(*this, instance);
    instance->room_end();
  }
  instances_.clear();
  graveyard_.clear();
  // This map and the draw order hold raw pointers into the lists just emptied, so they must go
  // too.
  by_id_.clear();
  draw_order_.clear();
}

void Runtime::enter_room(const std::string& name) {
  room_ = name;
  // Reset before the start function runs, so that function may freeze its own room.
  frozen_ = false;
  const auto found = rooms_.find(name);
  if (found != rooms_.end() && found->second) found->second(*this);
  if (on_room_start) on_room_start(name);
}

}  // namespace platform
