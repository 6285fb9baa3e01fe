/*
 * Serves JSON commands from stdin one at a time and answers them on stdout. A reader thread only
 * fills a queue guarded by a mutex; Run takes the lines off it on its own thread, so the reader
 * never touches the app. Handle checks nesting and syntax, Dispatch picks a handler by "cmd", and
 * the handlers check their fields before acting, turning a refusal into an answer with ok false.
 * Touches and spawns share ScreenPoint for their positions, and the handlers that write files get
 * their path from ConfinedPath.
 */
#include "app/ControlServer.h"

#include "app/GameStateJson.h"
#include "app/ReplayRecorder.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Presentation.h"
#include "engine/input/Input.h"
#include "engine/AssetPaths.h"
#include "engine/Task.h"
#include "game/control/GameControl.h"
#include "game/pond/BodyKinds.h"

namespace fm {
namespace {

using nlohmann::json;

json Error(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// A point given as {"screen": [x, y]} (pixels, y down) or {"world": [x, y]} (pond units, y up).
std::optional<Vec2> ScreenPoint(const json& command, std::string& error) {
    // "screen" is tried first and wins when both keys are present. A world point goes through the
    // camera as it stands now, so the same point can give other pixels once the camera changes.
    for (const char* key : {"screen", "world"}) {
        if (!command.contains(key)) continue;
        const json& p = command[key];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            error = std::string("\"") + key + "\" must be [x, y]";
            return std::nullopt;
        }
        double x = p[0].get<double>(), y = p[1].get<double>();
        // Far beyond any screen, and beyond what the pixel arithmetic can hold.
        constexpr double kLimit = 1e6;
        // Checked as doubles, before the narrowing to float. The test is negated so that a NaN,
        // which fails both comparisons, would be refused too.
        if (!(std::fabs(x) <= kLimit && std::fabs(y) <= kLimit)) {
            error = std::string("\"") + key + "\" must lie within -1000000..1000000";
            return std::nullopt;
        }
        Vec2 v{static_cast<float>(x), static_cast<float>(y)};
        return std::string(key) == "world" ? Camera::Main().WorldToScreen(v) : v;
    }
    error = "a touch needs \"screen\" or \"world\"";
    return std::nullopt;
}

}  // namespace

ControlServer::ControlServer(App& app) : app_(app) {}

// Reads the stream buffer byte by byte and starts by clearing the line. A last line without a
// newline still counts: "abc" at the end of the input gives Line, and the next call gives End.
ControlServer::LineRead ControlServer::ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false, tooLong = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') return tooLong ? LineRead::TooLong : LineRead::Line;
        if (tooLong) continue;
        // A line of exactly kMaxLineBytes passes. One byte more drops the text and its memory, and
        // the rest is swallowed up to the newline, so the next call starts on a fresh command.
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    in.setstate(std::ios::eofbit);
    if (!any) return LineRead::End;
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

void ControlServer::StartReading() {
    // The thread holds its own copy of the shared pointer and not the server, so the queue stays
    // alive after the server is destroyed.
    reader_ = std::thread([lines = lines_] {
        Line line;
        for (LineRead read; (read = ReadLine(std::cin, line.text)) != LineRead::End;) {
            line.tooLong = read == LineRead::TooLong;
            // Locked only once a line is read: holding the mutex through a blocking read would
            // keep NextLine from lines already queued. The moved-from line can be reused because
            // ReadLine clears it.
            std::lock_guard lock(lines->mutex);
            lines->queue.push_back(std::move(line));
            lines->ready.notify_one();
        }
        std::lock_guard lock(lines->mutex);
        lines->closed = true;
        lines->ready.notify_one();
    });
}

ControlServer::~ControlServer() {
    // The reader blocks in getline until stdin ends; it shares only the line queue, so let it go.
    if (reader_.joinable()) reader_.detach();
}

std::optional<ControlServer::Line> ControlServer::NextLine() {
    std::unique_lock lock(lines_->mutex);
    lines_->ready.wait(lock, [this] { return !lines_->queue.empty() || lines_->closed; });
    // The queue is looked at before the closed flag counts, so commands still waiting when the
    // input ends are not lost.
    if (lines_->queue.empty()) return std::nullopt;
    Line line = std::move(lines_->queue.front());
    lines_->queue.pop_front();
    return line;
}

int ControlServer::Run() {
    // A reader that goes away must not kill the game: writes to a closed pipe then fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    StartReading();
    while (!quit_ && !app_.QuitRequested()) {
        auto line = NextLine();
        if (!line) break;  // the end of the input quits
        if (line->tooLong) {
            if (!Answer(Error("line longer than " + std::to_string(kMaxLineBytes) + " bytes"))) break;
            continue;
        }
        // Blank lines get no answer, so a client must not wait for one. The "\r" covers input with
        // CRLF line ends.
        if (line->text.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!Answer(Handle(line->text))) break;
    }
    return app_.ExitStatus();
}

bool ControlServer::Answer(const json& answer) {
    // Indent -1 keeps the answer on one line, the replace handler puts U+FFFD for invalid UTF-8
    // where dump would otherwise throw, and endl flushes for a client that waits on the answer.
    std::cout << answer.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
    if (std::cout) return true;
    Log::Error("control output closed; no more commands are served");
    return false;
}

json ControlServer::Handle(const std::string& line) {
    // Nesting is measured on the raw text, so a command deeper than 16 levels is turned down
    // before a tree is built from it.
    if (JsonReader::NestsDeeperThan(line, kMaxJsonDepth))
        return Error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    json command = json::parse(line, nullptr, false);
    if (command.is_discarded()) return Error("malformed JSON");
    try {
        return Dispatch(command);
    } catch (const std::exception& e) {
        Log::Error("control command failed: {}", e.what());
        return Error(std::string("command failed: ") + e.what());
    } catch (...) {
        Log::Error("control command failed");
        return Error("command failed");
    }
}

json ControlServer::Dispatch(const json& command) {
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
        return Error("a command is an object with a \"cmd\" text");
    std::string cmd = command["cmd"];
    if (cmd == "step") return Step(command);
    if (cmd == "touch") return Touch(command);
    if (cmd == "state") return State();
    if (cmd == "screenshot") return Screenshot(command);
    if (cmd == "objects") return Objects();
    if (cmd == "spawn") return Spawn(command);
    if (cmd == "saveReplay") return SaveReplay(command);
    if (cmd == "quit") {
        // Run still sends this answer; it looks at quit_ only before taking the next line.
        quit_ = true;
        app_.Quit(0);
        return {{"ok", true}};
    }
    return Error("unknown command \"" + cmd + "\"");
}

json ControlServer::Step(const json& command) {
    int frames = 1;
    if (command.contains("frames")) {
        // The range is tested in 64 bits before the value is read as an int: 4294967297 would wrap
        // to 1 there and pass for a single frame.
        if (!command["frames"].is_number_integer() || command["frames"].get<int64_t>() < 1 ||
            command["frames"].get<int64_t>() > 1000000)
            return Error("\"frames\" must be a whole number from 1 to 1000000");
        frames = command["frames"].get<int>();
    }
    // Stops early once the app is asked to quit, so the frame count in the answer, not the number
    // asked for, tells how far the game got.
    for (int i = 0; i < frames && !app_.QuitRequested(); ++i) app_.RunFrame(static_cast<float>(app_.GetOptions().fixedDelta));
    return {{"ok", true}, {"frame", app_.FrameCount()}};
}

json ControlServer::Touch(const json& command) {
    if (!command.contains("phase") || !command["phase"].is_string()) return Error("a touch needs a \"phase\"");
    std::string phase = command["phase"];
    std::string error;
    auto point = ScreenPoint(command, error);
    if (!point) return Error(error);
    Input& input = Input::Main();
    if (phase == "began") input.InjectDown(*point);
    else if (phase == "moved") input.InjectMove(*point);
    else if (phase == "ended") input.InjectUp(*point);
    else return Error("\"phase\" must be began, moved or ended");
    return {{"ok", true}, {"screen", {point->x, point->y}}};
}

json ControlServer::Spawn(const json& command) {
    if (!command.contains("id") || !command["id"].is_string()) return Error("a spawn needs an \"id\" (a template name)");
    std::string id = command["id"];
    if (!command.contains("world")) return Error("a spawn needs \"world\": [x, y]");
    std::string error;
    auto screen = ScreenPoint(command, error);
    if (!screen) return Error(error);
    if (GameControl::Instance()->IsOver()) return Error("no game is on");
    if (!AssetPaths::ResolveTemplate(app_.GetOptions().assetsDir, id)) return Error("no template \"" + id + "\"");
    // The kind made from the template places it: ready at the point, or falling on it.
    BodyKinds::Slot kind = BodyKinds::MadeFrom(id);
    if (kind == BodyKinds::kNone) return Error("no kind of pond body is made from template \"" + id + "\"");
    // ScreenPoint answers in pixels even for a world point, so the position is turned back into
    // pond units here.
    Vec2 world = Camera::Main().ScreenToWorld(*screen);
    app_.GetScheduler().Spawn(BodyKinds::At(kind).SpawnAt(id, world));
    return {{"ok", true}};
}

json ControlServer::State() const {
    json state = GameStateJson(app_);
    state["ok"] = true;
    return state;
}

json ControlServer::Objects() const {
    // Live scene objects counted by name: a quick look for anything that piles up.
    std::map<std::string, int> counts;
    // A std::function, because the lambda calls itself. Objects of the same name add up whatever
    // their depth in the tree.
    std::function<void(const GameObject*)> visit = [&](const GameObject* o) {
        ++counts[o->Name()];
        for (const GameObject* c : o->Children()) visit(c);
    };
    for (const GameObject* root : app_.GetScene().Roots()) visit(root);
    return {{"ok", true}, {"total", app_.GetScene().ObjectCount()}, {"byName", counts}};
}

namespace {

// `path` lies inside `root` (both absolute and normal).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    // Compares whole path components, not characters: /home/ab/x is not inside /home/a, as "ab"
    // differs from "a". A root with a trailing separator ends in an empty component, which the
    // second test allows for. The root itself counts as inside.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end() || (std::next(r) == root.end() && r->empty());
}

}  // namespace

