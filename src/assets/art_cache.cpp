/*
 * Keeps finished pictures and sounds in one file, so that a later run of the same program can load
 * them in place of making them again. A file is a header holding the magic number and the
 * program's key, followed by sections, each with an index, a kind, a size and a checksum. Writing
 * goes through section_bytes, which packs records into a payload, then writer::add for each
 * section, and finally commit, which renames the temporary file over the real one. Reading checks
 * the header once, then next hands out intact sections, whose payloads read_pictures or
 * read_sounds turn into views. Everything is padded to 8 bytes and stored in the machine's own
 * byte order.
 */
#include "assets/art_cache.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/files/bounded_file.h"

#include <signal.h>
#include <unistd.h>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

namespace assets::cache {

namespace {

// "KIVRAAR" and the format's version in the last byte: a change to the
// layout below bumps it, so old files read as stale.
constexpr std::uint64_t magic = 0x4B49565241415201ull;

// Sizes past these are a damaged field, not a picture or sound of ours.
constexpr std::size_t max_payload = std::size_t{64} << 20;  // bytes
constexpr int max_side = 8192;
constexpr std::size_t max_key = 256;

// Copied to and from the payload as raw bytes, so field order and sizes are part of the file
// format. The unused field fills the struct to 72 bytes, which leaves no hidden padding with
// undefined contents to be checksummed.
struct picture_head {
  std::int32_t width, height, frames, role_length;
  double xorigin, yorigin;
  double box[4];
  std::int32_t has_box, unused;
};

struct sound_head {
  std::int32_t sample_rate, role_length;
  std::int64_t count;
};

// The size is the payload's length before padding; the padding that follows it in the file is not
// counted and not checksummed.
struct section_head {
  std::uint32_t index, kind;
  std::uint64_t size, checksum;
};

// Rounds up to a multiple of 8: 13 gives 16, 16 stays 16 and 0 stays 0. A size within 7 of the
// type's maximum wraps round to 0, so callers compare the raw size with a limit first.
constexpr std::size_t padded(std::size_t size) { return (size + 7) / 8 * 8; }

std::uint64_t load64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Each step can be undone, so two different inputs never give the same result.
std::uint64_t avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

// The section's header fields are covered too, so a damaged index or kind
// is caught like damaged pixels.
std::uint64_t section_checksum(std::uint32_t index, section_kind kind, std::span<const std::uint8_t> payload) {
  // Index and kind sit in separate halves of one word, so index 1 with kind 2 differs from index 2
  // with kind 1.
  return checksum(payload) ^ avalanche((static_cast<std::uint64_t>(index) << 32) | static_cast<std::uint32_t>(kind));
}

// Reads a fixed-size head or a run of bytes from a payload, advancing past
// its padding; false when the payload ends first.
class cursor {
 public:
  explicit cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return at_ >= bytes_.size(); }
  const std::uint8_t* take(std::size_t size) {
    // The first test keeps a huge size from wrapping inside padded; the second makes sure at_
    // never passes the end, so the subtraction cannot underflow. With 12 bytes left, a request for
    // 10 fails because its padded 16 do not fit.
    if (size > bytes_.size() - at_ || padded(size) > bytes_.size() - at_) return nullptr;
    const std::uint8_t* p = bytes_.data() + at_;
    at_ += padded(size);
    return p;
  }
  template <class T>
  bool take_head(T& head) {
    const std::uint8_t* p = take(sizeof(T));
    if (!p) return false;
    std::memcpy(&head, p, sizeof(T));
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

#if defined(__linux__)
// Called by dl_iterate_phdr for each loaded object, with the key string as data. It walks the note
// segments already mapped in memory and appends the build id as lower-case hex, two digits a byte.
// Returning non-zero ends the iteration.
int find_build_id(dl_phdr_info* info, std::size_t, void* data) {
  auto& key = *static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const std::uint8_t*>(info->dlpi_addr + segment.p_vaddr);
    const auto* end = p + segment.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof(note));
      const std::uint8_t* name = p + sizeof(note);
      // Name and descriptor are each rounded up to 4 bytes, so the next note starts after both
      // paddings, not straight after the lengths given.
      const std::uint8_t* desc = name + (note.n_namesz + 3) / 4 * 4;
      const std::uint8_t* next = desc + (note.n_descsz + 3) / 4 * 4;
      // The lengths come from the note itself, so the whole note must lie inside the segment
      // before its name or descriptor is read.
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char digits[] = "0123456789abcdef";
        for (std::uint32_t k = 0; k < note.n_descsz; ++k) {
          key += digits[desc[k] >> 4];
          key += digits[desc[k] & 15];
        }
        return 1;
      }
      p = next;
    }
  }
  return 1;  // the first object is the program itself; the libraries do not matter
}
#endif

}  // namespace

