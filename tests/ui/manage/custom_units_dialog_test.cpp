/*
 * Drives the custom-units dialog through its named controls. It runs against an in-memory units
 * database holding a mix of shipped and custom units, with scripted prompts that record every
 * message box and beep. Each test opens the dialog on a category with Open, acts through the
 * driver helpers, and checks both the widgets and the records stored in the database. The unit
 * editor is modal, so Edit and the tests queue its handling with OnNextModal before the click that
 * opens it. TearDown destroys the dialog and then checks that no top-level window is still
 * visible.
 */
#include "ui/manage/custom_units_dialog.h"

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
using Kind = testing::ScriptedPrompts::Kind;

// Length in yards with two custom units, one defined against the other; Temperature; and an
// empty custom category.
class CustomUnitsDialogTest : public ::testing::Test {
protected:
    // Only the units added with a final 1 (furlong, chain, foot2) count as custom, so only they
    // are listed. Factors are in yards whatever the reference: chain's 22 yards is 0.1 of
    // furlong's 220, and foot2's 1/3 equals one foot. Mine, created with a final 1 and no units,
    // is the empty category that accepts custom units.
    CustomUnitsDialogTest() {
        database_.AddCategory("Length", 0);
        database_.AddUnit("Length", "yard", "", 1, 0);
        database_.AddUnit("Length", "foot", "", 1.0L / 3, 0);
        database_.AddUnit("Length", "furlong", "yard", 220, 1);
        database_.AddUnit("Length", "chain", "furlong", 22, 1);
        database_.AddUnit("Length", "foot2", "foot", 1.0L / 3, 1);
        database_.AddCategory("Temperature", 0);
        database_.AddUnit("Temperature", "Celsius", "", 1, 0);
        database_.AddCategory("Mine", 1);
    }

    void TearDown() override {
        // The dialog is destroyed first so that it does not count as a window left open.
        dialog_.reset();
        testing::ExpectNoWindowLeft();
    }

    CustomUnitsDialog& Open(const char* category) {
        // Replaces any dialog opened earlier in the same test; the category argument chooses the
        // entry shown first in the category box.
        dialog_ = std::make_unique<CustomUnitsDialog>(database_, prompts_, NumberLocale{'.', ','},
                                                      category);
        dialog_->show();
        return *dialog_;
    }

    QListWidget* List() { return Child<QListWidget>(dialog_.get(), "UnitList"); }
    QComboBox* Categories() { return Child<QComboBox>(dialog_.get(), "CategoryBox"); }
    QPushButton* Button(const char* name) { return Child<QPushButton>(dialog_.get(), name); }
    std::string Description() { return Text(Child<QLabel>(dialog_.get(), "DescriptionLabel")); }

