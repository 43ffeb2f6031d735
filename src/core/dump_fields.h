#pragma once
// A controller's fields in the state dump, listed once, each under its own
// name:
//
//   KIVRA_DUMP_FIELDS(state, *this, menu_state, holder, cargo_rows);
//
// writes state["menu_state"], state["holder"] and state["cargo_rows"] from
// the fields of those names. A field dumps as its JSON value; a hold as the
// frames it has been held (`to_json` beside `hold_control`).
#include <nlohmann/json.hpp>

#define KIVRA_DUMP_ONE_FIELD(field) kivra_dumped_[#field] = kivra_dumping_.field;
#define KIVRA_DUMP_FIELDS(out, owner, ...)                                   \
  do {                                                                       \
    nlohmann::json& kivra_dumped_ = (out);                                   \
    const auto& kivra_dumping_ = (owner);                                    \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KIVRA_DUMP_ONE_FIELD, __VA_ARGS__)) \
  } while (false)
