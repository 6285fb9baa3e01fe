/*
 * Saves a shared picture into a folder and keeps the share open until something ends it. Share
 * copies the file and fills open_; Finish, a return of the window focus, the automatic timer or a
 * new Share then leads to End, which hands the outcome to the callback through Deliver. A share
 * that fails does not fill open_ and goes to Deliver directly. Delayed answers run through calls_,
 * which drops them when the sheet is destroyed.
 */
#include "sdk/DesktopShareSheet.h"

#include <SDL.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

#include "engine/Log.h"

namespace fm {
namespace {

int WatchFocus(void* self, SDL_Event* e) {
    if (e->type != SDL_WINDOWEVENT) return 0;
    auto* sheet = static_cast<DesktopShareSheet*>(self);
    if (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) sheet->NoteFocusLost();
    else if (e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) sheet->NoteFocusGained();
    // SDL ignores the result of an event watch, so 0 does not keep the event from the game.
    return 0;
}

// floatmere-20261224-083015.png, or floatmere-20261224-083015-2.png when that exists already.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::filesystem::path& source) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string stem = fmt::format("floatmere-{:%Y%m%d-%H%M%S}", local);
    std::string ext = source.extension().string();
    std::filesystem::path candidate = folder / (stem + ext);
    for (int n = 2; std::filesystem::exists(candidate); ++n) candidate = folder / fmt::format("{}-{}{}", stem, n, ext);
    return candidate;
}

}  // namespace

const char* ShareOutcomeKindName(ShareOutcome::Kind kind) {
    switch (kind) {
        case ShareOutcome::Kind::Shared: return "Shared";
        case ShareOutcome::Kind::Cancelled: return "Cancelled";
        case ShareOutcome::Kind::Failed: return "Failed";
    }
    return "Unknown";
}

DesktopShareSheet::DesktopShareSheet(std::filesystem::path dataDir, Settings settings, UrlOpener opener)
    : dataDir_(std::move(dataDir)), settings_(settings), opener_(std::move(opener)) {
    SDL_AddEventWatch(WatchFocus, this);
    watching_ = true;
}

DesktopShareSheet::~DesktopShareSheet() {
    // SDL holds a bare pointer to this sheet and would go on calling it after the sheet is gone.
    if (watching_) SDL_DelEventWatch(WatchFocus, this);
}

void DesktopShareSheet::Share() {
    // The old share must end first: End also cancels its pending timer, which would otherwise
    // close the new share.
    if (open_) End({ShareOutcome::Kind::Cancelled, "", SecondsOpen(), "a new share replaced it"});
    ShareOutcome failed{ShareOutcome::Kind::Failed, "", 0, ""};
    if (files_.empty() || dataDir_.empty()) {
        failed.message = files_.empty() ? "nothing to share" : "no data folder to save into";
        // A delay of 0 would run the callback inside Share; this tiny one lets Share return first.
        calls_.After(1e-6, [this, failed] { Deliver(failed); });
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(SharedFolder(), ec);
    std::filesystem::path saved = FreeName(SharedFolder(), files_.front());
    // Only the first added file is saved. A folder that could not be created shows up here as a
    // failed copy, which sets ec again.
    std::filesystem::copy_file(files_.front(), saved, ec);
    if (ec) {
        failed.message = fmt::format("{} could not be saved: {}", files_.front().filename().string(), ec.message());
        calls_.After(1e-6, [this, failed] { Deliver(failed); });
        return;
    }
    Log::Info("share: picture saved as {}", saved.string());
    open_ = Open{Dialog{saved, SharedFolder(), false, 0}, Clock::now(), false};
    if (settings_.autoReturnSeconds >= 0) {
        double away = settings_.autoReturnSeconds;
        // Reports the configured time and not the clock: a setting of 0 waits 1e-6 seconds and
        // reports 0 seconds away.
        calls_.After(std::max(away, 1e-6), [this, away] { End({ShareOutcome::Kind::Shared, "folder", away, ""}); });
    }
}

double DesktopShareSheet::SecondsOpen() const {
    if (!open_) return 0;
    return std::chrono::duration<double>(Clock::now() - open_->openedAt).count();
}

std::optional<DesktopShareSheet::Dialog> DesktopShareSheet::CurrentDialog() const {
    if (!open_) return std::nullopt;
    Dialog d = open_->dialog;
    d.secondsOpen = SecondsOpen();
    return d;
}

bool DesktopShareSheet::OpenFolder() {
    if (!open_) return false;
    // A sheet without an opener counts as a failed opening, and focus changes then do not end the
    // share.
    bool opened = opener_ && opener_(FileUrl(open_->dialog.folder));
    if (!opened) Log::Error("share: the folder {} could not be opened", open_->dialog.folder.string());
    open_->dialog.folderOpened = opened;
    return opened;
}

void DesktopShareSheet::Finish() {
    if (open_) End({ShareOutcome::Kind::Shared, open_->dialog.folderOpened ? "folder" : "saved", SecondsOpen(), ""});
}

void DesktopShareSheet::NoteFocusLost() {
    if (open_) open_->focusLost = true;
}

void DesktopShareSheet::NoteFocusGained() {
    // Only a return from the file manager ends the share; focus coming and going otherwise does not.
    if (!open_ || !open_->dialog.folderOpened || !open_->focusLost) return;
    // Taken now, so that the wait for the delayed call is not counted as time away.
    double away = SecondsOpen();
    // The event arrives while SDL pumps events: the result goes out in the frame's coroutine phase.
    calls_.After(1e-6, [this, away] { End({ShareOutcome::Kind::Shared, "folder", away, ""}); });
}

void DesktopShareSheet::End(ShareOutcome outcome) {
    if (!open_) return;
    // The share is closed and its waiting calls are dropped before the callback runs, so a
    // callback that calls Share again finds no open share and keeps its new timer.
    open_.reset();
    calls_.CancelAll();
    Deliver(std::move(outcome));
}

void DesktopShareSheet::Deliver(ShareOutcome outcome) {
    if (!outcome.message.empty()) Log::Error("share: {}", outcome.message);
    if (callback_) callback_(outcome);
}

}  // namespace fm
