/*
 * Works out which address a request really comes from when it passed through proxies. The
 * constructor parses the trusted entries into bytes and a prefix length, and refuses to build on a
 * bad one. Resolve starts at the connected peer and follows X-Forwarded-For backwards for as long
 * as IsTrusted knows the hop.
 */
#include "server/ClientAddress.h"

#include <arpa/inet.h>

#include <stdexcept>

namespace fm::server {
namespace {

std::string Trim(std::string s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

bool ClientAddress::ParseAddress(const std::string& text, std::vector<unsigned char>& bytes) {
    unsigned char buffer[16];
    if (inet_pton(AF_INET, text.c_str(), buffer) == 1) {
        // The length tells the families apart later: 4 bytes for IPv4, 16 for IPv6.
        bytes.assign(buffer, buffer + 4);
        return true;
    }
    if (inet_pton(AF_INET6, text.c_str(), buffer) == 1) {
        // An IPv4 peer on a dual-stack socket arrives as ::ffff:a.b.c.d; it is the same client.
        static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        if (std::equal(kMapped, kMapped + 12, buffer)) bytes.assign(buffer + 12, buffer + 16);
        else bytes.assign(buffer, buffer + 16);
        return true;
    }
    return false;
}

ClientAddress::ClientAddress(const std::vector<std::string>& trustedProxies) {
    for (const auto& entry : trustedProxies) {
        Network network;
        auto slash = entry.find('/');
        bool ok = ParseAddress(entry.substr(0, slash), network.bytes);
        // A mapped IPv4 entry has already shrunk to 4 bytes, so its prefix may be at most 32.
        int bits = static_cast<int>(network.bytes.size()) * 8;
        network.prefix = bits;
        if (ok && slash != std::string::npos) {
            try {
                std::size_t used = 0;
                network.prefix = std::stoi(entry.substr(slash + 1), &used);
                // stoi stops quietly at the first character that is no digit, so "8x" would pass
                // as 8; comparing the characters used with the text's length refuses it.
                ok = used == entry.size() - slash - 1 && network.prefix >= 0 && network.prefix <= bits;
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok) throw std::invalid_argument("--trusted-proxy " + entry + ": not an address or a network");
        trusted_.push_back(std::move(network));
    }
}

bool ClientAddress::IsTrusted(const std::string& address) const {
    std::vector<unsigned char> bytes;
    if (!ParseAddress(address, bytes)) return false;
    for (const auto& n : trusted_) {
        if (n.bytes.size() != bytes.size()) continue;
        // A /20 gives 2 full bytes and 4 bits over: two bytes must be equal, then the mask 0xf0
        // compares the upper half of the third.
        int full = n.prefix / 8, rest = n.prefix % 8;
        bool match = std::equal(n.bytes.begin(), n.bytes.begin() + full, bytes.begin());
        // With no bits left over the next byte must not be touched: for a /32, full is 4, one past
        // the end.
        if (match && rest) {
            unsigned char mask = static_cast<unsigned char>(0xff << (8 - rest));
            match = (n.bytes[full] & mask) == (bytes[full] & mask);
        }
        if (match) return true;
    }
    return false;
}

std::string ClientAddress::Resolve(const HttpRequest& request) const {
    // Anyone can send the header, so it counts only when the peer itself is a trusted proxy.
    if (trusted_.empty() || !IsTrusted(request.peerAddress)) return request.peerAddress;
    // Every hop appends the address it heard from; read from the nearest hop back while the hops
    // are ours.
    std::vector<std::string> hops;
    auto [first, last] = request.headers.equal_range("X-Forwarded-For");
    for (auto it = first; it != last; ++it) {
        std::string list = it->second;
        // The <= lets an empty value or a trailing comma yield an empty hop, which ends the walk
        // below.
        for (std::size_t at = 0; at <= list.size();) {
            auto comma = list.find(',', at);
            hops.push_back(Trim(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at)));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
    }
    std::string client = request.peerAddress;
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        std::vector<unsigned char> ignored;
        if (!ParseAddress(*hop, ignored)) break;  // not an address: believe nothing further back
        // Taken before the trust test, so the first untrusted hop is the answer. For "x, c, p"
        // with only the peer and p trusted, the walk takes p, then c, and never reads x. If every
        // hop is trusted, the farthest one is returned.
        client = *hop;
        if (!IsTrusted(*hop)) break;
    }
    return client;
}

}  // namespace fm::server
