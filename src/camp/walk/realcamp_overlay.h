#pragma once
// What the explorable camp draws over everything: the first-time help, the
// money, food and durability lines, the thumbstick of a drag and the
// prompt of the building in reach. The prompt is cleared once drawn, so a
// building must ask for it again in every frame in which it applies.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/draw/geometry.h"
#include "platform/loop/instance.h"

// The walker's screen overlay. It belongs to one walker and draws only
// while that walker runs.
class realcamp_overlay final : public platform::Instance {
 public:
  // In front of everything the camp draws.
  static constexpr int overlay_depth = -1000000;
  static constexpr double help_top = 256;      // px from the top
  static constexpr double help_wrap = 500;     // px
  static constexpr double help_spacing = 48;   // px between lines
  static constexpr double prompt_drop = 256;   // px below the walker
  // The money, food and durability stand at the top right, clear of the
  // stables and the feed station at the top left of the first view.
  static constexpr double status_margin = 16;        // px from the top
  static constexpr double status_margin_right = 48;  // px from the right, clear of the delivery station
  static constexpr double arrow_radius = 96;         // px from the walker to the way-back arrow's base

  explicit realcamp_overlay(std::uint64_t walker) : walker_(walker) {}
  void create() override { depth = overlay_depth; }
  void draw() override;
  void dump_state(nlohmann::json& out) const override;
  const char* kind_name() const override { return "realcamp_overlay"; }

  // The prompt drawn in the last frame, for the state dump.
  std::string shown_prompt, shown_prompt_sub;
  // With no building in view: the way to the nearest one, degrees, shown
  // as an arrow round the walker.
  std::optional<double> way_back;

 private:
  std::uint64_t walker_;
};

// The help text's words: moving, using, exploring, and the welcome; on a
// phone by touch, on a desktop by the keys (and the mouse).
extern const char* const realcamp_help_text_touch;
extern const char* const realcamp_help_text_keys;
// The one this device shows.
const char* realcamp_help_text();

// The plate of the money, food and durability lines, px.
platform::Box realcamp_status_box();
double realcamp_status_line_height();
