#include "core/database/unit_aliases.h"

#include "support/hostile_files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quantora {
namespace {

using testing::TemporaryFolder;
using testing::WriteTextFile;
using Items = std::vector<std::pair<std::string, bool>>;

Items ItemsOf(const UnitAliases& aliases, const std::string& category, const std::string& unit) {
    Items items;
    for (const UnitAlias& alias : aliases.Of(category, unit)) {
        items.emplace_back(alias.Text, alias.Symbol);
    }
    return items;
}

// Names and items in code page 1252, with characters beyond ASCII: "°F", "µm", "Réaumur".
UnitAliases Sample() {
    UnitAliases aliases;
    aliases.Add("Temperature", "Fahrenheit",
                {"\xB0"
                 "F",
                 true});
    aliases.Add("Temperature", "Fahrenheit", {"degF", false});
    aliases.Add("Length", "micrometer", {"\xB5m", true});
    aliases.Add("Length", "micrometer", {"micron", false});
    // A unit of an earlier category added after another category.
    aliases.Add("Temperature",
                "R\xE9"
                "aumur",
                {"\xB0R\xE9", true});
    return aliases;
}

TEST(UnitAliasesTest, SerializeWritesUtf8AndParseGivesTheSameAliasesBack) {
    const std::string text = Sample().Serialize();
    // Units in the order first added; a category that comes back gets a line again.
    EXPECT_EQ(text, "Quantora aliases 1\n"
                    "category\tTemperature\n"
                    "symbol\tFahrenheit\t\xC2\xB0"
                    "F\n"
                    "alias\tFahrenheit\tdegF\n"
                    "category\tLength\n"
                    "symbol\tmicrometer\t\xC2\xB5m\n"
                    "alias\tmicrometer\tmicron\n"
                    "category\tTemperature\n"
                    "symbol\tR\xC3\xA9"
                    "aumur\t\xC2\xB0R\xC3\xA9\n");

    const std::optional<UnitAliases> parsed = UnitAliases::Parse(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(ItemsOf(*parsed, "Temperature", "Fahrenheit"), (Items{{"\xB0"
                                                                     "F",
                                                                     true},
                                                                    {"degF", false}}));
    EXPECT_EQ(ItemsOf(*parsed, "Length", "micrometer"),
              (Items{{"\xB5m", true}, {"micron", false}}));
    EXPECT_EQ(ItemsOf(*parsed, "Temperature",
                      "R\xE9"
                      "aumur"),
              (Items{{"\xB0R\xE9", true}}));
    // Another category's unit of that name, or an unknown unit, has none.
    EXPECT_TRUE(parsed->Of("Length", "Fahrenheit").empty());
    EXPECT_TRUE(parsed->Of("Temperature", "Kelvin").empty());
    EXPECT_EQ(parsed->Serialize(), text);
}

TEST(UnitAliasesTest, CategoriesWithASymbolOrAliasBeforeAndAfterTheyAreTakenApart) {
    std::optional<UnitAliases> parsed = UnitAliases::Parse("Quantora aliases 1\n"
                                                           "category\tLength\n"
                                                           "symbol\tfoot\tft\n"
                                                           "alias\tfoot\tfeet\n"
                                                           "category\tTypography\n"
                                                           "symbol\tpoint\tpt\n"
                                                           "category\tVolume\n"
                                                           "symbol\tpint (US)\tpt\n");
    ASSERT_TRUE(parsed.has_value());
    parsed->Add("Mass", "pound", {"lb", true});
    using Names = std::vector<std::string>;
    const auto categoriesWith = [&](const char* typed) {
        Names names = parsed->CategoriesWith(typed);
        std::sort(names.begin(), names.end());
        return names;
    };
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(categoriesWith("pt"), (Names{"Typography", "Volume"})) << pass;
        EXPECT_EQ(categoriesWith("PT"), Names{}) << pass; // a symbol keeps its case
        EXPECT_EQ(categoriesWith("FEET"), Names{"Length"}) << pass;
        EXPECT_EQ(categoriesWith("lb"), Names{"Mass"}) << pass;
        EXPECT_EQ(categoriesWith("foot"), Names{}) << pass; // a name is no alias
        // The second pass asks again after Volume and Length were taken apart.
        EXPECT_EQ(ItemsOf(*parsed, "Volume", "pint (US)"), (Items{{"pt", true}}));
        EXPECT_EQ(ItemsOf(*parsed, "Length", "foot"), (Items{{"ft", true}, {"feet", false}}));
    }
    // Taken apart out of turn, the units still come in the order of the file, then of adding.
    std::vector<std::string> units;
    for (const auto& entry : parsed->Units()) {
        units.push_back(entry.unit);
    }
    EXPECT_EQ(units, (std::vector<std::string>{"foot", "point", "pint (US)", "pound"}));
}

TEST(UnitAliasesTest, CommentsEmptyLinesAndLineEndsAreSkipped) {
    const std::optional<UnitAliases> parsed = UnitAliases::Parse("Quantora aliases 1\r\n"
                                                                 "# comment\r\n"
                                                                 "\r\n"
                                                                 "category\tLength\r\n"
                                                                 "symbol\tfoot\tft\r\n"
                                                                 "alias\tfoot\tfeet");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(ItemsOf(*parsed, "Length", "foot"), (Items{{"ft", true}, {"feet", false}}));

    // The file written when no unit has aliases.
    const std::optional<UnitAliases> empty = UnitAliases::Parse(UnitAliases{}.Serialize());
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Empty());
}

