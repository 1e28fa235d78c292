#include "core/database/database_file.h"

#include "core/database/extended_float.h"
#include "core/database/units_database.h"

#include <array>
#include <cstring>
#include <string_view>

namespace quantora {
namespace {

constexpr std::string_view kCategoryMarker = "Category";
constexpr std::string_view kCategoryThirdString = "0 puvodce";
constexpr std::size_t kRecordHeadSize = 20;
// A counted string of a name holds at most 50 characters, so its size is at most 51.
constexpr std::size_t kMaxStringSize = UnitsDatabase::kMaxNameLength + 1;

// The whole file is taken into memory first and parsed from there: database files are small,
// and one read instead of a few per record keeps the start of the program quick.
std::vector<std::uint8_t> Slurp(ByteStream& stream) {
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        const std::size_t old = bytes.size();
        bytes.resize(old + kChunk);
        const std::size_t n = stream.Read(bytes.data() + old, kChunk);
        bytes.resize(old + n);
        if (n < kChunk) {
            return bytes;
        }
    }
}

// A read cursor over the file's bytes; every read past the end is a short read.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    bool AtEnd() const { return position_ >= bytes_.size(); }

    const std::uint8_t* Take(std::size_t count) {
        if (bytes_.size() - position_ < count) {
            throw Tfileexception(kShortRead);
        }
        const std::uint8_t* start = bytes_.data() + position_;
        position_ += count;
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

    // `size` bytes holding a counted string. A size outside 1..51, or a length byte that does
    // not fit inside the size, never comes from our writer: the file is damaged.
    std::string_view CountedString(std::size_t size) {
        if (size == 0 || size > kMaxStringSize) {
            throw Tfileexception(kShortRead);
        }
        const std::uint8_t* p = Take(size);
        if (p[0] + 1u > size) {
            throw Tfileexception(kShortRead);
        }
        return {reinterpret_cast<const char*>(p + 1), p[0]};
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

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
        const std::uint8_t* head = in.Take(kRecordHeadSize);
        const std::string_view s1 = in.CountedString(head[16]);
        const std::string_view s2 = in.CountedString(head[17]);
        const std::string_view s3 = in.CountedString(head[18]);
        AddRecord(database, s1, s2, s3, head[14], head[15], DecodeExtended(ExtendedAt(head + 4)),
                  Reader::Int32At(head), false);
        ++records;
    }
    if (records != expected) {
        throw Tfileexception(kCountMismatch);
    }
    return records;
}

int ReadOldFormatFile(UnitsDatabase& database, Reader& in) {
    const std::int32_t expected = in.Int32();
    int records = 0;
    while (!in.AtEnd()) {
        const std::string_view s1 = in.CountedString(in.Byte());
        const std::string_view s2 = in.CountedString(in.Byte());
        const std::string_view s3 = in.CountedString(in.Byte());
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
    const std::vector<std::uint8_t> bytes = Slurp(stream);
    Reader in(bytes);
    const std::uint8_t* magic = in.Take(4);
    const std::string_view text(reinterpret_cast<const char*>(magic), 4);
    if (text == "ZKM0" || text == "ZKMA" || text == "ZKMS") {
        if (text == "ZKMS") {
            database.SetTransliterated(true);
        }
        if (text == "ZKM0") {
            database.SetPristineFile(true);
        }
        return ReadNewFormat(database, in);
    }
    // No magic: an old file, whose first four bytes are its record count.
    Reader old(bytes);
    return ReadOldFormatFile(database, old);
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
