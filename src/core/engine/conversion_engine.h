#pragma once

#include "core/engine/arithmetic_reader.h"
#include "core/engine/category_kind.h"
#include "core/engine/compound_units.h"
#include "core/engine/explanation.h"
#include "core/engine/last_conversion_record.h"
#include "core/engine/result_formatter.h"
#include "core/engine/unit_expression_reader.h"
#include "core/engine/unit_row_tables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionView;
class UnitsDatabase;
struct SettingsRecord;

// The conversion pass and the state it keeps between passes. Reads the quantity, the selected
// units and the settings, converts by the kind of the current category and writes the result
// into the view: one text in the result field and, with Show All Results, one value per row
// of the output list. Every action that can change the answer ends in one call of Convert.
class ConversionEngine {
public:
    // The pressure category's offset between absolute and gauge values: one standard
    // atmosphere in its base unit, the dyne per square centimetre.
    static constexpr int kStandardAtmosphere = 1013250;

    ConversionEngine(UnitsDatabase& database, const SettingsRecord& settings, ConversionView& view,
                     NumberLocale locale = {});

    void Convert();
    KindOfCategory CategoryKind() const;
    int GaugeOffset() const;

    // Fills both unit lists and the rows for the category: one selection per list in
    // Temperature and Numbers, units in alphabetical order with `GeSoUnit`, hidden units left
    // out while the database hides them. Returns whether a unit was listed.
    bool FillUnitLists(std::string_view category);
    // In Numbers, the listed unit of a base (the first), which a quantity written with the
    // prefix of that base ("0xFF") is read in; nullptr when the category has none.
    const UnitRow* NumbersRowOfBase(int base) const;

    // Reads the quantity field (its value, whether it names units, whether it is reciprocal, the
    // units it names) and brings the input selection in line with the units it names. On
    // failure shows the message, clears the result list and returns true ("abort").
    bool ReadQuantity();
    void SyncInputSelection();

    // The window's edits of the quantity when the user clicks in the input list: the first
    // removes the terms of units that are no longer selected (and forgets those units), the
    // second appends a "0" term for each newly selected unit in the `multiformat` style.
    std::string DropDeselectedTerms(std::string_view quantityText);
    std::string AddSelectedTerms(std::string_view quantityText);

    // Collects the selected output rows in magnitude order, the order a combination splits
    // over. In the reciprocal kinds, `mixedMarks` tells whether reciprocal and direct units are
    // selected together and `reciprocal` is the mark of the first; in other kinds both are
    // false.
    struct OutputSelectionMarks {
        bool mixedMarks = false;
        bool reciprocal = false;
    };
    OutputSelectionMarks CollectOutputSelection();

    // Whether the unit is reciprocal in the current category (its exact name is listed).
    bool IsReciprocalUnit(std::string_view unitName) const;

    std::string FormatResult(long double value, bool forceAutomatic = false) const;
    std::string FormatFixedPlain(long double value) const;
    std::string FactorRatioText(std::string_view category, std::string_view unitA,
                                std::string_view unitB);
    ResultFormat CurrentResultFormat() const;
    void SetNumberLocale(const NumberLocale& locale) { locale_ = locale; }

    // Clears CollectedResults while collecting, else the value column of the output list.
    void ClearResultList();

    bool QuantityHasUnits() const { return quantityHasUnits_; }
    // Whether a text names a unit of the current lists at all (a name, symbol or alias), found
    // as the quantity's units are found; cheaper than reading it, and leaves the last reading.
    bool NamesAUnit(std::string_view text) const;
    // Indices into UnitRows of the units the quantity names, in the order of UnitRows.
    const std::vector<std::size_t>& TypedUnits() const { return typedUnits_; }

    // The text the engine last showed in the result field. Every pass that is not collecting
    // starts it empty, so after such a pass it is that pass's answer or empty.
    const std::string& ResultText() const { return resultText_; }
    // Whether the last pass that was not collecting answered "result too large", in the result
    // field or in the value column. A Roman numeral past its largest value says so and is a
    // valid result all the same.
    bool ResultTooLarge() const { return resultTooLarge_; }

    // What the last pass read, for the explanation: how the quantity was read, the text as
    // typed, the unit reader's error code and, asked for only when shown, the pieces read.
    ReadingSource LastReadingSource() const { return readingSource_; }
    const std::string& LastQuantityText() const { return quantityText_; }
    int LastReaderCode() const { return readerCode_; }
    void LastReadingPieces(std::vector<ReadPiece>& pieces) const;

