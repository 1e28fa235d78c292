/*
 * Drives the Custom Categories dialog over an in-memory units database, checking its list, unit
 * counts, the name rules for adding and renaming, removal and the way it opens the Custom Units
 * dialog. Editors opened by a click are answered by OnNextModal handlers registered before that
 * click, and message boxes go through ScriptedPrompts, whose recorded texts the tests compare. The
 * list shows only the categories added as custom, sorted without regard to case, while
 * AllCategories walks the database in its own order.
 */
#include "ui/manage/custom_categories_dialog.h"

#include "core/database/units_database.h"
#include "dialog_driver.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quantora {
namespace {

using testing::Child;
using testing::Click;
using testing::ClickRow;
using testing::Items;
using testing::OnNextModal;
using testing::Text;
using testing::TypeInto;
using Strings = std::vector<std::string>;

// A shipped Length, a hidden shipped Secret and two custom categories, one with a unit.
class CustomCategoriesDialogTest : public ::testing::Test {
protected:
    CustomCategoriesDialogTest() {
        // Length and Secret are added with 0 as their second argument and stay out of the list;
        // Mine and alpha, added with 1, are listed.
        database_.AddCategory("Length", 0);
        database_.AddUnit("Length", "meter", "", 1, 0);
        database_.LoadCategory("Secret", 0, 1);
        database_.AddCategory("Mine", 1);
        database_.AddUnit("Mine", "blip", "", 1, 1);
        database_.AddCategory("alpha", 1);
    }

    // The dialog is destroyed before the check, so its editors and message boxes must already be
    // closed.
    void TearDown() override {
        dialog_.reset();
        testing::ExpectNoWindowLeft();
    }

    void Open() {
        // Shown with show(), not run modally, so the test keeps control and drives it by clicks.
        dialog_ =
            std::make_unique<CustomCategoriesDialog>(database_, prompts_, NumberLocale{'.', ','});
        dialog_->show();
    }

