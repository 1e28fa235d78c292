/*
 * Drives the database file reader and writer through in-memory, endless, failing and real file
 * streams. Write and Read wrap WriteDatabaseFile and ReadDatabaseFile over a MemoryStream, and
 * ReadError turns the reader's Tfileexception into its message, so each test compares bytes or
 * error texts. Inputs come from a fixed two-record byte table, the SampleDatabase fixture, or
 * OldFormatFile, which builds the magic-less format by hand. The tests pin the magic for each
 * flag, byte-exact round trips and counts of records read. Every truncated, malformed or endless
 * input must end in one of the two file errors and not in any other failure.
 */
#include "core/database/database_file.h"

#include "core/database/extended_float.h"
#include "core/database/units_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace quantora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The database of one shipped, visible category "Pressure" with one unit "bar" (100000,
// DefaultOrder 1, no reference unit), and its file.
const Bytes kPressureBarFile = {
    0x5A, 0x4B, 0x4D, 0x41, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0xBF, 0x00, 0x00, 0x09, 0x09, 0x0A, 0x00, 0x08, 0x43,
    0x61, 0x74, 0x65, 0x67, 0x6F, 0x72, 0x79, 0x08, 0x50, 0x72, 0x65, 0x73, 0x73, 0x75, 0x72,
    0x65, 0x09, 0x30, 0x20, 0x70, 0x75, 0x76, 0x6F, 0x64, 0x63, 0x65, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0xC3, 0x0F, 0x40, 0x00, 0x00, 0x09, 0x04, 0x01,
    0x00, 0x08, 0x50, 0x72, 0x65, 0x73, 0x73, 0x75, 0x72, 0x65, 0x03, 0x62, 0x61, 0x72, 0x00};

// Serialises db into a fresh MemoryStream and returns every byte written. FromFlags as the default
// takes the magic from the database's own flags, as MagicFollowsTheFlags pins.
Bytes Write(const UnitsDatabase& db, DatabaseMagic magic = DatabaseMagic::FromFlags) {
    MemoryStream stream;
    WriteDatabaseFile(db, stream, magic);
    return stream.Bytes();
}

// Passes on the reader's return value, which the tests treat as the number of records read: 2 for
// kPressureBarFile, its one category and one unit.
int Read(UnitsDatabase& db, const Bytes& bytes) {
    MemoryStream stream(bytes);
    return ReadDatabaseFile(db, stream);
}

// Uses a fresh database on each call, so nothing from an earlier read leaks in. Any exception
// other than Tfileexception propagates and fails the test.
std::string ReadError(const Bytes& bytes) {
    UnitsDatabase db;
    try {
        Read(db, bytes);
    } catch (const Tfileexception& e) {
        return e.what();
    }
    return "no error";
}

// Old-format record: three size-prefixed counted strings, Custom, 10 factor bytes.
void AppendOldRecord(Bytes& out, const std::string& s1, const std::string& s2,
                     const std::string& s3, std::uint8_t custom, long double factor) {
    // Each string is written as a size byte one above its length, then a length byte, then the
    // characters. For example, "Length" becomes 7, 6 and six characters.
    for (const std::string* s : {&s1, &s2, &s3}) {
        out.push_back(static_cast<std::uint8_t>(s->size() + 1));
        out.push_back(static_cast<std::uint8_t>(s->size()));
        out.insert(out.end(), s->begin(), s->end());
    }
    out.push_back(custom);
    const ExtendedBytes f = EncodeExtended(factor);
    out.insert(out.end(), f.begin(), f.end());
}

