/*
 * Runs PNG decoding on one worker thread fed by a queue, with results kept by path until take
 * collects them. The mutex guards the queue, both path collections and the stop flag, but is not
 * held while decoding.
 */
#include "app/game/ImageLoader.h"

#include "engine/core/Threads.h"

namespace pd {

ImageLoader::ImageLoader() {
    if (kHasThreads) worker_ = std::thread([this] { work(); });
}

ImageLoader::~ImageLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ImageLoader::request(const std::string& path) {
    if (!kHasThreads) {
        // No worker here: decoded at once, picked up the same way.
        Result result;
        result.ok = PngDecoder::decodeFile(path, result.image, result.error);
        std::lock_guard lock(mutex_);
        done_[path] = std::move(result);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!asked_.insert(path).second) return;
        // An uncollected older result goes, so take cannot return it for the new request.
        done_.erase(path);
        queue_.push_back(path);
    }
    wake_.notify_one();
}

std::optional<ImageLoader::Result> ImageLoader::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = done_.find(path);
    if (it == done_.end()) return std::nullopt;
    Result result = std::move(it->second);
    done_.erase(it);
    return result;
}

void ImageLoader::work() {
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping wins over files still queued.
            if (stopping_) return;
            path = std::move(queue_.front());
            queue_.pop_front();
        }
        Result result;
        result.ok = PngDecoder::decodeFile(path, result.image, result.error);
        std::lock_guard lock(mutex_);
        // From here the same path can be queued again.
        asked_.erase(path);
        done_[path] = std::move(result);
    }
}

}  // namespace pd
