/*
 * Writes the bytes to a sibling file ending in .part and renames it over the target, removing the
 * leftover on failure.
 */
#include "game/promotion/CacheFile.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace pd {

bool writeCacheFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Buffered output may fail only once it is written out, so the flush comes before the
        // stream's state is tested.
        out.flush();
        if (!out) {
            Log::error("More apps: could not write " + temporary + "; the cached copy stays as it was.");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The block above has closed the stream by now.
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Log::error("More apps: could not replace " + path + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace pd