// Stays empty when no build id is found, and both reader and writer refuse an empty key, so such a
// build simply runs without a cache.
std::string program_key() {
  std::string key;
#if defined(__linux__)
  dl_iterate_phdr(find_build_id, &key);
#elif defined(KIVRA_PROGRAM_KEY)
  // A build without a build id (the web page) is named by its build.
  key = KIVRA_PROGRAM_KEY;
#endif
  return key;
}

std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
  // Four independent lanes of multiply-and-fold, so the loop runs at memory
  // speed; the tail and the length are folded in at the end.
  std::uint64_t lane[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                           0x082EFA98EC4E6C89ull};
  constexpr std::uint64_t k = 0x9E3779B97F4A7C15ull;
  const std::uint8_t* p = bytes.data();
  std::size_t n = bytes.size();
  for (; n >= 32; n -= 32, p += 32)
    for (int i = 0; i < 4; ++i) {
      lane[i] = (lane[i] ^ load64(p + i * 8)) * k;
      lane[i] ^= lane[i] >> 29;
    }
  // The tail is zero-filled and mixed in even when nothing is left over. For 40 bytes the loop
  // takes 32 and the tail holds the other 8 and 24 zeros; adding the length below tells real
  // trailing zeros from this filling.
  std::uint8_t tail[32] = {};
  if (n > 0) std::memcpy(tail, p, n);  // an empty span may have no data at all
  for (int i = 0; i < 4; ++i) lane[i] = avalanche((lane[i] ^ load64(tail + i * 8)) * k);
  // The different odd weights make the order of the lanes count, so swapped lanes do not cancel
  // out.
  return avalanche(lane[0] + 3 * lane[1] + 5 * lane[2] + 7 * lane[3] + bytes.size());
}

// Appends a run of bytes and zero-fills up to the next multiple of 8: a role of 5 bytes takes 8.
// The next run therefore starts aligned, just where cursor::take looks for it.
void section_bytes::put(const void* data, std::size_t size) {
  if (size == 0) return;  // an empty role or picture may come with no pointer
  const std::size_t at = size_;
  size_ += padded(size);
  // Growing may move the storage, so the destination address is worked out only afterwards.
  words_.resize(size_ / 8, 0);
  std::memcpy(reinterpret_cast<std::uint8_t*>(words_.data()) + at, data, size);
}

// Drops the old contents, and with them any views into this payload. size_ keeps the exact size
// while the storage is rounded up, which lets reader::next read the padding into the same buffer.
std::uint8_t* section_bytes::resize(std::size_t size) {
  size_ = size;
  words_.assign(padded(size) / 8, 0);
  return reinterpret_cast<std::uint8_t*>(words_.data());
}

// Writes head, role and pixels in the order read_pictures takes them; a change here needs the same
// change there, and a new version in the magic number.
void section_bytes::add(const picture& made) {
  picture_head head{};
  head.width = made.width;
  head.height = made.height;
  head.frames = made.frames;
  head.role_length = static_cast<std::int32_t>(made.role.size());
  head.xorigin = made.xorigin;
  head.yorigin = made.yorigin;
  if (made.bbox) {
    head.has_box = 1;
    head.box[0] = made.bbox->left, head.box[1] = made.bbox->top;
    head.box[2] = made.bbox->right, head.box[3] = made.bbox->bottom;
  }
  put(&head, sizeof(head));
  put(made.role.data(), made.role.size());
  put(made.pixels.data(), made.pixels.size() * 4);
}

void section_bytes::add(const sound_clip& clip) {
  sound_head head{};
  head.sample_rate = clip.sample_rate;
  head.role_length = static_cast<std::int32_t>(clip.role.size());
  head.count = static_cast<std::int64_t>(clip.samples.size());
  put(&head, sizeof(head));
  put(clip.role.data(), clip.role.size());
  put(clip.samples.data(), clip.samples.size() * 2);
}

