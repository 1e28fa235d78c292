// make-default-database: builds the shipped units database "default.dat" from the readable
// sources in data/ (see data/README.md for their format).
//
//   make-default-database MANIFEST OUTPUT
//
// Beside OUTPUT it writes "default.aliases", the symbols and other names the sources give the
// units with "[symbol ...]" and "[alias ...]".
//
// MANIFEST lists the source files, one a line, relative to its own folder; the categories land
// in the database in the order of the files and of the categories within each file. Every
// factor is evaluated in 80-bit precision. The first fault in the sources stops the program
// with "file:line: reason" on the standard error and exit code 1, and neither file is written.
//
// Each category states its dimension ("[dimension length^2 mass time^-2]", or "[dimension
// none]" for what is no quantity); it goes to "default.aliases" too. A definition that refers
// to units must have its category's dimension, and the categories that share a dimension are
// printed, since a conversion between them is allowed only where the user names both sides.

#include "core/database/database_file.h"
#include "core/database/dimension.h"
#include "core/database/unit_aliases.h"
#include "core/database/units_database.h"
#include "core/engine/number_syntax.h"
#include "core/text/ascii.h"
#include "core/text/cp1252.h"
#include "core/text/name_folding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using quantora::Dimension;
using quantora::FoldName;

// A fault in the sources; where it is, is added by the caller that knows the line.
struct SourceError {
    std::string reason;
};

// Categories whose factors are not sizes in a base unit: a zero factor means something there
// (absolute zero of a temperature scale, the Roman numerals of the number systems).
bool FactorMayBeZero(std::string_view category) {
    return category == "Temperature" || category == "Numbers";
}

// Categories converted through their base unit by the factor alone, where every factor must be
// positive.
bool IsLinear(std::string_view category) {
    static const char* const kSpecial[] = {"Fractions",          "Numbers",
                                           "Temperature",        "Fuel Efficiency",
                                           "HVAC Efficiency",    "Frequency Wavelength",
                                           "Thermal Resistivity"};
    for (const char* name : kSpecial) {
        if (category == name) {
            return false;
        }
    }
    return true;
}

std::string Trim(std::string_view text) {
    return std::string(quantora::Trim(text, quantora::kAsciiBlanks));
}

// Removes a comment: "#" at the start of the line or after whitespace starts one; a "#" glued
// to other text (as in a name) does not.
std::string StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || quantora::IsAsciiBlank(line[i - 1]))) {
            return std::string(line.substr(0, i));
        }
    }
    return std::string(line);
}

// A symbol or another name of a unit, given by a "[symbol ...]" or "[alias ...]" marker.
struct AliasItem {
    std::string text;   // as written (UTF-8)
    std::string stored; // code page 1252, as the aliases file keeps it
    bool symbol = false;
};

const char* KindOf(const AliasItem& item) {
    return item.symbol ? "symbol" : "alias";
}

// An item is typed by the user within a quantity ("5 ft 11 in") or on the command line, so it
// must read as a word: no characters that the sources or the aliases file use as separators,
// nothing a number could begin with, no spaces that a user would not type.
AliasItem ReadItem(std::string_view text, bool symbol) {
    AliasItem item;
    item.text = std::string(text);
    item.symbol = symbol;
    const std::string what = std::string(KindOf(item)) + " \"" + item.text + "\"";
    if (text.empty()) {
        throw SourceError{std::string("empty ") + KindOf(item) +
                          " (the items of a marker are separated by \", \")"};
    }
    if (!quantora::FitsCp1252(text)) {
        throw SourceError{what + " has a character outside code page 1252"};
    }
    item.stored = quantora::Utf8ToCp1252(text);
    if (item.stored.size() > quantora::UnitsDatabase::kMaxNameLength) {
        throw SourceError{what + " is longer than 50 (" + std::to_string(item.stored.size()) +
                          " characters)"};
    }
    for (const char c : item.stored) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            throw SourceError{what + " has a tab or another control character"};
        }
        if (std::string_view("[](),").find(c) != std::string_view::npos) {
            throw SourceError{what + " has the character '" + std::string(1, c) + "'"};
        }
    }
    if (item.stored.front() == ' ' || item.stored.back() == ' ') {
        throw SourceError{what + " begins or ends with a space"};
    }
    if (item.stored.find("  ") != std::string::npos) {
        throw SourceError{what + " has two spaces in a row"};
    }
    // The quantity is read before the unit: an item beginning like a number would be taken
    // for a part of it.
    const char first = item.stored.front();
    if (quantora::IsAsciiDigit(first) || first == '+' || first == '-' || first == '.') {
        throw SourceError{what + " begins with '" + std::string(1, first) +
                          "' (a digit, a sign or a point)"};
    }
    if (quantora::NumberSyntax(item.stored)) {
        throw SourceError{what + " is a number"};
    }
    return item;
}

