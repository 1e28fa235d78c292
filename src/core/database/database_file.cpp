#include "core/database/database_file.h"

#include "core/database/extended_float.h"
#include "core/database/units_database.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {
namespace {

constexpr std::string_view kCategoryMarker = "Category";
constexpr std::string_view kCategoryThirdString = "0 puvodce";
constexpr std::size_t kRecordHeadSize = 20;
// A counted string of a name holds at most 50 characters, so its size is at most 51.
constexpr std::size_t kMaxStringSize = UnitsDatabase::kMaxNameLength + 1;

// The stream is read through a buffer of its own, record by record: a record's fields are a
// few small reads, too many to hand each to the stream, and reading no further ahead than one
// buffer keeps a huge or endless file from costing more memory than a small one. Such a file
// fails at its first record that cannot be, without being read to its end.
class Reader {
public:
    explicit Reader(ByteStream& stream) : stream_(stream), buffer_(kBufferSize) {}

    bool AtEnd() { return !Fill(1); }

    // The next `count` bytes (at most a buffer) without taking them; valid until the next read.
    const std::uint8_t* Peek(std::size_t count) {
        if (!Fill(count)) {
            throw Tfileexception(kShortRead);
        }
        return buffer_.data() + begin_;
    }

    // The next `count` bytes; valid until the next read.
    const std::uint8_t* Take(std::size_t count) {
        const std::uint8_t* start = Peek(count);
        begin_ += count;
        return start;
    }

    std::uint8_t Byte() { return *Take(1); }

    std::int32_t Int32() { return Int32At(Take(4)); }

