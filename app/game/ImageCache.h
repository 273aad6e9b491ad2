#pragma once
// Pictures for Image components, by sprite name: a file path, or a name
// under the game's data folder. BMP (the game's own) is read at once; PNG
// (the downloaded icons) is decoded off the main thread within a pixel
// limit, drawn as its plain colour until it is there, and read again when
// the file changes (a new icon under the same name). A sprite that cannot
// be read draws as its plain colour, logged once.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace pd {

class ImageLoader;

class ImageCache {
public:
    ImageCache();
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    void setDataRoot(std::string dataRoot) { dataRoot_ = std::move(dataRoot); }
    // 0 while the sprite has no readable picture (yet).
    unsigned texture(const std::string& sprite);

private:
    struct Entry {
        std::string path;
        unsigned texture = 0;
        bool png = false;
        bool waiting = false;  // the loader has the file
        std::filesystem::file_time_type stamp{};
        std::uintmax_t size = 0;
        std::chrono::steady_clock::time_point checked{};
    };

    Entry load(const std::string& sprite);
    void pickUp(Entry& entry);
    void askIfChanged(Entry& entry);

    std::string dataRoot_ = "data";
    std::map<std::string, Entry> textures_;
    std::unique_ptr<ImageLoader> loader_;
};

}  // namespace pd
