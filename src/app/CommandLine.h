#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace fm {

struct CommandLine {
    bool headless = false;
    uint64_t frames = 0;                 // 0: run until quit
    std::optional<uint64_t> seed;
    std::filesystem::path dataDir;       // resolved: never empty after Parse
    std::filesystem::path configDir;     // the player's settings (deploy.json); resolved by Parse
    std::filesystem::path assetsDir;     // resolved: never empty after Parse
    std::filesystem::path audioDir;      // resolved: never empty after Parse
    bool logStdout = false;
    std::filesystem::path screenshot;    // empty: none
    bool gallery = false;                // show every widget kind instead of the game
    bool endless = false;                // start an endless game at once
    bool leisure = false;                // start a leisure game at once, as set up by default
    bool level = false;                  // start a level run at once
    bool levelMenu = false;              // open the level mode's preparation menu at once
    int levelCount = 0;                  // its number of normal levels (0: the smallest difficulty)
    int firstLevel = 1;                  // level runs begin at this level (tests)
    bool autoplay = false;               // a scripted player plays through the first touch
    std::string playerSkill;             // with autoplay: it plays as a person of this skill (empty: scripted)
    bool quitAtEnd = false;              // headless: the endless or leisure game ends the program when over
    bool agreePrivacy = false;           // with --autoplay: the operator agrees to the privacy notice
    bool control = false;                // JSON commands on stdin, answers on stdout
    std::string demo;                    // "pond": a still pond with every look, level and stage
    std::filesystem::path replay;        // a recorded game to play back (empty: none)
    double gameSpeed = 1.0;              // window clock multiplier, for tests that play in real time
    std::string serverUrl;               // the game server, over deploy.json's; empty: as deployed
    std::string language;                // the texts' language for this run, over the settings and the locale; empty: theirs

    // The game asked for at once as its mode's registered name ("EndlessMode", "LeisureMode",
    // "LevelMode"; empty: none), and back: replays record the mode by that name.
    std::string StartMode() const;
    void SetStartMode(const std::string& name);

    // Parses argv. Returns the exit status to stop with (0 after --help, 2 for a bad command line), or
    // nullopt to run.
    std::optional<int> Parse(int argc, char** argv);
};

}  // namespace fm
