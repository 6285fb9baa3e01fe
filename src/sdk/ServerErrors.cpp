/*
 * Sorts a failed request by how far it got. Without a usable answer the kind alone decides the
 * error; with an error answer the HTTP status does.
 */
#include "sdk/ServerErrors.h"

#include <fmt/format.h>

#include "sdk/PlatformErrors.h"

namespace fm {

PlatformError PlatformErrorOf(const HttpError& error) {
    using Kind = HttpError::Kind;
    switch (error.kind) {
        case Kind::Transport: return {PlatformErrorCode::kServerUnreachable, "无法连接游戏服务器"};
        case Kind::Timeout: return {PlatformErrorCode::kServerUnreachable, "游戏服务器响应超时"};
        case Kind::TooLarge:
        case Kind::BadBody: return UnreadableAnswer();
        // The one kind that leaves this switch, because only here does error.status decide the
        // result. For example, 500 falls to the default below and is named in the message.
        case Kind::Status: break;
    }
    switch (error.status) {
        case 401: return {PlatformErrorCode::kNotLoggedIn, "登录已失效，请重新登录"};
        case 429: return {PlatformErrorCode::kServerRefused, "请求过于频繁，请稍后再试"};
        case 503: return {PlatformErrorCode::kServerRefused, "游戏服务器暂时不可用，请稍后再试"};
        default: return {PlatformErrorCode::kServerRefused, fmt::format("游戏服务器拒绝了请求（{}）", error.status)};
    }
}

PlatformError UnreadableAnswer() { return {PlatformErrorCode::kServerRefused, "游戏服务器的回答无法读取"}; }

}  // namespace fm
