#pragma once
// Decodes pictures on a worker thread of its own, so a large or slow file
// never holds up a frame: the main thread asks, and picks the pixels up on
// a later frame once they are there.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "app/game/PngDecoder.h"

namespace pd {

class ImageLoader {
public:
    struct Result {
        bool ok = false;
        DecodedImage image;
        std::string error;
    };

    ImageLoader();
    ~ImageLoader();  // waits for the file being decoded, drops the rest
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Queues a PNG file; asking again while it is queued does nothing.
    void request(const std::string& path);
    // The finished result for `path`, once; none while it is still coming.
    std::optional<Result> take(const std::string& path);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    std::set<std::string> asked_;  // queued or being decoded
    std::map<std::string, Result> done_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pd
