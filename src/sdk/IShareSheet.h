#pragma once
// What the game needs from the device's share sheet: files added, the sheet opened, and one result when
// the player comes back. The game decides from the time away whether the share counts, so the result
// carries it as the sheet measured it (from opening until the game's window had the focus again).
#include <filesystem>
#include <functional>
#include <string>

namespace fm {

struct ShareOutcome {
    enum class Kind { Shared, Cancelled, Failed };
    Kind kind = Kind::Shared;
    std::string target;          // where it went, as the sheet names it; may be empty
    double secondsAway = 0;      // from opening the sheet until the game had the focus again
    std::string message;         // why it failed, for the log
};

const char* ShareOutcomeKindName(ShareOutcome::Kind kind);

class IShareSheet {
public:
    using ResultCallback = std::function<void(const ShareOutcome& outcome)>;
    virtual ~IShareSheet() = default;

    // Forgets the files added before.
    virtual void Clear() = 0;
    virtual void SetResultCallback(ResultCallback callback) = 0;
    // A file to share; an empty mime type lets the sheet decide.
    virtual void AddFile(const std::filesystem::path& path, const std::string& mimeType) = 0;
    // Opens the sheet; the result comes later, on the main thread, once.
    virtual void Share() = 0;
};

}  // namespace fm
