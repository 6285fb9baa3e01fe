#pragma once
// The newest build of each game, for the update check. Read from a JSON file given with --releases:
//   {"games": {"<gameId>": {"bundleVersionCode": 7, "version": "1.3.0", "note": "..."}}}
// A game not listed has no newer build.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fm::server {

struct Release {
    std::int64_t bundleVersionCode = 0;
    std::string version;
    std::string note;
};

class Releases {
public:
    // Throws std::runtime_error naming the file and the field when the file is not as above.
    static Releases Load(const std::filesystem::path& file);

    void Set(const std::string& gameId, Release release) { games_[gameId] = std::move(release); }
    // The newer release when `bundleVersionCode` is older than the newest one of the game.
    std::optional<Release> NewerThan(const std::string& gameId, std::int64_t bundleVersionCode) const;

private:
    std::map<std::string, Release> games_;
};

}  // namespace fm::server
