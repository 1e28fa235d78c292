/*
 * Turns the engine's view of the window into the text lines that the record and clipboard commands
 * use. QuantitySide builds the left side that both formats share. ConversionText adds one result
 * and its output unit, while AllConversionsText pairs each collected result with its listed row.
 * CollectAllConversions runs one engine conversion inside a guard that forces split results and
 * collecting on, then formats what the engine collected.
 */
#include "core/window/recording_texts.h"

#include "core/engine/category_kind.h"
#include "core/engine/conversion_engine.h"
#include "core/engine/conversion_view.h"
#include "core/settings/settings_record.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <optional>

namespace quantora {
namespace {

// Whether the category's kind works from the focused row of each list rather than from a
// selection.
bool SingleSelectionCategory(std::string_view category) {
    return SingleSelectionKind(KindOfCategoryName(category));
}

// The left side of a conversion line, "5 foot", or nothing without an input unit to name.
// Temperature and Numbers take the quantity as typed and the focused input row; the other
// categories the trimmed quantity and, unless it names its own units, the one selected input.
std::optional<std::string> QuantitySide(const ConversionView& view, std::string_view category,
                                        bool quantityHasUnits) {
    if (SingleSelectionCategory(category)) {
        const int row = view.InputItemIndex();
        if (row < 0) {
            return std::nullopt;
        }
        // The quantity is not trimmed here: " 2" with the focused row foot gives " 2 foot".
        return view.QuantityText() + ' ' + view.InputUnitText(row);
    }
    if (view.InputSelectedCount() == 0) {
        return std::nullopt;
    }
    std::string side(TrimSpaces(view.QuantityText()));
    // With several input units selected (a combination), or with a quantity that names its own
    // units, the side is the quantity alone; "5" with only foot selected becomes "5 foot".
    if (!quantityHasUnits && view.InputSelectedCount() == 1) {
        side += ' ';
        side += view.InputUnitText(view.FirstSelectedInput());
    }
    return side;
}

} // namespace

std::string ConversionText(const ConversionView& view, std::string_view category,
                           std::string_view resultText, bool quantityHasUnits) {
    if (SingleSelectionCategory(category)) {
        const int output = view.OutputItemIndex();
        const std::optional<std::string> side = QuantitySide(view, category, quantityHasUnits);
        // Both a focused input row and a focused output row are required; if either is missing,
        // the line is empty.
        if (!side || output < 0) {
            return std::string();
        }
        return *side + " = " + std::string(resultText) + ' ' + view.OutputUnitText(output);
    }
    const int outputs = view.OutputSelectedCount();
    const std::optional<std::string> side = QuantitySide(view, category, quantityHasUnits);
    if (!side || outputs == 0) {
        return std::string();
    }
    std::string text = *side + " = " + std::string(resultText);
    if (outputs == 1) {
        text += ' ';
        text += view.OutputUnitText(view.FirstSelectedOutput());
    }
    return text;
}

std::string AllConversionsText(const ConversionView& view, std::string_view category,
                               bool quantityHasUnits, const std::vector<std::string>& collected) {
    const std::optional<std::string> side = QuantitySide(view, category, quantityHasUnits);
    // Without an input unit to name, the lines still come out, only without the "quantity ="
    // prefix.
    const std::string prefix = side ? *side + " = " : std::string();
    std::string text;
    // A negative unit count counts as none, and rows past the end of `collected` are skipped, so
    // the loop runs over the shorter of the two.
    const std::size_t rows = static_cast<std::size_t>(std::max(view.UnitCount(), 0));
    for (std::size_t row = 0; row < rows && row < collected.size(); ++row) {
        text += prefix;
        text += collected[row];
        text += ' ';
        text += view.OutputUnitText(static_cast<int>(row));
        text += "\r\n";
    }
    // Drops the line break after the last line; an empty text stays empty.
    if (text.size() > 2) {
        text.erase(text.size() - 2);
    }
    return text;
}

std::string CollectAllConversions(ConversionEngine& engine, SettingsRecord& settings,
                                  const ConversionView& view, bool categoryReady) {
    // Puts the window's own conversion state back, also when the pass throws.
    class CollectingPass {
    public:
        CollectingPass(ConversionEngine& engine, SettingsRecord& settings)
            : engine_(engine), settings_(settings), split_(settings.split) {
            settings_.split = true;
            engine_.SetRefreshResultList(false);
            engine_.SetCollectResults(true);
        }
        // Runs when the pass leaves scope, also through an exception from Convert: it turns
        // result-list refresh back on, restores split and stops collecting.
        ~CollectingPass() {
            engine_.SetRefreshResultList(true);
            settings_.split = split_;
            engine_.SetCollectResults(false);
        }
        CollectingPass(const CollectingPass&) = delete;
        CollectingPass& operator=(const CollectingPass&) = delete;

    private:
        ConversionEngine& engine_;
        SettingsRecord& settings_;
        bool split_;
    };

    // The guard lives past the evaluation of the return expression, so CollectedResults is read
    // while collecting is still on, and the settings are restored only afterwards.
    const CollectingPass pass(engine, settings);
    if (categoryReady) {
        engine.Convert();
    }
    return AllConversionsText(view, settings.AktualCate, engine.QuantityHasUnits(),
                              engine.CollectedResults());
}

} // namespace quantora
