/*
 * Keeps pictures as files in one folder, under names derived from their owner and content. Save
 * writes and syncs a temporary file, renames it into place, then syncs the folder; the order
 * matters, because a name must not appear before its bytes are on disk. Read and Remove put the
 * name through IsName first, so one with a slash in it never becomes a path.
 */
#include "server/PortraitFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "server/Secrets.h"
#include "server/Store.h"

namespace fm::server {
namespace fs = std::filesystem;
namespace {

void WriteAllAndSync(const fs::path& file, const std::string& bytes) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw StoreError("portraits: cannot write " + file.string());
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so each turn goes on from done.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            throw StoreError("portraits: cannot write " + file.string());
        }
        done += static_cast<std::size_t>(n);
    }
    // Some write errors surface only here, so the file is not renamed into place unless this
    // succeeds.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) throw StoreError("portraits: cannot sync " + file.string());
}

void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

PortraitFiles::PortraitFiles(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_)) throw StoreError("portraits: cannot make the folder " + folder_.string());
}

std::string PortraitFiles::NameFor(const std::string& objectId, const std::string& bytes, const std::string& extension) {
    // Without the colon, id "ab" with bytes "c" and id "a" with bytes "bc" would hash the same
    // input.
    return HashToken(objectId + ":" + bytes) + "." + extension;
}

bool PortraitFiles::IsName(std::string_view name) {
    // 64 hex digits and a four-character extension, its dot included.
    if (name.size() != 68) return false;
    std::string_view extension = name.substr(64);
    if (extension != ".png" && extension != ".jpg") return false;
    for (char c : name.substr(0, 64))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string PortraitFiles::ContentTypeOf(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == ".png" ? "image/png" : "image/jpeg";
}

void PortraitFiles::Save(const std::string& name, const std::string& bytes) const {
    fs::path target = folder_ / name;
    if (fs::exists(target)) return;  // the same name is the same bytes
    // A temporary name of this upload's own, then a rename: a reader sees the whole file or none.
    fs::path temporary = folder_ / ("." + name + "." + NewPortraitId() + ".tmp");
    WriteAllAndSync(temporary, bytes);
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        throw StoreError("portraits: cannot keep " + target.string());
    }
    // The new name is part of the folder's data; without this a power loss could undo the rename.
    SyncFolder(folder_);
}

std::optional<std::string> PortraitFiles::Read(const std::string& name) const {
    if (!IsName(name)) return std::nullopt;
    std::ifstream in(folder_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void PortraitFiles::Remove(const std::string& name) const {
    if (!IsName(name)) return;
    // A file already gone is no error.
    std::error_code ignored;
    fs::remove(folder_ / name, ignored);
}

}  // namespace fm::server
