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

void ReadExactly(ByteStream& stream, void* buffer, std::size_t count) {
    if (stream.Read(buffer, count) != count) {
        throw Tfileexception(kShortRead);
    }
}

std::int32_t ReadInt32(ByteStream& stream) {
    std::array<std::uint8_t, 4> bytes{};
    ReadExactly(stream, bytes.data(), bytes.size());
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

// Reads `size` bytes holding a counted string. A size outside 1..51, or a length byte that
// does not fit inside the size, never comes from our writer: the file is damaged.
std::string ReadCountedString(ByteStream& stream, std::size_t size) {
    if (size == 0 || size > kMaxStringSize) {
        throw Tfileexception(kShortRead);
    }
    std::array<char, kMaxStringSize> buffer{};
    ReadExactly(stream, buffer.data(), size);
    const auto length = static_cast<std::uint8_t>(buffer[0]);
    if (length + 1u > size) {
        throw Tfileexception(kShortRead);
    }
    return std::string(buffer.data() + 1, length);
}

std::uint8_t ReadByte(ByteStream& stream) {
    std::uint8_t byte = 0;
    ReadExactly(stream, &byte, 1);
    return byte;
}

void AddRecord(UnitsDatabase& database, std::string s1, std::string s2, std::string s3,
               std::uint8_t custom, std::uint8_t hidden, long double factor,
               std::int32_t defaultOrder, bool oldFormat) {
    if (s1 == kCategoryMarker) {
        database.LoadCategory(s2, custom, hidden);
        return;
    }
    UnitRecord unit;
    unit.Name = std::move(s2);
    unit.ReferenceUnit = std::move(s3);
    unit.Custom = custom;
    unit.Hidden = hidden;
    unit.Factor = factor;
    unit.DefaultOrder = defaultOrder;
    database.LoadUnit(s1, std::move(unit), oldFormat);
}

int ReadNewFormat(UnitsDatabase& database, ByteStream& stream) {
    const std::int32_t expected = ReadInt32(stream);
    int records = 0;
    while (!stream.AtEnd()) {
        std::array<std::uint8_t, kRecordHeadSize> head{};
        ReadExactly(stream, head.data(), head.size());
        const auto defaultOrder = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(head[0]) | (static_cast<std::uint32_t>(head[1]) << 8) |
            (static_cast<std::uint32_t>(head[2]) << 16) |
            (static_cast<std::uint32_t>(head[3]) << 24));
        ExtendedBytes factorBytes{};
        std::memcpy(factorBytes.data(), head.data() + 4, factorBytes.size());
        std::string s1 = ReadCountedString(stream, head[16]);
        std::string s2 = ReadCountedString(stream, head[17]);
        std::string s3 = ReadCountedString(stream, head[18]);
        AddRecord(database, std::move(s1), std::move(s2), std::move(s3), head[14], head[15],
                  DecodeExtended(factorBytes), defaultOrder, false);
        ++records;
    }
    if (records != expected) {
        throw Tfileexception(kCountMismatch);
    }
    return records;
}

int ReadOldFormatFile(UnitsDatabase& database, ByteStream& stream) {
    const std::int32_t expected = ReadInt32(stream);
    int records = 0;
    while (!stream.AtEnd()) {
        std::string s1 = ReadCountedString(stream, ReadByte(stream));
        std::string s2 = ReadCountedString(stream, ReadByte(stream));
        std::string s3 = ReadCountedString(stream, ReadByte(stream));
        const std::uint8_t custom = ReadByte(stream);
        ExtendedBytes factorBytes{};
        ReadExactly(stream, factorBytes.data(), factorBytes.size());
        AddRecord(database, std::move(s1), std::move(s2), std::move(s3), custom, 0,
                  DecodeExtended(factorBytes), 0, true);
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

void WriteRecord(RecordBuffer& buffer, ByteStream& stream, std::int32_t defaultOrder,
                 long double factor, std::uint8_t custom, std::uint8_t hidden, std::string_view s1,
                 std::string_view s2, std::string_view s3) {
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
    buffer.WriteTo(stream);
}

} // namespace

int ReadDatabaseFile(UnitsDatabase& database, ByteStream& stream) {
    std::array<char, 4> magic{};
    ReadExactly(stream, magic.data(), magic.size());
    const std::string_view text(magic.data(), magic.size());
    if (text == "ZKM0" || text == "ZKMA" || text == "ZKMS") {
        if (text == "ZKMS") {
            database.SetTransliterated(true);
        }
        if (text == "ZKM0") {
            database.SetPristineFile(true);
        }
        return ReadNewFormat(database, stream);
    }
    stream.Seek(0);
    return ReadOldFormatFile(database, stream);
}

void WriteDatabaseFile(const UnitsDatabase& database, ByteStream& stream, DatabaseMagic magic) {
    RecordBuffer buffer;
    const char* magicText = magic == DatabaseMagic::Shipped ? "ZKM0"
                            : database.Transliterated()     ? "ZKMS"
                                                            : "ZKMA";
    for (int i = 0; i < 4; ++i) {
        buffer.Byte(static_cast<std::uint8_t>(magicText[i]));
    }
    buffer.Int32(0);
    buffer.WriteTo(stream);

    std::int32_t records = 0;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        const CategoryRecord& category = database.CategoryAt(c);
        WriteRecord(buffer, stream, 0, -1.0L, category.Custom, category.Hidden, kCategoryMarker,
                    category.Name, kCategoryThirdString);
        ++records;
        for (const UnitRecord& unit : category.Units) {
            WriteRecord(buffer, stream, unit.DefaultOrder, unit.Factor, unit.Custom, unit.Hidden,
                        category.Name, unit.Name, unit.ReferenceUnit);
            ++records;
        }
    }
    stream.Seek(4);
    buffer.Int32(records);
    buffer.WriteTo(stream);
}

} // namespace quantora
