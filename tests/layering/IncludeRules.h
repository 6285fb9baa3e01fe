#pragma once
// Reads the allowed include directions from docs/architecture.md and checks every source under src/
// against them. The rules are the fenced block that follows the line "<!-- include rules -->":
//   engine/gfx -> engine engine/input engine/widgets/UiSystem.h
//   game       -> engine/* sdk data ui game/dress
// The left side is a unit: a folder under src/, or a sub-folder with a line of its own. A file belongs to
// the deepest unit that holds it (game/bodies/X.h belongs to game while game/bodies has no line). On the
// right, a unit allows its own files, "folder/*" allows the folder and every unit beneath it, and a path
// allows only that header. A unit may always include its own files. Every folder under src/ must have a
// line (an empty right side allows nothing), and no unit may reach itself again through the units it
// allows: the units are an order, and a single header allowed against it is a named exception.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fm::test {

struct IncludeRules {
    // unit -> units, "folder/*" or single headers it may include
    std::map<std::string, std::set<std::string>> allowed;
    std::string error;  // why the rules could not be read
};

inline IncludeRules ParseIncludeRules(const std::string& markdown) {
    IncludeRules rules;
    std::istringstream in(markdown);
    std::string line;
    bool marked = false, inBlock = false;
    while (std::getline(in, line)) {
        if (!marked) {
            marked = line.find("<!-- include rules -->") != std::string::npos;
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            if (inBlock) return rules;
            inBlock = true;
            continue;
        }
        if (!inBlock || line.find_first_not_of(' ') == std::string::npos) continue;
        size_t arrow = line.find("->");
        if (arrow == std::string::npos) {
            rules.error = "a rule line without \"->\": " + line;
            return rules;
        }
        std::istringstream from(line.substr(0, arrow)), to(line.substr(arrow + 2));
        std::string unit, target;
        from >> unit;
        auto& set = rules.allowed[unit];
        while (to >> target) set.insert(target);
    }
    if (!marked || !inBlock) rules.error = "no block of include rules after \"<!-- include rules -->\"";
    return rules;
}

// The deepest unit with a rule line that holds `path` (a file or folder under src/), or "" for none.
inline std::string UnitOf(const std::string& path, const IncludeRules& rules) {
    std::string best;
    for (const auto& [unit, _] : rules.allowed)
        if ((path == unit || path.rfind(unit + "/", 0) == 0) && unit.size() > best.size()) best = unit;
    return best;
}

// Whether `unit`'s rule lets it include `header`, which belongs to `target`.
inline bool Allows(const std::set<std::string>& rule, const std::string& target, const std::string& header) {
    if (rule.count(target) || rule.count(header)) return true;
    for (const std::string& entry : rule)
        if (entry.size() > 2 && entry.compare(entry.size() - 2, 2, "/*") == 0) {
            std::string folder = entry.substr(0, entry.size() - 2);
            if (target == folder || target.rfind(folder + "/", 0) == 0) return true;
        }
    return false;
}

// One "unit -> ... -> unit" line per cycle among the units, through what the rules allow of whole units
// (single headers are the named exceptions to the order).
inline std::vector<std::string> CyclesIn(const IncludeRules& rules) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [unit, rule] : rules.allowed)
        for (const auto& [other, _] : rules.allowed) {
            if (other == unit) continue;
            if (Allows(rule, other, "")) edges[unit].insert(other);
        }
    std::vector<std::string> cycles;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        for (const std::string& next : edges[unit]) {
            if (state[next] == 1) {
                std::string cycle;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it) cycle += *it + " -> ";
                cycles.push_back(cycle + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[unit] = 2;
    };
    for (const auto& [unit, _] : rules.allowed)
        if (state[unit] == 0) visit(unit);
    return cycles;
}

// One "file:line: text" per include that breaks the rules, for every source under `src`.
inline std::vector<std::string> CheckIncludes(const std::filesystem::path& src, const IncludeRules& rules) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const std::string& folder : folders) {
        if (!rules.allowed.count(folder)) {
            problems.push_back("src/" + folder + ": a folder with no include rule");
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::string unit = UnitOf(entry.path().lexically_relative(src).generic_string(), rules);
            const std::set<std::string>& rule = rules.allowed.at(unit);
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                size_t at = line.find("#include \"");
                if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
                std::string header = line.substr(at + 10, line.find('"', at + 10) - (at + 10));
                size_t slash = header.find('/');
                if (slash == std::string::npos || !folders.count(header.substr(0, slash))) continue;
                std::string target = UnitOf(header, rules);
                if (target == unit || Allows(rule, target, header)) continue;
                problems.push_back(fs::relative(entry.path(), src.parent_path()).string() + ":" + std::to_string(number) +
                                   ": " + unit + " may not include \"" + header + "\"");
            }
        }
    }
    std::sort(problems.begin(), problems.end());
    return problems;
}

}  // namespace fm::test
