#pragma once
// The share sheet of a desktop, which has none: sharing saves the picture into the "shared" folder of the
// data folder and says where (the game shows that in its share dialog), offers to open that folder with
// the desktop's file manager, and ends when the game's window has the focus again after the folder was
// opened, or when the player closes the dialog (Finish). The time away is measured on the wall clock.
// Headless (autoReturnSeconds >= 0) the player is taken to come back after that many seconds of frame time.
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

#include "sdk/DelayedCalls.h"
#include "sdk/IShareSheet.h"
#include "sdk/UrlOpener.h"

namespace fm {

class DesktopShareSheet : public IShareSheet {
public:
    struct Settings {
        double autoReturnSeconds = -1;  // < 0: wait for the player
    };
    // What the share dialog shows while a share is open.
    struct Dialog {
        std::filesystem::path savedFile;
        std::filesystem::path folder;
        bool folderOpened = false;
        double secondsOpen = 0;
    };

    DesktopShareSheet(std::filesystem::path dataDir, Settings settings, UrlOpener opener = SystemUrlOpener());
    DesktopShareSheet(std::filesystem::path dataDir) : DesktopShareSheet(std::move(dataDir), Settings{}) {}
    ~DesktopShareSheet() override;

    void Clear() override { files_.clear(); }
    void SetResultCallback(ResultCallback callback) override { callback_ = std::move(callback); }
    void AddFile(const std::filesystem::path& path, const std::string& mimeType) override { files_.push_back(path); }
    void Share() override;

    std::optional<Dialog> CurrentDialog() const;
    // The dialog's "open folder" button; the share then ends when the window has the focus again.
    bool OpenFolder();
    // The dialog's close button: the share ends now.
    void Finish();

    // Window focus, told by the SDL event watch this sheet installs (or by a test).
    void NoteFocusLost();
    void NoteFocusGained();

    std::filesystem::path SharedFolder() const { return dataDir_ / "shared"; }

private:
    using Clock = std::chrono::steady_clock;
    void End(ShareOutcome outcome);
    void Deliver(ShareOutcome outcome);
    double SecondsOpen() const;

    std::filesystem::path dataDir_;
    Settings settings_;
    UrlOpener opener_;
    std::vector<std::filesystem::path> files_;
    ResultCallback callback_;
    struct Open {
        Dialog dialog;
        Clock::time_point openedAt;
        bool focusLost = false;
    };
    std::optional<Open> open_;
    bool watching_ = false;
    DelayedCalls calls_;
};

}  // namespace fm
