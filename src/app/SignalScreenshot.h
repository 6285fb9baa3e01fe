#pragma once
// Writes a screenshot into the data folder each time the process gets SIGUSR1 (shot-1.png, shot-2.png,
// ...), so that a window test can take pictures of a running game from outside.
#include <filesystem>

#include "engine/Behaviour.h"

namespace fm {

class SignalScreenshot : public Behaviour {
public:
    // Installs the signal handler; pictures go to `folder`.
    static void Install(const std::filesystem::path& folder);
    void Update(float dt) override;

private:
    int taken_ = 0;
};

}  // namespace fm
