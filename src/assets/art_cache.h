#pragma once
// The painted pictures and synthesised sounds kept on disk between runs, so
// a start-up reads them back in a few milliseconds instead of painting them
// again.
//
// The file holds one section per painter and per group of sounds, in the
// order of their lists. Each section carries its own checksum; a section
// that fails it (a damaged file) is made again and the file rewritten. The
// whole file carries the key of the program that wrote it (the build's own
// identity, which changes whenever any of its code does), so a file left by
// another build is stale and rebuilt whole.
//
// File layout, native byte order (the file never leaves the device):
//   header  : magic u64, key length u32, 0 u32, key bytes padded to 8
//   section : index u32, kind u32, payload bytes u64, checksum u64, payload
//             padded to 8
// A picture payload is a run of records: picture_head, role padded to 8,
// pixels padded to 8. A sound payload: sound_head, role padded to 8,
// samples padded to 8.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/picture.h"
#include "assets/sounds.h"

namespace assets::cache {

enum class section_kind : std::uint32_t { pictures = 1, sounds = 2 };

// The build's identity (its linker build id, in hex); empty where the
// program carries none, and then nothing is cached.
std::string program_key();

// A 64-bit checksum of the bytes; any change to them changes it.
std::uint64_t checksum(std::span<const std::uint8_t> bytes);

// The encoded payload of one section, built up record by record. The words
// keep the pixels and samples aligned for reading them in place.
class section_bytes {
 public:
  void add(const picture& made);
  void add(const sound_clip& clip);
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(words_.data()), size_};
  }
  // Room for a payload of this many bytes, to be read in from a file.
  std::uint8_t* resize(std::size_t size);

 private:
  void put(const void* data, std::size_t size);  // then pads to 8
  scratch_vector<std::uint64_t> words_;
  std::size_t size_ = 0;
};

// A picture or sound as it lies in a payload; the pointers point into it.
struct picture_view {
  std::string_view role;
  int width = 0, height = 0, frames = 1;
  const std::uint32_t* pixels = nullptr;
  double xorigin = 0, yorigin = 0;
  std::optional<platform::Box> bbox;
};
struct sound_view {
  std::string_view role;
  int sample_rate = 0;
  std::span<const std::int16_t> samples;
};

// Every record of a payload, or nothing when any record is malformed.
std::optional<std::vector<picture_view>> read_pictures(const section_bytes& payload);
std::optional<std::vector<sound_view>> read_sounds(const section_bytes& payload);

// Reads a cache file section by section. A missing file, another program's
// file or a broken header gives a reader with no sections.
class reader {
 public:
  reader(const std::string& path, std::string_view key);
  // The same over bytes in memory (the fuzzer's way in); they must outlive
  // the reader.
  reader(std::span<const std::uint8_t> bytes, std::string_view key);
  ~reader();
  reader(const reader&) = delete;
  reader& operator=(const reader&) = delete;

  // The next section whose checksum holds, into `payload`; false at the end
  // of the file or at the first section that cannot be read at all.
  // Sections whose checksum fails are skipped.
  bool next(std::uint32_t& index, section_kind& kind, section_bytes& payload);

 private:
  void check_header(std::string_view key);
  std::FILE* file_ = nullptr;
  long left_ = 0;  // bytes of the file not yet read
};

// Removes the temporary files (`path`.new<pid>) that a writer killed before
// its commit left beside the cache file; those of a process still running
// stay.
void remove_stale_temporaries(const std::string& path);

// Writes a new cache file beside the old one and puts it in place at
// `commit`; dropped without a commit, it leaves the old file as it was.
class writer {
 public:
  writer(const std::string& path, std::string_view key);
  ~writer();
  writer(const writer&) = delete;
  writer& operator=(const writer&) = delete;

  void add(std::uint32_t index, section_kind kind, const section_bytes& payload);
  bool commit();

 private:
  std::string path_, temporary_;
  std::FILE* file_ = nullptr;
  bool ok_ = false;
};

}  // namespace assets::cache
