#pragma once
// How the local advertising stand-in behaves: how long start-up and loading take, whether there is an
// advertisement to fill a request, whether a watched video is verified, and how long a phase runs.
// Tests and headless runs set these; in a window the defaults give a short real advertisement phase.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace fm {

struct LocalAdSettings {
    double initDelay = 0.2;          // seconds of frame time until the SDK reports itself initialised
    double loadDelay = 0.5;          // seconds until a load ends (loaded, or failed without fill)
    bool fill = true;                // false: every load fails with failCode and failMessage
    int failCode = 20001;
    std::string failMessage = "no advertisement to fill the request";
    bool verified = true;            // the reward verification of a video watched to its end
    double rewardSeconds = 15;       // length of a rewarded video; it can be closed only at its end
    double interstitialSeconds = 5;  // length of an interstitial
    double interstitialClosableAfter = 0;  // the interstitial's close button shows from the start
    bool autoClose = true;           // closes each phase itself at its end (no one to press the close button)

    // Fields as named above; wrong fields are reported to `problems` and keep their defaults.
    static LocalAdSettings FromJson(const nlohmann::json& object, const std::string& where, std::vector<std::string>& problems);
};

}  // namespace fm
