#pragma once
// Opening web pages in the system browser. Only http and https addresses are
// opened; anything else (file:, javascript:, a bare command) is refused.
#include <string>
#include <vector>

namespace platform {

bool is_web_address(const std::string& address);

class Browser {
 public:
  // `recording`: remember the addresses instead of opening them (headless runs).
  explicit Browser(bool recording) : recording_(recording) {}
  // True when the address was handed to the system (or recorded).
  bool open(const std::string& address);
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool recording_;
  std::vector<std::string> opened_;
};

}  // namespace platform
