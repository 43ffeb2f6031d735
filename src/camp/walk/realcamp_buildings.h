#pragma once
// The explorable camp's buildings: each camp function stands in the area as
// a stacked-slice building that moves with the world, blocks the walker,
// shows its prompt while the walker is within reach and, on a tap, opens
// its camp screen. The stables also call out to the walker with barks, the
// feed stations feed, and the race's start line stands only while the
// day's race is open.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "camp/walk/realcamp_outline.h"
#include "platform/draw/geometry.h"
#include "platform/draw/sprite.h"
#include "platform/loop/instance.h"

class draw_camp;

// What tells one building from another.
struct realcamp_sign {
  const char* kind;          // the object's name
  int facing_min, facing_max;  // whole degrees, drawn once at creation
  const char* model_role;    // picture, and solid outline
  const char* title;         // prompt title and text; empty when the kind makes its own
  const char* text;
  const char* opens;         // `menu_state` it opens; empty when it does something else
  bool door;                 // a door sound when used
  const char* label = "";    // its name on the ground before it; empty: the prompt title
  const char* run_role = ""; // a second solid outline laid over the model (the stables' run), or empty
};

class realcamp_building : public platform::Instance {
 public:
  static constexpr double scale = 3;
  static constexpr double reach = 128;  // px from the walker, strictly less

  explicit realcamp_building(const realcamp_sign& sign) : sign_(sign) {}

  void create() override;
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return sign_.kind; }

  static constexpr double label_gap = 6;    // px from the lowest point of the picture to its name
  static constexpr double label_edge = 8;   // px a name keeps from the view's side edges

  double dir = 0;        // facing, degrees
  bool solid = true;
  bool in_reach = false;  // within reach and the nearest building that is
  std::string prompt_title, prompt_text;  // as last set, for the state dump
  // Set while the walker stands in a building that appeared over it (the
  // extra feed station opening where it stands): that one lets it walk out.
  bool lets_walker_out = false;

  // Where the building stands once this frame's world move is done, whether
  // or not it has stepped yet.
  platform::Point position_this_frame() const;
  double distance_to_walker() const;

  // The solid outlines (the walls' footprint, and the stables' run) where
  // the building stands now.
  std::vector<realcamp_outline> outlines() const;
  bool overlaps(const platform::Box& box) const;
  // Whether it ran in the frame before this one; one that did not has just
  // appeared (made, opened, or woken with the home screen).
  bool ran_last_frame() const;
  // The lowest point of its outlines on the screen at `x`: the walker is in
  // front of it when its feet are lower than this.
  double front_edge_at(double x) const;
  // The name on the ground before it.
  virtual std::string label() const;
  // The box its name is drawn in, px.
  platform::Box label_box() const;

 protected:
  // Where it stands before this frame's world move.
  virtual platform::Point standing_at() const { return {x, y}; }
  // The lowest point of what it draws on the ground, which its name hangs below.
  virtual double lowest_drawn_y() const;
  // The prompt while in reach.
  virtual void make_prompt(std::string& title, std::string& text) const;
  virtual void use(draw_camp& camp);
  // Moves with the world (the extra feed station keeps to the feed station instead).
  virtual void move_with_world();
  // Buildings lying above the room's top edge take depth 0; the feed
  // stations always sort by their front edge.
  virtual bool depth_always_from_y() const { return false; }
  const realcamp_sign& sign() const { return sign_; }
  void draw_label() const;

 private:
  bool nearest_in_reach() const;
  // Lower on the screen is in front: what counts is where it meets the
  // ground, measured where the walker stands.
  void sort_by_front_edge();
  const realcamp_sign& sign_;
  const platform::Sprite* run_mask_ = nullptr;
  std::uint64_t moved_in_frame_ = 0;  // runtime frame number + 1 of the last move
};

// The stables (dog yard), with dogs barking at the walker.
class realcamp_stables final : public realcamp_building {
 public:
  static constexpr double hearing = 512;  // px
  realcamp_stables();
  void step() override;
  void draw() override;
  void dump_state(nlohmann::json& out) const override;

  int bark_countdown = 90;  // frames
  int last_bark = -1;       // sound number of the last bark, -1 none yet
};

class realcamp_deliverystation final : public realcamp_building {
 public:
  realcamp_deliverystation();
};

class realcamp_workshop final : public realcamp_building {
 public:
  realcamp_workshop();
};

class realcamp_store final : public realcamp_building {
 public:
  realcamp_store();
};

// The race's start line: drawn as the race's picture, unturned; its model
// only gives the solid outline.
class realcamp_racestart final : public realcamp_building {
 public:
  realcamp_racestart();
  void draw() override;
  std::string label() const override;

 protected:
  double lowest_drawn_y() const override;
  void make_prompt(std::string& title, std::string& text) const override;
  void use(draw_camp& camp) override;
};

// The feed station: feeds the dogs when the feeding rule allows, and says
// how long they must wait otherwise.
class realcamp_dogfeeder final : public realcamp_building {
 public:
  realcamp_dogfeeder();

 protected:
  void make_prompt(std::string& title, std::string& text) const override;
  void use(draw_camp& camp) override;
  bool depth_always_from_y() const override { return true; }
};

// The extra feed station, open only while the dogs must wait and food is
// below 30: fills the food store. It keeps 192 px right of and above the
// feed station, so the two are never both in reach.
class realcamp_dogfeeder_extra final : public realcamp_building {
 public:
  static constexpr double offset_x = 192, offset_y = -192;  // from the feed station, px
  realcamp_dogfeeder_extra();
  void create() override;

 protected:
  platform::Point standing_at() const override;
  void use(draw_camp& camp) override;
  void move_with_world() override;
  bool depth_always_from_y() const override { return true; }
};

// True when a running solid building stands in any of `moves` (the walker's
// outline where a step would take it). Only a building that appeared over
// the walker where it stands (`here`) lets it through, until it has walked
// clear, so it is never shut in; every other building blocks, even one the
// walker somehow already touches.
bool realcamp_solid_ahead(const platform::Box& here, std::span<const platform::Box> moves);
