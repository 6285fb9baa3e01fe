#pragma once
// The body that carries a best together with the replay of the game that made it
// (POST leaderboard/<statistic>, docs/server-api.md): a multipart form with the fields "value" and
// "version" and the gzip-compressed replay as the file "replay".
#include <cstdint>
#include <optional>
#include <string>

namespace fm {

struct ReplayUploadBody {
    std::string contentType;  // multipart/form-data with its boundary
    std::string bytes;
};

// gzip (zlib's deflate with a gzip wrapper) at the best compression; nullopt when zlib fails.
std::optional<std::string> GzipCompress(const std::string& text);

// nullopt when the replay could not be compressed.
std::optional<ReplayUploadBody> MakeReplayUploadBody(int64_t value, const std::string& version, const std::string& replayText);

}  // namespace fm
