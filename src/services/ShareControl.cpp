#include "services/ShareControl.h"

#include <SDL_image.h>

#include <system_error>

#include "data/GameData.h"
#include "engine/App.h"
#include "engine/AssetPaths.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextTable.h"
#include "engine/gfx/SvgRasterizer.h"
#include "sdk/DesktopShareSheet.h"
#include "services/ShareDialogMenu.h"
#include "ui/AlertControl.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// The cards are drawn on the 1080 x 1920 canvas; two thirds of it is plenty for a shared picture.
constexpr float kPictureScale = 2.0f / 3.0f;

// The card in the texts' language: "share_endless_en.png" for "share_endless.png" in English (the cards'
// words are drawn into them), or the default language's card where that language has none.
std::string PictureInLanguage(const std::string& fileName, const std::string& folder) {
    const std::string& language = TextTable::Shared().Language();
    if (language == TextTable::kDefaultLanguage) return fileName;
    size_t dot = fileName.rfind('.');
    std::string own = dot == std::string::npos ? fileName + "_" + language : fileName.substr(0, dot) + "_" + language + fileName.substr(dot);
    return AssetPaths::Resolve(App::Current().GetOptions().assetsDir, folder + own) ? own : fileName;
}

// Writes the picture to `to` through a temporary file, so a stopped copy never leaves half a picture
// that would be kept for good. SVG sources are drawn into a PNG; PNG sources are copied as they are.
bool WritePicture(const std::filesystem::path& source, const std::filesystem::path& to, std::string& error) {
    std::filesystem::path temporary = to;
    temporary += ".part";
    std::error_code ec;
    if (source.extension() == ".svg") {
        SvgRasterizer::Result picture = SvgRasterizer::Load(source, kPictureScale);
        if (!picture.surface) {
            error = picture.error;
            return false;
        }
        bool saved = IMG_SavePNG(picture.surface, temporary.c_str()) == 0;
        SDL_FreeSurface(picture.surface);
        if (!saved) {
            error = IMG_GetError();
            return false;
        }
    } else if (!std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing, ec)) {
        error = ec.message();
        return false;
    }
    std::filesystem::rename(temporary, to, ec);
    if (ec) {
        error = ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

void ShareControl::ReadFields(JsonReader& fields) {
    if (fields.Has("textureFileNames")) textureFileNames = fields.StringArray("textureFileNames");
    shareCompleteTime = fields.Float("shareCompleteTime", shareCompleteTime);
}

void ShareControl::Awake() { Init(); }

void ShareControl::SetShareSheet(std::unique_ptr<IShareSheet> sheet, std::filesystem::path dataDir) {
    sheet_ = std::move(sheet);
    dataDir_ = std::move(dataDir);
    Init();
}

DesktopShareSheet* ShareControl::DesktopSheet() const { return dynamic_cast<DesktopShareSheet*>(sheet_.get()); }

void ShareControl::Init() {
    if (!sheet_) {
        dataDir_ = App::Current().GetOptions().dataDir;
        sheet_ = std::make_unique<DesktopShareSheet>(dataDir_);
    }
}

bool ShareControl::CopyFile_Android(const std::string& fileName) {
    std::filesystem::path to = PicturePath(fileName);
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) return true;  // never overwritten
    std::optional<std::filesystem::path> source = AssetPaths::Resolve(App::Current().GetOptions().assetsDir, kPictureFolder + fileName);
    if (!source) {
        Log::Error("share picture \"{}{}\" not found: it cannot be shared", kPictureFolder, fileName);
        return false;
    }
    std::string error;
    if (WritePicture(*source, to, error)) return true;
    Log::Error("share picture {} could not be written: {}", to.string(), error);
    return false;
}

void ShareControl::ShareGame(AdvControl::PlayCallback callback) {
    if (!sheet_) Init();
    if (textureFileNames.empty()) {
        // Nothing configured to share: nothing is opened and nothing is granted.
        Log::Error("分享图片未配置,无法分享");
        AlertControl::Instance()->Alert(Text("share.failed"));
        return;
    }
    shareCallback = std::move(callback);
    sheet_->Clear();
    sheet_->SetResultCallback([this](const ShareOutcome& outcome) { ShareCallback(outcome, outcome.target); });
    int index = Random::Range(0, static_cast<int>(textureFileNames.size()));
    const std::string picture = PictureInLanguage(textureFileNames[index], kPictureFolder);
    if (dataDir_.empty() || !CopyFile_Android(picture)) {
        // No file to hand to the sheet: nothing is opened and nothing is granted.
        shareCallback = nullptr;
        AlertControl::Instance()->Alert(Text("share.failed"));
        return;
    }
    sheet_->AddFile(PicturePath(picture), "");
    shareTime = GameData::GetTimestampToSeconds();
    sheet_->Share();
    if (DesktopSheet() && DesktopSheet()->CurrentDialog() && UiMgr::HasInstance())
        if (auto* dialog = UiMgr::Instance()->ShowMenu<ShareDialogMenu>()) dialog->SetPicture(kPictureFolder + picture);
}

void ShareControl::ShareCallback(const ShareOutcome& result, const std::string& shareTarget) {
    Log::Info("{} - {}", ShareOutcomeKindName(result.kind), shareTarget);
    // The sheet measures the time away itself (frame time when headless); the stamp above is kept
    // for the record. Only the time away decides, not how the sheet says it ended.
    if (result.secondsAway >= shareCompleteTime) {
        if (shareCallback) shareCallback();
        AlertControl::Instance()->Alert(Text("share.succeeded"));
    } else {
        AlertControl::Instance()->Alert(Text("share.failed"));
    }
}

}  // namespace fm