    LastConversionRecord& LastConversion() { return lastConversion_; }
    const LastConversionRecord& LastConversion() const { return lastConversion_; }

    // The symbols and aliases of the rows of UnitRows, gathered when first asked for after the
    // lists were filled (a quantity that is a plain number never needs them).
    const UnitAliasIndex& Aliases() const;

    UnitRowTables& Rows() { return rows_; }
    const UnitRowTables& Rows() const { return rows_; }
    const std::vector<UnitRow>& UnitRows() const { return rows_.UnitRows(); }
    const std::vector<std::size_t>& MagnitudeRows() const { return rows_.MagnitudeRows(); }
    const std::vector<std::size_t>& RowsByDefaultOrder() const {
        return rows_.RowsByDefaultOrder();
    }

    // While set, Convert leaves the result field alone and writes the per-unit values into
    // CollectedResults instead of the output list (recording). Setting or clearing it empties
    // CollectedResults.
    bool CollectResults() const { return collectResults_; }
    void SetCollectResults(bool on);
    const std::vector<std::string>& CollectedResults() const { return collectedResults_; }
    // Convert redraws the output list after Show All Results unless a caller cleared this for
    // one pass because it redraws itself; every pass sets it again.
    bool RefreshResultList() const { return refreshResultList_; }
    void SetRefreshResultList(bool on) { refreshResultList_ = on; }

private:
    void ConvertLinear();
    void ConvertTemperature();
    void ConvertReciprocal();
    void ConvertNumbers();
    // Temperature and Numbers convert between the focused rows; a category without units has
    // none, and then nothing is converted. Returns whether both lists have one.
    bool FocusedRowsPresent();
    // Several output units selected: splits the amount over them and shows the combination.
    // The reciprocal amount is used when the input is reciprocal, the direct one otherwise;
    // a quantity that named units splits its own terms instead.
    void CombinationOutput(bool inputReciprocal, bool outputReciprocal,
                           long double reciprocalAmount, long double directAmount);
    // Marks the rows of the kind's reciprocal units, by list text ignoring letter case; the
    // rows are still in list order.
    void MarkReciprocalRows(KindOfCategory kind);

    // A number or an arithmetic expression, read with "," as the decimal point; an empty
    // field is 0. Nothing when the text is neither.
    std::optional<long double> ReadPlainQuantity(const std::string& typed);
    // Units of any categories whose product, quotient or powers make a quantity of the current
    // linear category ("1 kW * 3 h" in Energy): sets the quantity's value in base units and
    // returns true, or returns false and changes nothing.
    bool ReadCompoundQuantity(std::string_view typed);
    // Show All Results: the value text of every listed unit, in list order, into the value
    // column or, while collecting, into CollectedResults.
    template <typename ValueText> void ShowAllResults(ValueText valueText);
    void AppendResult(std::string value);
    // Shows a text in the result field and keeps it as ResultText.
    void ShowResult(std::string_view text);
    // Arithmetic of the pass: an overflow is remembered and reported by Convert.
    long double Multiply(long double a, long double b);
    long double Divide(long double a, long double b);

    UnitsDatabase& database_;
    const SettingsRecord& settings_;
    ConversionView& view_;
    NumberLocale locale_;

    UnitRowTables rows_;
    mutable UnitAliasIndex aliasIndex_;
    mutable bool aliasIndexReady_ = false;
    std::string aliasCategory_; // the category the lists were last filled with
    ArithmeticReader arithmeticReader_;
    UnitExpressionReader unitReader_;
    CompoundUnitReader compoundReader_;
    mutable UnitExpressionReader unitFinder_; // for NamesAUnit, apart from the last reading
    std::string workingText_;
    std::string resultText_;
    bool resultTooLarge_ = false;

    long double quantityValue_ = 0;
    bool quantityHasUnits_ = false;
    bool quantityReciprocal_ = false;
    std::vector<std::size_t> typedUnits_;
    // The quantity the unit reader read last; its result says where it names units by symbols.
    std::string readText_;
    // Signed amount of each unit term of the quantity, read when several outputs are selected.
    std::vector<long double> terms_;
    // The selected output rows in magnitude order (indices into UnitRows).
    std::vector<std::size_t> outputSelection_;
    LastConversionRecord lastConversion_;
    ReadingSource readingSource_ = ReadingSource::None;
    std::string quantityText_;
    int readerCode_ = 0;
    bool unitReaderRan_ = false;
    std::vector<ReadPiece> compoundPieces_;

    bool collectResults_ = false;
    std::vector<std::string> collectedResults_;
    bool refreshResultList_ = true;
    bool overflow_ = false;
};

} // namespace quantora
