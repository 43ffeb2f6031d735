#pragma once
// Rooms and the frame. One frame is: step of every active instance in
// creation order, motion, removals, draw of every active visible instance
// with the highest depth first (ties in creation order), removals again, and
// then whatever room change or restart was asked for during the frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

namespace platform {

class Runtime {
 public:
  using RoomStart = std::function<void(Runtime&)>;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The first room added is the room the game starts in and restarts to.
  // The view is cleared to the room's background colour before every frame.
  void add_room(const std::string& name, RoomStart start, Color background = c_black);
  Color background() const;
  bool has_room(const std::string& name) const { return rooms_.count(name) != 0; }
  // Enters the first room.
  void start();

  void frame();
  // The parts of `frame`, for benchmarks and tests.
  void step_pass();
  void motion_pass();
  void draw_pass();
  void apply_removals();
  void end_of_frame();

  // Requests, carried out at the end of the current frame. A restart wins
  // over a room change asked for in the same frame.
  void room_goto(const std::string& name);
  void game_restart();
  void game_end() { ended_ = true; }
  bool ended() const { return ended_; }

  // Called at every restart before the first room starts again.
  std::function<void()> on_restart;
  // Called in every frame after the draw pass, before the end-of-frame room
  // change: the moment to take a screenshot or a state dump of the frame.
  std::function<void()> on_frame_drawn;
  // Called after each room has started, with its name.
  std::function<void(const std::string&)> on_room_start;

  const std::string& room() const { return room_; }
  std::uint64_t frame_number() const { return frame_number_; }
  // With drawing off the draw pass still sorts and dispatches, but the
  // instances' draw handlers are not called. For measuring the runtime.
  void set_drawing(bool on) { drawing_ = on; }

  // The instance whose handler is running, or null outside handlers.
  Instance* self() const { return self_; }

  // Creates an instance of kind T at (x, y), at the depth of the instance
  // whose handler is running minus 1 (0 outside handlers), and runs its
  // create handler at once.
  template <class T, class... Args>
  T* instance_create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* instance = owned.get();
    adopt(std::move(owned), x, y);
    return instance;
  }

  // The live (not destroyed) instance with this id, or null.
  Instance* find(std::uint64_t id) const;
  bool exists(std::uint64_t id) const { return find(id) != nullptr; }

  template <class T>
  T* find_first() const {
    for (const auto& owned : instances_)
      if (!owned->destroyed_)
        if (auto* instance = dynamic_cast<T*>(owned.get())) return instance;
    return nullptr;
  }
  template <class T>
  int count() const {
    int total = 0;
    for (const auto& owned : instances_)
      if (!owned->destroyed_ && dynamic_cast<T*>(owned.get())) ++total;
    return total;
  }
  // Calls `visit` for every live instance of kind T, in creation order.
  // Instances created during the visit are not visited.
  template <class T, class Visit>
  void for_each(Visit visit) {
    const std::size_t end = instances_.size();
    for (std::size_t i = 0; i < end; ++i) {
      Instance* base = instances_[i].get();
      if (base->destroyed_) continue;
      if (auto* instance = dynamic_cast<T*>(base)) visit(*instance);
    }
  }
  // Live instances, in creation order.
  std::vector<Instance*> instances() const;
  std::size_t instance_count() const;

  // Focus: without it the loop makes no frames at all (nothing steps or
  // draws, the frame clock stands, sounds are paused); the backends call
  // this when the window or the app goes to the background and back.
  // Losing focus tells every live instance (`focus_lost`) first.
  void set_focus(bool focused);
  bool has_focus() const { return focused_; }
  // Called after every change of focus, with the new state.
  std::function<void(bool)> on_focus_change;

  // A frozen room keeps making frames, but only the instances marked
  // `runs_when_frozen` step, move and draw: a pause over a still world.
  // Room changes end a freeze.
  void set_frozen(bool frozen) { frozen_ = frozen; }
  bool frozen() const { return frozen_; }

  // Suspension: a deactivated instance neither steps, moves nor draws, and
  // keeps all its fields until it is activated again.
  void deactivate(Instance& instance) { instance.active_ = false; }
  void activate(Instance& instance) { instance.active_ = true; }

 private:
  struct SelfScope;
  void adopt(std::unique_ptr<Instance> instance, double x, double y);
  void enter_room(const std::string& name);
  void clear_room();
  // Whether the instance takes part in this frame's passes.
  bool runs(const Instance& instance) const {
    return !instance.destroyed_ && instance.active_ && (!frozen_ || instance.runs_when_frozen);
  }

  std::unordered_map<std::string, RoomStart> rooms_;
  std::unordered_map<std::string, Color> backgrounds_;
  std::string first_room_;
  std::string room_;
  std::string pending_room_;
  bool pending_restart_ = false;
  bool ended_ = false;
  bool drawing_ = true;
  bool focused_ = true;
  bool frozen_ = false;

  std::vector<std::unique_ptr<Instance>> instances_;
  // Removed instances live on until the next frame begins, so a pointer
  // taken before a removal can still be asked `destroyed()` right after it.
  std::vector<std::unique_ptr<Instance>> graveyard_;
  std::unordered_map<std::uint64_t, Instance*> by_id_;
  std::vector<Instance*> draw_order_;
  std::uint64_t next_id_ = 1;
  std::uint64_t frame_number_ = 0;
  Instance* self_ = nullptr;
};

}  // namespace platform
