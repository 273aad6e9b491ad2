#pragma once
// Writes a cache file so that a crash or a full disk mid-write leaves the
// previous file in place: the bytes go to a temporary file first, which then
// replaces the old one.

#include <string>

namespace pd {

// False (with a log line naming the file) when the file could not be written.
bool writeCacheFile(const std::string& path, const std::string& bytes);

}  // namespace pd
