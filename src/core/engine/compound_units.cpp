/*
 * Reads unit texts built from numbers, unit names, products, quotients, powers, sums and
 * parentheses, and converts one such quantity into another by dimension. Read lexes the text into
 * numbers, operators and the longest names PlacesNamed recognises, then parses it by recursive
 * descent into a postfix Program of stack steps. It evaluates that program once per combination of
 * meanings of its ambiguous names, each meaning a CompoundUnit with a size in coherent units and a
 * Dimension. Convert reads both sides, pairs readings whose dimensions match or invert, and
 * refuses when an ambiguous name is taken two ways. Cached name places, dimensions and scales are
 * reset by Refresh whenever the database generation changes.
 */
#include "core/engine/compound_units.h"

#include "core/database/unit_aliases.h"
#include "core/database/unit_name_index.h"
#include "core/database/units_database.h"
#include "core/engine/category_kind.h"
#include "core/engine/number_syntax.h"
#include "core/engine/quantity_limits.h"
#include "core/engine/reciprocal_units.h"
#include "core/engine/temperature.h"
#include "core/engine/unit_alias_index.h"
#include "core/text/ascii.h"

#include <algorithm>
#include <cmath>

namespace quantora {

namespace {

constexpr char kSuperscriptTwo = '\xB2';
constexpr char kSuperscriptThree = '\xB3';
constexpr char kMiddleDot = '\xB7';

// How many readings a text of names of several meanings gives at most; beyond, the text is
// left to the plain readers rather than tried every way.
constexpr std::size_t kMostReadings = 256;
// A look-up cache that outgrows this starts over.
constexpr std::size_t kKeptNames = 4096;

// Relative tolerance: two sizes match when they differ by at most 1e-12 of the larger magnitude,
// so 1000 and 1000.0000000001 are one size; zero matches only zero.
bool SameSize(long double a, long double b) {
    return std::fabs(a - b) <= 1e-12L * std::max(std::fabs(a), std::fabs(b));
}

// Where a name may end: before an operator, a parenthesis, a space or a superscript power.
bool EndsName(char c) {
    // The superscripts end a name too, so a name directly followed by one is read as that name
    // raised to a power.
    switch (c) {
    case ' ':
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
    case '(':
    case ')':
    case kMiddleDot:
    case kSuperscriptTwo:
    case kSuperscriptThree:
        return true;
    default:
        return false;
    }
}

// A caret or either superscript begins a power; NameEnd uses this to refuse a name of several
// parts directly before one.
bool StartsPower(char c) {
    return c == '^' || c == kSuperscriptTwo || c == kSuperscriptThree;
}

// A name of several words or parts: a power after it would bind to its last part.
bool JoinsParts(std::string_view name) {
    // The set holds space, slash, star, caret, hyphen and the kMiddleDot byte; any of them inside
    // a name marks it as made of parts.
    return name.find_first_of(std::string_view(" /*^-\xB7", 6)) != std::string_view::npos;
}

// Sizes must match first, then each byte pair must be equal after AsciiLower.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

// Tight is the product of adjacent factors, whether written side by side, with kMiddleDot or with
// a joining hyphen; Power covers the caret and both superscripts.
enum class Token { Number, Name, Plus, Minus, Times, Divide, Tight, Power, Open, Close };

// One token plus the span of text it came from; AddReadPieces uses begin and end to show the typed
// text back.
struct Lexeme {
    Token kind = Token::Number;
    long double number = 0;
    int exponent = 0;      // Power: ^ leaves it 0 for the parser, ² and ³ give 2 and 3
    std::size_t name = 0;  // Name: index into the program's names
    std::size_t begin = 0; // where the lexeme stands in the text
    std::size_t end = 0;
};

} // namespace

// A compound text as a program for a stack machine, evaluated once per choice of meanings.
struct CompoundUnitReader::Program {
    // Steps are in postfix order: operands are pushed, and each operator works on the top of the
    // stack, as Evaluate runs them.
    enum Op : std::uint8_t { PushNumber, PushName, Multiply, Divide, Raise, Negate, Add, Subtract };
    struct Step {
        Op op = PushNumber;
        long double number = 0;
        int exponent = 0;
        std::size_t name = 0;
    };
    // The postfix program the parser emits.
    std::vector<Step> steps;
    // One entry per occurrence of a name in the text, in lexeme order; a name typed twice gets two
    // entries.
    std::vector<std::string> names;
    // Parallel to names and filled by Read with each name's possible units; meaning 0 is used when
    // a name has only one.
    std::vector<std::vector<CompoundUnit>> meanings;

    // Parser state: the tokens, the index of the next unread one, and the parenthesis depth
    // checked against kMaxNesting.
    std::vector<Lexeme> lexemes;
    std::size_t at = 0;
    int depth = 0;