// The markers a line may end with: "[hidden]" ships the record hidden, "[base]" marks the base
// unit of its category, "[symbol A, B]" and "[alias A, B]" give a unit symbols and other names,
// "[dimension TEXT]" gives a category its dimension.
struct Markers {
    bool hidden = false;
    bool base = false;
    std::vector<AliasItem> items;         // in the order written
    std::optional<std::string> dimension; // the text after "dimension "
};

// What "[dimension none]" says: the category is no quantity (number systems, fractions), so
// its units have no dimension at all; distinct from "1", the dimension of pure counts.
constexpr std::string_view kNoDimension = "none";

// Takes the markers off the end of a line.
Markers TakeMarkers(std::string& text) {
    Markers markers;
    for (;;) {
        text = Trim(text);
        if (text.empty() || text.back() != ']') {
            return markers;
        }
        std::size_t open = text.rfind('[');
        if (open == std::string::npos) {
            throw SourceError{"a ']' without '['"};
        }
        std::string marker = text.substr(open + 1, text.size() - open - 2);
        if (marker == "hidden") {
            markers.hidden = true;
        } else if (marker == "base") {
            markers.base = true;
        } else if (marker == "symbol" || marker == "alias" || marker == "dimension") {
            throw SourceError{"empty [" + marker + "] marker"};
        } else if (marker.starts_with("dimension ")) {
            if (markers.dimension) {
                throw SourceError{"second [dimension] marker"};
            }
            markers.dimension = marker.substr(10);
        } else if (marker.starts_with("symbol ") || marker.starts_with("alias ")) {
            const bool symbol = marker.starts_with("symbol ");
            std::string_view list = std::string_view(marker).substr(symbol ? 7 : 6);
            std::vector<AliasItem> items;
            for (;;) {
                const std::size_t comma = list.find(", ");
                items.push_back(ReadItem(list.substr(0, comma), symbol));
                if (comma == std::string_view::npos) {
                    break;
                }
                list.remove_prefix(comma + 2);
            }
            // The markers are taken from the end: the ones taken later stand before.
            markers.items.insert(markers.items.begin(), items.begin(), items.end());
        } else {
            throw SourceError{"unknown marker [" + marker + "]"};
        }
        text.erase(open);
    }
}

// Categories without a base unit: the zero points of the temperature scales, the bases of the
// number systems, and the fractions with no units at all.
bool HasBaseUnit(std::string_view category) {
    return category != "Temperature" && category != "Numbers" && category != "Fractions";
}

