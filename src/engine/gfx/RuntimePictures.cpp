/*
 * Keeps a process-wide map from key to shared surface, with one mutex held around each put, lookup
 * and clear.
 */
#include "engine/gfx/RuntimePictures.h"

#include <mutex>
#include <unordered_map>

namespace fm {
namespace {

std::mutex mutex;
std::unordered_map<std::string, std::shared_ptr<SDL_Surface>>& Pictures() {
    static std::unordered_map<std::string, std::shared_ptr<SDL_Surface>> pictures;
    return pictures;
}

}  // namespace

void RuntimePictures::Put(const std::string& key, std::shared_ptr<SDL_Surface> picture) {
    std::lock_guard lock(mutex);
    Pictures()[key] = std::move(picture);
}

std::shared_ptr<SDL_Surface> RuntimePictures::Get(const std::string& key) {
    std::lock_guard lock(mutex);
    auto it = Pictures().find(key);
    // Returns a shared pointer copied under the lock, so a caller's picture survives a later Clear
    // or a Put that replaces it.
    return it == Pictures().end() ? nullptr : it->second;
}

void RuntimePictures::Clear() {
    std::lock_guard lock(mutex);
    Pictures().clear();
}

}  // namespace fm
