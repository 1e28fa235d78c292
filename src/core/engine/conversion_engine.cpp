#include "core/engine/conversion_engine.h"

#include "core/database/units_database.h"
#include "core/engine/conversion_view.h"
#include "core/engine/factor_ratio_text.h"
#include "core/engine/number_syntax.h"
#include "core/engine/reader_messages.h"
#include "settings/settings_record.h"

#include <algorithm>
#include <cmath>

namespace quantora {

ConversionEngine::ConversionEngine(UnitsDatabase& database, SettingsRecord& settings,
                                   ConversionView& view, NumberLocale locale)
    : database_(database), settings_(settings), view_(view), locale_(locale) {}

KindOfCategory ConversionEngine::CategoryKind() const {
    return KindOfCategoryName(settings_.AktualCate);
}

int ConversionEngine::GaugeOffset() const {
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

void ConversionEngine::SetCollectResults(bool on) {
    collectResults_ = on;
    collectedResults_.clear();
}

void ConversionEngine::ClearResultList() {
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
    if (std::isinf(product) && std::isfinite(a) && std::isfinite(b)) {
        overflow_ = true;
    }
    return product;
}

// A zero divisor (a unit missing from the database has factor 0) is not an overflow: the
// quotient shows as INF or NAN.
long double ConversionEngine::Divide(long double a, long double b) {
    const long double quotient = a / b;
    if (std::isinf(quotient) && b != 0 && std::isfinite(a)) {
        overflow_ = true;
    }
    return quotient;
}

bool ConversionEngine::FillUnitLists(std::string_view category) {
    view_.SetSingleSelection(SingleSelectionKind(KindOfCategoryName(category)));
    const bool ready = rows_.Collect(database_, view_, category, settings_.GeSoUnit);
    MarkReciprocalRows();
    rows_.Order();
    rows_.Renumber(database_, category);
    typedUnits_.clear();
    return ready;
}

void ConversionEngine::MarkReciprocalRows() {}

void ConversionEngine::SyncInputSelection() {
    const auto& rows = rows_.UnitRows();
    if (!typedUnits_.empty()) {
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
    if (view_.InputSelectedCount() < 2) {
        return;
    }
    const int count = view_.UnitCount();
    int lowest = 0;
    while (lowest < count && !view_.InputSelected(lowest)) {
        ++lowest;
    }
    view_.SetInputItemIndex(lowest);
    for (int row = lowest + 1; row < count && view_.InputSelectedCount() > 1; ++row) {
        if (view_.InputSelected(row)) {
            view_.SetInputSelected(row, false);
        }
    }
}

bool ConversionEngine::ReadQuantity() {
    typedUnits_.clear();
    quantityHasUnits_ = false;
    quantityReciprocal_ = false;
    const std::string typed = view_.QuantityText();
    workingText_ = typed;
    std::replace(workingText_.begin(), workingText_.end(), ',', '.');

    bool abort = false;
    if (const auto number = NumberSyntax(workingText_)) {
        quantityValue_ = *number;
    } else {
        quantityValue_ = 0;
        if (!typed.empty()) {
            if (const auto value = arithmeticReader_.Read(workingText_)) {
                quantityValue_ = *value;
            } else {
                const bool severalOutputs = view_.OutputSelectedCount() > 1;
                const UnitExpressionResult& read = unitReader_.Read(
                    typed, rows_.UnitRows(), ReciprocalKind(CategoryKind()), severalOutputs);
                quantityHasUnits_ = read.QuantityHasUnits;
                quantityReciprocal_ = read.QuantityReciprocal;
                typedUnits_ = read.typedUnits;
                if (severalOutputs) {
                    terms_ = read.terms;
                }
                if (read.ReaderErrorCode != 0) {
                    view_.ShowResult(ReaderErrorMessage(read.ReaderErrorCode));
                    ClearResultList();
                    abort = true;
                } else {
                    quantityValue_ = read.value;
                }
            }
        }
    }

    SyncInputSelection();
    if (view_.InputSelectedCount() == 0 && !quantityHasUnits_) {
        view_.ShowResult(kNoUnitSelected);
        ClearResultList();
        abort = true;
    }
    return abort;
}

void ConversionEngine::Convert() {
    if (!collectResults_) {
        lastConversion_.ResultValid = false;
    }
    overflow_ = false;
    switch (CategoryKind()) {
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
    if (overflow_) {
        if (!collectResults_) {
            lastConversion_.ResultValid = false;
        }
        view_.ShowResult(kInvalidExpression);
        ClearResultList();
    }
    if (settings_.split && refreshResultList_) {
        view_.RedrawOutputList();
    }
    refreshResultList_ = true;
}

void ConversionEngine::ConvertLinear() {
    if (ReadQuantity()) {
        return;
    }
    long double base = quantityValue_;
    if (!quantityHasUnits_) {
        lastConversion_.InputFactor = database_.FindFactor(
            settings_.AktualCate, view_.InputUnitText(view_.FirstSelectedInput()));
        base = Multiply(quantityValue_, lastConversion_.InputFactor);
    }
    const long double amount = GaugeOffset() + base;

    if (!collectResults_) {
        const int outputs = view_.OutputSelectedCount();
        const bool haveInput = view_.InputSelectedCount() > 0 || quantityHasUnits_;
        if (outputs == 1 && haveInput) {
            lastConversion_.OutputFactor = database_.FindFactor(
                settings_.AktualCate, view_.OutputUnitText(view_.FirstSelectedOutput()));
            const long double result = Divide(amount, lastConversion_.OutputFactor);
            lastConversion_.ResultValid = true;
            view_.ShowResult(FormatResult(result));
        } else if (outputs > 1 && haveInput) {
            CombinationOutput(false, false, 0, amount);
        } else {
            view_.ShowResult(kNoUnitSelected);
        }
    }
    if (settings_.split) {
        ShowAllResults(amount);
    }
}

void ConversionEngine::ShowAllResults(long double amount) {
    if (!collectResults_) {
        view_.ClearResultValues();
    }
    const ResultFormat format = CurrentResultFormat();
    const auto& rows = rows_.UnitRows();
    for (const std::size_t index : rows_.ListOrder()) {
        AppendResult(quantora::FormatResult(Divide(amount, rows[index].unit.Factor), format));
    }
}

void ConversionEngine::ConvertTemperature() {
    ConvertLinear();
}

void ConversionEngine::ConvertReciprocal() {
    ConvertLinear();
}

void ConversionEngine::ConvertNumbers() {
    ConvertLinear();
}

// For now the amount is shown in the first selected output unit alone.
void ConversionEngine::CombinationOutput(bool inputReciprocal, bool outputReciprocal,
                                         long double reciprocalAmount, long double directAmount) {
    (void)inputReciprocal;
    (void)outputReciprocal;
    (void)reciprocalAmount;
    lastConversion_.OutputFactor = database_.FindFactor(
        settings_.AktualCate, view_.OutputUnitText(view_.FirstSelectedOutput()));
    const long double result = Divide(directAmount, lastConversion_.OutputFactor);
    lastConversion_.ResultValid = true;
    view_.ShowResult(FormatResult(result));
}

} // namespace quantora
