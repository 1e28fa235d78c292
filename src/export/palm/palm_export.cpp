/*
 * Writes the units database as two Palm database images, a values file and a names file, built
 * with big-endian buffers. Record 0 of each file holds one table entry per exported category, and
 * one record per category with its units follows, so record i + 1 of both files belongs to the
 * i-th exported category. WritePalmFile puts the header and record list in front and writes the
 * image in one call. The path overload builds both images in memory before it opens any file.
 */
#include "export/palm/palm_export.h"

#include "core/database/units_database.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

namespace quantora {
namespace {

// Bytes before the record list: 32 for the name, two 16-bit fields, eight 32-bit fields, four each
// for type and creator, and the 16-bit record count (32 + 4 + 32 + 8 + 2 = 78).
constexpr std::size_t kHeaderSize = 78;
constexpr std::size_t kRecordEntrySize = 8;
constexpr std::size_t kGapSize = 2;
// 2005-07-15 17:50:55 in seconds since 1904-01-01, the date both files have always carried.
constexpr std::uint32_t kFixedDate = 0xBEFDA7FF;

class BigEndianBuffer {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value >> 8));
        U8(static_cast<std::uint8_t>(value));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value >> 16));
        U16(static_cast<std::uint16_t>(value));
    }
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value >> 32));
        U32(static_cast<std::uint32_t>(value));
    }
    void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    // Truncates to `size` bytes and pads with zeros: "ZKMr-values" takes 11 bytes and 21 zeros of
    // the 32, and a name of exactly 32 bytes gets no terminating zero.
    void Padded(std::string_view text, std::size_t size) {
        Text(text.substr(0, size));
        bytes_.resize(bytes_.size() + size - std::min(size, text.size()), 0);
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

struct PalmFile {
    std::string_view Name;
    std::string_view Type;
    std::vector<BigEndianBuffer> Records;
};

// Header, record list, the two-byte gap, then the records one after the other.
void WritePalmFile(const PalmFile& file, ByteStream& stream, std::uint16_t version) {
    BigEndianBuffer out;
    out.Padded(file.Name, 32);
    out.U16(0); // attributes
    out.U16(version);
    out.U32(kFixedDate); // created
    out.U32(kFixedDate); // modified
    out.U32(0);          // last backup
    out.U32(0);          // modification number
    out.U32(0);          // application info
    out.U32(0);          // sort info
    // Type and creator are written as given, so each must be exactly four bytes for the offsets
    // below to hold.
    out.Text(file.Type);
    out.Text("ZKMr");
    out.U32(0); // unique ID seed
    out.U32(0); // next record list
    out.U16(static_cast<std::uint16_t>(file.Records.size()));
    // Records start after the header, the list and the gap: with 3 records the first sits at 78 +
    // 8 * 3 + 2 = 104, and each later offset adds the size of the record before it.
    auto offset =
        static_cast<std::uint32_t>(kHeaderSize + kRecordEntrySize * file.Records.size() + kGapSize);
    for (const BigEndianBuffer& record : file.Records) {
        out.U32(offset);
        out.U32(0); // attribute byte and 3-byte unique ID
        offset += static_cast<std::uint32_t>(record.Bytes().size());
    }
    out.U16(0);
    for (const BigEndianBuffer& record : file.Records) {
        for (std::uint8_t byte : record.Bytes()) {
            out.U8(byte);
        }
    }
    // The whole image goes out in one Write; a short count throws EIO.
    if (stream.Write(out.Bytes().data(), out.Bytes().size()) != out.Bytes().size()) {
        throw std::system_error(EIO, std::generic_category(), "cannot write Palm database");
    }
}

bool Exported(const CategoryRecord& category) {
    return !category.Units.empty() && category.Name != "Thermal Resistivity";
}

} // namespace

