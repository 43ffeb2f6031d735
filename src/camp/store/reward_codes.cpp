/*
 * Reads the reward table from the configuration, checks it and holds the one active copy. The
 * readers return a text, empty when all is well and otherwise naming the first problem, and each
 * level passes that text up unread. `load_reward_codes` puts the table in place only when the
 * shape of every code and then their distinctness have been checked, so a partly read table does
 * not become active by that path.
 */
#include "camp/store/reward_codes.h"

#include <algorithm>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/files/config.h"

namespace {

// Empty means no table. `active_reward_codes` hands out a pointer into this object, which is no
// longer valid after `clear_reward_codes`, so callers should ask again rather than keep it.
std::optional<reward_codes> active;

bool all_digits(const std::string& text) {
  // `all_of` is true for an empty range, so the empty text has to be ruled out separately.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads one code of a fixed length; a number in the file would lose its
// leading zeros, so only a text is taken.
std::string read_code(const nlohmann::json& value, std::size_t digits, const std::string& name, std::string& code) {
  if (!value.is_string()) return name + " is missing or not a text of digits";
  code = value.get<std::string>();
  if (!all_digits(code)) return name + " is not a text of digits";
  if (code.size() != digits) return name + " must have " + std::to_string(digits) + " digits";
  return {};
}

std::string read_field(const nlohmann::json& section, const char* key, std::size_t digits, std::string& code) {
  const auto found = section.find(key);
  // A missing key is passed on as a JSON null, which is not a string, so `read_code` reports
  // missing and wrongly typed values with one message.
  return read_code(found == section.end() ? nlohmann::json() : *found, digits, key, code);
}

template <std::size_t count>
std::string read_named(const nlohmann::json& section, const char* key,
                       const std::array<std::string_view, count>& names, std::size_t digits_of_last,
                       std::size_t digits, std::array<std::string, count>& codes) {
  const auto group = section.find(key);
  if (group == section.end() || !group->is_object()) return std::string(key) + " is missing";
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name(names[i]);
    const auto found = group->find(name);
    // Only the last name has its own length. For the villages, called with 6 and 5, Newtok at
    // index 13 needs 6 digits and the thirteen before it 5.
    const std::size_t length = i + 1 == count ? digits_of_last : digits;
    std::string problem = read_code(found == group->end() ? nlohmann::json() : *found, length,
                                    std::string(key) + "." + name, codes[i]);
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string read_shared(const nlohmann::json& section, std::vector<std::string>& codes) {
  const auto found = section.find("shared");
  if (found == section.end() || !found->is_array() || found->size() != reward_shared_codes)
    return "shared must list " + std::to_string(reward_shared_codes) + " codes";
  int four = 0, three = 0;
  for (std::size_t i = 0; i < found->size(); ++i) {
    const nlohmann::json& value = (*found)[i];
    const std::string name = "shared[" + std::to_string(i) + "]";
    // The type is tested first because `get<std::string>` throws on a value that is not a string.
    if (!value.is_string() || !all_digits(value.get<std::string>())) return name + " is not a text of digits";
    const std::string code = value.get<std::string>();
    if (code.size() == 4)
      ++four;
    else if (code.size() == 3)
      ++three;
    else
      return name + " must have 4 or 3 digits";
    codes.push_back(code);
  }
  // The codes may stand in any order; only the totals per length are checked.
  if (four != 31 || three != 2) return "shared must hold 31 codes of 4 digits and 2 of 3";
  return {};
}

std::string read_section(const nlohmann::json& section, reward_codes& codes) {
  if (!section.is_object()) return "the section is missing";
  std::string problem;
  // Each line stores the problem and tests it at once. The first one ends the reading, which
  // leaves the later fields empty.
  if (!(problem = read_field(section, "cash", 4, codes.cash)).empty()) return problem;
  if (!(problem = read_field(section, "launchday_sled", 3, codes.launchday_sled)).empty()) return problem;
  if (!(problem = read_shared(section, codes.shared)).empty()) return problem;
  if (!(problem = read_field(section, "bethel_sled", 5, codes.bethel_sled)).empty()) return problem;
  if (!(problem = read_named(section, "villages", reward_village_names, 6, 5, codes.villages)).empty())
    return problem;
  if (!(problem = read_field(section, "food", 4, codes.food)).empty()) return problem;
  if (!(problem = read_named(section, "dogs", reward_dog_names, 4, 4, codes.dogs)).empty()) return problem;
  if (!(problem = read_field(section, "repair_kits", 20, codes.repair_kits)).empty()) return problem;
  return {};
}

// A code that two rows share would give one reward and hide the other.
std::string find_repeat(const reward_codes& codes) {
  std::vector<const std::string*> all = {&codes.cash, &codes.launchday_sled, &codes.bethel_sled, &codes.food,
                                         &codes.repair_kits};
  for (const std::string& code : codes.shared) all.push_back(&code);
  for (const std::string& code : codes.villages) all.push_back(&code);
  for (const std::string& code : codes.dogs) all.push_back(&code);
  // Runs after `read_section` has passed, so there are 5 + 33 + 14 + 4 = 56 codes to compare.
  // `insert` returns false in `second` when the text is already there. As texts, "0451" and "451"
  // are different and may both stand.
  std::set<std::string> seen;
  for (const std::string* code : all)
    if (!seen.insert(*code).second) return "the code " + *code + " stands in the table twice";
  return {};
}

}  // namespace

std::string read_reward_codes(const nlohmann::json& configuration, reward_codes& codes) {
  // Starts from an empty table because `read_shared` appends; reading twice into the same object
  // would otherwise pile up the shared codes.
  codes = reward_codes{};
  const auto section = configuration.is_object() ? configuration.find("reward_codes") : configuration.end();
  // A missing section becomes a JSON null, which `read_section` reports as missing. Problems get
  // the section's name in front, as in "reward_codes: cash must have 4 digits".
  std::string problem =
      read_section(section == configuration.end() ? nlohmann::json() : *section, codes);
  if (problem.empty()) problem = find_repeat(codes);
  return problem.empty() ? problem : "reward_codes: " + problem;
}

const reward_codes* active_reward_codes() { return active ? &*active : nullptr; }

void set_reward_codes(const reward_codes& codes) { active = codes; }

void clear_reward_codes() { active.reset(); }

std::string load_reward_codes(const platform::Config& config) {
  // Cleared first, so a failed load does not leave an earlier table in use. The new codes are read
  // into a local table and copied to `active` only when no problem was found.
  clear_reward_codes();
  if (!config.problem().empty()) return config.problem();
  reward_codes codes;
  std::string problem = read_reward_codes(config.json(), codes);
  if (problem.empty()) set_reward_codes(codes);
  return problem;
}
