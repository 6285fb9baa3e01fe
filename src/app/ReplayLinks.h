#pragma once
// What the online services need of the run's replay: the recorder notes when the player entered and hands
// out the replay sent with a best; a replay enters at the frame its recording did.
namespace fm {

class App;
class ReplayRecorder;
class ReplayPlayer;

// Either may be null.
void LinkReplayToOnline(App& app, ReplayRecorder* recorder, ReplayPlayer* player);

}  // namespace fm