    bool Lex(std::string_view text, CompoundUnitReader& reader);
    static std::size_t NameEnd(std::string_view text, std::size_t i, CompoundUnitReader& reader);
    bool Sum();
    bool Product();
    bool Tight();
    bool Power();
    bool Primary();
    bool Exponent(int& exponent);
    // False past the last token, so the parser never reads beyond the end.
    bool Peek(Token kind) const { return at < lexemes.size() && lexemes[at].kind == kind; }
    // What may begin another factor of a Tight product; Tight itself then refuses a number there.
    bool StartsFactor() const {
        return Peek(Token::Name) || Peek(Token::Open) || Peek(Token::Number);
    }
    // For operators without data of their own; Raise and the pushes build their Step directly.
    void Emit(Op op) { steps.push_back({op, 0, 0, 0}); }
};

namespace {

// The token of an operator, a parenthesis or a superscript power.
Lexeme OperatorLexeme(char c) {
    Lexeme lexeme;
    switch (c) {
    case '+':
        lexeme.kind = Token::Plus;
        break;
    case '-':
        lexeme.kind = Token::Minus;
        break;
    case '*':
        lexeme.kind = Token::Times;
        break;
    case '/':
        lexeme.kind = Token::Divide;
        break;
    case '(':
        lexeme.kind = Token::Open;
        break;
    case ')':
        lexeme.kind = Token::Close;
        break;
    case kMiddleDot:
        lexeme.kind = Token::Tight;
        break;
    // From Lex only the caret and the two superscripts reach here, since spaces are skipped
    // earlier; a caret gets exponent 0 so Power reads the exponent that follows it.
    default:
        lexeme.kind = Token::Power;
        lexeme.exponent = c == kSuperscriptTwo ? 2 : c == kSuperscriptThree ? 3 : 0;
        break;
    }
    return lexeme;
}

} // namespace

// The end of the longest name that stands at `i`, tried from the longest place it may end; 0
// for none.
std::size_t CompoundUnitReader::Program::NameEnd(std::string_view text, std::size_t i,
                                                 CompoundUnitReader& reader) {
    // Names are at most kMaxNameLength bytes, so only that many ends are tried; longest first
    // means a two-letter name wins over its first letter when both are names.
    const std::size_t limit = std::min(text.size(), i + UnitsDatabase::kMaxNameLength);
    for (std::size_t end = limit; end > i; --end) {
        // An end is tried only at the end of the text or before a character that ends a name, so a
        // name never stops inside a word.
        if (end < text.size() && !EndsName(text[end])) {
            continue;
        }
        const std::string_view name = text.substr(i, end - i);
        // A name never ends in a space (the shorter end is tried instead), and a name of parts may
        // not take a power: in "kW h²" the candidate "kW h" is refused so the square binds to "h"
        // alone.
        if (name.back() == ' ' ||
            (end < text.size() && StartsPower(text[end]) && JoinsParts(name))) {
            continue;
        }
        // A candidate counts only when PlacesNamed finds some unit for it, which also fills the
        // name cache.
        if (!reader.PlacesNamed(name).empty()) {
            return end;
        }
    }
    // A real end is always greater than i, so 0 cannot be one and marks failure.
    return 0;
}

// Tokens are pushed to lexemes with their spans; a malformed number or text that begins no known
// name fails the whole read.
bool CompoundUnitReader::Program::Lex(std::string_view text, CompoundUnitReader& reader) {
    std::size_t i = 0;
    // Whether whitespace came just before the current character, which decides whether a hyphen
    // joins two names.
    bool spaceBefore = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            spaceBefore = true;
            ++i;
            continue;
        }
        Lexeme lexeme;
        const std::size_t start = i;
        // A comma cannot start a number, though any comma inside the number's span becomes a point
        // before NumberSyntax parses it.
        if (IsNumberChar(c) && c != ',') {
            const std::size_t end = NumberEnd(text, i);
            std::string number(text.substr(i, end - i));
            std::replace(number.begin(), number.end(), ',', '.');
            const std::optional<long double> value = NumberSyntax(number);
            if (!value) {
                return false;
            }
            lexeme.number = *value;
            i = end;
        } else if (c == '-' && !spaceBefore && !lexemes.empty() &&
                   lexemes.back().kind == Token::Name && i + 1 < text.size() &&
                   IsWordLetter(text[i + 1])) {
            // A hyphen between two names joins them as the names of the data do ("kW-h").
            lexeme.kind = Token::Tight;
            ++i;
        } else if (EndsName(c)) {
            // Any other operator, parenthesis or superscript, including a hyphen after a space or
            // before a non-letter, which then stands for a minus.
            lexeme = OperatorLexeme(c);
            ++i;
        } else {
            // Anything else must begin a known unit name, and the longest one is taken.
            const std::size_t end = NameEnd(text, i, reader);
            if (end == 0) {
                return false;
            }
            lexeme.kind = Token::Name;
            // The name's index is its position in names, which steps and meanings share.
            lexeme.name = names.size();
            names.emplace_back(text.substr(i, end - i));
            i = end;
        }
        lexeme.begin = start;
        lexeme.end = i;
        lexemes.push_back(lexeme);
        // Reset after every token so it only describes the gap just before the next one.
        spaceBefore = false;
    }
    return true;
}

