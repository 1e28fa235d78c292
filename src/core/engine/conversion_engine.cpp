/*
 * Converts the quantity typed in the view between units of the current category, with one method
 * per kind of category. Convert resets per-conversion state and dispatches on CategoryKind. The
 * linear and reciprocal methods read the quantity through ReadQuantity, which tries a plain number
 * or arithmetic first, then the unit expression reader, then the compound reader. They multiply by
 * the input factor into base units and divide by each output factor. Temperature and number
 * categories convert between the focused rows instead. Results go to the view, or into
 * collectedResults_ while collecting is on; Multiply and Divide raise overflow_, which Convert
 * turns into an error message.
 */
#include "core/engine/conversion_engine.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"
#include "core/engine/factor_ratio_text.h"
#include "core/engine/number_syntax.h"
#include "core/engine/number_systems.h"
#include "core/engine/reader_messages.h"
#include "core/engine/reciprocal_units.h"
#include "core/engine/roman_numerals.h"
#include "core/engine/temperature.h"
#include "core/engine/unit_combinations.h"
#include "core/settings/settings_record.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quantora {
namespace {

constexpr std::string_view kInverseUnitsSplit =
    "illegal use of inverse units, select only 1 input or 1 output unit";

} // namespace

ConversionEngine::ConversionEngine(UnitsDatabase& database, const SettingsRecord& settings,
                                   ConversionView& view, NumberLocale locale)
    : database_(database), settings_(settings), view_(view), locale_(locale),
      compoundReader_(database) {}

KindOfCategory ConversionEngine::CategoryKind() const {
    return KindOfCategoryName(settings_.AktualCate);
}

int ConversionEngine::GaugeOffset() const {
    // The offset applies only in Pressure, and only when exactly one of com1abs and com2abs is
    // set; its sign follows com2abs. ConvertLinear adds it to the amount in base units.
    if (settings_.AktualCate != "Pressure" || settings_.com1abs == settings_.com2abs) {
        return 0;
    }
    return settings_.com2abs ? kStandardAtmosphere : -kStandardAtmosphere;
}

ResultFormat ConversionEngine::CurrentResultFormat() const {
    ResultFormat format;
    format.notation = settings_.ReNumber;
    format.digits = settings_.ReDeciPlace;
    format.locale = locale_;
    return format;
}

std::string ConversionEngine::FormatResult(long double value, bool forceAutomatic) const {
    return quantora::FormatResult(value, CurrentResultFormat(), forceAutomatic);
}

std::string ConversionEngine::FormatFixedPlain(long double value) const {
    return quantora::FormatFixedPlain(value, CurrentResultFormat());
}

std::string ConversionEngine::FactorRatioText(std::string_view category, std::string_view unitA,
                                              std::string_view unitB) {
    return quantora::FactorRatioText(database_, category, unitA, unitB, locale_, lastConversion_);
}

void ConversionEngine::ShowResult(std::string_view text) {
    // resultText_ keeps the text for ResultText, which the controller reads after a conversion.
    resultText_.assign(text);
    view_.ShowResult(text);
}

void ConversionEngine::SetCollectResults(bool on) {
    collectResults_ = on;
    // Turning collection on or off discards values collected so far.
    collectedResults_.clear();
}

void ConversionEngine::ClearResultList() {
    // While collecting, the view's result list is left untouched and only the collected values
    // change.
    if (collectResults_) {
        collectedResults_.clear();
    } else {
        view_.ClearResultValues();
    }
}

void ConversionEngine::AppendResult(std::string value) {
    if (collectResults_) {
        collectedResults_.push_back(std::move(value));
    } else {
        view_.AppendResultValue(std::move(value));
    }
}

long double ConversionEngine::Multiply(long double a, long double b) {
    const long double product = a * b;
    // An overflow is flagged only when finite operands give an infinite product; an infinite
    // operand carries through without a flag.
    if (std::isinf(product) && std::isfinite(a) && std::isfinite(b)) {
        overflow_ = true;
    }
    return product;
}

// A zero divisor (a unit missing from the database has factor 0) is not an overflow: the
// quotient shows as INF or NAN.
long double ConversionEngine::Divide(long double a, long double b) {
    const long double quotient = a / b;
    // As in Multiply, an infinite dividend is carried through rather than counted as an overflow.
    if (std::isinf(quotient) && b != 0 && std::isfinite(a)) {
        overflow_ = true;
    }
    return quotient;
}

