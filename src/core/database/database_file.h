#pragma once

#include "core/database/byte_stream.h"

#include <stdexcept>
#include <string>

namespace quantora {

class UnitsDatabase;

// The database file layer's own error. Its message is one of three short internal texts:
//   "precteno malo bytu"   a read delivered fewer bytes than asked (also: a malformed record)
//   "pocutadla nesouhlasi" the record count and the records differ
//   "malo zapsano"         a write stored fewer bytes than asked
class Tfileexception : public std::runtime_error {
public:
    explicit Tfileexception(const std::string& message) : std::runtime_error(message) {}
};

inline constexpr const char* kShortRead = "precteno malo bytu";
inline constexpr const char* kCountMismatch = "pocutadla nesouhlasi";
inline constexpr const char* kShortWrite = "malo zapsano";

// Reads a database file (new format with magic "ZKMA", "ZKMS" or the shipped "ZKM0", or the
// old format without magic) from the stream's start into the database, which is not cleared
// first. Sets PristineFile, Transliterated or ReadOldFormat. Returns the number of records.
// The stream is read record by record, never more than a small buffer ahead, and the first
// record that cannot be ends the reading: a huge or endless stream costs no more memory than a
// small one. On failure the records read so far stay in the database.
int ReadDatabaseFile(UnitsDatabase& database, ByteStream& stream);

// Which magic WriteDatabaseFile puts first: the database's own ("ZKMS" when Transliterated,
// else "ZKMA"), or the magic "ZKM0" of the shipped file (for the generator of default.dat).
enum class DatabaseMagic { FromFlags, Shipped };

// Writes the whole database in the new format into an empty stream.
void WriteDatabaseFile(const UnitsDatabase& database, ByteStream& stream,
                       DatabaseMagic magic = DatabaseMagic::FromFlags);

} // namespace quantora