void ExportPalmDatabases(UnitsDatabase& database, ByteStream& valuesFile, ByteStream& namesFile,
                         std::uint16_t version) {
    // The names are gathered before any repair, and the pointers into the categories below are
    // taken only after every repair has run.
    std::vector<std::string> names;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        names.push_back(database.CategoryAt(c).Name);
    }
    for (const std::string& name : names) {
        database.RepairDefaultOrder(name);
    }

    PalmFile values{"ZKMr-values", "valu", {}};
    PalmFile namesDb{"ZKMr-names", "name", {}};
    values.Records.emplace_back();
    namesDb.Records.emplace_back();
    std::vector<const CategoryRecord*> exported;
    for (std::size_t c = 0; c < database.CategoryCount(); ++c) {
        if (Exported(database.CategoryAt(c))) {
            exported.push_back(&database.CategoryAt(c));
        }
    }
    values.Records[0].U16(static_cast<std::uint16_t>(exported.size()));

    std::uint16_t k = 0;
    for (const CategoryRecord* record : exported) {
        const CategoryRecord& category = *record;
        ++k;
        values.Records[0].U16(k);
        values.Records[0].U16(static_cast<std::uint16_t>(category.Units.size()));
        values.Records[0].U8(category.Custom);
        values.Records[0].U8(category.Hidden);
        namesDb.Records[0].Text(category.Name);
        namesDb.Records[0].U8(0);

        // The handheld must show at least one unit of every category.
        const bool allHidden = std::all_of(category.Units.begin(), category.Units.end(),
                                           [](const UnitRecord& unit) { return unit.Hidden != 0; });
        // Each category's unit records are appended to both files in step with its table entry,
        // which keeps the record numbers of the two files aligned.
        BigEndianBuffer& unitValues = values.Records.emplace_back();
        BigEndianBuffer& unitNames = namesDb.Records.emplace_back();
        bool first = true;
        for (const UnitRecord& unit : category.Units) {
            unitValues.U16(static_cast<std::uint16_t>(unit.DefaultOrder));
            unitValues.U8(unit.Custom);
            // When every unit is hidden, the first is written as visible; otherwise the stored
            // flag goes out unchanged.
            unitValues.U8(first && allHidden ? 0 : unit.Hidden);
            // The factor goes out as the bit pattern of a double, most significant byte first.
            unitValues.U64(std::bit_cast<std::uint64_t>(static_cast<double>(unit.Factor)));
            unitNames.Text(unit.Name);
            unitNames.U8(0);
            first = false;
        }
    }
    WritePalmFile(values, valuesFile, version);
    WritePalmFile(namesDb, namesFile, version);
}

bool ExportPalmDatabases(UnitsDatabase& database, const std::filesystem::path& valuesFile,
                         const std::filesystem::path& namesFile, std::uint16_t version) {
    if (SamePalmFile(valuesFile, namesFile)) {
        return false;
    }
    // Both images are built in memory first, so an exception during the export leaves both files
    // untouched.
    MemoryStream values;
    MemoryStream names;
    ExportPalmDatabases(database, values, names, version);
    FileStream valuesOut(valuesFile, FileStream::Mode::CreateWrite);
    if (valuesOut.Write(values.Bytes().data(), values.Bytes().size()) != values.Bytes().size()) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot write " + valuesFile.string());
    }
    valuesOut.Close();
    FileStream namesOut(namesFile, FileStream::Mode::CreateWrite);
    if (namesOut.Write(names.Bytes().data(), names.Bytes().size()) != names.Bytes().size()) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot write " + namesFile.string());
    }
    namesOut.Close();
    return true;
}

namespace {

// The path with its existing part's links and "." and ".." resolved; where that cannot be
// worked out, the absolute path with "." and ".." resolved.
std::filesystem::path NormalPath(const std::filesystem::path& path) {
    std::error_code error;
    // weakly_canonical resolves links in the part of the path that exists and normalises the rest.
    std::filesystem::path normal = std::filesystem::weakly_canonical(path, error);
    if (!error) {
        return normal;
    }
    normal = std::filesystem::absolute(path, error);
    return (error ? path : normal).lexically_normal();
}

} // namespace

bool SamePalmFile(const std::filesystem::path& valuesFile, const std::filesystem::path& namesFile) {
    std::error_code error;
    // equivalent reports false with an error when either file does not exist, so a new pair falls
    // through to the name comparison, where "out/../Data.pdb" and "out/data.pdb" compare equal.
    if (std::filesystem::equivalent(valuesFile, namesFile, error)) {
        return true;
    }
    return SameNameIgnoringCase(NormalPath(valuesFile).string(), NormalPath(namesFile).string());
}

RandomBelow ClockSeededRandom() {
    // The engine is shared so that every copy of the returned function draws from one sequence.
    auto engine = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // n must be at least 1, since the distribution covers 0 to n - 1.
    return [engine](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*engine); };
}

std::uint16_t DrawPalmVersion(std::int32_t lastVersion, const RandomBelow& randomBelow) {
    int version = 0;
    do {
        // randomBelow(32766) yields 0 to 32765, so the version lands in 2 to 32767; a lastVersion
        // outside that range never matches, and one draw suffices.
        version = randomBelow(32766) + 2;
    } while (version == lastVersion);
    return static_cast<std::uint16_t>(version);
}

} // namespace quantora