bool ConversionEngine::FillUnitLists(std::string_view category) {
    // The selection mode is set before rows are collected. MarkReciprocalRows reads each row's
    // list text, so it runs after Collect, which is given the view.
    view_.SetSingleSelection(SingleSelectionKind(KindOfCategoryName(category)));
    const bool ready = rows_.Collect(database_, view_, category, settings_.GeSoUnit);
    MarkReciprocalRows(KindOfCategoryName(category));
    rows_.Order();
    rows_.Renumber(database_, category);
    aliasCategory_.assign(category);
    // The alias index and the typed units refer to the old rows, so the index is rebuilt on next
    // use and the typed units are forgotten.
    aliasIndexReady_ = false;
    typedUnits_.clear();
    return ready;
}

const UnitAliasIndex& ConversionEngine::Aliases() const {
    // The index is built on first use after a refill, from the database's aliases for the category
    // the lists were filled with.
    if (!aliasIndexReady_) {
        aliasIndex_.Build(database_.Aliases(), aliasCategory_, rows_.UnitRows());
        aliasIndexReady_ = true;
    }
    return aliasIndex_;
}

bool ConversionEngine::NamesAUnit(std::string_view text) const {
    return unitFinder_.NamesAUnit(text, rows_.UnitRows(), &Aliases());
}

void ConversionEngine::MarkReciprocalRows(KindOfCategory kind) {
    const auto names = ReciprocalNamesOf(kind);
    for (UnitRow& row : rows_.UnitRows()) {
        // Every row's mark is recomputed, so no mark from an earlier category survives.
        row.ReciprocalMark = IsReciprocalRowText(names, view_.InputUnitText(row.RowIndex));
    }
}

bool ConversionEngine::IsReciprocalUnit(std::string_view unitName) const {
    return IsReciprocalName(ReciprocalNamesOf(CategoryKind()), unitName);
}

void ConversionEngine::SyncInputSelection() {
    const auto& rows = rows_.UnitRows();
    if (!typedUnits_.empty()) {
        // The typed rows are selected first: usually nothing else is, and then the rows need
        // no walk (a keystroke in a long list asks every row otherwise).
        for (const std::size_t typed : typedUnits_) {
            if (!view_.InputSelected(rows[typed].RowIndex)) {
                view_.SetInputSelected(rows[typed].RowIndex, true);
            }
        }
        // Every typed row is selected at this point, so a selected count no larger than their
        // number means no other row is selected.
        if (static_cast<std::size_t>(view_.InputSelectedCount()) <= typedUnits_.size()) {
            return;
        }
        // TypedUnits is a subsequence of UnitRows, so one walk over both suffices.
        std::size_t next = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const bool typed = next < typedUnits_.size() && typedUnits_[next] == i;
            if (typed) {
                ++next;
            }
            if (view_.InputSelected(rows[i].RowIndex) != typed) {
                view_.SetInputSelected(rows[i].RowIndex, typed);
            }
        }
        return;
    }
    // Without typed units, a multiple selection shrinks to its lowest row, which also becomes the
    // focused row; with rows 2 and 5 selected, row 2 is focused and row 5 is deselected.
    if (view_.InputSelectedCount() < 2) {
        return;
    }
    const int count = view_.UnitCount();
    int lowest = 0;
    while (lowest < count && !view_.InputSelected(lowest)) {
        ++lowest;
    }
    view_.SetInputItemIndex(lowest);
    // The loop stops as soon as one selected row is left.
    for (int row = lowest + 1; row < count && view_.InputSelectedCount() > 1; ++row) {
        if (view_.InputSelected(row)) {
            view_.SetInputSelected(row, false);
        }
    }
}