// An old-format file; `boundaries` receives the offsets where its records end.
Bytes OldFormatFile(std::vector<std::size_t>* boundaries = nullptr) {
    // The first four bytes are the record count, with no magic before them. The 5 matches the five
    // records appended below, and tests overwrite bytes 0 and 3 to make it wrong.
    Bytes out = {5, 0, 0, 0};
    // mark records the current size before each record. boundaries therefore gets 4 (just after
    // the count) and the end of every record but the last. The full length is never a boundary,
    // and the truncation test stops below it anyway.
    const auto mark = [&] {
        if (boundaries != nullptr) {
            boundaries->push_back(out.size());
        }
    };
    mark();
    AppendOldRecord(out, "Category", "Length", "", 0, -1.0L);
    mark();
    AppendOldRecord(out, "Length", "meter", "", 0, 1.0L);
    mark();
    AppendOldRecord(out, "Length", "foot", "meter", 1, 0.3048L);
    mark();
    AppendOldRecord(out, "Mass", "gram", "", 0, 1.0L); // category record missing: created
    mark();
    // inch comes after the Mass records yet belongs to Length. The hand-built database in
    // OldFormatIsReadWithPositionalOrder lists it under Length after foot, and writing both must
    // give the same bytes.
    AppendOldRecord(out, "Length", "inch", "foot", 1, 0.0254L);
    return out;
}

// Seven records in all: three categories (Length, Area, Empty) and four units, with one hidden
// category, one hidden unit and a changed unit order.
class SampleDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        db.AddCategory("Length", 0);
        db.AddUnit("Length", "meter", "", 1.0L, 0);
        db.AddUnit("Length", "foot", "meter", 0.3048L, 1);
        db.AddUnit("Length", "inch", "foot", 0.0254L, 1);
        db.AddCategory("Area", 1);
        db.AddUnit("Area", "meter\xB2", "", 1.0L, 1);
        // Acts on the current category, which is Area after the calls just before it.
        db.SetCurrentCategoryHidden(1);
        // Besides answering, UnitExists makes foot the current unit, so the next call hides foot.
        // WrittenFileReadsBack relies on the same side effect after the read.
        db.UnitExists("Length", "foot");
        db.SetCurrentUnitHidden(1);
        // FirstUnit then MoveUnitHere puts inch first in Length. The read-back test expects inch
        // as the first unit.
        db.FirstUnit();
        db.MoveUnitHere("inch");
        db.AddCategory("Empty", 1);
    }
    UnitsDatabase db;
};

TEST(DatabaseFileTest, WritesTheDocumentedNinetyBytes) {
    UnitsDatabase db;
    db.AddCategory("Pressure", 0);
    db.AddUnit("Pressure", "bar", "", 100000.0L, 0);
    // Compares byte for byte with kPressureBarFile, so any change to field order or encoding shows
    // up here first.
    EXPECT_EQ(Write(db), kPressureBarFile);
}

TEST(DatabaseFileTest, MagicFollowsTheFlags) {
    UnitsDatabase db;
    // An empty database writes only the four magic bytes and a zero record count: eight bytes in
    // all.
    EXPECT_EQ(Write(db), (Bytes{'Z', 'K', 'M', 'A', 0, 0, 0, 0}));
    // Shipped overrides the flags. SetTransliterated switches the FromFlags magic from its A form
    // to its S form.
    EXPECT_EQ(Write(db, DatabaseMagic::Shipped), (Bytes{'Z', 'K', 'M', '0', 0, 0, 0, 0}));
    db.SetTransliterated(true);
    EXPECT_EQ(Write(db), (Bytes{'Z', 'K', 'M', 'S', 0, 0, 0, 0}));
}

TEST(DatabaseFileTest, ReadsEachMagicAndSetsItsFlag) {
    struct Case {
        char last;
        bool pristine;
        bool transliterated;
    };
    // Only the fourth magic byte differs between the three kinds, so patching file[3] turns the
    // same file into each kind.
    for (const Case c : {Case{'A', false, false}, Case{'0', true, false}, Case{'S', false, true}}) {
        Bytes file = kPressureBarFile;
        file[3] = static_cast<std::uint8_t>(c.last);
        UnitsDatabase db;
        EXPECT_EQ(Read(db, file), 2);
        EXPECT_EQ(db.PristineFile(), c.pristine) << c.last;
        EXPECT_EQ(db.Transliterated(), c.transliterated) << c.last;
        EXPECT_FALSE(db.ReadOldFormat());
        EXPECT_EQ(db.FindFactor("Pressure", "bar"), 100000.0L);
        EXPECT_EQ(db.CurrentUnitDefaultOrder(), 1);
        // A shipped file goes back with the working magic.
        Bytes again = Write(db);
        EXPECT_EQ(again[3], c.last == 'S' ? 'S' : 'A');
    }
}