std::optional<std::filesystem::path> ControlServer::ConfinedPath(const std::string& file, const std::filesystem::path& dataDir,
                                                                 std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // System calls end a path at the first NUL, so a name holding one would be checked as one path
    // and opened as another.
    if (file.empty() || file.find('\0') != std::string::npos) {
        error = "\"file\" must name a file";
        return std::nullopt;
    }
    // Links are followed as far as the path exists, so a link cannot lead the file out.
    fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
    if (ec || !target.has_filename()) {
        error = "\"file\" must name a file";
        return std::nullopt;
    }
    // Either folder will do, the current one tried first. A root that is empty or cannot be
    // resolved is passed over, and a target equal to the root is not accepted under it.
    for (const fs::path& root : {fs::current_path(ec), dataDir}) {
        if (root.empty()) continue;
        fs::path canonicalRoot = fs::weakly_canonical(fs::absolute(root, ec), ec);
        if (ec || !Inside(target, canonicalRoot) || target == canonicalRoot) continue;
        // What exists of the path was resolved above; a link in the rest dangles (it points at nothing
        // yet), and writing through it would make its target wherever it points.
        for (fs::path p = target; p != canonicalRoot && p.has_relative_path(); p = p.parent_path())
            if (fs::is_symlink(fs::symlink_status(p, ec))) {
                error = "\"file\" must not lead through a link that points at nothing";
                return std::nullopt;
            }
        return target;
    }
    error = "\"file\" must lie inside the current folder or the data folder";
    return std::nullopt;
}

json ControlServer::SaveReplay(const json& command) {
    if (!command.contains("file") || !command["file"].is_string()) return Error("saving a replay needs a \"file\"");
    ReplayRecorder* recorder = ReplayRecorder::Current();
    if (!recorder) return Error("this game is not being recorded");
    std::string error;
    // Write to the returned path, not to the client's text: it is the resolved form that the
    // checks were made on.
    auto file = ConfinedPath(command["file"].get<std::string>(), app_.GetOptions().dataDir, error);
    if (!file) return Error(error);
    if (!recorder->SaveCopy(app_, *file, error)) return Error(error);
    return {{"ok", true}, {"frame", app_.FrameCount()}};
}

json ControlServer::Screenshot(const json& command) {
    if (!command.contains("file") || !command["file"].is_string()) return Error("a screenshot needs a \"file\"");
    std::string error;
    auto file = ConfinedPath(command["file"].get<std::string>(), app_.GetOptions().dataDir, error);
    if (!file) return Error(error);
    if (!SaveScreenshot(app_, *file)) return Error("screenshot not written (see the log)");
    return {{"ok", true}};
}

}  // namespace fm