bool ConversionEngine::ReadCompoundQuantity(std::string_view typed) {
    // Only linear categories with a known dimension take compound quantities; the category is
    // found by its stored name.
    if (CategoryKind() != KindLinear) {
        return false;
    }
    const std::optional<std::uint32_t> category =
        compoundReader_.CategoryPlace(settings_.AktualCate);
    const std::optional<Dimension> dimension =
        category ? compoundReader_.CategoryDimension(*category) : std::nullopt;
    if (!dimension) {
        return false;
    }
    CompoundReading reading = compoundReader_.Read(typed);
    std::optional<long double> value;
    for (const CompoundValue& meaning : reading.Values) {
        // Readings of other dimensions are ignored. For example, an ambiguous name read once as
        // each of two dimensions leaves one reading that fits this category.
        if (meaning.Of != *dimension) {
            continue;
        }
        // Names of several meanings that this category cannot tell apart are not guessed.
        if (value && *value != meaning.Value) {
            return false;
        }
        value = meaning.Value;
    }
    // A text without unit names is not taken as a compound, even when it reads.
    if (!value || !reading.HasUnits) {
        return false;
    }
    // The reader's value is in coherent units; dividing by the base unit's scale gives base units,
    // so a value of 5 in a category whose base unit scale is 0.1 becomes 50.
    quantityValue_ = *value / compoundReader_.CategoryScale(*category);
    compoundPieces_ = std::move(reading.Pieces);
    quantityHasUnits_ = true;
    quantityReciprocal_ = false;
    typedUnits_.clear();
    return true;
}

std::optional<long double> ConversionEngine::ReadPlainQuantity(const std::string& typed) {
    workingText_ = typed;
    // Commas become points before the number syntax is tried, so "1,5" reads as 1.5.
    std::replace(workingText_.begin(), workingText_.end(), ',', '.');
    if (const auto number = NumberSyntax(workingText_)) {
        return number;
    }
    // Empty text reads as 0 once NumberSyntax has refused it; other text that is no number goes to
    // the arithmetic reader, whose result is returned as it stands.
    if (typed.empty()) {
        return 0.0L;
    }
    return arithmeticReader_.Read(workingText_);
}

// Returns true when the conversion must stop because an error message is already shown. All state
// from the previous reading is reset before the text is read.
bool ConversionEngine::ReadQuantity() {
    typedUnits_.clear();
    quantityHasUnits_ = false;
    quantityReciprocal_ = false;
    const std::string typed = view_.QuantityText();
    quantityText_ = typed;
    readerCode_ = 0;
    unitReaderRan_ = false;
    readingSource_ = typed.empty() ? ReadingSource::Empty : ReadingSource::Plain;

    bool abort = false;
    if (const auto value = ReadPlainQuantity(typed)) {
        quantityValue_ = *value;
    } else {
        unitReaderRan_ = true;
        quantityValue_ = 0;
        // With several outputs, the reader's separate terms are kept so that CombinationOutput can
        // split each one.
        const bool severalOutputs = view_.OutputSelectedCount() > 1;
        const UnitExpressionResult& read = unitReader_.Read(
            typed, rows_.UnitRows(), ReciprocalKind(CategoryKind()), severalOutputs, &Aliases());
        quantityHasUnits_ = read.QuantityHasUnits;
        quantityReciprocal_ = read.QuantityReciprocal;
        readerCode_ = read.ReaderErrorCode;
        readingSource_ = read.QuantityHasUnits ? ReadingSource::Units : ReadingSource::Plain;
        typedUnits_ = read.typedUnits;
        readText_ = typed;
        if (severalOutputs) {
            terms_ = read.terms;
        }
        // The compound reader is tried only when the unit reader refused the text, so names of
        // this category's rows always take precedence.
        if (read.ReaderErrorCode != 0 && ReadCompoundQuantity(typed)) {
            // Units of other categories that together make a quantity of this one: no row of
            // the input list stands for them.
            if (severalOutputs) {
                terms_.assign(1, quantityValue_);
            }
            readingSource_ = ReadingSource::Compound;
            // A compound quantity stands for no input row, so every input row is deselected and
            // the conversion uses quantityValue_ alone.
            for (int row = 0; row < view_.UnitCount(); ++row) {
                if (view_.InputSelected(row)) {
                    view_.SetInputSelected(row, false);
                }
            }
        } else if (read.ReaderErrorCode != 0) {
            ShowResult(ReaderErrorMessage(read.ReaderErrorCode));
            ClearResultList();
            readingSource_ = ReadingSource::Refused;
            abort = true;
        } else {
            quantityValue_ = read.value;
        }
    }

    // SyncInputSelection runs after every reading, so the list shows the typed units or a single
    // input row.
    SyncInputSelection();
    if (view_.InputSelectedCount() == 0 && !quantityHasUnits_) {
        ShowResult(kNoUnitSelected);
        ClearResultList();
        // An earlier refusal keeps its own reader code; "no unit selected" sets the code only when
        // nothing was refused yet.
        if (readingSource_ != ReadingSource::Refused) {
            readerCode_ = kNoInputUnitCode;
            readingSource_ = ReadingSource::Refused;
        }
        abort = true;
    }
    return abort;
}

