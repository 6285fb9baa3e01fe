/*
 * Turns a failed HTTP exchange into the platform error the game sees, sorted first by the kind of
 * failure and then, when a status came back, by its number.
 */
#include "sdk/ServerErrors.h"

#include <fmt/format.h>

#include "engine/TextTable.h"
#include "sdk/PlatformErrors.h"

namespace fm {

PlatformError PlatformErrorOf(const HttpError& error) {
    using Kind = HttpError::Kind;
    switch (error.kind) {
        case Kind::Transport: return {PlatformErrorCode::kServerUnreachable, Text("server.unreachable")};
        case Kind::Timeout: return {PlatformErrorCode::kServerUnreachable, Text("server.timeout")};
        case Kind::TooLarge:
        case Kind::BadBody: return UnreadableAnswer();
        // The one kind that goes on to the second switch, so error.status is read only for a
        // status failure. A 404, say, reaches the default there and its number goes into the
        // message.
        case Kind::Status: break;
    }
    switch (error.status) {
        case 401: return {PlatformErrorCode::kNotLoggedIn, Text("server.loginExpired")};
        case 429: return {PlatformErrorCode::kServerRefused, Text("server.tooManyRequests")};
        case 503: return {PlatformErrorCode::kServerRefused, Text("server.unavailable")};
        default: return {PlatformErrorCode::kServerRefused, TextFormat("server.refused", error.status)};
    }
}

PlatformError UnreadableAnswer() { return {PlatformErrorCode::kServerRefused, Text("server.unreadable")}; }

}  // namespace fm
