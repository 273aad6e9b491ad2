#pragma once
// Pictures for Image components, by sprite name: a file path, or a name
// under the game's data folder. PNG (the downloaded icons) and BMP are read;
// a sprite that cannot be read draws as its plain colour, logged once.

#include <map>
#include <string>

namespace pd {

class ImageCache {
public:
    ImageCache() = default;
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    void setDataRoot(std::string dataRoot) { dataRoot_ = std::move(dataRoot); }
    // 0 when the sprite has no readable picture.
    unsigned texture(const std::string& sprite);

private:
    unsigned load(const std::string& sprite);
    std::string dataRoot_ = "data";
    std::map<std::string, unsigned> textures_;
};

}  // namespace pd
