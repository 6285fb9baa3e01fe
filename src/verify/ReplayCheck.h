#pragma once
// One job's verdict (docs/verification.md): the upload unpacked within bounds, read strictly, matched
// with its submission (version, account, a game not used before), then played to its end.
#include <cstdint>
#include <filesystem>
#include <string>

#include "server/VerifyQueue.h"
#include "verify/ReplayPlay.h"

namespace fm::verify {

struct CheckSettings {
    std::string version;                 // the one version this program plays
    std::uint64_t maxFrames = 60ull * 60 * 60 * 3;  // a hard cap beyond the replay's own claim: 3 hours
    std::size_t maxUnpackedBytes = 16u * 1024 * 1024;
    PlayLimits limits;
    std::filesystem::path work;          // a folder of this worker's own; each job uses it afresh
};

// The gzip bytes unpacked; nullopt when they are not whole gzip or unpack to more than `maxBytes`.
std::optional<std::string> Gunzip(const std::string& bytes, std::size_t maxBytes);

// `queue` answers whether the game was used before. Never throws for a bad replay.
server::Verdict CheckJob(const server::VerifyJob& job, server::IVerifyQueue& queue, const CheckSettings& settings);

}  // namespace fm::verify
