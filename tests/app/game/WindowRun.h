#pragma once
// Runs the windowed game as a child process for a test: a private X server
// (--virtual-display), no sound device, a fresh data folder, and a time
// limit. Exit status 77 from the game means "no display or GL here".

#include <cstdint>
#include <string>
#include <vector>

namespace pd::testing {

struct WindowRunResult {
    int status = -1;  // exit status; -1 when killed at the time limit
    std::string output;
    bool skipped() const { return status == 77; }
};

WindowRunResult runWindow(const std::vector<std::string>& arguments, int timeLimitSeconds);

// A folder for one test's files under the build folder, emptied first.
std::string freshOutputFolder(const std::string& name);
void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

// Reads the PNG files the game writes (8-bit RGB, stored deflate blocks).
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    bool empty() const { return rgb.empty(); }
};
Picture readScreenshot(const std::string& path);

}  // namespace pd::testing
