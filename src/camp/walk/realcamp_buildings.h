#pragma once
// The explorable camp's buildings: each camp function stands in the area as
// a stacked-slice building that moves with the world, blocks the walker,
// shows its prompt while the walker is within reach and, on a tap, opens
// its camp screen. The stables also call out to the walker with barks, the
// feed stations feed, and the race's start line stands only while the
// day's race is open.
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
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

  double dir = 0;        // facing, degrees
  bool solid = true;
  bool in_reach = false;  // within reach and the nearest building that is
  std::string prompt_title, prompt_text;  // as last set, for the state dump

  // Where the building stands once this frame's world move is done, whether
  // or not it has stepped yet.
  platform::Point position_this_frame() const;
  double distance_to_walker() const;

 protected:
  // The prompt while in reach.
  virtual void make_prompt(std::string& title, std::string& text) const;
  virtual void use(draw_camp& camp);
  // Moves with the world (the extra feed station keeps to the feed station instead).
  virtual void move_with_world();
  // Buildings lying above the room's top edge take depth 0; the feed
  // stations always sort by their y.
  virtual bool depth_always_from_y() const { return false; }
  const realcamp_sign& sign() const { return sign_; }

 private:
  bool nearest_in_reach() const;
  // Lower on the screen is in front.
  void sort_by_y();
  const realcamp_sign& sign_;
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

 protected:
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
  void use(draw_camp& camp) override;
  void move_with_world() override;
  bool depth_always_from_y() const override { return true; }
};

// True when a solid building that is running overlaps `moved` but not
// `here` (so a walker that already stands in one, as when a feed station
// opens over it, can always walk out).
bool realcamp_solid_ahead(const platform::Box& moved, const platform::Box& here);
