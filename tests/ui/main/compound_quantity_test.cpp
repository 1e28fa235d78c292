#include "ui/main/main_window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quantora {
namespace {

namespace fs = std::filesystem;

// The shipped units with their symbols and dimensions, in Energy with one output unit.
class CompoundQuantityTest : public testing::MainWindowFixture {
protected:
    CompoundQuantityTest() {
        for (const char* file : {"default.dat", "default.aliases"}) {
            fs::copy_file(fs::path(QUANTORA_BUILD_DIR) / file, folder_ / file);
        }
        WriteSettings("[general]\nAktualCate=Energy\nsplit=0\nshowhidden=0\n");
    }
};

// A quantity of units of other categories converts when its dimension is the category's; the
// input list then names no unit, since none of its units was read.
TEST_F(CompoundQuantityTest, QuantityOfOtherCategoriesConvertsWhenItsDimensionFits) {
    Start();
    Click(List1(), "kilowatt-hour");
    Click(List2(), "joule");
    Type("2");
    ASSERT_EQ(Edit2()->text().toStdString(), "7200000");

    Type("1 kW * 3 h");
    EXPECT_EQ(Edit2()->text().toStdString(), "10800000");
    EXPECT_TRUE(Names(List1(), true).empty());
    EXPECT_EQ(Names(List2(), true), std::vector<std::string>{"joule"});

    Type("2 ft*lbf"); // torque's units, but an energy's dimension: read where only they fit
    EXPECT_EQ(Edit2()->text().toStdString().substr(0, 8), "2.711635");

    // A length is no energy: refused as any quantity the category cannot read.
    Type("3 m * 2 s");
    EXPECT_EQ(Edit2()->text().toStdString().find_first_of("0123456789"), std::string::npos)
        << Edit2()->text().toStdString();
}

} // namespace
} // namespace quantora
