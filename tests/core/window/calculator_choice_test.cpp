/*
 * Checks how the calculator program path is chosen. With the first argument true, the code walks a
 * preference list and asks an injected lookup where each program is installed. Otherwise it
 * returns the given path.
 */
#include "core/window/calculator_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quantora {
namespace {

// A system where only these programs are installed, under /usr/bin.
auto Installed(std::set<std::string> names) {
    // The lookup gets only a name and answers with its full path, or with an empty string when the
    // name is not in the set.
    return [names = std::move(names)](std::string_view name) {
        return names.count(std::string(name)) > 0 ? "/usr/bin/" + std::string(name) : std::string();
    };
}

TEST(CalculatorChoiceTest, TheDesktopCalculatorIsTheFirstOfTheListThatIsInstalled) {
    struct Case {
        const char* name;
        std::set<std::string> installed;
        std::string expected;
    };
    for (const Case& test : {
             Case{"GNOME and the X classic",
                  {"xcalc", "gnome-calculator"},
                  "/usr/bin/gnome-calculator"},
             Case{"KDE over the X classic", {"xcalc", "kcalc"}, "/usr/bin/kcalc"},
             Case{"only the X classic", {"xcalc"}, "/usr/bin/xcalc"},
             Case{"none", {}, ""},
             Case{"a program that is no calculator", {"calc"}, ""},
         }) {
        EXPECT_EQ(CalculatorProgram(true, "/opt/other", Installed(test.installed)), test.expected)
            << test.name;
    }
}

TEST(CalculatorChoiceTest, TheOtherCalculatorIsStartedAsGiven) {
    const auto everything = [](std::string_view name) { return "/usr/bin/" + std::string(name); };
    EXPECT_EQ(CalculatorProgram(false, "/opt/My Tools/calc program", everything),
              "/opt/My Tools/calc program");
    // The empty path comes back empty even though this lookup would find any name.
    EXPECT_EQ(CalculatorProgram(false, "", everything), "");
}

} // namespace
} // namespace quantora
