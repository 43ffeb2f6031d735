/*
 * Finds the JSON settings file, reads it under a size cap and answers lookups by key. An empty
 * path, as find_config_file returns when it finds nothing, makes load report a problem; otherwise
 * the bytes go through from_text. Failure leaves an empty object beside the problem text, so
 * lookups still work and give empty or fallback values.
 */
#include "platform/files/config.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/bounded_file.h"
#include "platform/system/browser.h"

namespace platform {

Config Config::from_text(const std::string& text) {
  Config config;
  // With exceptions off, broken text parses to a discarded value, which is no object, so it ends
  // up in the same branch as valid JSON like [1].
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_object())
    config.json_ = std::move(json);
  else
    config.problem_ = "the configuration is not a JSON object";
  return config;
}

Config Config::load(const std::string& path) {
  Config missing;
  if (path.empty()) {
    missing.problem_ = "no configuration file config/kivra.json was found";
    return missing;
  }
  // A configuration is a page of addresses and codes; anything longer is not ours.
  const auto text = read_bounded(path, std::size_t{1} << 20);
  // A file of exactly 1048576 bytes still passes; one byte more sets `cut`.
  if (!text || text->cut) {
    missing.problem_ = "the configuration file " + path + " cannot be read";
    return missing;
  }
  Config config = from_text(text->bytes);
  if (!config.problem_.empty()) config.problem_ = "the configuration file " + path + " is not a JSON object";
  if (config.problem_.empty()) config.source_ = path;
  return config;
}

std::string Config::url(const std::string& key) const {
  const auto urls = json_.find("urls");
  if (urls == json_.end() || !urls->is_object()) return {};
  const auto found = urls->find(key);
  if (found == urls->end() || !found->is_string()) return {};
  const std::string address = found->get<std::string>();
  return is_web_address(address) ? address : std::string();
}

std::string Config::text(const std::string& key, const std::string& fallback) const {
  const auto found = json_.find(key);
  return found != json_.end() && found->is_string() ? found->get<std::string>() : fallback;
}

std::string find_config_file() {
  std::vector<std::string> candidates;
  if (char* base = SDL_GetBasePath()) {
    candidates.push_back(std::string(base) + "config/kivra.json");
    candidates.push_back(std::string(base) + "../config/kivra.json");
    candidates.push_back(std::string(base) + "../share/kivra/config/kivra.json");
    SDL_free(base);
  }
  candidates.push_back("config/kivra.json");
  for (const auto& candidate : candidates) {
    // The error_code overload doesn't throw, so a candidate that can't be examined is passed over
    // and the next one tried.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace platform