void ConversionEngine::LastReadingPieces(std::vector<ReadPiece>& pieces) const {
    // The pieces come from whichever reader produced the quantity: the stored compound pieces, the
    // unit reader's reading, or the plain working text.
    if (readingSource_ == ReadingSource::Compound) {
        pieces = compoundPieces_;
    } else if (unitReaderRan_) {
        unitReader_.ReadPieces(rows_.UnitRows(), pieces);
    } else {
        SplitIntoPieces(workingText_, workingText_, '\0', pieces);
    }
}

void ConversionEngine::Convert() {
    // While collecting, the shown result and its flags stay as the last shown conversion left
    // them.
    if (!collectResults_) {
        lastConversion_.ResultValid = false;
        resultText_.clear();
        resultTooLarge_ = false;
    }
    overflow_ = false;
    readingSource_ = ReadingSource::None;
    switch (CategoryKind()) {
    // Fractions categories convert nothing here.
    case KindFractions:
        break;
    case KindNumbers:
        ConvertNumbers();
        break;
    case KindTemperature:
        ConvertTemperature();
        break;
    case KindEfficiency:
    case KindReciprocal:
        ConvertReciprocal();
        break;
    case KindLinear:
        ConvertLinear();
        break;
    }
    // An overflow anywhere in the conversion replaces whatever it showed with the
    // invalid-expression message and its reader code.
    if (overflow_) {
        if (!collectResults_) {
            lastConversion_.ResultValid = false;
        }
        ShowResult(kInvalidExpression);
        ClearResultList();
        readingSource_ = ReadingSource::Refused;
        readerCode_ = kResultTooLargeCode;
    }
    if (settings_.split && refreshResultList_) {
        view_.RedrawOutputList();
    }
    // The flag is set back to true after each conversion, so a redraw skipped because it was false
    // is skipped for this conversion only.
    refreshResultList_ = true;
}

template <typename ValueText> void ConversionEngine::ShowAllResults(ValueText valueText) {
    if (!collectResults_) {
        view_.ClearResultValues();
    }
    const auto& rows = rows_.UnitRows();
    // Values follow list order, so the n-th value belongs to the n-th shown row.
    for (const std::size_t index : rows_.ListOrder()) {
        AppendResult(valueText(rows[index].unit));
    }
}

void ConversionEngine::ConvertLinear() {
    if (ReadQuantity()) {
        return;
    }
    long double base = quantityValue_;
    // Without unit names the number is an amount of the first selected input unit: 3 with a factor
    // of 1000 becomes 3000 base units, and an output of factor 1 then shows 3000.
    if (!quantityHasUnits_) {
        lastConversion_.InputFactor = database_.FindFactor(
            settings_.AktualCate, view_.InputUnitText(view_.FirstSelectedInput()));
        base = Multiply(quantityValue_, lastConversion_.InputFactor);
    }
    const long double amount = GaugeOffset() + base;

    if (!collectResults_) {
        const int outputs = view_.OutputSelectedCount();
        const bool haveInput = view_.InputSelectedCount() > 0 || quantityHasUnits_;
        // One output shows a single number; several outputs split the amount over them; no output
        // or no input gives the no-unit message.
        if (outputs == 1 && haveInput) {
            lastConversion_.OutputFactor = database_.FindFactor(
                settings_.AktualCate, view_.OutputUnitText(view_.FirstSelectedOutput()));
            const long double result = Divide(amount, lastConversion_.OutputFactor);
            lastConversion_.ResultValid = true;
            ShowResult(FormatResult(result));
        } else if (outputs > 1 && haveInput) {
            CombinationOutput(false, false, 0, amount);
        } else {
            ShowResult(kNoUnitSelected);
        }
    }
    // With split on, every row shows the amount in its own unit, whether or not it is selected.
    if (settings_.split) {
        const ResultFormat format = CurrentResultFormat();
        ShowAllResults([&](const UnitRecord& unit) {
            return quantora::FormatResult(Divide(amount, unit.Factor), format);
        });
    }
}

bool ConversionEngine::FocusedRowsPresent() {
    const int count = view_.UnitCount();
    const int input = view_.InputItemIndex();
    const int output = view_.OutputItemIndex();
    // Both focused rows must lie within the lists; otherwise the message is shown and the result
    // list cleared.
    if (input >= 0 && input < count && output >= 0 && output < count) {
        return true;
    }
    ShowResult(kNoUnitSelected);
    ClearResultList();
    return false;
}

