// The quantity field and the conversion behind it, over the shipped database: any text typed
// in any category (linear, temperature, numbers, fractions, the reciprocal kinds), with one
// or several input units (a combination such as "5 foot + 3 inch"), one or several output
// units (a split result), Show All Results on or off, any result format the settings file
// can hold, a point or a comma locale, and a click that adds an input unit to a typed
// combination; and the text read as the command line reads a quantity and output units of
// several categories. Nothing may crash, and a pass leaves its results in a consistent state.
//
// Input layout: five bytes of choices (category, flags, format, digits, selection counts),
// then one byte per selected row, then the quantity text.
#include "core/database/database_file.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/engine/compound_units.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/memory_view.h"
#include "core/settings/settings_record.h"
#include "fuzz_check.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace quantora {
namespace {

using fuzz::Require;

// The shipped database and its aliases, read once; the path is the build folder's, or the one
// in QUANTORA_DEFAULT_DATABASE.
struct Shipped {
    Shipped() {
        const char* path = std::getenv("QUANTORA_DEFAULT_DATABASE");
        FileStream stream(path != nullptr ? path : QUANTORA_BUILD_DIR "/default.dat",
                          FileStream::Mode::Read);
        ReadDatabaseFile(database, stream);
        // The shipped symbols and aliases beside it, so that quantities naming units by them
        // ("5 ft 11 in") are read as well.
        const std::string databasePath = path != nullptr ? path : QUANTORA_BUILD_DIR "/default.dat";
        database.SetAliases(UnitAliases::ReadFile(
            std::filesystem::path(databasePath).replace_filename(kAliasesFileName)));
        for (std::size_t i = 0; i < database.CategoryCount(); ++i) {
            categories.push_back(database.CategoryAt(i).Name);
        }
        Require(!categories.empty(), "the shipped database has categories");
    }
    UnitsDatabase database;
    std::vector<std::string> categories;
};

// Reads the choice bytes in front of the quantity text; past the end every choice is 0.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Next() { return position_ < size_ ? data_[position_++] : 0; }
    std::string Rest() const {
        return position_ < size_ ? std::string(reinterpret_cast<const char*>(data_ + position_),
                                               size_ - position_)
                                 : std::string();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Decimal places as the settings file may hold them: small counts, and the extremes.
std::int32_t Digits(std::uint8_t choice) {
    constexpr std::int32_t kExtremes[] = {INT_MIN, -1000, 100, 1000, 100000, INT_MAX};
    if (choice < 0xF0) {
        return static_cast<std::int32_t>(choice % 40) - 4;
    }
    return kExtremes[(choice - 0xF0) % std::size(kExtremes)];
}

void CheckPass(const ConversionEngine& engine, const MemoryView& view,
               const SettingsRecord& settings) {
    // QUANTORA_FUZZ_SHOW=1 prints each pass, to see what a saved input does.
    static const bool show = std::getenv("QUANTORA_FUZZ_SHOW") != nullptr;
    if (show) {
        std::fprintf(stderr, "%s | %s -> %s (%zu values)\n", settings.AktualCate.c_str(),
                     view.QuantityText().c_str(), view.Result().c_str(),
                     view.ResultValues().size());
    }
    const auto& values = view.ResultValues();
    Require(values.empty() || !settings.split ||
                values.size() == static_cast<std::size_t>(view.UnitCount()),
            "Show All Results gives one value per listed unit, or none");
    // Numbers answers an empty quantity with an empty, valid result; every other kind shows
    // a valid result.
    Require(!engine.LastConversion().ResultValid || !view.Result().empty() ||
                engine.CategoryKind() == KindNumbers,
            "a valid result is shown");
    for (const std::size_t row : engine.TypedUnits()) {
        Require(row < engine.UnitRows().size(), "the typed units are rows of the lists");
    }
}

// The text as the command line reads "QUANTITY to UNIT" with units of several categories: an
// answer is a finite number, a refusal says why.
void CheckCompound(CompoundUnitReader& reader, const std::string& text) {
    const std::size_t to = text.rfind(" to ");
    const std::string quantity = to == std::string::npos ? text : text.substr(0, to);
    const std::string output = to == std::string::npos ? std::string("m") : text.substr(to + 4);
    const CompoundConversion conversion = reader.Convert(quantity, output, quantity, output);
    switch (conversion.Outcome) {
    case CompoundConversion::Status::Converted:
        Require(std::isfinite(conversion.Value), "a compound answer is a finite number");
        break;
    case CompoundConversion::Status::Mismatch:
    case CompoundConversion::Status::Ambiguous:
        Require(!conversion.Message.empty(), "a compound refusal says why");
        break;
    case CompoundConversion::Status::NotRead:
        break;
    }
}

} // namespace
} // namespace quantora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quantora;
    static Shipped shipped;
    Choices choices(data, size);

    SettingsRecord settings;
    settings.AktualCate = shipped.categories[choices.Next() % shipped.categories.size()];
    const std::uint8_t flags = choices.Next();
    settings.split = (flags & 0x01) != 0;
    settings.GeSoUnit = (flags & 0x02) != 0;
    settings.showhidden = (flags & 0x04) != 0;
    const bool comma = (flags & 0x08) != 0;
    settings.com1abs = (flags & 0x10) != 0;
    settings.com2abs = (flags & 0x20) != 0;
    settings.multiformat = (flags >> 6) % 3;
    const std::uint8_t format = choices.Next();
    settings.ReNumber = static_cast<std::int32_t>(format % 6) - 1;
    settings.ReDeciPlace = Digits(choices.Next());
    const std::uint8_t counts = choices.Next();
    const int inputCount = counts & 0x03;
    const int outputCount = (counts >> 2) & 0x07;
    const bool click = (counts & 0x20) != 0;

    shipped.database.SetHideHidden(!settings.showhidden);
    MemoryView view;
    ConversionEngine engine(shipped.database, settings, view,
                            comma ? NumberLocale{',', '.'} : NumberLocale{'.', ','});
    engine.FillUnitLists(settings.AktualCate);
    const int rows = view.UnitCount();
    const auto nextRow = [&] { return rows > 0 ? choices.Next() % rows : -1; };
    for (int i = 0; i < inputCount; ++i) {
        const int row = nextRow();
        if (row >= 0) {
            view.SetInputSelected(row, true);
            view.SetInputItemIndex(row);
        }
    }
    for (int i = 0; i < outputCount; ++i) {
        const int row = nextRow();
        if (row >= 0) {
            view.SetOutputSelected(row, true);
            view.SetOutputItemIndex(row);
        }
    }
    const int clicked = click ? nextRow() : -1;
    view.SetQuantityText(choices.Rest());
    engine.Convert();
    CheckPass(engine, view, settings);
    static CompoundUnitReader compound(shipped.database);
    CheckCompound(compound, view.QuantityText());

    // A click in the input list, as the window handles it: the terms of deselected units
    // go, a "0" term comes for each newly selected unit, and the quantity converts again.
    if (clicked >= 0 && !SingleSelectionKind(KindOfCategoryName(settings.AktualCate))) {
        view.SetInputSelected(clicked, !view.InputSelected(clicked));
        const std::string kept = engine.DropDeselectedTerms(view.QuantityText());
        view.SetQuantityText(view.InputSelectedCount() < 2 ? kept : engine.AddSelectedTerms(kept));
        engine.Convert();
        CheckPass(engine, view, settings);
    }
    return 0;
}
