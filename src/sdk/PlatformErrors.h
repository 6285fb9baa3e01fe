#pragma once
// The error codes the game's platforms report themselves, shared by the local stand-in and the game
// server's platform so that the game sees the same failures from either. Codes a real platform SDK
// reports are its own and positive; these are negative so that they never meet.
namespace fm::PlatformErrorCode {

inline constexpr int kNotInitialised = -1;
inline constexpr int kNotLoggedIn = -2;
inline constexpr int kLoginCancelled = -3;
inline constexpr int kBoardNotSaved = -4;
// The game server gave no answer: not reachable, or too slow.
inline constexpr int kServerUnreachable = -5;
// The game server answered with an error, or with something that is not its answer.
inline constexpr int kServerRefused = -6;

}  // namespace fm::PlatformErrorCode