    static std::int32_t Int32At(const std::uint8_t* p) {
        const std::uint32_t value =
            static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
            (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        return static_cast<std::int32_t>(value);
    }

private:
    // Three strings of the largest size and a record head fit many times over.
    static constexpr std::size_t kBufferSize = 1 << 16;

    // Makes `count` bytes available from begin_; false when the stream ends first.
    bool Fill(std::size_t count) {
        if (end_ - begin_ >= count) {
            return true;
        }
        if (ended_) {
            return false;
        }
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
        while (end_ < count) {
            const std::size_t n = stream_.Read(buffer_.data() + end_, buffer_.size() - end_);
            if (n == 0) {
                ended_ = true;
                return false;
            }
            end_ += n;
        }
        return true;
    }

    ByteStream& stream_;
    std::vector<std::uint8_t> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

// Checks a size byte of a counted string. A size outside 1..51 never comes from our writer:
// the file is damaged.
std::size_t StringSize(std::uint8_t size) {
    if (size == 0 || size > kMaxStringSize) {
        throw Tfileexception(kShortRead);
    }
    return size;
}

// The counted string in the `size` bytes at `p`. A length byte that does not fit inside the
// size never comes from our writer either.
std::string_view CountedStringAt(const std::uint8_t* p, std::size_t size) {
    if (p[0] + 1u > size) {
        throw Tfileexception(kShortRead);
    }
    return {reinterpret_cast<const char*>(p + 1), p[0]};
}

void AddRecord(UnitsDatabase& database, std::string_view s1, std::string_view s2,
               std::string_view s3, std::uint8_t custom, std::uint8_t hidden, long double factor,
               std::int32_t defaultOrder, bool oldFormat) {
    if (s1 == kCategoryMarker) {
        database.LoadCategory(s2, custom, hidden);
        return;
    }
    UnitRecord unit;
    unit.Name = s2;
    unit.ReferenceUnit = s3;
    unit.Custom = custom;
    unit.Hidden = hidden;
    unit.Factor = factor;
    unit.DefaultOrder = defaultOrder;
    database.LoadUnit(s1, std::move(unit), oldFormat);
}

ExtendedBytes ExtendedAt(const std::uint8_t* p) {
    ExtendedBytes bytes{};
    std::memcpy(bytes.data(), p, bytes.size());
    return bytes;
}

int ReadNewFormat(UnitsDatabase& database, Reader& in) {
    const std::int32_t expected = in.Int32();
    int records = 0;
    while (!in.AtEnd()) {
        std::array<std::uint8_t, kRecordHeadSize> head{};
        std::memcpy(head.data(), in.Take(kRecordHeadSize), head.size());
        const std::size_t size1 = StringSize(head[16]);
        const std::size_t size2 = StringSize(head[17]);
        const std::size_t size3 = StringSize(head[18]);
        // The three strings are taken at once, so that all three stay valid until the record
        // is added.
        const std::uint8_t* strings = in.Take(size1 + size2 + size3);
        const std::string_view s1 = CountedStringAt(strings, size1);
        const std::string_view s2 = CountedStringAt(strings + size1, size2);
        const std::string_view s3 = CountedStringAt(strings + size1 + size2, size3);
        AddRecord(database, s1, s2, s3, head[14], head[15],
                  DecodeExtended(ExtendedAt(head.data() + 4)), Reader::Int32At(head.data()), false);
        ++records;
    }
    if (records != expected) {
        throw Tfileexception(kCountMismatch);
    }
    return records;
}

// One counted string of the old format: its size byte, then that many bytes. Copied, since the
// reads of the next string may move the buffer under it.
std::string OldString(Reader& in) {
    const std::size_t size = StringSize(in.Byte());
    return std::string(CountedStringAt(in.Take(size), size));
}

int ReadOldFormatFile(UnitsDatabase& database, Reader& in) {
    const std::int32_t expected = in.Int32();
    int records = 0;
    while (!in.AtEnd()) {
        const std::string s1 = OldString(in);
        const std::string s2 = OldString(in);
        const std::string s3 = OldString(in);
        const std::uint8_t custom = in.Byte();
        const long double factor = DecodeExtended(ExtendedAt(in.Take(10)));
        AddRecord(database, s1, s2, s3, custom, 0, factor, 0, true);
        ++records;
    }
    if (records != expected) {
        throw Tfileexception(kCountMismatch);
    }
    database.SetReadOldFormat(true);
    return records;
}

// Collects one record in memory so that it goes to the stream in one write.
class RecordBuffer {
public:
    void Int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Extended(long double value) {
        const ExtendedBytes encoded = EncodeExtended(value);
        bytes_.insert(bytes_.end(), encoded.begin(), encoded.end());
    }
    void Counted(std::string_view text) {
        bytes_.push_back(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    void Reserve(std::size_t size) { bytes_.reserve(size); }
    void WriteTo(ByteStream& stream) {
        if (stream.Write(bytes_.data(), bytes_.size()) != bytes_.size()) {
            throw Tfileexception(kShortWrite);
        }
        bytes_.clear();
    }

private:
    std::vector<std::uint8_t> bytes_;
};

std::uint8_t CountedSize(std::string_view text) {
    return static_cast<std::uint8_t>(text.size() + 1);
}

void WriteRecord(RecordBuffer& buffer, std::int32_t defaultOrder, long double factor,
                 std::uint8_t custom, std::uint8_t hidden, std::string_view s1, std::string_view s2,
                 std::string_view s3) {
    buffer.Int32(defaultOrder);
    buffer.Extended(factor);
    buffer.Byte(custom);
    buffer.Byte(hidden);
    buffer.Byte(CountedSize(s1));
    buffer.Byte(CountedSize(s2));
    buffer.Byte(CountedSize(s3));
    buffer.Byte(0);
    buffer.Counted(s1);
    buffer.Counted(s2);
    buffer.Counted(s3);
}

} // namespace

int ReadDatabaseFile(UnitsDatabase& database, ByteStream& stream) {
    Reader in(stream);
    // The magic is only looked at: a file without one is an old file, whose first four bytes
    // are its record count.
    const std::string_view text(reinterpret_cast<const char*>(in.Peek(4)), 4);
    if (text == "ZKM0" || text == "ZKMA" || text == "ZKMS") {
        if (text == "ZKMS") {
            database.SetTransliterated(true);
        }
        if (text == "ZKM0") {
            database.SetPristineFile(true);
        }
        in.Take(4);
        return ReadNewFormat(database, in);
    }
    return ReadOldFormatFile(database, in);
}

void WriteDatabaseFile(const UnitsDatabase& database, ByteStream& stream, DatabaseMagic magic) {
    // The records are collected in memory and go out in one write; the record count, known at
    // the end, is then written over the placeholder at offset 4.
    RecordBuffer buffer;
    std::size_t estimate = 8;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        estimate += 128 * (database.CategoryAt(c).Units.size() + 1);
    }
    buffer.Reserve(estimate);
    const char* magicText = magic == DatabaseMagic::Shipped ? "ZKM0"
                            : database.Transliterated()     ? "ZKMS"
                                                            : "ZKMA";
    for (int i = 0; i < 4; ++i) {
        buffer.Byte(static_cast<std::uint8_t>(magicText[i]));
    }
    buffer.Int32(0);

    std::int32_t records = 0;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        const CategoryRecord& category = database.CategoryAt(c);
        WriteRecord(buffer, 0, -1.0L, category.Custom, category.Hidden, kCategoryMarker,
                    category.Name, kCategoryThirdString);
        ++records;
        for (const UnitRecord& unit : category.Units) {
            WriteRecord(buffer, unit.DefaultOrder, unit.Factor, unit.Custom, unit.Hidden,
                        category.Name, unit.Name, unit.ReferenceUnit);
            ++records;
        }
    }
    buffer.WriteTo(stream);
    stream.Seek(4);
    buffer.Int32(records);
    buffer.WriteTo(stream);
}

} // namespace quantora
