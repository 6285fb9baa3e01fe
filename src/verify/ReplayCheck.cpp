#include "verify/ReplayCheck.h"

#include <zlib.h>

#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"
#include "server/Secrets.h"

namespace fm::verify {
namespace {

using server::Verdict;
namespace reasons = server::reasons;

Verdict Rejected(const char* reason, std::string fingerprint = {}) { return {Verdict::Kind::Rejected, reason, std::move(fingerprint)}; }

// The version the replay's header names, read as leniently as it takes to tell a version from damage.
std::string HeaderVersion(const std::string& text) {
    std::size_t first = text.find('\n');
    if (first == std::string::npos) return "";
    std::size_t second = text.find('\n', first + 1);
    auto header = nlohmann::json::parse(text.substr(first + 1, second - first - 1), nullptr, false);
    return header.is_object() && header.contains("version") && header["version"].is_string() ? header["version"].get<std::string>() : "";
}

}  // namespace

std::optional<std::string> Gunzip(const std::string& bytes, std::size_t maxBytes) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[65536];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - stream.avail_out);
        // A small upload that unpacks to gigabytes is refused as it grows, not once it is whole.
        if (out.size() > maxBytes) status = Z_MEM_ERROR;
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) status = Z_DATA_ERROR;  // cut short
    }
    bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

Verdict CheckJob(const server::VerifyJob& job, server::IVerifyQueue& queue, const CheckSettings& settings) {
    if (job.version != settings.version) return {Verdict::Kind::Unverifiable, reasons::kUnknownVersion, ""};
    auto text = Gunzip(job.replay, settings.maxUnpackedBytes);
    if (!text) return Rejected(reasons::kDamaged);
    std::string error;
    auto replay = Replay::Parse(*text, settings.version, error);
    if (!replay) {
        std::string named = HeaderVersion(*text);
        return Rejected(!named.empty() && named != settings.version ? reasons::kVersionMismatch : reasons::kDamaged);
    }
    if (!replay->header.contains("account") || replay->header["account"] != job.account) return Rejected(reasons::kOtherAccount);
    // A replay kept by a crash has no end state to compare.
    if (!replay->end.contains("score") || !replay->end["score"].is_number_integer()) return Rejected(reasons::kDamaged);
    if (replay->end["frames"].get<std::uint64_t>() > settings.maxFrames) return Rejected(reasons::kUnplayable);

    // The game itself, whichever account the header names: the same game sent for two accounts is one game.
    Replay game = *replay;
    game.header.erase("account");
    std::string fingerprint = server::Sha256Hex(game.ToText());
    if (auto owner = queue.GameOwner(fingerprint)) {
        if (*owner != job.submissionId) return Rejected(reasons::kAlreadyUsed, fingerprint);
        return {Verdict::Kind::Verified, "", fingerprint};  // proved before: not played again
    }

    std::error_code ec;
    std::filesystem::remove_all(settings.work, ec);
    std::filesystem::create_directories(settings.work, ec);
    PlayOutcome played = PlayInChild(*text, settings.work, settings.limits);
    std::filesystem::remove_all(settings.work, ec);
    if (played.kind == PlayOutcome::Kind::Failed) return Rejected(reasons::kUnplayable, fingerprint);
    if (played.kind == PlayOutcome::Kind::DifferentEnd) return Rejected(reasons::kDifferentEnd, fingerprint);
    // The claim must be the best a game of this run scored.
    if (played.best != job.value) return Rejected(reasons::kDifferentEnd, fingerprint);
    return {Verdict::Kind::Verified, "", fingerprint};
}

}  // namespace fm::verify
