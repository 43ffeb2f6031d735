#pragma once
// The configuration file shipped with the game (config/kivra.json): web
// addresses and other values that are settings, not code.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Config {
 public:
  // An empty configuration when the file is missing or not JSON; `problem`
  // then says which.
  static Config load(const std::string& path);
  static Config from_text(const std::string& text);

  // The web address under "urls"; empty unless it is an http or https address.
  std::string url(const std::string& key) const;
  std::string text(const std::string& key, const std::string& fallback = {}) const;
  const nlohmann::json& json() const { return json_; }
  // Why the file gave nothing ("" when it was read): missing, unreadable or
  // not a JSON object.
  const std::string& problem() const { return problem_; }
  // The file it was read from; empty when none was read.
  const std::string& source() const { return source_; }

 private:
  nlohmann::json json_ = nlohmann::json::object();
  std::string problem_;
  std::string source_;
};

// config/kivra.json: next to the binary (the build tree), in the installed
// share/kivra beside its bin/, or under the working directory; empty when
// there is none.
std::string find_config_file();

}  // namespace platform
