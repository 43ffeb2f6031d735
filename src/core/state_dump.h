#pragma once
// The whole game state as JSON, every value under its own name, for the
// headless mode's state dump and for tests that compare whole states.
#include <nlohmann/json.hpp>
#include <string>

// Lists are dumped whole, with their sizes beside them: entries past
// `dogyard_size` or `sledyard_size` are left-overs of a longer list.
// `mission_array` is a list of 6 objects keyed by column name.
nlohmann::json dump_game_state();

// The dump as indented text. Texts that came from files (reward codes) may
// hold bytes that are not UTF-8; they come out as replacement characters
// instead of stopping the dump.
std::string state_dump_text(const nlohmann::json& dump);
