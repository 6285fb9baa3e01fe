/*
 * Keeps a replay twice: as a Replay in memory and, while a file is open, as lines sent through
 * Write, which also feeds a running checksum. Until the first PollInput the notes stay in memory,
 * because the header has to come first in the file; afterwards prefs, events, screen changes and
 * touches go to both. Finish closes the file with an end line and a check line, and the signal
 * handler does a shorter form of this from plain globals. When a write fails or GiveWay is called,
 * just the file stops: memory goes on collecting and still serves CopyText.
 */
#include "app/ReplayRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "app/GameStateJson.h"
#include "app/ReplayChecksum.h"
#include "app/ReplayVersion.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"

namespace fm {
namespace fs = std::filesystem;
namespace {

ReplayRecorder* current = nullptr;
// What the crash handler may use: plain values, read without locks.
volatile int crashFd = -1;
// UpdateUi stores the frame count here because the handler has no way to ask the App for it.
std::atomic<uint64_t> crashFrame{0};
// The checksum of every byte written to the file so far, so the crash handler can close it too.
std::atomic<uint64_t> writtenHash{ReplayChecksum::kStart};

// Async-signal-safe: write(2) and arithmetic; the bytes join the running checksum.
void WriteRaw(int fd, const char* bytes, size_t size) {
    writtenHash = ReplayChecksum::Add(writtenHash.load(), bytes, size);
    (void)!write(fd, bytes, size);
}
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

char PhaseLetter(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return 'b';
        case TouchPhase::Moved: return 'm';
        case TouchPhase::Ended: return 'e';
        case TouchPhase::Canceled: return 'c';
        case TouchPhase::Stationary: break;
    }
    return 0;
}

// Fills the buffer from its end, since the lowest digit comes out first: 120 puts '0', '2', '1' at
// 23, 22 and 21, then three bytes are written from 21. The do loop runs at least once, so 0 gives
// "0"; 24 places hold the 20 digits of the largest uint64_t.
void WriteNumber(int fd, uint64_t n) {
    char digits[24];
    int i = sizeof digits;
    do digits[--i] = static_cast<char>('0' + n % 10), n /= 10;
    while (n && i > 0);
    WriteRaw(fd, digits + i, sizeof digits - i);
}

// Closes the file without touching the recorder object. For frame 120 and signal 11 the end line
// reads end {"frames":120,"how":"signal 11"}; unlike the one from Finish, it has no game state.
void OnFatalSignal(int signal) {
    int fd = crashFd;
    if (fd >= 0) {
        static const char a[] = "end {\"frames\":";
        static const char b[] = ",\"how\":\"signal ";
        static const char c[] = "\"}\n";
        static const char check[] = "check ";
        WriteRaw(fd, a, sizeof a - 1);
        WriteNumber(fd, crashFrame.load());
        WriteRaw(fd, b, sizeof b - 1);
        WriteNumber(fd, static_cast<uint64_t>(signal));
        WriteRaw(fd, c, sizeof c - 1);
        char line[sizeof check - 1 + ReplayChecksum::kDigits + 1];
        std::memcpy(line, check, sizeof check - 1);
        // Read after the end line has gone through WriteRaw, so the checksum covers that line too.
        // The check line itself goes out with a plain write and stays out of the sum.
        ReplayChecksum::Hex(writtenHash.load(), line + sizeof check - 1);
        line[sizeof line - 1] = '\n';
        (void)!write(fd, line, sizeof line);
        fsync(fd);
    }
    // With the default action back, raising the signal again ends the process the way it would
    // have ended without this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

ReplayRecorder* ReplayRecorder::Current() { return current; }

ReplayRecorder::ReplayRecorder(fs::path folder, nlohmann::json header) {
    current = this;
    header["version"] = ReplayVersion();
    replay_.header = std::move(header);
    folder_ = folder;
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        PruneOld(folder);
        auto now = std::chrono::system_clock::now();
        // Only the milliseconds within the second. With the process id behind them, two games
        // started in the same second still get different names.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        file_ = folder / fmt::format("{:%Y%m%d-%H%M%S}-{:03}-{}.replay", fmt::gmtime(std::chrono::system_clock::to_time_t(now)),
                                     ms, getpid());
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd_ < 0) Log::Error("replay {} not recorded: cannot be written", file_.string());
    }
    // Without a folder, or when the open failed, this is -1 and the handler goes straight to
    // raising the signal again.
    crashFd = fd_;
    // The checksum is shared by the whole process, so a second recorder has to start it afresh for
    // its own file.
    writtenHash = ReplayChecksum::kStart;
    for (int s : kFatalSignals) std::signal(s, OnFatalSignal);
    // The header waits for the first frame, which knows the screen.
}