// Lowest precedence: products joined by plus or minus, left to right; each operator is emitted
// after its right operand, so "a - b - c" runs as (a - b) - c.
bool CompoundUnitReader::Program::Sum() {
    if (!Product()) {
        return false;
    }
    while (Peek(Token::Plus) || Peek(Token::Minus)) {
        const Op op = lexemes[at++].kind == Token::Plus ? Add : Subtract;
        if (!Product()) {
            return false;
        }
        Emit(op);
    }
    return true;
}

// Tight products joined by star or slash, left to right and binding tighter than sums, so "m / s *
// s" runs as (m / s) * s.
bool CompoundUnitReader::Program::Product() {
    if (!Tight()) {
        return false;
    }
    while (Peek(Token::Times) || Peek(Token::Divide)) {
        const Op op = lexemes[at++].kind == Token::Times ? Multiply : Divide;
        if (!Tight()) {
            return false;
        }
        Emit(op);
    }
    return true;
}

// Factors side by side or joined by "·" or a hyphen: "9.81 kg m", "N·m". A sign before them
// applies to all; a number may only lead ("5 foot 3" is no product).
bool CompoundUnitReader::Program::Tight() {
    // A run of leading signs collapses to one, each minus flipping it, so "- - 3 m" is positive.
    bool negative = false;
    while (Peek(Token::Plus) || Peek(Token::Minus)) {
        negative = negative != (lexemes[at++].kind == Token::Minus);
    }
    if (!Power()) {
        return false;
    }
    // A Tight token is consumed and must be followed by a factor; without one, only a name or
    // parenthesis next to the last factor continues the product, and a bare number ends it.
    for (;;) {
        if (Peek(Token::Tight)) {
            ++at;
        } else if (!StartsFactor() || Peek(Token::Number)) {
            break;
        }
        // A number after a middle dot or hyphen fails the whole parse, as does a factor that does
        // not parse.
        if (Peek(Token::Number) || !Power()) {
            return false;
        }
        Emit(Multiply);
    }
    // Negate is emitted after the multiplications, so the sign covers the whole product rather
    // than its first factor.
    if (negative) {
        Emit(Negate);
    }
    return true;
}

// Powers bind to the primary before them and repeat left to right: "m^2^3" raises to 2, then the
// result to 3.
bool CompoundUnitReader::Program::Power() {
    if (!Primary()) {
        return false;
    }
    while (Peek(Token::Power)) {
        int exponent = lexemes[at++].exponent;
        // Superscripts carry their exponent; a caret leaves 0, so the exponent is read from the
        // tokens after it.
        if (exponent == 0 && !Exponent(exponent)) {
            return false;
        }
        // Raise carries its exponent in the step itself, not on the stack.
        steps.push_back({Raise, 0, exponent, 0});
    }
    return true;
}

// A whole exponent after "^": "2", "-2", "(-2)".
bool CompoundUnitReader::Program::Exponent(int& exponent) {
    // The optional parenthesis, sign and number are consumed in that order, and any other token
    // fails.
    const bool enclosed = Peek(Token::Open);
    at += enclosed ? 1 : 0;
    bool negative = false;
    if (Peek(Token::Minus) || Peek(Token::Plus)) {
        negative = lexemes[at++].kind == Token::Minus;
    }
    if (!Peek(Token::Number)) {
        return false;
    }
    const long double value = lexemes[at++].number;
    // Only whole numbers up to Dimension::kMaxExponent pass, so "m^2.5" fails here.
    if (value != std::floor(value) || value > Dimension::kMaxExponent) {
        return false;
    }
    if (enclosed) {
        if (!Peek(Token::Close)) {
            return false;
        }
        ++at;
    }
    // The sign read before the number is applied only now, after the range check on its magnitude.
    exponent = static_cast<int>(value) * (negative ? -1 : 1);
    return true;
}

