#pragma once
// Sharing a picture of the game, the alternative to a reward video. The pictures come with the game's
// assets; each is written once into the data folder when it is first shared (a share sheet needs real
// files), one is picked at random for each share, and the share counts only when the player stayed away
// in the share sheet for shareCompleteTime seconds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "sdk/IShareSheet.h"
#include "services/AdvControl.h"

namespace fm {

class DesktopShareSheet;

class ShareControl : public SingleBehaviour<ShareControl> {
public:
    static constexpr const char* kPictureFolder = "Assets/Art/share/";
    // Portrait cards of the game; keys of the picture folder (each served by an SVG of the same stem).
    std::vector<std::string> textureFileNames{"share_endless.png", "share_level.png", "share_dress.png"};
    float shareCompleteTime = 3;
    int64_t shareTime = 0;
    AdvControl::PlayCallback shareCallback;

    // Template fields: textureFileNames, shareCompleteTime.
    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    // Replaces the share sheet (the composition at start, tests); the data folder receives the pictures.
    void SetShareSheet(std::unique_ptr<IShareSheet> sheet, std::filesystem::path dataDir);
    IShareSheet* Sheet() const { return sheet_.get(); }
    // The desktop stand-in when that is the sheet in use (its dialog is the game's to draw).
    DesktopShareSheet* DesktopSheet() const;

    bool HasPictures() const { return !textureFileNames.empty(); }
    // The file a picture is shared from.
    std::filesystem::path PicturePath(const std::string& fileName) const { return dataDir_ / fileName; }

    void Init();
    void ShareGame(AdvControl::PlayCallback callback);
    void ShareCallback(const ShareOutcome& result, const std::string& shareTarget);
    // Writes the picture into the data folder unless it is there; false (logged) when it cannot be.
    // Done at its first share, not at the start: drawing one (its texts too) takes tens of milliseconds
    // and some twenty megabytes that most runs never need.
    bool CopyFile_Android(const std::string& fileName);

private:
    std::unique_ptr<IShareSheet> sheet_;
    std::filesystem::path dataDir_;
};

}  // namespace fm