TEST(UnitAliasesTest, DamagedTextGivesNoAliasesAtAll) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string header = "Quantora aliases 1\n";
    const std::string good = "category\tLength\nsymbol\tfoot\tft\n";
    const Case cases[] = {
        {"empty text", ""},
        {"no header", good},
        {"wrong header", "Quantora aliases 2\n" + good},
        {"header after a comment", "# aliases\n" + header + good},
        {"unknown line kind", header + good + "synonym\tfoot\tfeet\n"},
        {"symbol before any category", header + "symbol\tfoot\tft\n" + good},
        {"too few fields", header + good + "alias\tfoot\n"},
        {"too many fields", header + good + "alias\tfoot\tfeet\textra\n"},
        {"category with two names", header + "category\tLength\tArea\n"},
        {"empty field", header + good + "alias\tfoot\t\n"},
        {"space for a tab", header + good + "alias foot\tfeet\n"},
        {"invalid UTF-8", header + good + "symbol\tmicrometer\t\xB5m\n"},
        {"character outside code page 1252", header + good + "symbol\tfoot\t\xD1\x84\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(UnitAliases::Parse(c.text).has_value()) << c.what;
    }
}

// The dimension of a category rides on a line that readers without dimensions skip as a
// comment, so that files with and without it read in both kinds of reader.
TEST(UnitAliasesTest, DimensionsOfCategoriesInTheFile) {
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::string> lengthDimension; // of Length, as text
        std::optional<std::string> massDimension;   // of Mass, as text
        Items footItems;                            // the aliases of Length's foot
    };
    const std::string header = "Quantora aliases 1\n";
    const Items foot = {{"ft", true}};
    const Case cases[] = {
        {"no dimension lines, as earlier files", header + "category\tLength\nsymbol\tfoot\tft\n",
         std::nullopt, std::nullopt, foot},
        {"dimension after the category line",
         header + "category\tLength\n#dimension\tlength\nsymbol\tfoot\tft\n"
                  "category\tMass\n#dimension\tmass\n",
         "length", "mass", foot},
        {"a category with a dimension and no units",
         header + "category\tMass\n#dimension\tmass\ncategory\tLength\nsymbol\tfoot\tft\n",
         std::nullopt, "mass", foot},
        {"dimensionless", header + "category\tLength\n#dimension\t1\nsymbol\tfoot\tft\n", "1",
         std::nullopt, foot},
        {"Windows line ends",
         header + "category\tLength\r\n#dimension\tlength\r\nsymbol\tfoot\tft\r\n", "length",
         std::nullopt, foot},
        // Not right after a category line, it is a comment.
        {"dimension line after a unit",
         header + "category\tLength\nsymbol\tfoot\tft\n#dimension\tlength\n", std::nullopt,
         std::nullopt, foot},
        {"dimension line after a comment",
         header + "category\tLength\n# Length\n#dimension\tlength\nsymbol\tfoot\tft\n",
         std::nullopt, std::nullopt, foot},
        // A dimension this reader cannot read costs that dimension only.
        {"unknown base quantity",
         header + "category\tLength\n#dimension\tlength money\nsymbol\tfoot\tft\n"
                  "category\tMass\n#dimension\tmass\n",
         std::nullopt, "mass", foot},
        {"exponent out of range",
         header + "category\tLength\n#dimension\tlength^100\nsymbol\tfoot\tft\n", std::nullopt,
         std::nullopt, foot},
        {"empty dimension", header + "category\tLength\n#dimension\t\nsymbol\tfoot\tft\n",
         std::nullopt, std::nullopt, foot},
    };
    const auto textOf = [](const std::optional<Dimension>& dimension) {
        return dimension ? std::optional<std::string>(dimension->ToText()) : std::nullopt;
    };
    for (const Case& c : cases) {
        const std::optional<UnitAliases> parsed = UnitAliases::Parse(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.what;
        EXPECT_EQ(textOf(parsed->DimensionOf("Length")), c.lengthDimension) << c.what;
        EXPECT_EQ(textOf(parsed->DimensionOf("Mass")), c.massDimension) << c.what;
        EXPECT_EQ(ItemsOf(*parsed, "Length", "foot"), c.footItems) << c.what;
        EXPECT_FALSE(parsed->DimensionOf("Area").has_value()) << c.what;
        EXPECT_FALSE(parsed->DimensionOf("length").has_value()) << c.what; // names as stored
        // Written and read again, the same dimensions.
        const std::optional<UnitAliases> again = UnitAliases::Parse(parsed->Serialize());
        ASSERT_TRUE(again.has_value()) << c.what;
        EXPECT_EQ(textOf(again->DimensionOf("Length")), c.lengthDimension) << c.what;
        EXPECT_EQ(textOf(again->DimensionOf("Mass")), c.massDimension) << c.what;
        EXPECT_EQ(ItemsOf(*again, "Length", "foot"), c.footItems) << c.what;
    }
    // A fault elsewhere in the file costs the dimensions too, as it costs the aliases.
    const std::optional<UnitAliases> damaged =
        UnitAliases::Parse(header + "category\tLength\n#dimension\tlength\nsynonym\tfoot\tft\n");
    EXPECT_FALSE(damaged.has_value());
}