// A number, a name, or a parenthesised Sum, the last of which recurses back to the top of the
// grammar.
bool CompoundUnitReader::Program::Primary() {
    if (Peek(Token::Number)) {
        steps.push_back({PushNumber, lexemes[at++].number, 0, 0});
        return true;
    }
    if (Peek(Token::Name)) {
        steps.push_back({PushName, 0, 0, lexemes[at++].name});
        return true;
    }
    // Parentheses nest at most kMaxNesting deep; deeper text fails rather than recursing further.
    if (!Peek(Token::Open) || ++depth > kMaxNesting) {
        return false;
    }
    ++at;
    if (!Sum() || !Peek(Token::Close)) {
        return false;
    }
    ++at;
    // Depth falls again at each closing parenthesis, so nesting is limited, not the count of
    // groups.
    --depth;
    return true;
}

namespace {

// A value on the evaluation stack: its size in coherent units and its dimension.
struct Operand {
    long double value = 0;
    Dimension of;
};

// The value of the program with the meaning `choice[k]` for its k-th name of several meanings
// (`several` lists those names); nothing where dimensions do not add up or a value overflows.
template <typename Program>
std::optional<Operand> Evaluate(const Program& program, const std::vector<std::size_t>& several,
                                const std::vector<std::size_t>& choice,
                                std::vector<std::uint32_t>& categories) {
    // The stack starts empty on each call, and categories collects the category of each name
    // pushed, in program order, for the reading of this choice.
    std::vector<Operand> stack;
    categories.clear();
    for (const auto& step : program.steps) {
        switch (step.op) {
        case Program::PushNumber:
            stack.push_back({step.number, Dimension()});
            continue;
        case Program::PushName: {
            // A name with one meaning is absent from several and uses meaning 0; choice is
            // parallel to several.
            std::size_t meaning = 0;
            const auto k = std::find(several.begin(), several.end(), step.name);
            if (k != several.end()) {
                meaning = choice[static_cast<std::size_t>(k - several.begin())];
            }
            const CompoundUnit& unit = program.meanings[step.name][meaning];
            categories.push_back(unit.Category);
            stack.push_back({unit.Size, unit.Of});
            continue;
        }
        case Program::Negate:
            stack.back().value = -stack.back().value;
            continue;
        case Program::Raise: {
            Operand& base = stack.back();
            base.value = std::pow(base.value, static_cast<long double>(step.exponent));
            base.of = base.of.Power(step.exponent);
            continue;
        }
        default:
            break;
        }
        // Binary operators: the right operand is on top with the left beneath it, so "m / s"
        // divides the metre by the second.
        const Operand right = stack.back();
        stack.pop_back();
        Operand& left = stack.back();
        switch (step.op) {
        case Program::Multiply:
            left.value *= right.value;
            left.of = left.of * right.of;
            break;
        case Program::Divide:
            // A zero divisor gives no reading for this choice rather than an infinity.
            if (right.value == 0) {
                return std::nullopt;
            }
            left.value /= right.value;
            left.of = left.of / right.of;
            break;
        default: // Add, Subtract: only amounts of one dimension
            // Adding needs equal dimensions: "1 m + 2 cm" adds, "1 m + 1 s" gives no reading, and
            // a plain number adds only to another dimensionless amount.
            if (!(left.of == right.of)) {
                return std::nullopt;
            }
            left.value += step.op == Program::Add ? right.value : -right.value;
            break;
        }
    }
    // A well-formed program leaves exactly one operand; an invalid dimension or a non-finite
    // value, such as an overflowing power, also rejects the choice.
    if (stack.size() != 1 || !stack.back().of.IsValid() || !std::isfinite(stack.back().value)) {
        return std::nullopt;
    }
    return stack.back();
}

// Lower-cases through AsciiLower, so a category name can stand in running text.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

} // namespace

// The reader keeps a reference to the database, so the database must outlive it.
CompoundUnitReader::CompoundUnitReader(const UnitsDatabase& database) : database_(database) {}

// Every cached entry derives from the database, so a changed generation clears the name cache and
// resets dimensions and scales to the new category count.
void CompoundUnitReader::Refresh() {
    if (generation_ == database_.Generation()) {
        return;
    }
    generation_ = database_.Generation();
    places_.clear();
    dimensions_.assign(database_.CategoryCount(), std::nullopt);
    scales_.assign(database_.CategoryCount(), std::nullopt);
}