void ConversionEngine::ConvertTemperature() {
    // The quantity is a number or an arithmetic expression; a temperature scale is not
    // proportional, so the quantity cannot name units.
    quantityText_ = view_.QuantityText();
    readerCode_ = 0;
    unitReaderRan_ = false;
    const std::optional<long double> value = ReadPlainQuantity(quantityText_);
    if (!value) {
        ShowResult(kInvalidExpression);
        ClearResultList();
        readingSource_ = ReadingSource::Refused;
        return;
    }
    readingSource_ = quantityText_.empty() ? ReadingSource::Empty : ReadingSource::Plain;
    quantityValue_ = *value;
    if (!FocusedRowsPresent()) {
        return;
    }

    const std::string inputName = view_.InputUnitText(view_.InputItemIndex());
    const std::string outputName = view_.OutputUnitText(view_.OutputItemIndex());
    lastConversion_.InputFactor = database_.FindFactor(settings_.AktualCate, inputName);
    lastConversion_.OutputFactor = database_.FindFactor(settings_.AktualCate, outputName);
    // Each conversion starts from the input name and factor and converts to one output name and
    // factor. An infinite result from a finite quantity counts as overflow.
    auto convert = [&](std::string_view name, long double zero) {
        const long double result = ConvertTemperatureValue(quantityValue_, inputName,
                                                           lastConversion_.InputFactor, name, zero);
        if (std::isinf(result) && std::isfinite(quantityValue_)) {
            overflow_ = true;
        }
        return result;
    };

    if (!collectResults_) {
        const long double result = convert(outputName, lastConversion_.OutputFactor);
        lastConversion_.ResultValid = true;
        ShowResult(FormatResult(result));
    }
    if (settings_.split) {
        ShowAllResults(
            [&](const UnitRecord& unit) { return FormatResult(convert(unit.Name, unit.Factor)); });
    }
}

void ConversionEngine::ConvertReciprocal() {
    if (ReadQuantity()) {
        return;
    }
    // B: the amount in base units; Q: the amount in reciprocal base units when the input
    // unit is reciprocal.
    long double base = 0;
    long double reciprocalAmount = 0;
    if (quantityHasUnits_) {
        // Typed reciprocal units give an amount that is inverted once to get base units.
        base = quantityReciprocal_ ? ReciprocalOrZero(quantityValue_) : quantityValue_;
    } else {
        const std::string inputName = view_.InputUnitText(view_.FirstSelectedInput());
        lastConversion_.InputFactor = database_.FindFactor(settings_.AktualCate, inputName);
        if (IsReciprocalUnit(inputName)) {
            quantityReciprocal_ = true;
            // A reciprocal input unit with factor 0 sets the amount to 0 instead of dividing by
            // it.
            if (lastConversion_.InputFactor == 0) {
                quantityValue_ = 0;
            } else {
                reciprocalAmount = Divide(quantityValue_, lastConversion_.InputFactor);
                quantityValue_ = ReciprocalOrZero(quantityValue_);
            }
        }
        base = Multiply(quantityValue_, lastConversion_.InputFactor);
    }

    if (!collectResults_) {
        const int outputs = view_.OutputSelectedCount();
        const bool haveInput = view_.InputSelectedCount() > 0 || quantityHasUnits_;
        if (outputs == 1 && haveInput) {
            const std::string outputName = view_.OutputUnitText(view_.FirstSelectedOutput());
            lastConversion_.OutputFactor = database_.FindFactor(settings_.AktualCate, outputName);
            long double result = Divide(base, lastConversion_.OutputFactor);
            // A reciprocal output shows the inverse of the base amount divided by its factor.
            if (IsReciprocalUnit(outputName)) {
                result = ReciprocalOrZero(result);
            }
            lastConversion_.ResultValid = true;
            ShowResult(FormatResult(result));
        } else if (outputs > 1 && haveInput) {
            const OutputSelectionMarks marks = CollectOutputSelection();
            // With one input unit the amount can be inverted as a whole; a sum of several
            // reciprocal units cannot be split over direct units, nor the other way round.
            const bool oneInputUnit = !quantityHasUnits_ || typedUnits_.size() == 1;
            // Mixed reciprocal and direct outputs are refused. The amount is split when input and
            // outputs agree in direction, or when one input unit lets it be inverted whole.
            if (marks.mixedMarks) {
                ShowResult(kIllegalInverseUnits);
            } else if (quantityReciprocal_ == marks.reciprocal || oneInputUnit) {
                CombinationOutput(quantityReciprocal_, marks.reciprocal, reciprocalAmount, base);
            } else {
                ShowResult(kInverseUnitsSplit);
            }
        } else {
            ShowResult(kNoUnitSelected);
        }
    }
    if (settings_.split) {
        ShowAllResults([&](const UnitRecord& unit) {
            const long double value = Divide(base, unit.Factor);
            return FormatResult(IsReciprocalUnit(unit.Name) ? ReciprocalOrZero(value) : value);
        });
    }
}

