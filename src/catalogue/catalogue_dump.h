#pragma once
// The fixed tables as JSON, for tooling and balancing (`kivra --dump
// catalogue`): the dog catalogue, the sled catalogue and the village table.
#include <nlohmann/json.hpp>

// An object with "dogs", "sleds" and "villages", each a list of objects keyed
// by column name, plus "totaldogs" and "sleds_total". Dogs and sleds carry
// their "id" and appear only for the ids that have a row, in id order;
// villages come in candidate order. Picture columns hold their role names, a
// gangline colour its #RRGGBB text. Builds the dog and sled catalogues first
// if start-up has not.
nlohmann::json dump_catalogue();
