/*
 * Turns the error code of a failed save into a short phrase and shows it on the banner. Without a
 * banner the failure passes silently.
 */
#include "core/save_notice.h"

#include <cerrno>
#include <string>

#include "platform/services.h"
#include "platform/system/notice_banner.h"

// The phrases are string literals, so the pointer stays valid and nothing has to be freed.
const char* save_failure_reason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "no permission to write";
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY: return "a folder is in the way";
    // The save folder's own place holds a file.
    case ENOTDIR: return "a file is in the way of the save folder";
    case EIO: return "the disk failed";
    // An unknown error, passed as 0, ends here too.
    default: return "the file could not be written";
  }
}

void show_save_failure(int error) {
  platform::NoticeBanner* banner = platform::services().banner;
  if (!banner) return;
  banner->show(std::string("Could not save the game: ") + save_failure_reason(error),
               "It is saved again at the next change.");
}