    QListWidget* List() { return Child<QListWidget>(dialog_.get(), "CategoryList"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(dialog_.get(), name); }
    std::string Contents() { return Text(Child<QLabel>(dialog_.get(), "ContentsLabel")); }

    // Opens the editor by `button`, types `name` and presses OK (then Cancel if it stays open).
    // Gives the texts of the boxes shown meanwhile.
    Strings Edit(const char* button, const std::string& name) {
        // Only the messages raised by this edit are returned, by cutting off those recorded before
        // it; an empty result means the name was accepted.
        const std::size_t before = prompts_.Texts().size();
        OnNextModal([&](QDialog& editor) {
            TypeInto(Child<QLineEdit>(&editor, "NameEdit"), name.c_str());
            Click(Child<QPushButton>(&editor, "OkButton"));
            // Cancel is pressed only when OK left the editor open, as happens after a refused
            // name.
            if (editor.isVisible()) {
                Click(Child<QPushButton>(&editor, "CancelButton"));
            }
        });
        Click(Button(button));
        const Strings texts = prompts_.Texts();
        return Strings(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    }

    Strings AllCategories() {
        Strings names;
        // Walks the database's own cursor, in which new categories come last, unlike the sorted
        // list.
        for (database_.FirstCategory(); database_.HasCategory(); database_.NextCategory()) {
            names.push_back(database_.CurrentCategoryName());
        }
        return names;
    }

    UnitsDatabase database_;
    testing::ScriptedPrompts prompts_;
    std::unique_ptr<CustomCategoriesDialog> dialog_;
};

TEST_F(CustomCategoriesDialogTest, ListsCustomCategoriesAndCountsTheSelectedOnesUnits) {
    Open();
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Custom Categories");
    EXPECT_EQ(Items(List()), (Strings{"alpha", "Mine"}));
    for (const char* button : {"RenameButton", "RemoveButton", "UnitsButton"}) {
        EXPECT_FALSE(Button(button)->isEnabled()) << button;
    }
    // With nothing selected the label is empty and the buttons that need a selection are off.
    EXPECT_EQ(Contents(), "");
    ClickRow(List(), "Mine");
    // The count comes from the selected category's units: Mine holds blip, so 1.
    EXPECT_EQ(Contents(), "The selected category contains 1 units.");
    EXPECT_TRUE(Button("UnitsButton")->isEnabled());
    ClickRow(List(), "alpha");
    EXPECT_EQ(Contents(), "The selected category contains 0 units.");
}

TEST_F(CustomCategoriesDialogTest, NewNamesAreUniqueAmongAllCategoriesIgnoringCase) {
    const char* taken = "The category name you have chosen already belongs to another category. "
                        "You must choose a unique name for this category.";
    const char* reserved =
        "The name Category is reserved. You must choose another name for this category.";
    struct Case {
        std::string name;
        const char* message;
    };
    // Length and sECRET clash with shipped categories, the second hidden and in another case;
    // ALPHA clashes with a custom one.
    const Case cases[] = {
        {"Length", taken},
        {"sECRET", taken},
        {"ALPHA", taken},
        {"Category", reserved},
    };
    Open();
    for (const Case& c : cases) {
        EXPECT_EQ(Edit("AddButton", c.name), Strings{c.message}) << c.name;
    }
    // None of the refused names reached the database.
    EXPECT_EQ(AllCategories(), (Strings{"Length", "Secret", "Mine", "alpha"}));

    // A 60-character name is cut to its first 50 characters and accepted without a message.
    const std::string longName(60, 'x');
    EXPECT_EQ(Edit("AddButton", longName), Strings{});
    EXPECT_EQ(Edit("AddButton", "category"), Strings{}) << "only the exact marker is reserved";
    EXPECT_EQ(AllCategories(),
              (Strings{"Length", "Secret", "Mine", "alpha", longName.substr(0, 50), "category"}));
    // The new category is added as custom and not hidden.
    ASSERT_TRUE(database_.SelectCategory("category"));
    EXPECT_EQ(database_.CurrentCategoryCustom(), 1);
    EXPECT_EQ(database_.CurrentCategoryHidden(), 0);
    EXPECT_EQ(Items(List()), (Strings{"alpha", "category", "Mine", longName.substr(0, 50)}));
    EXPECT_TRUE(dialog_->DatabaseChanged());
}

TEST_F(CustomCategoriesDialogTest, RenamingKeepsUnitsAndPlaceAndMayChangeOnlyTheCase) {
    Open();
    ClickRow(List(), "Mine");
    OnNextModal([](QDialog& editor) {
        EXPECT_EQ(editor.windowTitle().toStdString(), "Rename Custom Category");
        // The editor opens with the current name selected, so typing replaces it.
        EXPECT_EQ(Child<QLineEdit>(&editor, "NameEdit")->selectedText().toStdString(), "Mine");
        editor.reject();
    });
    Click(Button("RenameButton"));

    ClickRow(List(), "Mine");
    // length clashes with the shipped Length, giving one message.
    EXPECT_EQ(Edit("RenameButton", "length").size(), 1u);
    ClickRow(List(), "Mine");
    // Renaming to the same name in another case is allowed, and the unit stays with it.
    EXPECT_EQ(Edit("RenameButton", "MINE"), Strings{});
    EXPECT_EQ(AllCategories(), (Strings{"Length", "Secret", "MINE", "alpha"}));
    EXPECT_EQ(database_.UnitCount("MINE"), 1);
    EXPECT_EQ(Contents(), "") << "the list was filled again";
}

TEST_F(CustomCategoriesDialogTest, RemovingAsksAndTakesTheUnitsAlong) {
    Open();
    ClickRow(List(), "Mine");
    // The first answer, No, leaves the list as it was; a beep comes before the question.
    prompts_.Answer({false});
    Click(Button("RemoveButton"));
    EXPECT_EQ(
        prompts_.Texts(),
        Strings{"Are you sure you want to remove the selected category and all of its units?"});
    EXPECT_EQ(prompts_.Events().front().kind, testing::ScriptedPrompts::Kind::Beep);
    EXPECT_EQ(Items(List()), (Strings{"alpha", "Mine"}));

    prompts_.Answer({true});
    Click(Button("RemoveButton"));
    EXPECT_EQ(Items(List()), (Strings{"alpha"}));
    EXPECT_EQ(AllCategories(), (Strings{"Length", "Secret", "alpha"}));
    // With the row gone nothing is selected, so Remove is off again.
    EXPECT_FALSE(Button("RemoveButton")->isEnabled());
}

TEST_F(CustomCategoriesDialogTest, UnitsOpensTheCustomUnitsOfTheSelectedCategoryBesideIt) {
    Open();
    EXPECT_EQ(Edit("AddButton", "Fresh"), Strings{});
    ClickRow(List(), "Fresh");
    EXPECT_EQ(Contents(), "The selected category contains 0 units.");
    OnNextModal([this](QDialog& units) {
        EXPECT_EQ(units.windowTitle().toStdString(), "Custom Units");
        // The units dialog opens to the right of and below this dialog, moved by the same amount
        // on each axis.
        EXPECT_GT(units.pos().x(), dialog_->pos().x());
        EXPECT_EQ(units.pos().x() - dialog_->pos().x(), units.pos().y() - dialog_->pos().y());
        EXPECT_EQ(Child<QComboBox>(&units, "CategoryBox")->currentText().toStdString(), "Fresh");
        EXPECT_FALSE(Child<QPushButton>(&units, "ModifyButton")->isEnabled());
        OnNextModal([](QDialog& editor) {
            // The first unit of an empty category is its base, so the value field shows (Base
            // Unit).
            EXPECT_EQ(Child<QLineEdit>(&editor, "ValueEdit")->text().toStdString(), "(Base Unit)");
            TypeInto(Child<QLineEdit>(&editor, "NameEdit"), "zap");
            Click(Child<QPushButton>(&editor, "OkButton"));
        });
        Click(Child<QPushButton>(&units, "AddButton"));
        Click(Child<QPushButton>(&units, "CloseButton"));
    });
    Click(Button("UnitsButton"));
    // Back in this dialog, the count includes the unit added inside the units dialog.
    EXPECT_EQ(Contents(), "The selected category contains 1 units.");
}

} // namespace
} // namespace quantora
