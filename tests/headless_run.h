#pragma once
// Runs the real game binary headless in a temporary folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

class HeadlessRun : public ::testing::Test {
 protected:
  HeadlessRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivra-run-XXXXXX").string();
    directory = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~HeadlessRun() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  std::string path(const std::string& name) const { return directory + "/" + name; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
  std::string read(const std::string& name) const {
    std::ifstream file(path(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Runs the game in the test's folder; returns its exit status. The art
  // cache goes to the test's own folder too, never to the user's, unless the
  // caller sets the cache variable itself in `environment`.
  int kivra(const std::string& arguments, const std::string& environment = "") const {
    const std::string cache = environment.empty() ? "XDG_CACHE_HOME='" + directory + "/xdg-cache' " : environment + " ";
    const std::string command = "cd '" + directory + "' && " + cache + "'" KIVRA_BINARY "' --headless " + arguments +
                                " >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string directory;
};

}  // namespace test_support