// The views point into the payload, which must outlive them and stay unchanged. One bad record
// rejects the whole payload, while an empty payload gives an empty list.
std::optional<std::vector<picture_view>> read_pictures(const section_bytes& payload) {
  std::vector<picture_view> views;
  cursor at(payload.bytes());
  while (!at.done()) {
    picture_head head;
    if (!at.take_head(head)) return std::nullopt;
    // The limit also holds for all frames' widths together: 4 frames of 2048 pass, 5 make 10240
    // and fail. These checks come before the casts to size_t below, where a negative number would
    // turn huge.
    if (head.width < 1 || head.height < 1 || head.frames < 1 || head.width > max_side || head.height > max_side ||
        head.frames > max_side || static_cast<std::int64_t>(head.width) * head.frames > max_side ||
        head.role_length < 1 || head.role_length > 256)
      return std::nullopt;
    picture_view view;
    const std::uint8_t* role = at.take(static_cast<std::size_t>(head.role_length));
    const std::size_t pixel_bytes = static_cast<std::size_t>(head.width) * head.frames * head.height * 4;
    const std::uint8_t* pixels = role ? at.take(pixel_bytes) : nullptr;
    if (!pixels) return std::nullopt;
    view.role = std::string_view(reinterpret_cast<const char*>(role), static_cast<std::size_t>(head.role_length));
    view.width = head.width;
    view.height = head.height;
    view.frames = head.frames;
    // The padding after the role puts the pixels on an 8-byte boundary, so they can be read in
    // place as 32-bit values.
    view.pixels = reinterpret_cast<const std::uint32_t*>(pixels);
    view.xorigin = head.xorigin;
    view.yorigin = head.yorigin;
    if (head.has_box) view.bbox = platform::Box{head.box[0], head.box[1], head.box[2], head.box[3]};
    views.push_back(view);
  }
  return views;
}

// Follows the same rules as read_pictures. The bound on count also keeps the doubling into bytes
// from overflowing.
std::optional<std::vector<sound_view>> read_sounds(const section_bytes& payload) {
  std::vector<sound_view> views;
  cursor at(payload.bytes());
  while (!at.done()) {
    sound_head head;
    if (!at.take_head(head)) return std::nullopt;
    if (head.sample_rate < 1000 || head.sample_rate > 192000 || head.count < 1 ||
        head.count > static_cast<std::int64_t>(max_payload / 2) || head.role_length < 1 || head.role_length > 256)
      return std::nullopt;
    const std::uint8_t* role = at.take(static_cast<std::size_t>(head.role_length));
    const std::uint8_t* samples = role ? at.take(static_cast<std::size_t>(head.count) * 2) : nullptr;
    if (!samples) return std::nullopt;
    sound_view view;
    view.role = std::string_view(reinterpret_cast<const char*>(role), static_cast<std::size_t>(head.role_length));
    view.sample_rate = head.sample_rate;
    view.samples = {reinterpret_cast<const std::int16_t*>(samples), static_cast<std::size_t>(head.count)};
    views.push_back(view);
  }
  return views;
}

reader::reader(const std::string& path, std::string_view key) {
  if (path.empty() || key.empty() || key.size() > max_key) return;
  // Only a regular file: a FIFO or a device in the cache's place would
  // block the start-up or never end.
  const int fd = platform::open_regular_file(path);
  if (fd < 0) return;
  // From here the stream owns the descriptor and fclose releases both; only when fdopen fails must
  // the descriptor be closed by hand.
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    ::close(fd);
    return;
  }
  check_header(key);
}

reader::reader(std::span<const std::uint8_t> bytes, std::string_view key) {
  if (bytes.empty() || key.empty() || key.size() > max_key) return;
  // The stream reads straight from the caller's memory, so the bytes must outlive the reader. It
  // is opened for reading only, which is why casting const away does no harm.
  file_ = ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
  if (file_) check_header(key);
}

// Any mismatch closes the file, and next then reports no sections, so a cache from another build
// counts as having none. The stored key length is compared before the key itself is read.
void reader::check_header(std::string_view key) {
  if (std::fseek(file_, 0, SEEK_END) == 0) left_ = std::ftell(file_);
  std::rewind(file_);
  std::uint64_t file_magic = 0;
  std::uint32_t sizes[2] = {};
  std::string file_key(padded(key.size()), '\0');
  const bool same = std::fread(&file_magic, 8, 1, file_) == 1 && file_magic == magic &&
                    std::fread(sizes, 4, 2, file_) == 2 && sizes[0] == key.size() &&
                    std::fread(file_key.data(), 1, file_key.size(), file_) == file_key.size() &&
                    std::string_view(file_key).substr(0, key.size()) == key;
  if (!same) {
    std::fclose(file_);
    file_ = nullptr;
  }
  // left_ now counts only the bytes of the sections. A key of 20 characters takes 24, so the
  // header accounts for 40.
  left_ -= static_cast<long>(16 + file_key.size());
}

reader::~reader() {
  if (file_) std::fclose(file_);
}

