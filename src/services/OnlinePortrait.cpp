// The player's portrait at the game server: sent after each login when it is not the one the server has.
#include "data/GameData.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "sdk/HttpPlatformSdk.h"
#include "services/OnlineControl.h"
#include "services/PlayerPortrait.h"

namespace fm {

void OnlineControl::SyncPlayerPortrait() {
    // The local stand-in has no portraits to keep.
    auto* server = dynamic_cast<HttpPlatformSdk*>(sdk_.get());
    if (!server || !server->IsLoggedIn()) return;
    std::string icon = PlayerPortrait::WornDressIcon();
    std::string error;
    std::string png = PlayerPortrait::Render(App::Current().GetOptions().assetsDir, icon, error);
    if (png.empty()) {
        Log::Error("{}", error);
        return;
    }
    server->SyncPortrait(std::move(png), [icon](bool uploaded, std::optional<PlatformError> failure) {
        if (failure) Log::Error("portrait upload: {} {}", failure->code, failure->message);
        else if (uploaded) Log::Info("portrait uploaded: {}", icon);
    });
}

}  // namespace fm
