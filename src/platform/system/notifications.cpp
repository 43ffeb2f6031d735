#include "platform/system/notifications.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/system/notice_banner.h"

#include "platform/files/storage.h"

namespace platform {

Notifications::Notifications(Storage* storage) : storage_(storage) { load(); }

namespace {

// Reminders are a title and a sentence; an entry holding more than this in
// any field is not one of ours and is dropped whole.
constexpr std::size_t field_bytes_max = 4096;
constexpr std::size_t title_bytes_max = 120, text_bytes_max = 300, tag_bytes_max = 64;
// The game keeps two reminders at a time; a file with more is read this far.
constexpr std::size_t entries_max = 64;

bool text_field(const nlohmann::json& entry, const char* key, std::size_t cut, std::string& out) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_string()) return false;
  const auto& text = found->get_ref<const std::string&>();
  if (text.size() > field_bytes_max) return false;
  out = cut_text(text, cut);
  return true;
}

// One entry of the file, or nothing when any field is missing, of the wrong
// type, out of range or too large.
std::optional<Notification> read_entry(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto id = entry.find("id");
  if (id == entry.end() || !id->is_number_integer()) return std::nullopt;
  const auto id_value = id->get<std::int64_t>();
  if (id_value < 1 || id_value > Notifications::id_max) return std::nullopt;
  Notification n;
  n.id = static_cast<int>(id_value);
  std::string fire;
  if (!text_field(entry, "fire", field_bytes_max, fire) || !text_field(entry, "title", title_bytes_max, n.title) ||
      !text_field(entry, "text", text_bytes_max, n.text) || !text_field(entry, "tag", tag_bytes_max, n.tag))
    return std::nullopt;
  const auto when = parse_date_time(fire);
  if (!when) return std::nullopt;
  n.fire = *when;
  return n;
}

}  // namespace

void Notifications::load() {
  if (!storage_) return;
  const auto text = storage_->read(file_name);
  if (!text) return;
  // A file the size of the read cap was cut short: no list of ours is that long.
  const bool cut = text->size() >= Storage::read_bytes_max;
  const auto json = cut ? nlohmann::json() : nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_array()) {
    if (!text->empty()) std::fprintf(stderr, "kivra: %s is not a list of notifications; it is ignored\n", file_name);
    return;
  }
  std::size_t dropped = 0;
  for (const auto& entry : json) {
    auto n = scheduled_.size() < entries_max ? read_entry(entry) : std::nullopt;
    if (!n) {
      ++dropped;
      continue;
    }
    next_id_ = std::max(next_id_, n->id + 1);
    scheduled_.push_back(std::move(*n));
  }
  if (dropped)
    std::fprintf(stderr, "kivra: %s: %zu notification%s dropped (a field missing, of the wrong type or too large)\n",
                 file_name, dropped, dropped == 1 ? "" : "s");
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
  // Ids count up from the largest loaded; past id_max they start again at
  // 1, skipping any still in use.
  if (next_id_ > id_max) next_id_ = 1;
  while (std::any_of(scheduled_.begin(), scheduled_.end(), [this](const Notification& n) { return n.id == next_id_; }))
    next_id_ = next_id_ >= id_max ? 1 : next_id_ + 1;
  scheduled_.push_back(Notification{next_id_, fire, cut_text(title, 120), cut_text(text, 300), cut_text(tag, 64)});
  save();
  return next_id_++;
}

void Notifications::cancel(int id) {
  const auto before = scheduled_.size();
  std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
  if (scheduled_.size() != before) save();
}

std::vector<Notification> Notifications::take_due(const DateTime& now) {
  const double now_seconds = seconds_since_epoch(now);
  std::vector<Notification> due;
  for (const auto& n : scheduled_)
    if (seconds_since_epoch(n.fire) <= now_seconds) due.push_back(n);
  if (due.empty()) return due;
  std::erase_if(scheduled_, [now_seconds](const Notification& n) { return seconds_since_epoch(n.fire) <= now_seconds; });
  std::stable_sort(due.begin(), due.end(), [](const Notification& a, const Notification& b) {
    return seconds_since_epoch(a.fire) < seconds_since_epoch(b.fire);
  });
  save();
  return due;
}

}  // namespace platform
