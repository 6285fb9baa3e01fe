#pragma once
// The preferences file on disk: opening it and telling what it is, moving a bad file aside under a name no
// earlier copy has, and reading what is left in a bad file. Only a file SQLite itself reports as damaged
// or not a database, or a database that is not ours, is ever moved; a locked, full or read-only store is
// opened for reading where that works and left exactly where it is, with its write-ahead log.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fm::prefsfile {

// A stored value; the variant's index is the kind stored beside it. Integers are kept at the file's full 64
// bits, so a value too big for the game is seen as such, never cut to its low bits.
using Value = PrefsValue;
using Row = std::pair<std::string, Value>;

enum class Verdict {
    Writable,    // our store (or a new one), reads and a write transaction work
    ReadOnly,    // our store, readable, but it cannot be written now (see code and error)
    Unreadable,  // cannot be read now (locked, no room for its index file, folder missing): left alone
    Damaged,     // SQLite reports it damaged or not a database
    Foreign,     // a valid database of another shape: another program's, never written into
};

struct Connection {
    sqlite3* db = nullptr;      // open for Writable and ReadOnly
    Verdict verdict = Verdict::Unreadable;
    bool hasTable = false;      // the prefs table exists (a new file that could not be written has none)
    bool hadContent = false;    // a non-empty file was there before opening
    int code = 0;               // SQLite's result that kept it from Writable
    std::string error;          // and its message
};

const char* TableSql();

// Opens the store at `path`, creating it when there is none. Waits up to `busyTimeoutMs` for locks.
Connection Open(const std::string& path, int busyTimeoutMs);

// Renames `path` with its -wal and -shm files to `path.<reason>-<UTC time>[-n]`, never replacing a file.
// Returns the new name, or nothing with `errnum` set (the file then stays where it was).
std::optional<std::string> SetAside(const std::string& path, const std::string& reason, int& errnum);

// Every row of the prefs table that can still be read from the file at `path` (opened read-only).
std::vector<Row> ReadWhatIsLeft(const std::string& path);

// The value of a row whose kind and value are in the given columns; nothing when they do not match.
std::optional<Value> RowValue(sqlite3_stmt* row, int kindColumn, int valueColumn);

// True for results that mean "this cannot be written" rather than "writing failed this time".
bool IsReadOnlyResult(int code);
// True for results that mean the file itself is damaged.
bool IsDamagedResult(int code);

}  // namespace fm::prefsfile