bool IsNameCharacter(char c) {
    return quantora::IsAsciiDigit(c) || quantora::IsAsciiLetter(c) ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The units a category defines so far, by their source (UTF-8) names.
struct CategoryUnits {
    std::string name;
    std::map<std::string, long double, std::less<>> factors;
};

class FactorEvaluator;

// The value of an expression or of a part of it, with its dimension: numbers and pi are
// dimensionless, a unit has its category's dimension. No dimension where a unit of a category
// without one takes part.
struct Value {
    long double number = 0;
    std::optional<Dimension> dimension = Dimension{};
    bool refersToUnits = false; // names a unit of its own or another category

    static Value Number(long double number) { return {number, Dimension{}, false}; }
};

// A product or quotient: the dimensions combine; none where either has none.
Value Combine(const Value& a, const Value& b, long double number, bool divide) {
    Value result;
    result.number = number;
    result.refersToUnits = a.refersToUnits || b.refersToUnits;
    if (a.dimension && b.dimension) {
        result.dimension = divide ? *a.dimension / *b.dimension : *a.dimension * *b.dimension;
        if (!result.dimension->IsValid()) {
            throw SourceError{"dimension out of range (exponents beyond " +
                              std::to_string(Dimension::kMaxExponent) + ")"};
        }
    } else {
        result.dimension.reset();
    }
    return result;
}

// Evaluates a factor expression in long double: numbers, names of units defined earlier in the
// same category (the longest name that matches at a position wins), "{Category: unit}" for a
// unit of another category, the constant pi, + - * / ^ and parentheses. Juxtaposition multiplies
// with the precedence of "*" ("3 foot", "1/3 yard" is a third of a yard); "^" binds tighter and is
// right associative; a unary sign applies to a power ("-2^2" is -4).
class ExpressionEvaluator {
public:
    // `dimension` is the category's own, which its units have.
    ExpressionEvaluator(std::string_view text, const CategoryUnits& category,
                        const std::optional<Dimension>& dimension, FactorEvaluator& others)
        : text_(text), category_(category), dimension_(dimension), others_(others) {}

    Value Evaluate() {
        SkipSpace();
        if (AtEnd()) {
            throw SourceError{"missing factor after '='"};
        }
        Value value = Sum();
        if (!AtEnd()) {
            throw SourceError{"unexpected '" + Rest() + "' in expression"};
        }
        if (!std::isfinite(value.number)) {
            throw SourceError{"factor is not a finite number"};
        }
        return value;
    }

private:
    bool AtEnd() const { return position_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

    void SkipSpace() {
        while (!AtEnd() && quantora::IsAsciiBlank(text_[position_])) {
            ++position_;
        }
    }

    // The word at the position, for messages: up to the next space or operator.
    std::string Rest() const {
        std::size_t end = position_;
        while (end < text_.size() && !quantora::IsAsciiBlank(text_[end]) &&
               std::string_view("+-*/^()").find(text_[end]) == std::string_view::npos) {
            ++end;
        }
        if (end == position_) {
            end = position_ + 1;
        }
        return std::string(text_.substr(position_, end - position_));
    }

    Value Sum() {
        Value value = Product();
        for (;;) {
            SkipSpace();
            const char sign = Peek();
            if (sign != '+' && sign != '-') {
                return value;
            }
            ++position_;
            const Value term = Product();
            // Only like quantities add: a foot plus a pound is a slip in the sources.
            if (value.dimension && term.dimension && *value.dimension != *term.dimension) {
                throw SourceError{std::string("'") + sign + "' between the dimensions " +
                                  value.dimension->ToText() + " and " + term.dimension->ToText()};
            }
            value.number = sign == '+' ? value.number + term.number : value.number - term.number;
            value.refersToUnits = value.refersToUnits || term.refersToUnits;
            if (!term.dimension) {
                value.dimension.reset();
            }
        }
    }

    bool StartsPrimary() const {
        char c = Peek();
        return c == '(' || c == '{' || c == '.' || IsNameCharacter(c);
    }

    Value Product() {
        Value value = Signed();
        for (;;) {
            SkipSpace();
            if (Peek() == '*') {
                ++position_;
                const Value factor = Signed();
                value = Combine(value, factor, value.number * factor.number, false);
            } else if (Peek() == '/') {
                ++position_;
                const Value divisor = Signed();
                if (divisor.number == 0) {
                    throw SourceError{"division by zero"};
                }
                value = Combine(value, divisor, value.number / divisor.number, true);
            } else if (StartsPrimary()) {
                const Value factor = Signed();
                value = Combine(value, factor, value.number * factor.number, false);
            } else {
                return value;
            }
        }
    }

    Value Signed() {
        SkipSpace();
        if (Peek() == '-') {
            ++position_;
            Value value = Signed();
            value.number = -value.number;
            return value;
        }
        if (Peek() == '+') {
            ++position_;
            return Signed();
        }
        return Power();
    }

    Value Power() {
        Value base = Primary();
        SkipSpace();
        if (Peek() != '^') {
            return base;
        }
        ++position_;
        const Value exponentValue = Signed();
        const long double exponent = exponentValue.number;
        if (exponentValue.refersToUnits) {
            throw SourceError{"an exponent must be a number, not a unit"};
        }
        const bool whole = exponent == std::nearbyint(exponent);
        long double result = 0;
        if (whole && std::fabs(exponent) <= 64) {
            // Whole powers by multiplication, then one division for a negative power, so that
            // 10^-2 is the long double nearest to 0.01 like the literal.
            long double power = 1;
            for (int i = 0; i < static_cast<int>(std::fabs(exponent)); ++i) {
                power *= base.number;
            }
            result = exponent < 0 ? 1 / power : power;
        } else {
            result = std::pow(base.number, exponent);
        }
        if (!std::isfinite(result)) {
            throw SourceError{"power out of range"};
        }
        if (base.dimension && !base.dimension->IsDimensionless()) {
            // A dimension has whole powers only, of exponents it can hold.
            if (!whole) {
                throw SourceError{"a power of the dimension " + base.dimension->ToText() +
                                  " needs a whole exponent"};
            }
            if (std::fabs(exponent) > Dimension::kMaxExponent) {
                throw SourceError{"dimension out of range (exponents beyond " +
                                  std::to_string(Dimension::kMaxExponent) + ")"};
            }
            base.dimension = base.dimension->Power(static_cast<int>(exponent));
            if (!base.dimension->IsValid()) {
                throw SourceError{"dimension out of range (exponents beyond " +
                                  std::to_string(Dimension::kMaxExponent) + ")"};
            }
        }
        base.number = result;
        return base;
    }

    Value Primary() {
        SkipSpace();
        if (AtEnd()) {
            throw SourceError{"expression ends too early"};
        }
        char c = Peek();
        if (c == '(') {
            ++position_;
            Value value = Sum();
            SkipSpace();
            if (Peek() != ')') {
                throw SourceError{"missing ')'"};
            }
            ++position_;
            return value;
        }
        if (c == '{') {
            return CrossReference();
        }
        if (std::optional<long double> unit = KnownUnit()) {
            return {*unit, dimension_, true};
        }
        if (quantora::IsAsciiDigit(c) || c == '.') {
            return Value::Number(Number());
        }
        // Angles and circular measures are defined through pi.
        std::string_view rest = text_.substr(position_);
        if (rest.starts_with("pi") && (rest.size() == 2 || !IsNameCharacter(rest[2]))) {
            position_ += 2;
            return Value::Number(3.141592653589793238462643383279502884L);
        }
        if (IsNameCharacter(c)) {
            throw SourceError{"unknown unit \"" + Rest() + "\""};
        }
        throw SourceError{"unexpected '" + Rest() + "' in expression"};
    }

    // The longest unit name of the category that starts here and does not end inside a word.
    std::optional<long double> KnownUnit() {
        std::string_view rest = text_.substr(position_);
        std::size_t bestLength = 0;
        long double bestFactor = 0;
        for (const auto& [name, factor] : category_.factors) {
            if (name.size() <= bestLength || !rest.starts_with(name)) {
                continue;
            }
            bool endsInsideWord = name.size() < rest.size() && IsNameCharacter(name.back()) &&
                                  IsNameCharacter(rest[name.size()]);
            if (!endsInsideWord) {
                bestLength = name.size();
                bestFactor = factor;
            }
        }
        if (bestLength == 0) {
            return std::nullopt;
        }
        position_ += bestLength;
        return bestFactor;
    }

    // Digits, an optional fraction and an optional exponent; nothing else (no hexadecimal, no
    // "inf"), then converted by strtold, which rounds correctly.
    long double Number() {
        std::size_t start = position_;
        auto digits = [this] {
            std::size_t count = 0;
            while (quantora::IsAsciiDigit(Peek())) {
                ++position_;
                ++count;
            }
            return count;
        };
        std::size_t count = digits();
        if (Peek() == '.') {
            ++position_;
            count += digits();
        }
        if (count == 0) {
            position_ = start;
            throw SourceError{"unexpected '" + Rest() + "' in expression"};
        }
        if (Peek() == 'e' || Peek() == 'E') {
            std::size_t mark = position_;
            ++position_;
            if (Peek() == '+' || Peek() == '-') {
                ++position_;
            }
            if (digits() == 0) {
                position_ = mark;
            }
        }
        std::string number(text_.substr(start, position_ - start));
        return std::strtold(number.c_str(), nullptr);
    }

    Value CrossReference() {
        std::size_t close = text_.find('}', position_);
        if (close == std::string_view::npos) {
            throw SourceError{"missing '}'"};
        }
        std::string_view inside = text_.substr(position_ + 1, close - position_ - 1);
        std::size_t colon = inside.find(':');
        if (colon == std::string_view::npos) {
            throw SourceError{"expected {Category: unit}"};
        }
        std::string categoryName = Trim(inside.substr(0, colon));
        std::string unitName = Trim(inside.substr(colon + 1));
        position_ = close + 1;
        return LookUpOther(categoryName, unitName);
    }

    Value LookUpOther(const std::string& categoryName, const std::string& unitName);

    std::string_view text_;
    std::size_t position_ = 0;
    const CategoryUnits& category_;
    const std::optional<Dimension>& dimension_;
    FactorEvaluator& others_;
};

// One unit line of the sources, kept until its factor is evaluated.
struct UnitLine {
    std::string name;       // as written (UTF-8)
    std::string storedName; // code page 1252, as the database keeps it
    std::string expression;
    bool hidden = false;
    bool base = false; // marked [base]
    std::vector<AliasItem> items;
    std::string file;
    std::size_t line = 0;
    long double factor = 0;
};

struct CategorySource {
    std::string storedName;
    bool hidden = false;
    std::optional<Dimension> dimension; // none for "[dimension none]"
    std::string file;
    std::size_t line = 0;
    std::vector<UnitLine> units;
    enum class State { Pending, Evaluating, Done } state = State::Pending;
    CategoryUnits evaluated; // the factors so far, by source name
};

[[noreturn]] void FailAt(const std::string& file, std::size_t line, const std::string& reason) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + reason);
}

