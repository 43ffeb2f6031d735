/*
 * Checks an address, then the connection, and only then records it and hands it to SDL. A refused
 * address shows no banner, while being offline does, and neither is recorded.
 */
#include "platform/system/browser.h"

#include <SDL.h>

#include <cctype>

#include "platform/system/network.h"
#include "platform/system/notice_banner.h"

namespace platform {

bool is_web_address(const std::string& address) {
  std::string lower;
  for (char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (address.size() <= rest) return false;
  // Unsigned, so bytes above 0x7F do not count as negative and get refused.
  for (unsigned char c : address)
    if (c <= ' ' || c == 0x7F) return false;  // no spaces or control characters
  return true;
}

Browser::Browser(bool recording, NoticeBanner* banner)
    : recording_(recording), banner_(banner), online_(network_online) {}

bool Browser::open(const std::string& address) {
  if (!is_web_address(address)) return false;
  if (online_ && !online_()) {
    if (banner_) banner_->show(offline_title, offline_text);
    return false;
  }
  opened_.push_back(address);
  if (recording_) return true;
  return SDL_OpenURL(address.c_str()) == 0;
}

}  // namespace platform