// The places a name names: in each category, those of the first of the look-up rules that finds
// any there (the exact name, the name ignoring case, a symbol or an alias, the name ignoring
// accents), as a name typed for a unit of that category would be found.
const std::vector<CompoundUnitReader::Place>&
CompoundUnitReader::PlacesNamed(std::string_view name) {
    // Places are cached per name until kKeptNames names are held, when the cache is emptied whole
    // rather than trimmed.
    const auto known = places_.find(name);
    if (known != places_.end()) {
        return known->second;
    }
    if (places_.size() >= kKeptNames) {
        places_.clear();
    }
    const UnitNameIndex& index = database_.NameIndex();
    // Candidates come from the accent-ignoring name look-up and the alias look-up; each is ranked
    // by the rule that found it.
    const auto folded = index.NamedIgnoringAccents(name);
    std::vector<UnitNameIndex::Place> aliased;
    index.WithAlias(name, aliased);
    struct Ranked {
        UnitNameIndex::Place place;
        int rule = 0;
    };
    std::vector<Ranked> ranked;
    for (const auto& place : folded) {
        const std::string& unit = database_.CategoryAt(place.category).Units[place.unit].Name;
        // Rank 0 is the exact name, 1 the name ignoring case as EqualIgnoringAsciiCase compares, 3
        // a match only after ignoring accents; aliases take rank 2, between them.
        ranked.push_back({place, unit == name ? 0 : EqualIgnoringAsciiCase(unit, name) ? 1 : 3});
    }
    for (const auto& place : aliased) {
        ranked.push_back({place, 2});
    }
    // The cache entry is created here, empty, then filled in place and returned by reference.
    std::vector<Place>& places = places_[std::string(name)];
    for (const Ranked& candidate : ranked) {
        // Within one category only the best rule keeps its units: a name that is one unit's exact
        // name and another's alias there keeps only the exact-name unit, while other categories
        // keep their own best.
        const bool beaten = std::any_of(ranked.begin(), ranked.end(), [&](const Ranked& other) {
            return other.place.category == candidate.place.category && other.rule < candidate.rule;
        });
        // A unit found twice, by equal or different rules, is listed once.
        const bool taken = std::any_of(places.begin(), places.end(), [&](const Place& place) {
            return place.category == candidate.place.category && place.unit == candidate.place.unit;
        });
        if (!beaten && !taken) {
            places.push_back({candidate.place.category, candidate.place.unit});
        }
    }
    // Sorted by category, then unit, so every caller sees places in database order.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
        return a.category != b.category ? a.category < b.category : a.unit < b.unit;
    });
    return places;
}

// Custom, Numbers and Fractions categories have no dimension, and others take theirs from the
// alias data; a category index out of range has none.
std::optional<Dimension> CompoundUnitReader::CategoryDimension(std::uint32_t category) {
    Refresh();
    if (category >= dimensions_.size()) {
        return std::nullopt;
    }
    if (!dimensions_[category]) {
        const CategoryRecord& record = database_.CategoryAt(category);
        const KindOfCategory kind = KindOfCategoryName(record.Name);
        dimensions_[category] = record.Custom != 0 || kind == KindNumbers || kind == KindFractions
                                    ? std::nullopt
                                    : database_.Aliases().DimensionOf(record.Name);
    }
    return *dimensions_[category];
}

// Linear search by exact name; the first category of that name wins when names repeat.
std::optional<std::uint32_t> CompoundUnitReader::CategoryPlace(std::string_view name) const {
    for (std::size_t c = 0; c < database_.CategoryCount(); ++c) {
        if (database_.CategoryAt(c).Name == name) {
            return static_cast<std::uint32_t>(c);
        }
    }
    return std::nullopt;
}

// The base unit of most categories is the coherent unit of its dimension; where it is not (the
// dyne/centimetre² of pressures, the metre/litre of fuel efficiencies), the data says how large
// it is.
long double CompoundUnitReader::CategoryScale(std::uint32_t category) {
    Refresh();
    // A category without a dimension keeps scale 1 and never reads the alias data.
    if (!CategoryDimension(category)) {
        return 1;
    }
    // The base-unit size comes from the alias data and is kept until the next Refresh.
    if (!scales_[category]) {
        scales_[category] = database_.Aliases().BaseUnitSizeOf(database_.CategoryAt(category).Name);
    }
    return *scales_[category];
}