const UnitRow* ConversionEngine::NumbersRowOfBase(int base) const {
    for (const std::size_t index : rows_.ListOrder()) {
        const UnitRow& row = rows_.UnitRows()[index];
        // Rows with a factor of 0 or less are skipped; the first matching row in list order wins.
        if (row.unit.Factor > 0 && UnitBase(row.unit.Factor) == base) {
            return &row;
        }
    }
    return nullptr;
}

void ConversionEngine::ConvertNumbers() {
    const std::string quantityText = view_.QuantityText();
    std::string_view quantity = quantityText;
    // "0xFF" is hexadecimal whatever the input unit, where the category has a unit of that
    // base: that unit becomes the input unit, in the list too.
    if (const std::optional<BasePrefixed> prefixed = ReadBasePrefix(quantity)) {
        // The prefix is stripped only when a row of that base exists; otherwise the text keeps it
        // and goes to ConvertNumber unchanged.
        if (const UnitRow* row = NumbersRowOfBase(prefixed->Base)) {
            if (view_.InputItemIndex() != row->RowIndex) {
                view_.SetInputItemIndex(row->RowIndex);
                view_.SetInputSelected(row->RowIndex, true);
            }
            quantity = prefixed->Digits;
        }
    }
    if (!FocusedRowsPresent()) {
        return;
    }
    const std::string inputName = view_.InputUnitText(view_.InputItemIndex());
    const std::string outputName = view_.OutputUnitText(view_.OutputItemIndex());
    lastConversion_.InputFactor = database_.FindFactor(settings_.AktualCate, inputName);
    lastConversion_.OutputFactor = database_.FindFactor(settings_.AktualCate, outputName);
    const NumberConversion conversion =
        ConvertNumber(quantity, UnitBase(lastConversion_.InputFactor), inputName,
                      UnitBase(lastConversion_.OutputFactor));

    // Rejected input shows its message and leaves no values in the split list.
    if (conversion.InputRejected) {
        if (!collectResults_) {
            ShowResult(conversion.Text);
        }
        if (settings_.split) {
            ClearResultList();
        }
        return;
    }
    if (!collectResults_) {
        lastConversion_.ResultValid = conversion.Valid;
        resultTooLarge_ = conversion.TooLarge;
        ShowResult(conversion.Text);
    }
    if (settings_.split) {
        if (conversion.HasValue) {
            ShowAllResults([&](const UnitRecord& unit) {
                const int base = UnitBase(unit.Factor);
                // While not collecting, a row of base 0 with a value above kLargestRoman marks the
                // result as too large.
                if (base == 0 && conversion.Value > kLargestRoman && !collectResults_) {
                    resultTooLarge_ = true;
                }
                return NumberInBase(conversion.Value, base);
            });
        } else if (!collectResults_) {
            view_.ClearResultValues();
        }
    }
}

ConversionEngine::OutputSelectionMarks ConversionEngine::CollectOutputSelection() {
    const auto& rows = rows_.UnitRows();
    outputSelection_.clear();
    // Selected rows are gathered in MagnitudeRows order, the order SplitTerms and
    // CarryShownAmounts receive their factors in.
    for (const std::size_t index : rows_.MagnitudeRows()) {
        if (view_.OutputSelected(rows[index].RowIndex)) {
            outputSelection_.push_back(index);
        }
    }
    OutputSelectionMarks marks;
    // Marks are computed only in reciprocal kinds: the first selected row gives the direction, and
    // any row that differs sets mixedMarks.
    if (ReciprocalKind(CategoryKind()) && !outputSelection_.empty()) {
        marks.reciprocal = rows[outputSelection_.front()].ReciprocalMark;
        marks.mixedMarks =
            std::any_of(outputSelection_.begin(), outputSelection_.end(), [&](std::size_t index) {
                return rows[index].ReciprocalMark != marks.reciprocal;
            });
    }
    return marks;
}