TEST_F(SampleDatabase, WrittenFileReadsBackAndWritesTheSameBytes) {
    const Bytes first = Write(db);
    UnitsDatabase copy;
    // Seven records: the three categories and four units SampleDatabase added.
    EXPECT_EQ(Read(copy, first), 7);
    // Writing the read copy must give the same bytes, so hidden flags, default orders and unit
    // order all survive a read.
    EXPECT_EQ(Write(copy), first);
    EXPECT_TRUE(copy.UnitOrCategoryHidden("Area", "meter\xB2"));
    copy.UnitExists("Length", "foot");
    EXPECT_EQ(copy.CurrentUnitHidden(), 1);
    EXPECT_EQ(copy.CurrentUnitDefaultOrder(), 2);
    copy.SelectCategory("Length");
    copy.FirstUnit();
    EXPECT_EQ(copy.CurrentUnitName(), "inch");
    // inch is first in Length yet reports default order 3, so the default order read back is not
    // its list position.
    EXPECT_EQ(copy.CurrentUnitDefaultOrder(), 3);
    EXPECT_TRUE(copy.CategoryExists("Empty"));
}

TEST(DatabaseFileTest, OldFormatIsReadWithPositionalOrder) {
    UnitsDatabase db;
    // Five old-format records are read, including the gram record whose Mass category the reader
    // creates.
    EXPECT_EQ(Read(db, OldFormatFile()), 5);
    EXPECT_TRUE(db.ReadOldFormat());

    // Written back in the new format; compare with the same database built by hand.
    UnitsDatabase expected;
    expected.AddCategory("Length", 0);
    expected.AddUnit("Length", "meter", "", 1.0L, 0);
    expected.AddUnit("Length", "foot", "meter", 0.3048L, 1);
    expected.AddUnit("Length", "inch", "foot", 0.0254L, 1);
    expected.AddCategory("Mass", 0);
    expected.AddUnit("Mass", "gram", "", 1.0L, 0);
    EXPECT_EQ(Write(db), Write(expected));
}

TEST(DatabaseFileTest, EmptyDatabasesInBothFormats) {
    UnitsDatabase db;
    EXPECT_EQ(Read(db, {'Z', 'K', 'M', 'A', 0, 0, 0, 0}), 0);
    EXPECT_FALSE(db.ReadOldFormat());
    UnitsDatabase old;
    // Four zero bytes with no magic read as an old-format file with zero records.
    EXPECT_EQ(Read(old, {0, 0, 0, 0}), 0);
    EXPECT_TRUE(old.ReadOldFormat());
}

TEST(DatabaseFileTest, WrongCountFailsAfterAddingEveryRecord) {
    Bytes file = kPressureBarFile;
    // Raising byte 4 of the count from 2 to 5 announces more records than the file holds.
    file[4] = 5;
    UnitsDatabase db;
    try {
        Read(db, file);
        FAIL() << "no error";
    } catch (const Tfileexception& e) {
        EXPECT_STREQ(e.what(), "pocutadla nesouhlasi");
    }
    // The count is checked only after the records are read, so the record read before the failure
    // is already in db.
    EXPECT_EQ(db.FindFactor("Pressure", "bar"), 100000.0L);

    Bytes old = OldFormatFile();
    // An old count below the five records the file holds is also a mismatch, not extra data
    // quietly accepted.
    old[0] = 4;
    EXPECT_EQ(ReadError(old), "pocutadla nesouhlasi");
}