// lone tells whether the name stands alone in its text or after a single number; a hidden unit or
// category gives no unit while hidden ones are hidden.
std::optional<CompoundUnit> CompoundUnitReader::UnitAt(Place place, bool lone) {
    const std::optional<Dimension> dimension = CategoryDimension(place.category);
    if (!dimension) {
        return std::nullopt;
    }
    const CategoryRecord& category = database_.CategoryAt(place.category);
    const UnitRecord& unit = category.Units[place.unit];
    if (database_.HideHidden() && (unit.Hidden != 0 || category.Hidden != 0)) {
        return std::nullopt;
    }
    // Size starts at 0 and is set by the branch below; the check after them rejects any size left
    // non-positive.
    CompoundUnit compound{place.category, place.unit, 0, *dimension};
    const KindOfCategory kind = KindOfCategoryName(category.Name);
    if (kind == KindTemperature) {
        // Inside a compound a temperature is a difference: the size of one degree, in kelvin.
        compound.Size = TemperatureScale(unit.Name) / 1.8L;
    } else if (ReciprocalKind(kind) && IsReciprocalName(ReciprocalNamesOf(kind), unit.Name)) {
        // v of a reciprocal unit of factor F is F / v base units: as a unit it is the inverse.
        // It is no factor of a product ("m" as a wavelength is no length), only a unit alone.
        if (!lone) {
            return std::nullopt;
        }
        // Example: a reciprocal unit of factor 2 in a category of scale 1 gets size 0.5 and the
        // inverse dimension.
        compound.Size = 1 / (unit.Factor * CategoryScale(place.category));
        compound.Of = dimension->Inverse();
    } else {
        // Ordinary units are factor times the base unit's size: factor 1000 on a base of scale 1
        // gives 1000 coherent units.
        compound.Size = unit.Factor * CategoryScale(place.category);
    }
    // Written as !(Size > 0) so a NaN size is rejected too.
    if (!(compound.Size > 0) || !std::isfinite(compound.Size)) {
        return std::nullopt;
    }
    return compound;
}

std::vector<CompoundUnit> CompoundUnitReader::MeaningsOf(std::string_view name, bool lone) {
    std::vector<CompoundUnit> meanings;
    // Taken by value, so the loop does not rest on the cache entry staying put while UnitAt runs.
    const std::vector<Place> places = PlacesNamed(name);
    for (const Place& place : places) {
        const std::optional<CompoundUnit> unit = UnitAt(place, lone);
        if (!unit) {
            continue;
        }
        // One meaning per dimension and size: "m" in two categories of lengths is one metre.
        const bool known = std::any_of(meanings.begin(), meanings.end(), [&](const auto& m) {
            return m.Of == unit->Of && SameSize(m.Size, unit->Size);
        });
        if (!known) {
            meanings.push_back(*unit);
        }
    }
    // A number with a name ("h" for hecto) gives way to a unit of the same name.
    const bool dimensional = std::any_of(meanings.begin(), meanings.end(),
                                         [](const auto& m) { return !m.Of.IsDimensionless(); });
    // When any meaning has a dimension, the dimensionless ones are dropped; a name with only
    // dimensionless meanings keeps them all.
    if (dimensional) {
        std::erase_if(meanings, [](const auto& m) { return m.Of.IsDimensionless(); });
    }
    return meanings;
}

CompoundReading CompoundUnitReader::Read(std::string_view text) {
    Refresh();
    CompoundReading reading;
    // An over-long text gives an empty reading, with Read false, before any lexing.
    if (text.size() > kMaxQuantityLength) {
        return reading;
    }
    Program program;
    // The parse must consume every token; leftovers, such as an unmatched closing parenthesis,
    // fail the read.
    if (!program.Lex(text, *this) || program.lexemes.empty() || !program.Sum() ||
        program.at != program.lexemes.size()) {
        return reading;
    }
    // One unit alone, or after a number.
    const std::vector<Program::Step>& steps = program.steps;
    // Exactly one name with either one step or the steps number, name, Multiply, as in "5 m"; only
    // then may a reciprocal unit be meant, since UnitAt refuses it elsewhere.
    const bool lone =
        program.names.size() == 1 &&
        (steps.size() == 1 || (steps.size() == 3 && steps[0].op == Program::PushNumber &&
                               steps[2].op == Program::Multiply));
    std::vector<std::size_t> several;
    for (std::size_t n = 0; n < program.names.size(); ++n) {
        program.meanings.push_back(MeaningsOf(program.names[n], lone));
        // A name with no usable meaning, such as a unit of a custom category, fails the whole
        // read.
        if (program.meanings.back().empty()) {
            return reading;
        }
        // Only names of two or more meanings are enumerated; Ambiguous lists them in the order of
        // several, which each value's Choices follows.
        if (program.meanings.back().size() > 1) {
            several.push_back(n);
            reading.Ambiguous.push_back({program.names[n], program.meanings.back()});
        }
    }
    // The product of meaning counts is the number of readings; past kMostReadings the read gives
    // up, so nine names of two meanings each (512) fail, and checking at each step keeps the
    // product from overflowing.
    std::size_t combinations = 1;
    for (const std::size_t n : several) {
        combinations *= program.meanings[n].size();
        if (combinations > kMostReadings) {
            return reading;
        }
    }
    reading.HasUnits = !program.names.empty();
    if (program.names.size() == 1) {
        // Only a single name whose every meaning lies in an efficiency or reciprocal category sets
        // this, which lets Convert try inverse dimensions.
        reading.ReciprocalKindUnit = std::all_of(
            program.meanings[0].begin(), program.meanings[0].end(), [this](const auto& m) {
                return ReciprocalKind(KindOfCategoryName(database_.CategoryAt(m.Category).Name));
            });
    }
    std::vector<std::size_t> choice(several.size(), 0);
    std::vector<std::uint32_t> categories;
    // Each c is decoded in mixed radix: with two ambiguous names of 2 and 3 meanings, c = 4 gives
    // choice {0, 2}.
    for (std::size_t c = 0; c < combinations; ++c) {
        std::size_t rest = c;
        for (std::size_t k = 0; k < several.size(); ++k) {
            const std::size_t count = program.meanings[several[k]].size();
            choice[k] = rest % count;
            rest /= count;
        }
        // Choices that fail to evaluate are skipped; each other one adds a value with its
        // dimension, categories and choice.
        if (const std::optional<Operand> value = Evaluate(program, several, choice, categories)) {
            reading.Values.push_back({value->value, value->of, categories, choice});
        }
    }
    // Read is true when at least one choice evaluated, and only then are display pieces built.
    reading.Read = !reading.Values.empty();
    if (reading.Read) {
        AddReadPieces(text, program, reading);
    }
    return reading;
}

