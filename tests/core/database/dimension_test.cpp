/*
 * Tests Dimension, a product of whole powers of base quantities, covering the notation read by
 * Parse and written by ToText, the operators that combine dimensions, and the exponent range from
 * -99 to 99. L, M and T build single-quantity dimensions that the case tables combine. Each table
 * is checked entry by entry. The round trip through ToText and Parse ties the notation to the
 * arithmetic, and an out-of-range result must stay invalid through every later operation.
 */
#include "core/database/dimension.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace quantora {
namespace {

using Q = BaseQuantity;

// Length raised to n. With n zero the result equals Dimension{}, as ExponentsAndDimensionlessness
// checks.
Dimension L(int n = 1) {
    return Dimension::Of(Q::Length, n);
}
Dimension M(int n = 1) {
    return Dimension::Of(Q::Mass, n);
}
Dimension T(int n = 1) {
    return Dimension::Of(Q::Time, n);
}

// Each text must parse to the expected value and be written back in one fixed order that is
// independent of input order; for example, time comes before information even when information is
// typed first.
TEST(DimensionTest, NotationReadsAndIsWrittenBackInOneSpelling) {
    struct Case {
        const char* text;
        Dimension expected;
        const char* written; // the notation written back
    };
    const Case cases[] = {
        {"1", Dimension{}, "1"},
        {"length", L(), "length"},
        {"length^2 mass time^-2", L(2) * M() * T(-2), "length^2 mass time^-2"},
        // Any order and an explicit ^1 read; the text written back is in the one order.
        {"time^-2 mass length^2", L(2) * M() * T(-2), "length^2 mass time^-2"},
        {"mass^1", M(), "mass"},
        {"information time^-1", Dimension::Of(Q::Information) * T(-1), "time^-1 information"},
        {"current temperature amount luminosity angle",
         Dimension::Of(Q::Current) * Dimension::Of(Q::Temperature) * Dimension::Of(Q::Amount) *
             Dimension::Of(Q::Luminosity) * Dimension::Of(Q::Angle),
         "current temperature amount luminosity angle"},
        {"length^99 time^-99", L(99) * T(-99), "length^99 time^-99"},
    };
    for (const Case& c : cases) {
        const std::optional<Dimension> parsed = Dimension::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(parsed->ToText(), c.written) << c.text;
        // Compares two optionals, so a written text that Parse refused would fail here instead of
        // crashing on a dereference.
        EXPECT_EQ(Dimension::Parse(parsed->ToText()), parsed) << c.text;
    }
}

// Parse must refuse each of these: empty or padded text, numbers other than a lone "1",
// capitalised or unknown names, malformed or out-of-range exponents, a repeated quantity, stray
// separators and operators.
TEST(DimensionTest, BadNotationsAreRefused) {
    const char* const cases[] = {
        "",
        " ",
        "0",
        "2",
        "none",
        "Length",      // names are lower case
        "meter",       // a unit, not a base quantity
        "length^",     // exponent missing
        "length^0",    // a zero power is written by leaving the word out
        "length^-0",   //
        "length^02",   // leading zero
        "length^+2",   // only the minus sign is written
        "length^2.5",  // whole exponents only
        "length^x",    //
        "length^100",  // out of range
        "length^-100", //
        "length^99999999999999999999",
        "length length", // each base quantity once
        "length^2 length^-1",
        "length  mass", // one space between words
        " length",
        "length ",
        "length*mass", // the notation has no operators
        "length/time",
        "length,mass",
        "1 length", // "1" stands alone
        "length\tmass",
    };
    for (const char* text : cases) {
        // The quotes make the whitespace-only cases visible in a failure message.
        EXPECT_FALSE(Dimension::Parse(text).has_value()) << '"' << text << '"';
    }
}

// Composite dimensions are built only with the operators and then checked through their written
// text, so a wrong exponent shows up as a wrong spelling.
TEST(DimensionTest, ProductsQuotientsPowersAndInverses) {
    const Dimension speed = L() / T();
    const Dimension force = M() * L() / T(2);
    const Dimension energy = force * L();
    struct Case {
        const char* what;
        Dimension got;
        const char* expected;
    };
    const Case cases[] = {
        {"speed", speed, "length time^-1"},
        {"acceleration", speed / T(), "length time^-2"},
        {"energy", energy, "length^2 mass time^-2"},
        {"power", energy / T(), "length^2 mass time^-3"},
        {"power times time is energy", energy / T() * T(), "length^2 mass time^-2"},
        {"pressure", force / L(2), "length^-1 mass time^-2"},
        {"frequency", T().Inverse(), "time^-1"},
        {"volume", L().Power(3), "length^3"},
        {"square of a speed", speed.Power(2), "length^2 time^-2"},
        {"power zero", energy.Power(0), "1"},
        {"power minus one is the inverse", speed.Power(-1), "length^-1 time"},
        {"quotient of equals", energy / energy, "1"},
        {"inverse of dimensionless", Dimension{}.Inverse(), "1"},
        {"data rate", Dimension::Of(Q::Information) / T(), "time^-1 information"},
        // Angle is its own quantity: radian/second is no hertz.
        {"angular speed", Dimension::Of(Q::Angle) / T(), "time^-1 angle"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.got.IsValid()) << c.what;
        EXPECT_EQ(c.got.ToText(), c.expected) << c.what;
    }
    // Angle and information take part in equality, so dropping either quantity from the comparison
    // would make these equal.
    EXPECT_NE(Dimension::Of(Q::Angle) / T(), T().Inverse());
    EXPECT_NE(Dimension::Of(Q::Information), Dimension{});
}

TEST(DimensionTest, ExponentsAndDimensionlessness) {
    const Dimension torque = L(2) * M() * T(-2);
    // Exponent reports zero for a quantity that is absent, as the Angle query shows.
    EXPECT_EQ(torque.Exponent(Q::Length), 2);
    EXPECT_EQ(torque.Exponent(Q::Mass), 1);
    EXPECT_EQ(torque.Exponent(Q::Time), -2);
    EXPECT_EQ(torque.Exponent(Q::Angle), 0);
    EXPECT_FALSE(torque.IsDimensionless());
    EXPECT_TRUE(Dimension{}.IsDimensionless());
    EXPECT_TRUE((torque / torque).IsDimensionless());
    // A zero power is not kept as a distinct value; it is the same as leaving the quantity out.
    EXPECT_EQ(Dimension::Of(Q::Time, 0), Dimension{});
}

// A power typed as m^1000 must be refused, never wrapped around into some other dimension;
// once out of range, a dimension stays invalid whatever follows.
TEST(DimensionTest, LeavingTheExponentRangeGivesAnInvalidDimensionThatStaysInvalid) {
    // Every case leaves the range either directly or through an operation. L(99) * L() reaches
    // 100, and L(2).Power(50) reaches 100. Power(1000) is 232 modulo 256, which an 8-bit signed
    // store would read as -24, a valid exponent.
    struct Case {
        const char* what;
        Dimension got;
    };
    const Case cases[] = {
        {"Of beyond the range", L(100)},
        {"Of below the range", L(-100)},
        {"Of far beyond, as an 8-bit wrap would hide", L(256)},
        {"product", L(99) * L()},
        {"quotient", L(-99) / L()},
        {"power", L(2).Power(50)},
        {"power that would wrap to a valid exponent", L().Power(1000)},
        {"power by the most negative int", L().Power(std::numeric_limits<int>::min())},
        {"inverse keeps invalid", L(100).Inverse()},
        {"product keeps invalid", L(100) * L(-100)},
        {"power zero keeps invalid", L(100).Power(0)},
        {"quotient by invalid", L() / L(100)},
    };
    for (const Case& c : cases) {
        // Invalid is neither dimensionless nor equal to any valid dimension, and whatever ToText
        // writes for it must not parse back.
        EXPECT_FALSE(c.got.IsValid()) << c.what;
        EXPECT_FALSE(c.got.IsDimensionless()) << c.what;
        EXPECT_NE(c.got, Dimension{}) << c.what;
        EXPECT_NE(c.got, L()) << c.what;
        EXPECT_FALSE(Dimension::Parse(c.got.ToText()).has_value()) << c.what;
    }
    // The limit itself is valid, and a product that lands back inside the range is valid too.
    EXPECT_TRUE(L(99).IsValid());
    EXPECT_TRUE((L(99) * L(-1)).IsValid());
}

} // namespace
} // namespace quantora