TEST(DatabaseFileTest, EveryTruncationIsAShortRead) {
    std::vector<std::size_t> oldBoundaries;
    const Bytes old = OldFormatFile(&oldBoundaries);
    const std::vector<std::pair<Bytes, std::vector<std::size_t>>> files = {
        {kPressureBarFile, {8, 56}}, {old, oldBoundaries}};
    for (const auto& [whole, boundaries] : files) {
        // Every prefix shorter than the whole file is tried, starting from the empty one.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            const std::string error = ReadError(cut);
            // A cut exactly between records is a file with intact records and a wrong count.
            const bool betweenRecords =
                std::find(boundaries.begin(), boundaries.end(), size) != boundaries.end();
            EXPECT_EQ(error, betweenRecords ? "pocutadla nesouhlasi" : "precteno malo bytu")
                << "cut at " << size;
        }
    }
}

TEST(DatabaseFileTest, MalformedStringSizesAreCorruption) {
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        const char* what;
    };
    // Each case overwrites one string byte of kPressureBarFile. Per the case names, a size byte of
    // 0 or above 51, or a length byte that does not fit its size, must give the short-read message
    // and no other.
    const std::vector<Case> cases = {
        {24, 0, "size byte 0"},
        {25, 52, "size byte above 51"},
        {25, 255, "size byte 255"},
        {28, 9, "length byte does not fit its size"},
        {37, 200, "length byte far beyond its size"},
    };
    for (const Case& c : cases) {
        Bytes file = kPressureBarFile;
        file[c.offset] = c.value;
        EXPECT_EQ(ReadError(file), "precteno malo bytu") << c.what;
    }
    Bytes old = OldFormatFile();
    // old[4] is the size byte of the first string, just after the four count bytes.
    old[4] = 0;
    EXPECT_EQ(ReadError(old), "precteno malo bytu") << "old format size byte 0";
    old[4] = 60;
    EXPECT_EQ(ReadError(old), "precteno malo bytu") << "old format size byte above 51";
}

TEST(DatabaseFileTest, RandomBytesNeverEscapeAsAnythingButTheFileError) {
    // A fixed seed makes any failure repeat. Each round feeds 1 MiB.
    std::mt19937 random(12345);
    for (int round = 0; round < 4; ++round) {
        Bytes noise(1 << 20);
        for (auto& byte : noise) {
            byte = static_cast<std::uint8_t>(random());
        }
        // Odd rounds start with the working magic to send the noise down the new-format path. Even
        // rounds keep arbitrary leading bytes, read by whichever path those bytes select.
        if (round % 2 == 1) {
            std::memcpy(noise.data(), "ZKMA", 4);
        }
        const std::string error = ReadError(noise);
        EXPECT_TRUE(error == "precteno malo bytu" || error == "pocutadla nesouhlasi") << error;
    }
}

// A stream without end that repeats `pattern` after `start`, as a device or a huge file would
// give; it fails the test (rather than run on) once the reader takes more than `limit` bytes.
class EndlessStream : public ByteStream {
public:
    EndlessStream(Bytes start, Bytes pattern, std::size_t limit)
        : start_(std::move(start)), pattern_(std::move(pattern)), limit_(limit) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        // Throws before handing out any byte past the limit. The runtime_error is not a
        // Tfileexception, so the test's std::exception branch reports it as a failure instead of a
        // file error.
        if (given_ + count > limit_) {
            throw std::runtime_error("read " + std::to_string(given_ + count) + " bytes");
        }
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < count; ++i, ++given_) {
            // Past start_, pattern_ repeats without end, indexed by the number of bytes already
            // given.
            out[i] = given_ < start_.size() ? start_[given_]
                                            : pattern_[(given_ - start_.size()) % pattern_.size()];
        }
        return count;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    // The reader must not seek. A seek would throw a non-file error and fail the case.
    void Seek(std::uint64_t) override { throw std::runtime_error("seek"); }

private:
    Bytes start_;
    Bytes pattern_;
    std::size_t limit_;
    std::size_t given_ = 0;
};

