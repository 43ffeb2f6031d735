#pragma once
// Creating an object from game code. The new instance stands at (x, y) one
// depth in front of the instance whose handler is running, so particles and
// carriers are drawn just over whatever made them.
#include <utility>

#include "platform/loop/runtime.h"
#include "platform/services.h"

template <class T, class... Args>
T* instance_create(double x, double y, Args&&... args) {
  platform::Runtime* runtime = platform::services().runtime;
  if (!runtime) return nullptr;
  return runtime->template instance_create<T>(x, y, std::forward<Args>(args)...);
}
