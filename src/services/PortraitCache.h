#pragma once
// Leaderboard portraits by address: downloaded once (bounded in size and time, PNG or JPEG only), kept
// in memory for the program run and in the data folder for later runs, and served as picture keys a
// UiImage can show. Pictures are scaled down to at most kMaxSide on their longer side before they are
// kept, so thirty rows of portraits stay small whatever the server sends.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/http/HttpResult.h"
#include "engine/http/ImageDecoder.h"

namespace fm {

class PortraitCache : public SingleBehaviour<PortraitCache> {
public:
    static constexpr int kMaxSide = 160;  // rows show portraits at 120 canvas units
    // The picture's key, or nothing after a failure (logged with its kind and text).
    using Done = std::function<void(std::optional<std::string> pictureKey)>;

    // `done` runs on the main thread: inside the call when the portrait is in memory, else later.
    void Fetch(const std::string& url, Done done);
    // <data folder>/portraits; empty without a data folder (nothing is kept on disk then).
    std::filesystem::path Folder() const;
    // Forgets the pictures in memory, as a new program run would (the disk copies stay).
    void ForgetMemory() { memory_.clear(); }

private:
    static std::string KeyOf(const std::string& url);
    bool LoadFromDisk(const std::string& url, const std::string& key);
    void Download(const std::string& url, const std::string& key);
    void Store(const std::string& url, const std::string& key, const HttpResult<ImageDownload>& result);
    void SaveToDisk(const std::string& url, const Image& picture);
    std::filesystem::path FileOf(const std::string& url) const;
    void Finish(const std::string& url, std::optional<std::string> key);

    std::map<std::string, std::string> memory_;             // address -> picture key
    std::map<std::string, std::vector<Done>> waiting_;      // downloads in flight and who waits for them
};

}  // namespace fm