// A name as the database stores it: code page 1252, at most 50 characters.
std::string DatabaseName(const std::string& name, const char* what) {
    if (name.empty()) {
        throw SourceError{std::string("empty ") + what + " name"};
    }
    if (!quantora::FitsCp1252(name)) {
        throw SourceError{std::string(what) + " name \"" + name +
                          "\" has a character outside code page 1252"};
    }
    std::string converted = quantora::Utf8ToCp1252(name);
    if (converted.size() > quantora::UnitsDatabase::kMaxNameLength) {
        throw SourceError{std::string(what) + " name \"" + name + "\" is longer than 50 (" +
                          std::to_string(converted.size()) + " characters)"};
    }
    return converted;
}

// Reads the source files line by line and checks everything a line shows by itself; the
// factors are evaluated afterwards, when every category is known.
class SourceReader {
public:
    // Throws std::runtime_error with "file:line: reason" for the first fault.
    void ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw std::runtime_error(path.string() + ": cannot open the file");
        }
        file_ = path.string();
        line_ = 0;
        open_ = false; // a category never runs on into the next file
        std::string line;
        while (std::getline(in, line)) {
            ++line_;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line_ == 1 && line.starts_with("\xEF\xBB\xBF")) {
                line.erase(0, 3);
            }
            try {
                ReadLine(line);
            } catch (const SourceError& error) {
                FailAt(file_, line_, error.reason);
            }
        }
    }

    std::vector<CategorySource>& Categories() { return categories_; }

