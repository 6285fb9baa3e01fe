/*
 * Connects a run's recorder or player to the online services by setting callbacks on the shared
 * OnlineControl.
 */
#include "app/ReplayLinks.h"

#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayVersion.h"
#include "engine/App.h"
#include "services/OnlineControl.h"

namespace fm {

// The callbacks keep the bare pointers and the reference to `app`, so all of these must outlive
// any call to them.
void LinkReplayToOnline(App& app, ReplayRecorder* recorder, ReplayPlayer* player) {
    OnlineControl* online = OnlineControl::Instance();
    if (recorder) {
        online->onEntered = [recorder](uint64_t frame) { recorder->NoteEvent(ReplayPlayer::kEnteredEvent, frame); };
        // The account joins the header, so the copy names whose best it proves.
        online->replayOfRun = [recorder](const std::string& account, OnlineControl::ReplayDone done) {
            // `done` moves into the inner callback because the text arrives there, not as a return
            // value.
            recorder->CopyAtFrameEnd({{"account", account}}, [done = std::move(done)](std::string text) {
                done(ScoreReplay{std::move(text), ReplayVersion()});
            });
        };
    }
    if (player) {
        online->holdEntry = [&app, player](std::function<void()> enter) { player->EnterAtRecordedFrame(app, std::move(enter)); };
    }
}

}  // namespace fm
