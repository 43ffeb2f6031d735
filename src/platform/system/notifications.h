#pragma once
// Local notifications, kept in a small file of the working directory so they
// outlive the process. There is no desktop daemon: while the game runs, a
// notification whose time has passed is handed back by `take_due` and shown
// on screen.
//
// The file is read as leniently as the save files: an entry with a field
// missing, of the wrong type, out of range or too large is dropped (with a
// line on standard error), and texts are cut to a notice's length.
#include <string>
#include <vector>

#include "platform/loop/clock.h"

namespace platform {

class Storage;

struct Notification {
  int id = 0;
  DateTime fire;  // local date-time
  std::string title;
  std::string text;
  std::string tag;
};

class Notifications {
 public:
  // `storage` may be null: then nothing is kept between runs.
  explicit Notifications(Storage* storage);

  int schedule(const DateTime& fire, const std::string& title, const std::string& text, const std::string& tag);
  std::vector<Notification> list() const { return scheduled_; }
  void cancel(int id);
  // Removes and returns the notifications due at `now`, earliest first.
  std::vector<Notification> take_due(const DateTime& now);

  static constexpr const char* file_name = "notifications.json";
  // Ids run from 1 to this; a loaded id outside drops its entry.
  static constexpr int id_max = 1000000000;

 private:
  void load();
  void save();
  Storage* storage_;
  std::vector<Notification> scheduled_;
  int next_id_ = 1;
};

}  // namespace platform
