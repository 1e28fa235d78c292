#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quantora {

// Combinations of units: a quantity typed in several units ("5 foot + 3 inch") and a result
// split over several output units, largest first, whole units in all but the smallest. The
// engine keeps the rows and the selections; the functions here are the text and number work.
//
// multiformat chooses how one unit and its amount are written: 0 "(v) unit", 1 "v unit",
// 2 "unit (v)". Any other value writes as 0.

// The row order for splitting: rows that are not reciprocal first; then, among rows of equal
// mark, plain rows by factor descending (largest unit first) and reciprocal rows by factor
// ascending (a reciprocal unit of small factor is the large one).
bool MagnitudeBefore(bool markA, long double factorA, bool markB, long double factorB);

// Splits the terms (base amounts, or reciprocal base amounts when reciprocalOutputs is set)
// over the output units of the given factors, in magnitude order. Every unit but the last gets
// a whole number, the last the fractional rest; amounts short of a whole unit by rounding in the
// last bits snap to it, remainders below 1e-12 of their term are dropped, and sums of several
// terms are carried upward (11 inch + 3 inch give 1 foot 2 inch).
std::vector<long double> SplitTerms(std::span<const long double> factors,
                                    std::span<const long double> terms, bool reciprocalOutputs);

// Carries, after the split, what the display would show as a full unit of the row above:
// `shown` gives an amount as its text shows it (rounded to the places shown), and every row
// from the last up whose shown amount reaches one unit of the row above gives that unit to it
// ("1 foot + 12 inch" becomes "2 foot + 0 inch"; "59 minute + 60 second" carries on into the
// hour). Negative amounts carry the same way.
void CarryShownAmounts(std::span<const long double> factors, std::span<long double> amounts,
                       bool reciprocalOutputs,
                       const std::function<long double(long double)>& shown);

// One unit with its amount text, written in the style of multiformat.
std::string CombinationItem(std::string_view unitName, std::string_view valueText, int multiformat);

// The items of all units joined by " + " ("(1) foot + (9) inch").
std::string CombinationText(std::span<const std::string> unitNames,
                            std::span<const std::string> valueTexts, int multiformat);

// The template for a unit newly selected in the input list, to be appended to the quantity:
// "(0) foot", "0 foot", "foot (0)", with a leading " + " unless it is the first term.
std::string TermTemplate(std::string_view unitName, int multiformat, bool first);

// A unit named in the quantity text and whether its input row is still selected.
struct TypedTerm {
    std::string Name;
    bool Selected = true;
    // Where the text names the unit by a symbol or alias: begin and length.
    std::vector<std::pair<std::size_t, std::size_t>> AliasSpans;
};

// Removes from the quantity text the whole term of every deselected unit: its amount, the
// operators and parentheses around it and the sign that joins it to the rest
// ("1 yard + (2+3) foot + 4 inch" without foot is "1 yard + 4 inch"). Names are found
// case-sensitively, in the order given (longest names first), so a shorter name inside a
// longer one is not taken for it. A leading "+" and outer spaces are removed from the result.
std::string DropDeselectedTerms(std::string_view text, std::span<const TypedTerm> typedUnits);

// Appends a template for each added unit to the quantity text (trailing spaces removed first).
// noTypedUnits: the text names no unit yet, so the first template gets no joining " + ".
std::string AddSelectedTerms(std::string_view text, std::span<const std::string> addedUnits,
                             bool noTypedUnits, int multiformat);

} // namespace quantora
