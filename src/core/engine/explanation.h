#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class ConversionEngine;
class ConversionView;
struct SettingsRecord;

// One piece of a quantity as the reader took it: a number as read (a comma already a point), a
// unit by its full name, an operator, a parenthesis, or a word the reader could not place.
struct ReadPiece {
    enum class Kind { Number, Unit, Operator, Sign, Open, Close, Word };
    Kind Type = Kind::Number;
    std::string Text;
};

// How the last reading of the quantity went; the engine keeps it with the last conversion so
// the explanation can be worked out later, only when someone looks at it.
enum class ReadingSource {
    None,     // nothing was read (a category whose quantities are not read here)
    Empty,    // an empty field, which converts as 0
    Plain,    // a number or an arithmetic expression, in the selected input unit
    Units,    // the quantity names units of the category
    Compound, // units of other categories that together make a quantity of this one
    Refused,  // the quantity could not be read
};

// Codes of refusals that are not the unit reader's: no input unit, and a result beyond range.
inline constexpr int kNoInputUnitCode = -1;
inline constexpr int kResultTooLargeCode = -2;

// Splits a prepared quantity into pieces. `text` is what was read, `structure` the same text
// with the characters of unit names replaced by `nameMarker` and each name enclosed in
// parentheses; where no name was found the two are the same text.
void SplitIntoPieces(std::string_view text, std::string_view structure, char nameMarker,
                     std::vector<ReadPiece>& pieces);

// The pieces written out: "5 foot + 11 inch", "4 gigabyte / (20 megabit/second)". A unit with no
// number before it is one of that unit ("1 foot").
std::string ReadingText(const std::vector<ReadPiece>& pieces);

// The note for a comma that was probably meant to group thousands: one followed by exactly
// three digits ("12,500"), or a number with two commas ("1,000,000"). Empty otherwise, and for
// "1,5" or "0,25". The text is code page 1252, like the quantity.
std::string CommaNote(std::string_view typed);

// Why a refused quantity was refused, in words: "nothing after '+'", "division by zero",
// "unbalanced parenthesis", "unknown unit \"fot\"; did you mean foot?". `names` are the names,
// symbols and aliases a word could have meant, each with the unit name to suggest; `code` is
// the unit reader's error code (0 where it did not run).
struct NameSuggestion {
    std::string_view Written;
    std::string_view UnitName;
};
std::string RefusalReason(const std::vector<ReadPiece>& pieces, int code,
                          const std::vector<NameSuggestion>& names, bool unitsAllowed,
                          std::size_t typedLength);

// The closest of `names` to `word` by edit distance, ignoring letter case; empty when none is
// close (more than a third of the word's letters, at least one, would have to change).
std::string_view ClosestName(std::string_view word, const std::vector<NameSuggestion>& names);

// A factor or constant as the explanation shows it: up to ten significant digits, a point as
// the decimal separator, no trailing zeros ("0.3048", "3.280839895").
std::string ExplanationNumber(long double value);

// "°F = °C × 9/5 + 32": the output temperature as a linear function of the input one, given
// the output per input degree and the output value at input zero.
std::string TemperatureFormula(std::string_view output, std::string_view input, long double slope,
                               long double offset);

// The explanation of the last conversion.
struct Explanation {
    std::vector<std::string> Lines; // the reading and the factors, or the reason of a refusal
    std::string Note;               // the comma note, or empty
    bool Refused = false;
    bool Empty() const { return Lines.empty() && Note.empty(); }
};

// Works the explanation out from what the engine kept of its last pass and from the view's
// selection, which have not changed since. Costs nothing until called.
Explanation Explain(const ConversionEngine& engine, const ConversionView& view,
                    const SettingsRecord& settings);

} // namespace quantora