    // Opens the editor with Add (or Modify on the selected unit), types a name and a value and
    // presses OK; a refused entry is cancelled. Gives the texts of the boxes shown meanwhile.
    Strings Edit(const char* button, const char* name, const char* value,
                 const char* reference = nullptr) {
        // Counts the prompt texts already recorded, so that only those raised by this edit are
        // returned.
        const std::size_t before = prompts_.Texts().size();
        // Registered before the click because the editor is modal: Click on the dialog's button
        // returns only once the editor has closed.
        OnNextModal([&](QDialog& editor) {
            TypeInto(Child<QLineEdit>(&editor, "NameEdit"), name);
            // A null value leaves the value field as the editor filled it, e.g. the current value
            // on Modify.
            if (value != nullptr) {
                TypeInto(Child<QLineEdit>(&editor, "ValueEdit"), value);
            }
            if (reference != nullptr) {
                testing::Choose(Child<QComboBox>(&editor, "ReferenceBox"), reference);
            }
            Click(Child<QPushButton>(&editor, "OkButton"));
            // An editor still visible after OK means the entry was refused; Cancel closes it so
            // the outer click can return.
            if (editor.isVisible()) {
                Click(Child<QPushButton>(&editor, "CancelButton"));
            }
        });
        Click(Button(button));
        const Strings texts = prompts_.Texts();
        // Keeps only the texts recorded after `before`, i.e. those shown during this edit.
        return Strings(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    }

    UnitRecord Stored(const char* category, const char* unit) {
        // FindFactor positions the database on the unit, and CurrentUnitRecord reads whatever unit
        // that left current.
        database_.FindFactor(category, unit);
        return database_.CurrentUnitRecord();
    }

    UnitsDatabase database_;
    testing::ScriptedPrompts prompts_;
    std::unique_ptr<CustomUnitsDialog> dialog_;
};

TEST_F(CustomUnitsDialogTest, ListsOnlyCustomUnitsAndDescribesTheSelectedOne) {
    Open("Length");
    EXPECT_EQ(dialog_->windowTitle().toStdString(), "Custom Units");
    // Every category is offered, sorted, including Temperature and the empty Mine.
    EXPECT_EQ(Items(Categories()), (Strings{"Length", "Mine", "Temperature"}));
    EXPECT_EQ(Categories()->currentText().toStdString(), "Length");
    EXPECT_EQ(Items(List()), (Strings{"chain", "foot2", "furlong"}));
    EXPECT_TRUE(Button("AddButton")->isEnabled());
    EXPECT_FALSE(Button("ModifyButton")->isEnabled());
    EXPECT_FALSE(Button("RemoveButton")->isEnabled());
    // With no row selected the description is empty, and Modify and Remove stay disabled.
    EXPECT_EQ(Description(), "");

    ClickRow(List(), "furlong");
    // The value is told against the unit's own reference, yard, with factor 220.
    EXPECT_EQ(Description(), "1 furlong = 220 yard");
    EXPECT_TRUE(Button("ModifyButton")->isEnabled());
    EXPECT_TRUE(Button("RemoveButton")->isEnabled());
}

TEST_F(CustomUnitsDialogTest, SpecialCategoriesAreGreyed) {
    Open("Length");
    testing::Choose(Categories(), "Temperature");
    // Temperature accepts no custom units, so the list and the Add and Modify buttons are disabled
    // and the description says why. Choosing Length again restores them.
    EXPECT_FALSE(List()->isEnabled());
    EXPECT_FALSE(Button("AddButton")->isEnabled());
    EXPECT_FALSE(Button("ModifyButton")->isEnabled());
    EXPECT_EQ(Description(), "You cannot add custom units to this category.");
    testing::Choose(Categories(), "Length");
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_EQ(Description(), "");
}

TEST_F(CustomUnitsDialogTest, TheFirstUnitOfAnEmptyCategoryIsItsBaseUnit) {
    Open("Mine");
    OnNextModal([](QDialog& editor) {
        EXPECT_EQ(editor.windowTitle().toStdString(), "Add custom unit");
        auto* value = Child<QLineEdit>(&editor, "ValueEdit");
        // With no units yet, the value cannot be typed: the new unit becomes the base unit with
        // factor 1 and no reference.
        EXPECT_EQ(value->text().toStdString(), "(Base Unit)");
        EXPECT_FALSE(value->isEnabled());
        EXPECT_FALSE(Child<QComboBox>(&editor, "ReferenceBox")->isEnabled());
        auto* ok = Child<QPushButton>(&editor, "OkButton");
        EXPECT_FALSE(ok->isEnabled()) << "no name yet";
        EXPECT_EQ(editor.focusWidget(), Child<QLineEdit>(&editor, "NameEdit"));
        TypeInto(Child<QLineEdit>(&editor, "NameEdit"), "blip");
        Click(ok);
    });
    Click(Button("AddButton"));
    EXPECT_EQ(Items(List()), (Strings{"blip"}));
    const UnitRecord blip = Stored("Mine", "blip");
    // A base unit is stored with factor 1, an empty reference and the custom mark.
    EXPECT_EQ(blip.Factor, 1);
    EXPECT_EQ(blip.ReferenceUnit, "");
    EXPECT_EQ(blip.Custom, 1);
    ClickRow(List(), "blip");
    EXPECT_EQ(Description(), "blip is the base unit.");

    // Modifying the only unit keeps it the base unit.
    OnNextModal([](QDialog& editor) {
        EXPECT_EQ(editor.windowTitle().toStdString(), "Modify custom unit");
        auto* name = Child<QLineEdit>(&editor, "NameEdit");
        // On Modify the current name is preselected, so typing replaces it.
        EXPECT_EQ(name->selectedText().toStdString(), "blip");
        EXPECT_EQ(Child<QLineEdit>(&editor, "ValueEdit")->text().toStdString(), "(Base Unit)");
        EXPECT_EQ(Child<QComboBox>(&editor, "ReferenceBox")->currentIndex(), -1);
        TypeInto(name, "blap");
        Click(Child<QPushButton>(&editor, "OkButton"));
    });
    Click(Button("ModifyButton"));
    EXPECT_EQ(Items(List()), (Strings{"blap"}));
    EXPECT_EQ(Stored("Mine", "blap").Factor, 1);
    // Any accepted add or modify marks the database as changed for the dialog's owner.
    EXPECT_TRUE(dialog_->DatabaseChanged());
}

TEST_F(CustomUnitsDialogTest, ValuesAreNumbersWithCommaOrPointOrExpressions) {
    struct Case {
        const char* value;
        // Expected stored factor is the value times foot's 1/3 yard, e.g. "2,54" → 2.54 × 1/3; the
        // comma is read as a decimal point here.
        long double factor; // in yards, against foot; 0 where refused
        const char* message;
    };
    const Case cases[] = {
        {"2,54", 2.54L / 3, nullptr},
        {"12*2.54", 30.48L / 3, nullptr},
        {"(1+1)/4", 0.5L / 3, nullptr},
        {"abc", 0, "The value you have entered for this unit is not a valid number or expression."},
        {"0", 0, "The value for a unit cannot be zero."},
        {"1-1", 0, "The value for a unit cannot be zero."},
    };
    Open("Length");
    int added = 0;
    for (const Case& c : cases) {
        // Each case gets a fresh name (twig1, twig2, …) so that a refused entry cannot collide
        // with an earlier accepted one.
        const std::string name = "twig" + std::to_string(++added);
        // Event count before this case, so the first event it raises can be found at this index.
        const std::size_t beeps = prompts_.Events().size();
        const Strings messages = Edit("AddButton", name.c_str(), c.value, "foot");
        if (c.message == nullptr) {
            EXPECT_TRUE(messages.empty()) << c.value;
            EXPECT_NEAR(static_cast<double>(Stored("Length", name.c_str()).Factor),
                        static_cast<double>(c.factor), 1e-12)
                << c.value;
            EXPECT_EQ(Stored("Length", name.c_str()).ReferenceUnit, "foot");
        } else {
            EXPECT_EQ(messages, Strings{c.message}) << c.value;
            // Each refusal beeps and shows exactly one message. "1-1" is an expression whose value
            // is zero, so it is refused like a literal "0".
            ASSERT_GT(prompts_.Events().size(), beeps);
            EXPECT_EQ(prompts_.Events()[beeps].kind, Kind::Beep) << "the beep comes first";
            EXPECT_FALSE(database_.UnitExists("Length", name)) << c.value;
        }
    }
}

TEST_F(CustomUnitsDialogTest, UnitNamesAreUniqueIgnoringCaseExceptForTheUnitItself) {
    const Strings taken{"The unit name you have chosen already belongs to another unit in this "
                        "category. You must choose a unique name for this unit."};
    Open("Length");
    // Yard clashes with the shipped yard, ignoring case.
    EXPECT_EQ(Edit("AddButton", "Yard", "3"), taken);
    // The check is true only if the database's current unit is named exactly Yard, which would
    // show a second unit was stored.
    EXPECT_FALSE(database_.UnitExists("Length", "Yard") && database_.CurrentUnitName() == "Yard");

    ClickRow(List(), "foot2");
    // Renaming foot2 to yard clashes too; the list is unchanged because the edit was cancelled.
    EXPECT_EQ(Edit("ModifyButton", "yard", nullptr), taken);
    EXPECT_EQ(Items(List()), (Strings{"chain", "foot2", "furlong"}));

    ClickRow(List(), "foot2");
    // A rename that differs only in case from the unit's own name is accepted, and the factor
    // stays 1/3 yard.
    EXPECT_EQ(Edit("ModifyButton", "Foot2", nullptr), Strings{});
    EXPECT_EQ(Items(List()), (Strings{"chain", "Foot2", "furlong"}));
    EXPECT_NEAR(static_cast<double>(Stored("Length", "Foot2").Factor), 1.0 / 3, 1e-9);
}

TEST_F(CustomUnitsDialogTest, ModifyShowsTheValueAgainstTheReferenceAndRenamesItsUsers) {
    Open("Length");
    ClickRow(List(), "furlong");
    OnNextModal([](QDialog& editor) {
        auto* references = Child<QComboBox>(&editor, "ReferenceBox");
        // The reference box lists every other unit of the category, shipped or custom, in sorted
        // order.
        EXPECT_EQ(Items(references), (Strings{"chain", "foot", "foot2", "yard"}))
            << "sorted, the unit itself left out";
        EXPECT_EQ(references->currentText().toStdString(), "yard");
        // The value is shown against the current reference: 220 yards per furlong.
        EXPECT_EQ(Child<QLineEdit>(&editor, "ValueEdit")->text().toStdString(), "220");
        TypeInto(Child<QLineEdit>(&editor, "NameEdit"), "fur");
        Click(Child<QPushButton>(&editor, "OkButton"));
    });
    Click(Button("ModifyButton"));
    ClickRow(List(), "chain");
    // Renaming furlong to fur also rewrites chain's reference: 22 yards ÷ 220 yards = 0.1 fur.
    EXPECT_EQ(Description(), "1 chain = 0.1 fur");
    EXPECT_EQ(Stored("Length", "chain").ReferenceUnit, "fur");
}

TEST_F(CustomUnitsDialogTest, RemovingAsksFirstAndAUnitWhoseReferenceWentIsDescribedAnew) {
    Open("Length");
    ClickRow(List(), "furlong");
    // A false answer to the yes/cancel prompt is Cancel, so nothing is removed.
    prompts_.Answer({false});
    Click(Button("RemoveButton"));
    EXPECT_EQ(prompts_.Events().back(),
              (testing::ScriptedPrompts::Event{
                  Kind::YesCancel, "Are you sure you want to remove the selected unit?"}));
    EXPECT_EQ(Items(List()), (Strings{"chain", "foot2", "furlong"}));

    ClickRow(List(), "furlong");
    prompts_.Answer({true});
    Click(Button("RemoveButton"));
    EXPECT_EQ(Items(List()), (Strings{"chain", "foot2"}));
    // Removal leaves no row selected, so Remove is disabled again.
    EXPECT_FALSE(Button("RemoveButton")->isEnabled());
    // chain still names furlong, which is gone: it is told against the first unit, yard.
    ClickRow(List(), "chain");
    EXPECT_EQ(Stored("Length", "chain").ReferenceUnit, "furlong");
    // chain's stored factor of 22 yards now reads as 22 of the first unit.
    EXPECT_EQ(Description(), "1 chain = 22 yard");
}

TEST_F(CustomUnitsDialogTest, PlacedWhereTheOwnerAsks) {
    // Built without show(), with a default number locale, no parent and an explicit position.
    dialog_ = std::make_unique<CustomUnitsDialog>(database_, prompts_, NumberLocale{}, "mine",
                                                  nullptr, QPoint(40, 30));
    EXPECT_EQ(dialog_->pos(), QPoint(40, 30));
    // The category name passed in is matched ignoring case, so "mine" selects Mine.
    EXPECT_EQ(Categories()->currentText().toStdString(), "Mine") << "found ignoring case";
}

} // namespace
} // namespace quantora
