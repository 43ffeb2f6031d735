/*
 * Keeps scheduled notifications in memory and mirrors them to storage as a JSON array, read once
 * at construction and rewritten whole after each change. With a null storage the list lives in
 * memory only.
 */
#include "platform/notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage.h"

namespace platform {

Notifications::Notifications(Storage* storage) : storage_(storage) { load(); }

void Notifications::load() {
  if (!storage_) return;
  const auto text = storage_->read(file_name);
  if (!text) return;
  // With exceptions turned off, malformed text gives a discarded value, which fails the array test
  // and leaves the list empty.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_array()) return;
  for (const auto& entry : json) {
    if (!entry.is_object()) continue;
    const auto fire = parse_date_time(entry.value("fire", std::string()));
    // An entry without a readable time is skipped, and so disappears from storage at the next
    // save.
    if (!fire) continue;
    Notification n;
    n.id = entry.value("id", 0);
    n.fire = *fire;
    n.title = entry.value("title", std::string());
    n.text = entry.value("text", std::string());
    n.tag = entry.value("tag", std::string());
    // Keeps new ids above every loaded one: after ids 3 and 7 the next is 8.
    next_id_ = std::max(next_id_, n.id + 1);
    scheduled_.push_back(std::move(n));
  }
}

void Notifications::save() {
  if (!storage_) return;
  nlohmann::json json = nlohmann::json::array();
  for (const auto& n : scheduled_)
    json.push_back({{"id", n.id}, {"fire", format_date_time(n.fire)}, {"title", n.title}, {"text", n.text}, {"tag", n.tag}});
  storage_->write(file_name, json.dump(1));
}

int Notifications::schedule(const DateTime& fire, const std::string& title, const std::string& text,
                            const std::string& tag) {
  scheduled_.push_back(Notification{next_id_, fire, title, text, tag});
  save();
  return next_id_++;
}

void Notifications::cancel(int id) {
  const auto before = scheduled_.size();
  std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
  // An unknown id removes nothing and causes no write.
  if (scheduled_.size() != before) save();
}

std::vector<Notification> Notifications::take_due(const DateTime& now) {
  const double now_seconds = seconds_since_epoch(now);
  std::vector<Notification> due;
  for (const auto& n : scheduled_)
    if (seconds_since_epoch(n.fire) <= now_seconds) due.push_back(n);
  if (due.empty()) return due;
  // Uses the same time limit as the copy above, so exactly the copied notifications are removed.
  std::erase_if(scheduled_, [now_seconds](const Notification& n) { return seconds_since_epoch(n.fire) <= now_seconds; });
  // Earliest first; equal times keep their scheduling order.
  std::stable_sort(due.begin(), due.end(), [](const Notification& a, const Notification& b) {
    return seconds_since_epoch(a.fire) < seconds_since_epoch(b.fire);
  });
  save();
  return due;
}

}  // namespace platform
