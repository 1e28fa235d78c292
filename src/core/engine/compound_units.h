#pragma once

#include "core/database/dimension.h"
#include "core/engine/explanation.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantora {

class UnitsDatabase;

// A unit as a factor of a compound quantity: its size in the coherent units of the base
// quantities (the base units of the categories of one base quantity: metre, kilogram, second,
// ampere, kelvin, mole, candela, bit, radian) and its dimension.
struct CompoundUnit {
    std::uint32_t Category = 0; // the unit's place in the database
    std::uint32_t Unit = 0;
    long double Size = 0;
    Dimension Of;
};

// One way of reading a compound text: its value in coherent units and its dimension. A text
// whose names mean units of several dimensions has one value per meaning.
struct CompoundValue {
    long double Value = 0;
    Dimension Of;
    std::vector<std::uint32_t> Categories; // the categories of the units named, in text order
    std::vector<std::size_t> Choices;      // per name of several meanings, the meaning taken
};

// What a text reads as with units of any category that has a dimension.
struct CompoundReading {
    bool Read = false; // false: not a quantity of units with dimensions
    bool HasUnits = false;
    // The text is one unit of a category whose units are partly reciprocal ("mpg"), which
    // converts into the inverse dimension as its category does.
    bool ReciprocalKindUnit = false;
    std::vector<CompoundValue> Values;
    // The names of several meanings, in text order, with their meanings.
    struct Name {
        std::string Text;
        std::vector<CompoundUnit> Meanings;
    };
    std::vector<Name> Ambiguous;
    // The text as read, for the explanation: numbers as read, units by their full names.
    std::vector<ReadPiece> Pieces;
};

// The outcome of converting a compound quantity into compound output units.
struct CompoundConversion {
    enum class Status { NotRead, Converted, Mismatch, Ambiguous };
    Status Outcome = Status::NotRead;
    long double Value = 0; // the amount of output units
    std::string Message;   // for Mismatch and Ambiguous, in code page 1252
};

// Reads quantities and units written as products, quotients and powers of units of any
// categories with a dimension: "4 GB / (20 Mbit/s)", "9.81 kg m/s²", "(3 m)^2", "W/(m*K)".
// Units side by side, or joined by "·" or a hyphen, multiply more tightly than "*" and "/"
// ("60 mi / 1 h" is a speed); "^" takes a whole exponent, "²" and "³" stand for ^2 and ^3.
// A name is the longest name, symbol or alias of a shipped unit that stands at a place of the
// text (never the beginning of one), found by the look-up rules of typed names; a power binds
// to a whole name only where the name is one word ("m/s²" is not (m/s)²). Inside a compound a
// temperature unit is a difference, the size of its degree.
//
// A name that means units of several dimensions ("F": farad or Fahrenheit) gives the text a
// value per meaning, for the other side of the conversion to decide between. Units of
// categories without a dimension (custom ones, number systems) are not read here, nor are
// dimensionless units where the name also means a unit with a dimension ("h" is an hour, not
// the prefix hecto).
//
// The reader keeps what it worked out of the database (names looked up, the dimension and base
// unit size of each category) until the database changes.
class CompoundUnitReader {
public:
    explicit CompoundUnitReader(const UnitsDatabase& database);

    CompoundReading Read(std::string_view text);

    // Converts `quantity` into `output`: the one answer where the dimensions of the two sides
    // agree; a message naming both sides in words where they cannot ("4 GB / (20 Mbit/s) is a
    // time; kilogram is a mass"), or listing a name whose meanings the conversion cannot tell
    // apart. `shownQuantity` and `shownOutput` are the texts the message quotes.
    CompoundConversion Convert(std::string_view quantity, std::string_view output,
                               std::string_view shownQuantity, std::string_view shownOutput);

    // The dimension of a category at a place of the database, and the size of its base unit in
    // coherent units as the data gives it (1 for most; a pressure's dyne/centimetre² is 0.1).
    std::optional<Dimension> CategoryDimension(std::uint32_t category);
    long double CategoryScale(std::uint32_t category);
    // The place of a category by its exact name, for a caller that knows the name.
    std::optional<std::uint32_t> CategoryPlace(std::string_view name) const;

    // A dimension in words: "a time", "an area", from the lower-cased name of a shipped
    // category of that dimension (the first of `preferred` that has it, else the first in the
    // database), or the notation of the dimension where no category has it.
    std::string DimensionWord(const Dimension& dimension,
                              const std::vector<std::uint32_t>& preferred);

private:
    struct Place {
        std::uint32_t category = 0;
        std::uint32_t unit = 0;
    };
    struct Program;

    void Refresh();
    const std::vector<Place>& PlacesNamed(std::string_view name);
    std::vector<CompoundUnit> MeaningsOf(std::string_view name, bool lone);
    std::optional<CompoundUnit> UnitAt(Place place, bool lone);
    // The pieces of a text read: numbers as read, units by their names, operators.
    void AddReadPieces(std::string_view text, const Program& program,
                       CompoundReading& reading) const;

    const UnitsDatabase& database_;
    std::uint64_t generation_ = ~std::uint64_t{0};
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::vector<Place>, Hash, std::equal_to<>> places_;
    // Per category place: the dimension and the size of the base unit, once looked up.
    std::vector<std::optional<std::optional<Dimension>>> dimensions_;
    std::vector<std::optional<long double>> scales_;
};

} // namespace quantora
