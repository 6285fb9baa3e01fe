#pragma once
// Records the running game into the data folder's replays/ (the newest kReplaysKept files are kept): the
// header and every line are written as they happen, so a crash loses nothing; a fatal signal writes the
// end line with the frame it struck in. The whole replay is also kept in memory for SaveCopy.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ReplayFile.h"
#include "engine/EngineModule.h"

namespace fm {

class ReplayRecorder : public EngineModule {
public:
    static constexpr size_t kReplaysKept = 20;

    // `header`: seed, endless and the clock; the version and screen are added here. No file is written
    // when `folder` is empty (the replay is still kept for SaveCopy).
    ReplayRecorder(std::filesystem::path folder, nlohmann::json header);
    ~ReplayRecorder() override;

    // The recorder of this process, or nullptr.
    static ReplayRecorder* Current();

    // A value of the header, before the first frame writes it (the texts' language).
    void NoteHeader(const std::string& key, const nlohmann::json& value);
    // A saved value as the game first found it.
    void NotePref(const nlohmann::json& value);
    // Something the player did without a touch that changes the game (a pause on focus loss or Esc).
    void NoteEvent(const std::string& name, uint64_t frame);

    void PollInput(App& app) override;
    void UpdateUi(App& app, float dt) override;
    // The end line with the game's final state; nothing is recorded after it.
    void Finish(App& app, const std::string& how);
    // Writes the replay so far, ended at the current frame with the current state.
    bool SaveCopy(App& app, const std::filesystem::path& file, std::string& error) const;
    // The replay so far as text, ended like SaveCopy's; `extraHeader`'s keys join the header.
    std::string CopyText(App& app, const nlohmann::json& extraHeader = nlohmann::json::object()) const;
    // Hands `done` CopyText once the current frame is whole, so the copy ends where a replay of that many
    // frames stops (a copy taken mid-frame would end on a state no replay reaches).
    void CopyAtFrameEnd(nlohmann::json extraHeader, std::function<void(std::string)> done);
    void FrameEnded(App& app) override;

    // The disk is full and the player's progress comes first: recording stops and the older replays are
    // removed (the one being recorded too, when there are none: it can never be finished). True when a
    // file went.
    bool GiveWay();

    const std::filesystem::path& File() const { return file_; }
    const Replay& Recorded() const { return replay_; }

private:
    void Write(const std::string& line);
    static void PruneOld(const std::filesystem::path& folder);

    Replay replay_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    int fd_ = -1;
    bool finished_ = false;
    bool headerWritten_ = false;  // at the first frame, once the screen is known
    struct CopyRequest {
        nlohmann::json extraHeader;
        std::function<void(std::string)> done;
    };
    std::vector<CopyRequest> copyRequests_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace fm