ReplayRecorder::~ReplayRecorder() {
    crashFd = -1;
    if (fd_ >= 0) ::close(fd_);
    // A recorder made later may already have taken this place; it must stay the current one.
    if (current == this) current = nullptr;
}

void ReplayRecorder::PruneOld(const fs::path& folder) {
    std::vector<fs::path> replays;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".replay") replays.push_back(entry.path());
    // Names start with the UTC time, so name order is age order; the one about to be made counts too.
    std::sort(replays.begin(), replays.end());
    // Stops at one below the limit: with 20 files one goes, 19 stay and the new file makes 20. The
    // name leaves the list even when the removal fails, so the loop still ends.
    while (replays.size() >= kReplaysKept) {
        fs::remove(replays.front(), ec);
        replays.erase(replays.begin());
    }
}

// Can be called repeatedly. If the removals succeed, the first call with three older replays
// removes those three, the second removes this recorder's own file and the third returns false.
bool ReplayRecorder::GiveWay() {
    if (fd_ >= 0) {
        ::close(fd_);
        // From here Write returns at once, but finished_ stays false, so the replay in memory goes
        // on.
        fd_ = -1;
        crashFd = -1;
        Log::Info("replay {}: recording stops, the disk is full and the saved game comes first", file_.string());
    }
    if (folder_.empty()) return false;
    std::vector<fs::path> older;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".replay" && entry.path() != file_) older.push_back(entry.path());
    std::sort(older.begin(), older.end());  // name order is age order
    if (older.empty() && !file_.empty() && fs::exists(file_, ec)) older.push_back(file_);
    size_t removed = 0;
    for (const fs::path& replay : older) removed += fs::remove(replay, ec) ? 1 : 0;
    if (removed > 0) Log::Info("replays: {} removed to make room for the saved game", removed);
    return removed > 0;
}

void ReplayRecorder::Write(const std::string& line) {
    if (fd_ < 0) return;
    writtenHash = ReplayChecksum::Add(writtenHash.load(), line.data(), line.size());
    // A short write counts as a failure. The checksum already includes the whole line and no
    // longer fits the file, so the descriptor is dropped and neither Finish nor the handler adds a
    // closing line.
    if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        Log::Error("replay {}: writing failed; the rest of this game is not recorded", file_.string());
        ::close(fd_);
        fd_ = -1;
        crashFd = -1;
    }
}

void ReplayRecorder::NoteHeader(const std::string& key, const nlohmann::json& value) {
    // Once the header line is in the file it can't change, so a late value is dropped from memory
    // as well and the two stay alike.
    if (!headerWritten_) replay_.header[key] = value;
}

void ReplayRecorder::NotePref(const nlohmann::json& value) {
    if (finished_) return;
    replay_.prefs.push_back(value);
    if (headerWritten_) Write(Replay::PrefLine(value));
}

void ReplayRecorder::NoteEvent(const std::string& name, uint64_t frame) {
    if (finished_) return;
    replay_.events.push_back({frame, name});
    // Before the first frame's header the line waits for it, as the saved values do.
    if (headerWritten_) Write(Replay::EventLine(replay_.events.back()));
}

