#pragma once
// A real kill placed exactly: `write` runs in a forked copy of the test that
// is killed with SIGKILL just before its `kill_at`-th call that changes a
// save folder (counted by the storage's fault hook).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/files/storage.h"

namespace test_support {

// True when the kill came, that is when `write` made that many calls.
template <class Write>
bool killed_at(long kill_at, Write write) {
  const pid_t child = ::fork();
  if (child == 0) {
    long calls = 0;
    platform::Storage::set_fault_hook([&calls, kill_at](platform::storage_call, const std::string&) {
      if (++calls == kill_at) ::raise(SIGKILL);
      return 0;
    });
    write();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace test_support
