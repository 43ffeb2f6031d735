#pragma once
// Opening web pages in the system browser. Only http and https addresses are
// opened; anything else (file:, javascript:, a bare command) is refused. With
// the device offline nothing is opened, and the banner says the page needs a
// connection, so a tap on a link never just does nothing.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class NoticeBanner;

bool is_web_address(const std::string& address);

class Browser {
 public:
  static constexpr const char* offline_title = "No internet connection";
  static constexpr const char* offline_text = "This page opens once the device is online again.";

  // `recording`: remember the addresses instead of opening them (headless
  // runs). `banner`: where the offline notice shows (none: not shown).
  explicit Browser(bool recording, NoticeBanner* banner = nullptr);
  // True when the address was handed to the system (or recorded).
  bool open(const std::string& address);
  const std::vector<std::string>& opened() const { return opened_; }
  // Replaces the platform's own report of being online (tests).
  void set_online_probe(std::function<bool()> online) { online_ = std::move(online); }

 private:
  bool recording_;
  NoticeBanner* banner_;
  std::function<bool()> online_;
  std::vector<std::string> opened_;
};

}  // namespace platform