void ReplayRecorder::PollInput(App& app) {
    if (finished_ || headerWritten_) return;
    // The first frame, before anything of it is recorded: the screen is known from here on.
    const Camera& camera = Camera::Main();
    // Remembered so that UpdateUi adds a screen line only for a size that differs from the
    // header's.
    lastWidth_ = camera.ScreenWidth(), lastHeight_ = camera.ScreenHeight();
    replay_.header["screen"] = {lastWidth_, lastHeight_};
    headerWritten_ = true;
    Write(Replay::MagicLine() + replay_.header.dump() + "\n");
    for (const auto& p : replay_.prefs) Write(Replay::PrefLine(p));
    for (const auto& e : replay_.events) Write(Replay::EventLine(e));
}

void ReplayRecorder::UpdateUi(App& app, float) {
    if (finished_) return;
    // A signal that strikes earlier in a frame than this call reports the count stored by the
    // previous one.
    crashFrame = app.FrameCount();
    const Camera& camera = Camera::Main();
    int w = camera.ScreenWidth(), h = camera.ScreenHeight();
    if (w != lastWidth_ || h != lastHeight_) {
        replay_.screens.push_back({app.FrameCount(), w, h});
        Write(Replay::ScreenLine(replay_.screens.back()));
        lastWidth_ = w, lastHeight_ = h;
    }
    const Input& input = Input::Main();
    if (!input.HasTouch()) return;
    const Touch& touch = input.FirstTouch();
    char phase = PhaseLetter(touch.phase);
    // A stationary touch has no letter and is not recorded, so a finger at rest adds no lines.
    if (!phase) return;
    replay_.touches.push_back({app.FrameCount(), phase, touch.position.x, touch.position.y});
    Write(Replay::TouchLine(replay_.touches.back()));
}

void ReplayRecorder::Finish(App& app, const std::string& how) {
    if (finished_) return;
    if (!headerWritten_) {
        // Not a frame was run (the start failed): nothing to replay.
        finished_ = true;
        crashFd = -1;
        if (fd_ >= 0) ::close(fd_), fd_ = -1;
        std::error_code ec;
        if (!file_.empty()) std::filesystem::remove(file_, ec);
        return;
    }
    nlohmann::json end = GameStateJson(app);
    end["frames"] = app.FrameCount();
    end["how"] = how;
    // Set even when no file is open, so a copy taken later carries this ending and not a "saved"
    // one.
    replay_.end = end;
    Write(Replay::EndLine(end));
    // Must follow the end line: the value is read once that line has joined the checksum.
    Write(Replay::CheckLine(writtenHash.load()));
    finished_ = true;
    // Cleared before the close, so that a signal from here on doesn't add a second ending.
    crashFd = -1;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        Log::Info("replay written to {}", file_.string());
    }
}

std::string ReplayRecorder::CopyText(App& app, const nlohmann::json& extraHeader) const {
    Replay copy = replay_;
    // Works on the copy, so the running recording keeps its own header. A key that is already
    // there is replaced.
    for (const auto& [key, value] : extraHeader.items()) copy.header[key] = value;
    if (copy.end.is_null()) {
        copy.end = GameStateJson(app);
        copy.end["frames"] = app.FrameCount();
        copy.end["how"] = "saved";
    }
    return copy.ToText();
}

void ReplayRecorder::CopyAtFrameEnd(nlohmann::json extraHeader, std::function<void(std::string)> done) {
    copyRequests_.push_back({std::move(extraHeader), std::move(done)});
}

void ReplayRecorder::FrameEnded(App& app) {
    if (copyRequests_.empty()) return;
    // The list is moved out first because `done` may call CopyAtFrameEnd again; such a request
    // lands in the emptied member and is answered at the next FrameEnded, not in the middle of
    // this loop.
    std::vector<CopyRequest> requests = std::move(copyRequests_);
    copyRequests_.clear();
    for (auto& request : requests) request.done(CopyText(app, request.extraHeader));
}

bool ReplayRecorder::SaveCopy(App& app, const fs::path& file, std::string& error) const {
    std::error_code ec;
    // A bare file name has no folder to create. The error code is left unread: if the folder could
    // not be made, the open below fails and reports it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::string text = CopyText(app);
    // Never through a link: the caller checked where the file lies, and a link made since would move it.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    if (!ok) error = "replay " + file.string() + " not written";
    return ok;
}

}  // namespace fm
