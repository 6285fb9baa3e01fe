#pragma once
// Account tokens and ids. Both come from the system's random source (getrandom); a token is 32 random
// bytes and is kept by the server only as its SHA-256, so a copy of the store logs nobody in.
#include <string>
#include <string_view>

namespace fm::server {

// 64 lowercase hex characters (256 random bits).
std::string NewToken();
// 24 lowercase hex characters: an account's public id.
std::string NewObjectId();
// 32 lowercase hex characters: the address of one uploaded portrait.
std::string NewPortraitId();

// Lowercase hex SHA-256 of any bytes.
std::string Sha256Hex(std::string_view bytes);
// Lowercase hex SHA-256 of the token.
std::string HashToken(std::string_view token);
// The shape NewToken produces; anything else is refused before it is hashed.
bool LooksLikeToken(std::string_view token);

}  // namespace fm::server
