/*
 * Reads and writes one JSON object per path. Load hands back a value only when the text parses to
 * an object and treats everything else as absent, so a caller handles a first start and a damaged
 * file alike. Save reports failure through its result and the log.
 */
#include "sdk/LocalJsonFile.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SetAside.h"

namespace fm {

std::optional<nlohmann::json> LocalJsonFile::Load() const {
    std::error_code ec;
    if (path_.empty() || !std::filesystem::exists(path_, ec)) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value instead of a throw. An empty
    // file or a top-level array also fails the test below and is set aside.
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (!value.is_discarded() && value.is_object()) return value;
    int errnum = 0;
    if (auto aside = SetAsideFile(path_.string(), "corrupt", errnum))
        Log::Error("{}: not readable, kept as {} and started afresh", path_.filename().string(),
                   std::filesystem::path(*aside).filename().string());
    else
        Log::Error("{}: not readable and cannot be moved aside ({}); it is left as it is and read as absent",
                   path_.filename().string(), std::strerror(errnum));
    return std::nullopt;
}

bool LocalJsonFile::Save(const nlohmann::json& value) const {
    if (path_.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::filesystem::path temp = path_;
    // The suffix is appended, so account.json is written as account.json.tmp in the same folder
    // and the rename does not have to cross file systems.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Closed to others before anything is written, so a secret is never readable by them, not even briefly.
        if (access_ == Access::OwnerOnly) {
            std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::replace, ec);
            if (ec) {
                Log::Error("{}: cannot be made private ({})", path_.filename().string(), ec.message());
                return false;
            }
        }
        out << value.dump(2);
        // Flushed before the check, because a full disk may show only when the buffered text is
        // written out.
        out.flush();
        if (!out) {
            Log::Error("{}: cannot be written", path_.filename().string());
            return false;
        }
    }
    // The stream was closed by the block above; owner-only permissions move along with the renamed
    // file.
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        Log::Error("{}: cannot be written ({})", path_.filename().string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace fm
