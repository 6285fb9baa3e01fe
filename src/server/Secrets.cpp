/*
 * Makes random hex tokens and ids from the kernel's random source, and hashes bytes with OpenSSL's
 * SHA-256. Both kinds of result pass through Hex, so they are lowercase and twice as long as their
 * bytes.
 */
#include "server/Secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace fm::server {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        // High half first: byte 0xa7 becomes "a7".
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    return out;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from what is already filled.
    while (filled < bytes) {
        ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system's random source failed");
        }
        filled += static_cast<std::size_t>(got);
    }
    return Hex(buffer.data(), bytes);
}

}  // namespace

std::string NewToken() { return RandomHex(32); }
std::string NewObjectId() { return RandomHex(12); }
std::string NewPortraitId() { return RandomHex(16); }

std::string Sha256Hex(std::string_view bytes) {
    // Sized for OpenSSL's longest digest; SHA-256 sets length to 32, which gives 64 characters.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(digest, length);
}

std::string HashToken(std::string_view token) { return Sha256Hex(token); }

bool LooksLikeToken(std::string_view token) {
    // Uppercase hex is refused too, since Hex never writes it.
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace fm::server
