#pragma once
// Reads the allowed include directions from docs/architecture.md and checks every source under src/
// against them. The rules are the fenced block that follows the line "<!-- include rules -->":
//   game -> engine sdk data ui level/EnemyBossObjBase.h
// A folder on the right allows all of its headers, a path only that header. Every folder under src/
// must have a line (an empty right side allows nothing); a folder may always include its own headers.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fm::test {

struct IncludeRules {
    // folder -> folders (or single headers) it may include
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
        std::string folder, target;
        from >> folder;
        auto& set = rules.allowed[folder];
        while (to >> target) set.insert(target);
    }
    if (!marked || !inBlock) rules.error = "no block of include rules after \"<!-- include rules -->\"";
    return rules;
}

// One "file:line: text" per include that breaks the rules, for every source under `src`.
inline std::vector<std::string> CheckIncludes(const std::filesystem::path& src, const IncludeRules& rules) {
    namespace fs = std::filesystem;
    std::vector<std::string> problems;
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const std::string& folder : folders) {
        auto rule = rules.allowed.find(folder);
        if (rule == rules.allowed.end()) {
            problems.push_back("src/" + folder + ": a folder with no include rule");
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                size_t at = line.find("#include \"");
                if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
                std::string header = line.substr(at + 10, line.find('"', at + 10) - (at + 10));
                size_t slash = header.find('/');
                if (slash == std::string::npos) continue;
                std::string target = header.substr(0, slash);
                if (target == folder || !folders.count(target)) continue;
                if (rule->second.count(target) || rule->second.count(header)) continue;
                problems.push_back(fs::relative(entry.path(), src.parent_path()).string() + ":" + std::to_string(number) +
                                   ": " + folder + " may not include \"" + header + "\"");
            }
        }
    }
    return problems;
}

}  // namespace fm::test