// Returns the next intact section, or false once the file ends or cannot be followed further,
// after which it is closed. The payload is overwritten even by sections that get rejected; index
// and kind are set only on success.
bool reader::next(std::uint32_t& index, section_kind& kind, section_bytes& payload) {
  while (file_) {
    section_head head;
    // A size past what is left of the file is a damaged field: nothing is
    // made room for it.
    if (std::fread(&head, sizeof(head), 1, file_) != 1) break;
    left_ -= static_cast<long>(sizeof(head));
    // The plain limit comes first because padded could wrap a damaged size to 0. A negative left_
    // is raised to 0, since as an unsigned number it would let any size through.
    if (head.size > max_payload || padded(head.size) > static_cast<std::uint64_t>(std::max(0L, left_))) break;
    left_ -= static_cast<long>(padded(head.size));
    std::uint8_t* bytes = payload.resize(head.size);
    if (head.size > 0 && std::fread(bytes, 1, padded(head.size), file_) != padded(head.size)) break;
    // The stream already stands behind this section's padding, so a damaged payload costs only
    // itself and reading goes on with the one after.
    if (section_checksum(head.index, static_cast<section_kind>(head.kind), payload.bytes()) != head.checksum) continue;
    index = head.index;
    kind = static_cast<section_kind>(head.kind);
    return true;
  }
  if (file_) std::fclose(file_);
  file_ = nullptr;
  return false;
}

// Writes to a temporary name beside the target, so the old cache stays whole until commit. The
// process id keeps two running copies apart and lets remove_stale_temporaries tell whose file it
// is.
writer::writer(const std::string& path, std::string_view key) : path_(path) {
  if (path.empty() || key.empty() || key.size() > max_key) return;
#if defined(__linux__)
  temporary_ = path + ".new" + std::to_string(getpid());
#else
  temporary_ = path + ".new";
#endif
  file_ = std::fopen(temporary_.c_str(), "wb");
  if (!file_) return;
  const std::uint32_t sizes[2] = {static_cast<std::uint32_t>(key.size()), 0};
  std::string padded_key(key);
  padded_key.resize(padded(key.size()), '\0');
  ok_ = std::fwrite(&magic, 8, 1, file_) == 1 && std::fwrite(sizes, 4, 2, file_) == 2 &&
        std::fwrite(padded_key.data(), 1, padded_key.size(), file_) == padded_key.size();
}

// Without a commit the temporary file is thrown away. After one, file_ is null and there is
// nothing left to do.
writer::~writer() {
  if (!file_) return;
  std::fclose(file_);
  std::remove(temporary_.c_str());
}

// A failed write clears ok_, which turns later calls into no-ops and makes commit fail, so callers
// need to check only commit.
void writer::add(std::uint32_t index, section_kind kind, const section_bytes& payload) {
  if (!file_ || !ok_) return;
  const auto bytes = payload.bytes();
  const section_head head{index, static_cast<std::uint32_t>(kind), bytes.size(),
                          section_checksum(index, kind, bytes)};
  static const std::uint8_t zeros[8] = {};
  // An empty payload may have no data pointer at all, which fwrite must not see.
  ok_ = std::fwrite(&head, sizeof(head), 1, file_) == 1 &&
        (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) &&
        std::fwrite(zeros, 1, padded(bytes.size()) - bytes.size(), file_) == padded(bytes.size()) - bytes.size();
}

bool writer::commit() {
  if (!file_) return false;
  // Buffered bytes may fail to reach the file only now, so the flush must succeed before the
  // rename may replace the old cache.
  const bool written = ok_ && std::fflush(file_) == 0;
  std::fclose(file_);
  file_ = nullptr;
  if (written && std::rename(temporary_.c_str(), path_.c_str()) == 0) return true;
  std::remove(temporary_.c_str());
  return false;
}

// Clears temporaries left by runs that ended before commit or the destructor could remove them.
void remove_stale_temporaries(const std::string& path) {
  if (path.empty()) return;
  const std::filesystem::path file(path);
  const std::string prefix = file.filename().string() + ".new";
  std::error_code error;
  std::filesystem::directory_iterator entries(file.parent_path().empty() ? "." : file.parent_path(), error);
  if (error) return;
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
#if defined(__linux__)
    // The writer names its file by its process id; a file of a process that
    // still runs (another copy of the game) is left to it.
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    int pid = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    const bool numbered = ec == std::errc{} && end == digits.data() + digits.size() && pid > 0;
    // Signal 0 sends nothing and only asks whether the process exists. Any error but ESRCH, such
    // as lacking permission, means it may still run, so its file stays.
    if (numbered && pid != getpid() && (::kill(pid, 0) == 0 || errno != ESRCH)) continue;
    // This process may have a writer open on that very file.
    if (numbered && pid == getpid()) continue;
#endif
    std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace assets::cache