// Rebuilds the text as display pieces, one per lexeme: commas in numbers shown as points, and an
// unambiguous name shown by its unit's name from the data.
void CompoundUnitReader::AddReadPieces(std::string_view text, const Program& program,
                                       CompoundReading& reading) const {
    for (const Lexeme& lexeme : program.lexemes) {
        std::string shown(text.substr(lexeme.begin, lexeme.end - lexeme.begin));
        ReadPiece::Kind kind = ReadPiece::Kind::Operator;
        switch (lexeme.kind) {
        case Token::Number:
            std::replace(shown.begin(), shown.end(), ',', '.');
            kind = ReadPiece::Kind::Number;
            break;
        case Token::Name: {
            kind = ReadPiece::Kind::Unit;
            const auto& meanings = program.meanings[lexeme.name];
            // A name of several meanings is shown as typed, since no single unit stands for it.
            if (meanings.size() == 1) {
                shown = database_.CategoryAt(meanings[0].Category).Units[meanings[0].Unit].Name;
            }
            break;
        }
        case Token::Open:
            kind = ReadPiece::Kind::Open;
            break;
        case Token::Close:
            kind = ReadPiece::Kind::Close;
            break;
        case Token::Power:
            // A superscript is shown as a caret followed by its exponent as a number; a typed
            // caret is shown as it stands.
            if (lexeme.exponent != 0) {
                reading.Pieces.push_back({ReadPiece::Kind::Operator, "^"});
                shown = std::to_string(lexeme.exponent);
                kind = ReadPiece::Kind::Number;
            }
            break;
        case Token::Tight:
            // Every tight product, hyphen included, is shown as the same byte as kMiddleDot.
            shown = "\xB7";
            break;
        case Token::Plus:
        case Token::Minus:
            // A plus or minus is a sign at the start, after an opening parenthesis or after
            // another operator, so "-3 - 2" gives a sign, then an operator.
            if (reading.Pieces.empty() || reading.Pieces.back().Type == ReadPiece::Kind::Open ||
                reading.Pieces.back().Type == ReadPiece::Kind::Operator) {
                kind = ReadPiece::Kind::Sign;
            }
            break;
        default:
            break;
        }
        reading.Pieces.push_back({kind, std::move(shown)});
    }
}

