#pragma once
// A subsystem that takes part in the frame (physics, presentation, audio). The App calls each stage of
// every module in the fixed frame order; a module overrides the stages it needs.
namespace fm {

class App;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void PollInput(App& app) {}
    virtual void StepPhysics(App& app, float dt) {}
    // Contact and trigger events buffered during the step are delivered here, where bodies may change.
    virtual void DispatchPhysicsEvents(App& app) {}
    virtual void UpdateUi(App& app, float dt) {}
    virtual void Draw(App& app) {}
    // After the frame is whole (the scene flushed): the point between two frames, where a game's state
    // is the same as a replay that stops here finds it.
    virtual void FrameEnded(App& app) {}
    // Called once after the last frame, before the scene is torn down.
    virtual void Shutdown(App& app) {}
};

}  // namespace fm