TEST(UnitAliasesTest, SerializeWritesEachDimensionRightAfterItsCategoryLine) {
    UnitAliases aliases = Sample();
    aliases.SetDimension("Length", Dimension::Of(BaseQuantity::Length));
    aliases.SetDimension("Temperature", Dimension::Of(BaseQuantity::Temperature));
    // A category without aliases is written for its dimension, in the order it was given.
    aliases.SetDimension("Information", Dimension::Of(BaseQuantity::Information));
    // Replacing a dimension keeps one line; an invalid one is not kept.
    aliases.SetDimension("Length", Dimension::Of(BaseQuantity::Length, 2));
    aliases.SetDimension("Volume", Dimension::Of(BaseQuantity::Length, 100));
    EXPECT_EQ(aliases.Serialize(), "Quantora aliases 1\n"
                                   "category\tTemperature\n"
                                   "#dimension\ttemperature\n"
                                   "symbol\tFahrenheit\t\xC2\xB0"
                                   "F\n"
                                   "alias\tFahrenheit\tdegF\n"
                                   "category\tLength\n"
                                   "#dimension\tlength^2\n"
                                   "symbol\tmicrometer\t\xC2\xB5m\n"
                                   "alias\tmicrometer\tmicron\n"
                                   "category\tTemperature\n"
                                   "#dimension\ttemperature\n"
                                   "symbol\tR\xC3\xA9"
                                   "aumur\t\xC2\xB0R\xC3\xA9\n"
                                   "category\tInformation\n"
                                   "#dimension\tinformation\n");
    EXPECT_FALSE(aliases.DimensionOf("Volume").has_value());
}

TEST(UnitAliasesTest, ReadFileGivesNoAliasesForAMissingOrDamagedFile) {
    TemporaryFolder folder;
    const auto path = folder / "default.aliases";
    EXPECT_TRUE(UnitAliases::ReadFile(path).Empty());

    WriteTextFile(path, Sample().Serialize());
    EXPECT_EQ(ItemsOf(UnitAliases::ReadFile(path), "Length", "micrometer"),
              (Items{{"\xB5m", true}, {"micron", false}}));

    // Good lines before the fault are not kept either.
    WriteTextFile(path, Sample().Serialize() + "symbol\tfoot\n");
    EXPECT_TRUE(UnitAliases::ReadFile(path).Empty());
}

// An aliases file that is no file, or is endless or absurdly long, costs the aliases and
// nothing else: the first look-up that needs them neither waits nor runs out of memory.
TEST(UnitAliasesTest, ReadFileGivesNoAliasesForWhatIsNoFileOrEndless) {
    std::vector<testing::HostileFile> files = testing::EndlessFiles();
    files.push_back({"sparse file longer than any aliases file", [](const auto& p) {
                         WriteTextFile(p, Sample().Serialize());
                         std::filesystem::resize_file(p, UnitAliases::kMaxAliasesFileBytes + 1);
                     }});
    files.push_back({"folder", [](const auto& p) { std::filesystem::create_directory(p); }});
    for (const testing::HostileFile& file : files) {
        TemporaryFolder folder;
        const auto path = folder / "default.aliases";
        file.make(path);
        EXPECT_TRUE(UnitAliases::ReadFile(path).Empty()) << file.name;
    }
}

} // namespace
} // namespace quantora