// Names a dimension after a category that has it, trying preferred in its order first, then the
// database in order; with none, the dimension's own text is used.
std::string CompoundUnitReader::DimensionWord(const Dimension& dimension,
                                              const std::vector<std::uint32_t>& preferred) {
    std::optional<std::uint32_t> named;
    for (const std::uint32_t category : preferred) {
        if (CategoryDimension(category) == dimension) {
            named = category;
            break;
        }
    }
    for (std::uint32_t c = 0; !named && c < database_.CategoryCount(); ++c) {
        if (CategoryDimension(c) == dimension) {
            named = c;
        }
    }
    if (!named) {
        return dimension.ToText();
    }
    const std::string word = LowerCase(database_.CategoryAt(*named).Name);
    // The article depends only on the first letter: "a length", "an energy".
    const bool vowel =
        !word.empty() && std::string_view("aeiou").find(word[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + word;
}

namespace {

// The first name of one side of a conversion that the readings `taken` (one per answer) do not
// all take the same way, listed with its meanings: "ambiguous unit "F": Fahrenheit
// (Temperature), farad (Capacitance)".
std::optional<std::string> NameTakenTwoWays(const UnitsDatabase& database,
                                            const CompoundReading& side,
                                            const std::vector<const CompoundValue*>& taken) {
    // k indexes side.Ambiguous and each value's Choices alike, since Read builds both in the order
    // of several.
    for (std::size_t k = 0; k < side.Ambiguous.size(); ++k) {
        std::vector<std::size_t> meanings;
        for (const CompoundValue* value : taken) {
            if (std::find(meanings.begin(), meanings.end(), value->Choices[k]) == meanings.end()) {
                meanings.push_back(value->Choices[k]);
            }
        }
        // A name that every taken reading uses the same way is no conflict.
        if (meanings.size() < 2) {
            continue;
        }
        // Meanings are listed in the order of the name's meaning list, not in the order of the
        // answers.
        std::sort(meanings.begin(), meanings.end());
        std::string text = "ambiguous unit \"" + side.Ambiguous[k].Text + "\": ";
        for (std::size_t i = 0; i < meanings.size(); ++i) {
            const CompoundUnit& unit = side.Ambiguous[k].Meanings[meanings[i]];
            const CategoryRecord& category = database.CategoryAt(unit.Category);
            text +=
                (i == 0 ? "" : ", ") + category.Units[unit.Unit].Name + " (" + category.Name + ")";
        }
        return text;
    }
    return std::nullopt;
}

} // namespace

CompoundConversion CompoundUnitReader::Convert(std::string_view quantity, std::string_view output,
                                               std::string_view shownQuantity,
                                               std::string_view shownOutput) {
    CompoundConversion conversion;
    const CompoundReading in = Read(quantity);
    const CompoundReading out = Read(output);
    // Both sides must read and both must name a unit; a bare number on either side returns the
    // conversion untouched, leaving the text to other readers.
    if (!in.Read || !in.HasUnits || !out.Read || !out.HasUnits) {
        return conversion;
    }
    // Inverse dimensions are tried only when one side is a lone unit of a reciprocal-kind
    // category.
    const bool inverse = in.ReciprocalKindUnit || out.ReciprocalKindUnit;
    struct Answer {
        long double value;
        const CompoundValue* in;
        const CompoundValue* out;
    };
    std::vector<Answer> answers;
    bool overflow = false;
    for (const CompoundValue& from : in.Values) {
        for (const CompoundValue& to : out.Values) {
            // A target that is zero, negative or NaN cannot be divided into and is skipped.
            if (!(to.Value > 0)) {
                continue;
            }
            long double value = 0;
            if (from.Of == to.Of) {
                // Same dimension: the ratio of sizes, so 2000 coherent units into a unit of size 1
                // gives 2000.
                value = from.Value / to.Value;
            } else if (inverse && !from.Of.IsDimensionless() && from.Of == to.Of.Inverse()) {
                // A consumption and a distance per volume: the category converts one into the
                // inverse of the other.
                value = ReciprocalOrZero(from.Value * to.Value);
            } else {
                continue;
            }
            // Remembers that some pairing matched but gave a non-finite value, so an empty result
            // can be told apart from a mismatch.
            overflow = overflow || !std::isfinite(value);
            if (std::isfinite(value)) {
                answers.push_back({value, &from, &to});
            }
        }
    }
    if (answers.empty() && overflow) {
        return conversion; // beyond the range of numbers: the other readers' message stands
    }
    if (answers.empty()) {
        conversion.Outcome = CompoundConversion::Status::Mismatch;
        // The message describes only the first reading of each side, with its categories preferred
        // for the wording.
        conversion.Message = std::string(shownQuantity) + " is " +
                             DimensionWord(in.Values[0].Of, in.Values[0].Categories) + "; " +
                             std::string(shownOutput) + " is " +
                             DimensionWord(out.Values[0].Of, out.Values[0].Categories);
        return conversion;
    }
    // A name of several meanings is never guessed: every answer must take it the same way,
    // even where two meanings would give the same number ("2 F" to "F").
    std::vector<const CompoundValue*> taken(answers.size());
    std::transform(answers.begin(), answers.end(), taken.begin(),
                   [](const Answer& answer) { return answer.in; });
    std::optional<std::string> twoWays = NameTakenTwoWays(database_, in, taken);
    if (!twoWays) {
        std::transform(answers.begin(), answers.end(), taken.begin(),
                       [](const Answer& answer) { return answer.out; });
        twoWays = NameTakenTwoWays(database_, out, taken);
    }
    if (twoWays) {
        conversion.Outcome = CompoundConversion::Status::Ambiguous;
        conversion.Message = std::move(*twoWays);
        return conversion;
    }
    conversion.Outcome = CompoundConversion::Status::Converted;
    // With no name taken two ways, the first answer is returned.
    conversion.Value = answers.front().value;
    return conversion;
}

} // namespace quantora
