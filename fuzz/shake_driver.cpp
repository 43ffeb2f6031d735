// Drives the readers' harness (file_readers_fuzz.cpp) without libFuzzer:
// random bytes and mangled copies of well-formed files, for a few seconds.
// It finds less than `make fuzz` does, but needs no clang, so it runs with
// every test run and keeps the harness itself from going stale.
//
//   file_readers_shake SECONDS [SEED]
//
// The inputs follow from the seed alone; the harness aborts on the first
// input that breaks a reader, and the same seed makes the same inputs again.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Files of the shapes the readers meet, for the mangling to start from.
const std::vector<std::string> shapes = {
    "12345",
    "7\n9\n40\n80\n100\n10900\n1\n4\n3\n5\n2\n6\n1\n",
    "12\n0\n13\n0\n14\n0\n15\n0\n16\n0\n40\n41\n",
    "3\n4\n",
    "5\n0\n1\n0\n0\n0\n2\n",
    "0042\n4242\n",
    "-1e308\nnan\n+inf\n99999999999999999999\n0x10\n",
    R"([{"id":1,"fire":"2026-12-24T10:00:00","title":"Dog Check-in","text":"t","tag":"dog_feed"}])",
    "5 tap 100 200\n20 hold 384 700 60\n30 key backspace\n40 shot a.png\n50 quit\n",
    "website = https://example.org/\ntitle = KIVRA\n",
};

std::string mangled(std::mt19937_64& random) {
  std::string bytes = shapes[random() % shapes.size()];
  const int changes = 1 + static_cast<int>(random() % 8);
  for (int change = 0; change < changes; ++change) {
    const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
    switch (random() % 6) {
      case 0:
        if (!bytes.empty()) bytes[at] = static_cast<char>(random());
        break;
      case 1: bytes.insert(at, 1, "0123456789-+.e\n \r\t"[random() % 18]); break;
      case 2:
        if (!bytes.empty()) bytes.erase(at, 1 + random() % 4);
        break;
      case 3: bytes.insert(at, bytes.substr(at, random() % 64)); break;
      case 4: bytes.insert(at, std::to_string(static_cast<std::int64_t>(random()))); break;
      default: bytes.resize(random() % (bytes.size() + 1)); break;
    }
  }
  return bytes;
}

std::string noise(std::mt19937_64& random) {
  std::string bytes(random() % 512, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: file_readers_shake SECONDS [SEED]\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  std::printf("shake: seed %llu\n", static_cast<unsigned long long>(seed));
  std::fflush(stdout);
  // The readers tell of every file they drop; thousands of inputs a second
  // would bury the one line that matters.
  if (!std::freopen("/dev/null", "w", stderr)) return 1;
  std::mt19937_64 random(seed);
  const auto began = std::chrono::steady_clock::now();
  long inputs = 0;
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() < seconds) {
    const std::string input = random() % 4 == 0 ? noise(random) : mangled(random);
    ++inputs;
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  std::printf("shake: %ld inputs in %.1f s, none broke a reader\n", inputs, seconds);
  return 0;
}
