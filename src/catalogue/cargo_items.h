#pragma once
// The cargo a delivery report lists, one drawn row per lost package brought
// in. The table belongs to the report screen that builds it.
#include <array>
#include <string>

struct cargo_item {
  std::string cargo_name;
  std::string cargo_desc;    // one sentence about the item and its use in the villages
  std::string cargo_sprite;  // picture role (see picture_roles.h)
};

inline constexpr int cargo_item_count = 24;
using cargo_table = std::array<cargo_item, cargo_item_count>;

// The 24 rows in their fixed order. "Pilot Bread" stands twice (rows 9 and
// 10), so it turns up twice as often as anything else.
cargo_table init_cargoitems();
// A row of the table, 0 to 23, each with the same chance.
int select_cargoitem();
