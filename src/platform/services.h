#pragma once
// The one table through which game code reaches the platform's services.
// main.cpp fills it with the real backends (or the headless ones); tests fill
// it with whatever fakes they need. Every pointer may be null in a test that
// does not use that service.

namespace platform {

class Audio;
class Browser;
class Clock;
class Config;
class Gfx;
class Input;
class Notifications;
class NoticeBanner;
class Runtime;
class Storage;

struct Services {
  Runtime* runtime = nullptr;
  Gfx* gfx = nullptr;
  Input* input = nullptr;
  Audio* audio = nullptr;
  Clock* clock = nullptr;
  Storage* storage = nullptr;
  Notifications* notifications = nullptr;
  Browser* browser = nullptr;
  Config* config = nullptr;
  NoticeBanner* banner = nullptr;
};

Services& services();

}  // namespace platform