private:
    void ReadLine(const std::string& rawLine) {
        std::string line = Trim(StripComment(rawLine));
        if (line.empty()) {
            return;
        }
        if (line.starts_with("category ") || line == "category") {
            StartCategory(line.substr(8));
            return;
        }
        std::size_t equals = line.find(" = ");
        if (equals == std::string::npos) {
            throw SourceError{"expected \"category NAME\" or \"NAME = EXPRESSION\""};
        }
        if (!open_) {
            throw SourceError{"unit before any category"};
        }
        AddUnit(Trim(line.substr(0, equals)), line.substr(equals + 3));
    }

    void StartCategory(std::string text) {
        Markers markers = TakeMarkers(text);
        if (markers.base) {
            throw SourceError{"[base] marks a unit, not a category"};
        }
        if (!markers.items.empty()) {
            throw SourceError{"[symbol] and [alias] mark a unit, not a category"};
        }
        std::string name = Trim(text);
        if (!markers.dimension) {
            throw SourceError{"category \"" + name +
                              "\" states no dimension (mark it [dimension ...], or [dimension "
                              "none] if it is no quantity)"};
        }
        std::optional<Dimension> dimension;
        if (*markers.dimension != kNoDimension) {
            dimension = Dimension::Parse(*markers.dimension);
            if (!dimension) {
                throw SourceError{
                    "malformed dimension \"" + *markers.dimension +
                    "\" (base quantities among length, mass, time, current, temperature, amount, "
                    "luminosity, information and angle, each once, with a whole exponent from -99 "
                    "to 99 such as ^2 or ^-1, separated by one space; 1 for a count, none for no "
                    "quantity)"};
            }
        }
        std::string stored = DatabaseName(name, "category");
        // The file marks category records with this word; a category of that name could not
        // be read back.
        if (quantora::SameNameIgnoringCase(stored, "Category")) {
            throw SourceError{"the category name \"Category\" is reserved"};
        }
        for (const CategorySource& earlier : categories_) {
            if (quantora::SameNameIgnoringCase(earlier.storedName, stored)) {
                throw SourceError{"duplicate category \"" + name + "\" (first at " + earlier.file +
                                  ":" + std::to_string(earlier.line) + ")"};
            }
        }
        CategorySource category;
        category.storedName = stored;
        category.hidden = markers.hidden;
        category.dimension = dimension;
        category.file = file_;
        category.line = line_;
        category.evaluated.name = name;
        categories_.push_back(std::move(category));
        folded_.clear();
        taken_.clear();
        open_ = true;
    }

    void AddUnit(const std::string& name, std::string expression) {
        UnitLine unit;
        Markers markers = TakeMarkers(expression);
        if (markers.dimension) {
            throw SourceError{"[dimension] marks a category, not a unit"};
        }
        unit.hidden = markers.hidden;
        unit.base = markers.base;
        if (!markers.items.empty() && categories_.back().storedName == "Fractions") {
            throw SourceError{"the category \"Fractions\" has no symbols or aliases"};
        }
        unit.items = std::move(markers.items);
        unit.name = name;
        unit.storedName = DatabaseName(name, "unit");
        unit.expression = Trim(expression);
        unit.file = file_;
        unit.line = line_;
        std::string folded = FoldName(unit.storedName);
        if (auto clash = folded_.find(folded); clash != folded_.end()) {
            throw SourceError{"duplicate unit \"" + name + "\" (ignoring case, as \"" +
                              clash->second + "\")"};
        }
        // The aliases file separates its fields with tabs.
        if (!unit.items.empty() &&
            (unit.storedName.find('\t') != std::string::npos ||
             categories_.back().storedName.find('\t') != std::string::npos)) {
            throw SourceError{"a unit with symbols or aliases cannot have a tab in its name or in "
                              "its category's name"};
        }
        CheckNewNames(unit);
        folded_.emplace(folded, name);
        categories_.back().units.push_back(std::move(unit));
    }

    // Within a category every name, symbol and alias must lead to one unit: nothing may equal,
    // ignoring the case of A to Z, a unit's name or another item, except two symbols that differ
    // in case ("mm" and "Mm"). A clash is reported on the later of the two lines.
    void CheckNewNames(const UnitLine& unit) {
        // Earlier names were compared with this one already (duplicate units): only items here.
        const std::string folded = FoldName(unit.storedName);
        if (auto clash = taken_.find(folded); clash != taken_.end()) {
            const Taken& other = clash->second;
            throw SourceError{"the unit \"" + unit.name + "\" clashes with the " + other.kind +
                              " \"" + other.text + "\" of \"" + other.unit + "\"" +
                              IgnoringCase(unit.name, other.text)};
        }
        taken_.emplace(folded, Taken{unit.name, unit.name, nullptr, false});
        for (const AliasItem& item : unit.items) {
            const std::string foldedItem = FoldName(item.stored);
            for (auto [at, last] = taken_.equal_range(foldedItem); at != last; ++at) {
                const Taken& other = at->second;
                if (other.symbol && item.symbol && other.text != item.text) {
                    continue;
                }
                const std::string what =
                    std::string(KindOf(item)) + " \"" + item.text + "\" of \"" + unit.name + "\"";
                const std::string ignoringCase = IgnoringCase(item.text, other.text);
                if (other.kind == nullptr && other.unit == unit.name) {
                    throw SourceError{what + " repeats the unit's own name" + ignoringCase};
                }
                if (other.kind == nullptr) {
                    throw SourceError{what + " clashes with the unit \"" + other.text + "\"" +
                                      ignoringCase};
                }
                throw SourceError{what + " clashes with the " + other.kind + " \"" + other.text +
                                  "\" of \"" + other.unit + "\"" + ignoringCase};
            }
            taken_.emplace(foldedItem, Taken{unit.name, item.text, KindOf(item), item.symbol});
        }
    }

    static std::string IgnoringCase(const std::string& text, const std::string& other) {
        return text == other ? "" : " (ignoring case)";
    }

    std::vector<CategorySource> categories_;
    bool open_ = false;
    std::map<std::string, std::string> folded_; // folded stored name -> source name
    // The names, symbols and aliases of the category so far, by their folded stored text.
    struct Taken {
        std::string unit; // the unit they lead to, as written
        std::string text; // as written
        const char* kind; // "symbol" or "alias"; nullptr for the unit's name
        bool symbol = false;
    };
    std::multimap<std::string, Taken> taken_;
    std::string file_;
    std::size_t line_ = 0;
};

