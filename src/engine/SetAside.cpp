/*
 * Renames a file to a dated name beside it, trying numbered names until one is free, then moves
 * the companions to match. The main file goes first: if it cannot move, nothing has moved and the
 * error goes back through `errnum`. A companion that fails afterwards is only logged.
 */
#include "engine/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/Log.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// rename() that fails with EEXIST instead of replacing; falls back to a check where the file system
// does not know the flag.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE  // not in every C library (the browser build's has none)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS mean the flag or the call is not supported, so only they go on to the
    // check below; EEXIST is handed back so the caller tries another name.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    std::error_code ec;
    if (fs::exists(to, ec)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::string> SetAsideFile(const std::string& path, const std::string& reason, int& errnum,
                                        std::initializer_list<const char*> companions) {
    std::string base = path + "." + reason + "-" + UtcStamp();
    std::error_code ec;
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        // A leftover companion also makes the name taken, or an old -wal could end up beside a
        // database it does not belong to.
        for (const char* companion : companions) taken |= fs::exists(aside + companion, ec);
        if (taken) continue;
        int err = RenameNoReplace(path, aside);
        if (err == EEXIST) continue;
        if (err != 0) {
            errnum = err;
            return std::nullopt;
        }
        for (const char* companion : companions) {
            if (!fs::exists(path + companion, ec)) continue;
            if (int e = RenameNoReplace(path + companion, aside + companion))
                Log::Error("{}{} could not follow it aside: {}", path, companion, std::strerror(e));
        }
        return aside;
    }
    errnum = EEXIST;
    return std::nullopt;
}

}  // namespace fm
