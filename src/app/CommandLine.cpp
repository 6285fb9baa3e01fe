/*
 * Turns argv into the fields of CommandLine, with CLI11 doing the splitting, the checks and the
 * help text. Parse first binds the options to fields or locals, then parses, then settles what
 * spans several options: clashing start modes, folders left unnamed, and the log's stream under
 * --control. The run goes on only after nullopt; on an early return the folders are still
 * unresolved. StartMode and SetStartMode translate between the three mode flags and a single name.
 */
#include "app/CommandLine.h"

#include "app/PlayerSkill.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/DataFolders.h"
#include "app/FlagChecks.h"
#include "app/ReplayVersion.h"
#include "ui/GameLanguage.h"

namespace fm {
namespace fs = std::filesystem;

// The flags are tried in a fixed order: if several were set, endless would win over leisure and
// leisure over level. Parse refuses such a mix.
std::string CommandLine::StartMode() const {
    if (endless) return "EndlessMode";
    if (leisure) return "LeisureMode";
    if (level) return "LevelMode";
    return "";
}

// All three flags are rewritten, so an earlier mode does not linger, and an empty or unknown name
// leaves none set. Only the mode is restored: levelCount and levelMenu keep their values.
void CommandLine::SetStartMode(const std::string& name) {
    endless = name == "EndlessMode";
    leisure = name == "LeisureMode";
    level = name == "LevelMode";
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Floatmere - rescue the ducks of the pond", "floatmere"};
    cli.set_version_flag("--version", "floatmere " + ReplayVersion());
    cli.add_flag("--headless", headless, "run without a window, with a fixed frame time");
    cli.add_option("--frames", frames, "stop after N frames (default: run until quit)")->check(WholeNumber(1));
    // CLI11 writes through references while it parses, so these locals must live until then. The
    // number lands in a plain integer, and seed takes it only if the option was given: --seed 0 is
    // a real seed, no --seed leaves nullopt.
    uint64_t seedValue = 0;
    auto* seedOption = cli.add_option("--seed", seedValue, "seed of the random generator")->check(WholeNumber(0));
    std::string dataDirText, assetsDirText, audioDirText, screenshotText;
    cli.add_option("--data-dir", dataDirText, "folder of the preferences store and the log file");
    cli.add_option("--assets", assetsDirText, "folder of the game's assets (default: share/floatmere/assets beside the program)");
    cli.add_option("--audio", audioDirText, "folder of the sound clips (default: share/floatmere/audio beside the program)");
    cli.add_flag("--log-stdout", logStdout, "write the log to stdout instead of stderr");
    cli.add_option("--screenshot", screenshotText, "write the last frame as a PNG at exit");
    cli.add_flag("--gallery", gallery, "show every widget kind, drawing layer and text style");
    cli.add_flag("--endless", endless, "start an endless game at once");
    cli.add_flag("--leisure", leisure, "start a leisure game at once with the setup menu's defaults");
    // The number is optional: a bare --level is accepted and leaves levelCount at 0, so the
    // option's count, not its value, later tells whether a level run was asked for.
    auto* levelOption = cli.add_option("--level", levelCount,
                                       "start a level run at once, of N normal levels (default: the smallest difficulty)")
                            ->expected(0, 1)
                            ->check(WholeNumber(1, INT32_MAX));
    cli.add_flag("--level-menu", levelMenu, "open the level mode's preparation menu at once (with --level N: its difficulty for --autoplay)");
    cli.add_option("--first-level", firstLevel, "level runs begin at level K, the levels before it skipped (tests)")
        ->check(WholeNumber(1, INT32_MAX));
    auto* autoplayFlag = cli.add_flag("--autoplay", autoplay, "let a scripted player play");
    cli.add_option("--player-skill", playerSkill,
                   "with --autoplay: play as a person would, with their reaction time, finger and attention: "
                   "novice, casual or expert (without it the scripted player reads every timer)")
        ->check(CLI::IsMember(PlayerSkill::Names()))
        ->needs(autoplayFlag);
    cli.add_flag("--quit-at-end", quitAtEnd,
                 "with --endless or --leisure: end the program once the game is over (a level run with --autoplay "
                 "ends at its result when headless anyway)");
    cli.add_flag("--agree-privacy", agreePrivacy,
                 "with --autoplay: agree to the privacy notice for the scripted player, so its run logs in "
                 "and submits (a player in a window answers the notice on screen)")
        ->needs(autoplayFlag);
    cli.add_option("--demo", demo, "show a demo instead of the game: pond (every duck look, level and danger stage)")
        ->check(CLI::IsMember({"pond"}));
    cli.add_flag("--control", control, "read JSON commands on stdin and answer on stdout (docs/control.md)");
    std::string replayText;
    cli.add_option("--replay", replayText, "play back a recorded game (the data folder's replays/ keeps the last 20)");
    cli.add_option("--game-speed", gameSpeed, "in a window, run the game clock this many times faster (tests)")
        ->check(NumberBetween(0.25, 8.0));
    cli.add_option("--server", serverUrl, "address of the game server (http or https), over deploy.json's serverUrl")
        ->check(WebAddress());
    cli.add_option("--language", language, "the texts' language for this run (zh or en), over the settings' choice and the locale")
        ->check(CLI::IsMember(GameLanguage::All()));
    try {
        // CLI11 derives its help and version requests from ParseError, so their handlers must come
        // first; otherwise --help would end with status 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << cli.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        // What is wrong, in one line; the whole list of options only when asked for.
        std::cerr << "floatmere: " << e.what() << "\nfloatmere --help lists every option.\n";
        return 2;
    }
    if (seedOption->count()) seed = seedValue;
    level = levelOption->count() > 0;
    // A level run and its menu count as one request: --level 5 --level-menu adds up to 1 and
    // passes, while --level-menu --endless adds up to 2 and stops.
    if (int(level || levelMenu) + int(endless) + int(leisure) > 1) {
        std::cerr << "--endless, --leisure and --level cannot be asked for together\n";
        return 2;
    }
    // Answers own stdout in control mode; the log keeps to stderr there.
    if (control) logStdout = false;
    dataDir = dataDirText.empty() ? DefaultDataDir() : fs::path(dataDirText);
    configDir = DefaultConfigDir();
    assetsDir = assetsDirText.empty() ? DefaultAssetsDir() : fs::path(assetsDirText);
    // Must follow the line that resolves assetsDir, since the audio folder may be built on it.
    audioDir = audioDirText.empty() ? DefaultAudioDir(assetsDir, !assetsDirText.empty()) : fs::path(audioDirText);
    screenshot = screenshotText;
    replay = replayText;
    return std::nullopt;
}

}  // namespace fm