// Evaluates the factors of every category in order. A reference to a unit of another category
// evaluates that category first, so the sources may refer forwards across files.
class FactorEvaluator {
public:
    explicit FactorEvaluator(std::vector<CategorySource>& categories) : categories_(categories) {}

    void EvaluateAll() {
        for (CategorySource& category : categories_) {
            Evaluate(category);
        }
    }

    // The factor of a unit of another category, for "{Category: unit}", with its dimension.
    Value Lookup(const std::string& categoryName, const std::string& unitName) {
        for (CategorySource& category : categories_) {
            if (category.evaluated.name != categoryName) {
                continue;
            }
            if (category.state == CategorySource::State::Evaluating) {
                throw SourceError{"circular reference to category \"" + categoryName + "\""};
            }
            Evaluate(category);
            auto found = category.evaluated.factors.find(unitName);
            if (found == category.evaluated.factors.end()) {
                throw SourceError{"unknown unit \"" + unitName + "\" in category \"" +
                                  categoryName + "\""};
            }
            return {found->second, category.dimension, true};
        }
        throw SourceError{"unknown category \"" + categoryName + "\""};
    }

private:
    void Evaluate(CategorySource& category) {
        if (category.state != CategorySource::State::Pending) {
            return;
        }
        category.state = CategorySource::State::Evaluating;
        const std::string& categoryName = category.evaluated.name;
        std::string baseUnit;
        for (UnitLine& unit : category.units) {
            try {
                const Value value = ExpressionEvaluator(unit.expression, category.evaluated,
                                                        category.dimension, *this)
                                        .Evaluate();
                unit.factor = value.number;
                CheckDimension(category, unit, value);
                CheckFactor(categoryName, unit, baseUnit);
            } catch (const SourceError& error) {
                FailAt(unit.file, unit.line, error.reason);
            }
            category.evaluated.factors.emplace(unit.name, unit.factor);
        }
        if (HasBaseUnit(categoryName) && baseUnit.empty()) {
            FailAt(category.file, category.line,
                   "category \"" + categoryName + "\" has no base unit (mark it [base])");
        }
        category.state = CategorySource::State::Done;
    }

