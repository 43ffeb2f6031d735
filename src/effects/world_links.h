#pragma once
// What the particles and decorations need to know of three objects that live
// in the layers above them: the sled of the run (its scroll speed, where it
// is, and the lost package it can get back), the walker of the explorable
// camp (which way the world is moving), and the dog in the dog yard's pen
// (which snow is drawn behind). Those objects' owners link them here once,
// usually from the object's kind:
//
//   link_trail_sled<player>();           // in the run
//   link_camp_walker<realcamp_player>(); // in the explorable camp
//   link_pen_dog<dogger>();              // in the dog yard
//
// A link asks the running room for the live object each time, so nothing is
// left pointing at an object that is gone: without one in the room (or with
// no link at all) the effects see no sled, no walker and no pen dog.
#include <functional>
#include <optional>

#include "platform/loop/instance.h"
#include "platform/loop/runtime.h"
#include "platform/services.h"

// The run's sled. Plain functions, not std::function: every snow clump and
// fleck on the trail asks for the sled and its speed in every frame.
struct trail_sled_link {
  // The live sled of the running room, or null.
  platform::Instance* (*find)() = nullptr;
  // Its `finalspeed`: how far the trail scrolls down this frame, px.
  double (*finalspeed)(const platform::Instance&) = nullptr;
  // Gives it one thrown package back: `mylostdeliveries` + 1, `addpackage` = 1.
  void (*regain_package)(platform::Instance&) = nullptr;
};
// An empty link unlinks.
void set_trail_sled_link(trail_sled_link link);
platform::Instance* trail_sled();
// The sled's `finalspeed`, 0 without a sled: so things lying on the trail
// stand still where there is no run.
double trail_scroll_speed();
void trail_sled_regain_package(platform::Instance& sled);

// The explorable camp's walker: its walking direction `dir` in degrees and
// its speed `currentspd` in px per frame.
struct camp_walker_link {
  std::function<const platform::Instance*()> find;
  std::function<double(const platform::Instance&)> heading;
  std::function<double(const platform::Instance&)> speed;
};
struct camp_walker_motion {
  double heading = 0;  // degrees
  double speed = 0;    // px per frame
};
void set_camp_walker_link(camp_walker_link link);
// Nothing while no walker exists.
std::optional<camp_walker_motion> camp_walker();

// The first dog in the pen, or null.
void set_pen_dog_link(std::function<const platform::Instance*()> find_first);
const platform::Instance* first_pen_dog();

// Unlinks all three.
void clear_world_links();

namespace world_links_detail {
template <class T>
T* find_first_in_room() {
  platform::Runtime* runtime = platform::services().runtime;
  return runtime ? runtime->find_first<T>() : nullptr;
}
}  // namespace world_links_detail

template <class Sled>
void link_trail_sled() {
  set_trail_sled_link({[] { return static_cast<platform::Instance*>(world_links_detail::find_first_in_room<Sled>()); },
                       [](const platform::Instance& sled) { return static_cast<const Sled&>(sled).finalspeed; },
                       [](platform::Instance& sled) {
                         Sled& owner = static_cast<Sled&>(sled);
                         owner.mylostdeliveries += 1;
                         owner.addpackage = 1;
                       }});
}

template <class Walker>
void link_camp_walker() {
  set_camp_walker_link(
      {[] { return static_cast<const platform::Instance*>(world_links_detail::find_first_in_room<Walker>()); },
       [](const platform::Instance& walker) { return static_cast<double>(static_cast<const Walker&>(walker).dir); },
       [](const platform::Instance& walker) {
         return static_cast<double>(static_cast<const Walker&>(walker).currentspd);
       }});
}

template <class PenDog>
void link_pen_dog() {
  set_pen_dog_link(
      [] { return static_cast<const platform::Instance*>(world_links_detail::find_first_in_room<PenDog>()); });
}
