#pragma once
// How the game server's failures reach the game: as the same platform errors the local stand-in
// reports, with a player-facing Chinese message (the login alert shows it). No answer at all (refused,
// unreachable, too slow) is kServerUnreachable; a refused token is kNotLoggedIn; any other error answer,
// or an answer that is not what was asked for, is kServerRefused.
#include "engine/http/HttpResult.h"
#include "sdk/IPlatformSdk.h"

namespace fm {

PlatformError PlatformErrorOf(const HttpError& error);
// An answer that arrived but could not be read (not JSON, a field missing or of the wrong type).
PlatformError UnreadableAnswer();

}  // namespace fm