    // A plain number is a size in the category's base unit; a definition through units must
    // come out in the category's dimension, so that a slip such as an area defined through a
    // length stops the build instead of shipping a wrong factor.
    static void CheckDimension(const CategorySource& category, const UnitLine& unit,
                               const Value& value) {
        if (!category.dimension || !value.refersToUnits) {
            return;
        }
        if (!value.dimension) {
            throw SourceError{"\"" + unit.name +
                              "\" is defined through a unit without a "
                              "dimension, but its category \"" +
                              category.evaluated.name + "\" has the dimension " +
                              category.dimension->ToText()};
        }
        if (*value.dimension != *category.dimension) {
            throw SourceError{"\"" + unit.name + "\" is defined with the dimension " +
                              value.dimension->ToText() + ", but its category \"" +
                              category.evaluated.name + "\" has the dimension " +
                              category.dimension->ToText()};
        }
    }

    static void CheckFactor(const std::string& category, const UnitLine& unit,
                            std::string& baseUnit) {
        long double factor = unit.factor;
        if (factor == 0 && !FactorMayBeZero(category)) {
            throw SourceError{"factor of \"" + unit.name + "\" is zero"};
        }
        if (IsLinear(category) && factor < 0) {
            throw SourceError{"factor of \"" + unit.name + "\" is negative"};
        }
        // One base unit, marked, of factor 1. Other units of factor 1 are its synonyms.
        if (unit.base) {
            if (!HasBaseUnit(category)) {
                throw SourceError{"category \"" + category + "\" has no base unit"};
            }
            if (!baseUnit.empty()) {
                throw SourceError{"second base unit (\"" + unit.name + "\"; the base unit is \"" +
                                  baseUnit + "\")"};
            }
            if (factor != 1) {
                throw SourceError{"the base unit \"" + unit.name + "\" has a factor other than 1"};
            }
            baseUnit = unit.name;
        }
        if (category == "Numbers") {
            long double base = std::nearbyint(factor);
            if (base != factor || base == 1 || base < 0 || base > 36) {
                throw SourceError{"a number system needs a whole base from 2 to 36, or 0"};
            }
        }
    }

    std::vector<CategorySource>& categories_;
};

Value ExpressionEvaluator::LookUpOther(const std::string& categoryName,
                                       const std::string& unitName) {
    return others_.Lookup(categoryName, unitName);
}

// A file written beside its target and renamed over it only when complete, so that a failed run
// never leaves a partial file for the build to take as up to date. Removed unless committed.
class PendingFile {
public:
    explicit PendingFile(std::filesystem::path target)
        : target_(std::move(target)), temporary_(target_) {
        temporary_ += ".tmp";
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (!committed_) {
            std::error_code ignored;
            std::filesystem::remove(temporary_, ignored);
        }
    }