void ConversionEngine::CombinationOutput(bool inputReciprocal, bool outputReciprocal,
                                         long double reciprocalAmount, long double directAmount) {
    if (!quantityHasUnits_) {
        // Without typed units the whole amount is one term, taken in the direction of the input
        // unit.
        terms_.assign(1, inputReciprocal ? reciprocalAmount : directAmount);
    }
    // When input and outputs differ in direction, each term is inverted before splitting.
    if (outputReciprocal != inputReciprocal) {
        for (long double& term : terms_) {
            term = ReciprocalOrZero(term);
        }
    }
    CollectOutputSelection();

    const auto& rows = rows_.UnitRows();
    std::vector<long double> factors;
    std::vector<std::string> names;
    for (const std::size_t index : outputSelection_) {
        factors.push_back(rows[index].unit.Factor);
        names.push_back(rows[index].unit.Name);
    }
    std::vector<long double> amounts = SplitTerms(factors, terms_, outputReciprocal);
    const ResultFormat format = CurrentResultFormat();
    CarryShownAmounts(factors, amounts, outputReciprocal,
                      [&format](long double amount) { return ShownValue(amount, format); });
    const bool termsFinite = std::all_of(terms_.begin(), terms_.end(),
                                         [](long double term) { return std::isfinite(term); });
    // An overflow is flagged only when finite terms give a non-finite split amount.
    if (termsFinite && !std::all_of(amounts.begin(), amounts.end(),
                                    [](long double amount) { return std::isfinite(amount); })) {
        overflow_ = true;
    }

    std::vector<std::string> texts;
    for (const long double amount : amounts) {
        texts.push_back(FormatResult(amount));
    }
    lastConversion_.ComboText = CombinationText(names, texts, settings_.multiformat);
    lastConversion_.PlainComboText.clear();
    // When ReNumber is 3, PlainComboText gets the same split written by FormatFixedPlain;
    // otherwise it stays empty.
    if (settings_.ReNumber == 3) {
        texts.clear();
        for (const long double amount : amounts) {
            texts.push_back(FormatFixedPlain(amount));
        }
        lastConversion_.PlainComboText = CombinationText(names, texts, settings_.multiformat);
    }
    lastConversion_.ResultValid = true;
    ShowResult(lastConversion_.ComboText);
}

std::string ConversionEngine::DropDeselectedTerms(std::string_view quantityText) {
    const auto& rows = rows_.UnitRows();
    std::vector<TypedTerm> typed;
    typed.reserve(typedUnits_.size());
    // The places the unit reader found symbols and aliases hold for the text it read; the
    // typed units come from that same reading.
    const bool sameText = quantityText == readText_;
    for (const std::size_t index : typedUnits_) {
        TypedTerm term{rows[index].unit.Name, view_.InputSelected(rows[index].RowIndex), {}};
        for (const auto& span : unitReader_.Result().aliasSpans) {
            if (sameText && span.row == index) {
                term.AliasSpans.emplace_back(span.begin, span.length);
            }
        }
        typed.push_back(std::move(term));
    }
    const std::string text = quantora::DropDeselectedTerms(quantityText, typed);
    // Typed units whose rows were deselected are forgotten, matching the text just rewritten
    // without them.
    std::erase_if(typedUnits_,
                  [&](std::size_t index) { return !view_.InputSelected(rows[index].RowIndex); });
    return text;
}

std::string ConversionEngine::AddSelectedTerms(std::string_view quantityText) {
    const auto& rows = rows_.UnitRows();
    std::vector<std::string> added;
    // Selected rows that were not typed are added by name in list order. Whether any typed unit
    // remains is passed along with them.
    for (const std::size_t index : rows_.ListOrder()) {
        const bool typed =
            std::find(typedUnits_.begin(), typedUnits_.end(), index) != typedUnits_.end();
        if (!typed && view_.InputSelected(rows[index].RowIndex)) {
            added.push_back(rows[index].unit.Name);
        }
    }
    return quantora::AddSelectedTerms(quantityText, added, typedUnits_.empty(),
                                      settings_.multiformat);
}

} // namespace quantora