TEST(DatabaseFileTest, EndlessStreamFailsAtItsFirstBadRecordWithoutReadingOn) {
    struct Case {
        const char* name;
        Bytes start;
        Bytes pattern;
    };
    // After a good record, the first bytes that cannot start one.
    const Bytes goodRecord(kPressureBarFile.begin() + 8, kPressureBarFile.begin() + 56);
    Bytes header = {'Z', 'K', 'M', 'A', 0xFF, 0xFF, 0xFF, 0x7F};
    Bytes afterGood = header;
    afterGood.insert(afterGood.end(), goodRecord.begin(), goodRecord.end());
    const Case cases[] = {
        {"zeros: an old file whose first string has size 0", {}, {0}},
        {"new format followed by zeros", header, {0}},
        {"a good record followed by 0xFF bytes", afterGood, {0xFF}},
        {"old format with strings too long", {1, 0, 0, 0}, {200}},
    };
    for (const Case& c : cases) {
        // With the 1 MiB limit, every case must fail within the first mebibyte.
        EndlessStream stream(c.start, c.pattern, 1 << 20);
        UnitsDatabase db;
        try {
            ReadDatabaseFile(db, stream);
            ADD_FAILURE() << "no error: " << c.name;
        } catch (const Tfileexception& e) {
            EXPECT_STREQ(e.what(), "precteno malo bytu") << c.name;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST(DatabaseFileTest, FileAnnouncingMoreRecordsThanItHoldsIsACountMismatch) {
    // The top count byte is tried with its high bit clear and set. A clean end of file after the
    // last record must give the mismatch message, not the short-read one.
    for (const int top : {0x00, 0x7F, 0xFF}) {
        Bytes file = kPressureBarFile;
        file[4] = 0xFF;
        file[5] = 0xFF;
        file[6] = 0xFF;
        file[7] = static_cast<std::uint8_t>(top);
        EXPECT_EQ(ReadError(file), "pocutadla nesouhlasi") << top;
        Bytes old = OldFormatFile();
        old[0] = 0xFF;
        old[3] = static_cast<std::uint8_t>(top);
        EXPECT_EQ(ReadError(old), "pocutadla nesouhlasi") << top;
    }
}

// A stream that accepts only `budget` bytes, then stores nothing more.
class FailingStream : public MemoryStream {
public:
    explicit FailingStream(std::size_t budget) : budget_(budget) {}
    std::size_t Write(const void* buffer, std::size_t count) override {
        // Takes at most the remaining budget and passes only that many bytes on. Once the budget
        // runs out, MemoryStream's return falls below count.
        const std::size_t n = std::min(count, budget_);
        budget_ -= n;
        return MemoryStream::Write(buffer, n);
    }

private:
    std::size_t budget_;
};

TEST_F(SampleDatabase, ShortWritesFailAtEveryOffset) {
    const std::size_t whole = Write(db).size();
    // Every budget below the full size, down to 0, must make the writer throw its short-write
    // message.
    for (std::size_t budget = 0; budget < whole; ++budget) {
        FailingStream stream(budget);
        try {
            WriteDatabaseFile(db, stream);
            ADD_FAILURE() << "no error with budget " << budget;
        } catch (const Tfileexception& e) {
            EXPECT_STREQ(e.what(), "malo zapsano");
        }
    }
}

TEST_F(SampleDatabase, FileStreamRoundTrip) {
    // The seed and the fixture's address make the name unlikely to clash with other runs.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("quantora-db-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dat");
    {
        FileStream out(path, FileStream::Mode::CreateWrite);
        WriteDatabaseFile(db, out);
        // Closed before reading so the file is complete. The braces end each stream before the
        // next step.
        out.Close();
    }
    UnitsDatabase copy;
    {
        FileStream in(path, FileStream::Mode::Read);
        EXPECT_EQ(ReadDatabaseFile(copy, in), 7);
    }
    EXPECT_EQ(Write(copy), Write(db));
    std::filesystem::remove(path);
    // Once the file is removed, opening it for reading throws std::system_error.
    EXPECT_THROW(FileStream(path, FileStream::Mode::Read), std::system_error);
}

} // namespace
} // namespace quantora