    const std::filesystem::path& Temporary() const { return temporary_; }
    void Commit() {
        std::filesystem::rename(temporary_, target_);
        committed_ = true;
    }

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

std::vector<std::filesystem::path> ReadManifest(const std::filesystem::path& manifest) {
    std::ifstream in(manifest);
    if (!in) {
        throw std::runtime_error(manifest.string() + ": cannot open the manifest");
    }
    std::vector<std::filesystem::path> files;
    std::string line;
    while (std::getline(in, line)) {
        std::string name = Trim(StripComment(line));
        if (name.empty()) {
            continue;
        }
        files.push_back(manifest.parent_path() / name);
    }
    if (files.empty()) {
        throw std::runtime_error(manifest.string() + ": the manifest names no file");
    }
    return files;
}

// The categories that share a dimension, one group a line ("length^2 mass time^-2: Energy,
// Torque"), in the order of their first category. They stay apart: a conversion from one to
// the other is never guessed, only done where the user names both sides.
void PrintSharedDimensions(const std::vector<CategorySource>& categories) {
    std::vector<std::pair<Dimension, std::vector<std::string>>> groups;
    for (const CategorySource& category : categories) {
        if (!category.dimension) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.first == *category.dimension; });
        if (group == groups.end()) {
            groups.push_back({*category.dimension, {}});
            group = std::prev(groups.end());
        }
        group->second.push_back(category.evaluated.name);
    }
    bool first = true;
    for (const auto& [dimension, names] : groups) {
        if (names.size() < 2) {
            continue;
        }
        if (first) {
            std::cout << "categories of one dimension:\n";
            first = false;
        }
        std::cout << "  " << dimension.ToText() << ":";
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::cout << (i == 0 ? " " : ", ") << names[i];
        }
        std::cout << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-default-database MANIFEST OUTPUT\n";
        return 2;
    }
    std::filesystem::path manifest = argv[1];
    std::filesystem::path output = argv[2];
    try {
        SourceReader reader;
        for (const std::filesystem::path& file : ReadManifest(manifest)) {
            reader.ReadFile(file);
        }
        std::vector<CategorySource>& categories = reader.Categories();
        if (categories.empty()) {
            throw std::runtime_error(manifest.string() + ": the sources hold no category");
        }
        FactorEvaluator(categories).EvaluateAll();

        quantora::UnitsDatabase database;
        for (const CategorySource& category : categories) {
            database.LoadCategory(category.storedName, 0, category.hidden ? 1 : 0);
            for (const UnitLine& line : category.units) {
                quantora::UnitRecord unit;
                unit.Name = line.storedName;
                unit.Factor = line.factor;
                unit.Hidden = line.hidden ? 1 : 0;
                database.LoadUnit(category.storedName, unit, true);
            }
        }

        // The aliases name the units as the database stores them. The file is written even
        // when no unit has any, so that it always belongs to this default.dat.
        quantora::UnitAliases aliases;
        std::size_t symbols = 0;
        std::size_t otherNames = 0;
        for (const CategorySource& category : categories) {
            if (category.dimension) {
                aliases.SetDimension(category.storedName, *category.dimension);
            }
            for (const UnitLine& line : category.units) {
                for (const AliasItem& item : line.items) {
                    aliases.Add(category.storedName, line.storedName, {item.stored, item.symbol});
                    ++(item.symbol ? symbols : otherNames);
                }
            }
        }

        // Both files are complete before either replaces its target.
        const std::filesystem::path aliasesOutput =
            output.parent_path() / quantora::kAliasesFileName;
        PendingFile databaseFile(output);
        PendingFile aliasesFile(aliasesOutput);
        {
            quantora::FileStream stream(databaseFile.Temporary(),
                                        quantora::FileStream::Mode::CreateWrite);
            quantora::WriteDatabaseFile(database, stream, quantora::DatabaseMagic::Shipped);
            stream.Close();
        }
        {
            std::ofstream stream(aliasesFile.Temporary(), std::ios::binary | std::ios::trunc);
            stream << aliases.Serialize();
            stream.close();
            if (!stream) {
                throw std::runtime_error(aliasesFile.Temporary().string() +
                                         ": cannot write the file");
            }
        }
        aliasesFile.Commit();
        databaseFile.Commit();

        std::size_t units = 0;
        for (std::size_t i = 0; i < database.CategoryCount(); ++i) {
            units += database.CategoryAt(i).Units.size();
        }
        std::cout << output.filename().string() << ": " << database.CategoryCount()
                  << " categories, " << units << " units; " << aliasesOutput.filename().string()
                  << ": " << symbols << " symbols, " << otherNames << " aliases\n";
        PrintSharedDimensions(categories);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
