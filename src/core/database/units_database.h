#pragma once

#include "core/database/category_record.h"
#include "core/database/unit_aliases.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quantora {

class UnitNameIndex;

// The one in-memory database of categories and units, reached through cursors: a caller
// positions the category cursor or the unit cursor and reads or changes the record under it.
// Searches move the cursors and leave them on what they found (no current category when they
// found nothing); callers that iterate afterwards position them again.
//
// Names are code page 1252 byte strings of at most 50 characters; every name stored or
// searched for is cut to 50. Matching is either exact (same bytes) or ignoring case (ASCII A-Z
// folded); each operation below says which. Operations on absent names change nothing and
// raise nothing.
class UnitsDatabase {
public:
    static constexpr std::size_t kMaxNameLength = 50;

    UnitsDatabase();
    ~UnitsDatabase();
    UnitsDatabase(const UnitsDatabase&) = delete;
    UnitsDatabase& operator=(const UnitsDatabase&) = delete;

    // Flags. HideHidden makes the visible walks skip hidden records; the other three record
    // what the file reader saw (old format, the shipped magic, the transliterated magic).
    bool HideHidden() const { return hideHidden_; }
    void SetHideHidden(bool on) {
        hideHidden_ = on;
        Changed();
    }
    bool ReadOldFormat() const { return readOldFormat_; }
    void SetReadOldFormat(bool on) { readOldFormat_ = on; }
    bool PristineFile() const { return pristineFile_; }
    void SetPristineFile(bool on) { pristineFile_ = on; }
    bool Transliterated() const { return transliterated_; }
    void SetTransliterated(bool on) { transliterated_ = on; }
    // Set when the working file existed but could not be read, so this database came from the
    // shipped file: the damaged file is kept under another name before a save replaces it.
    bool ReplacesDamagedFile() const { return replacesDamagedFile_; }
    void SetReplacesDamagedFile(bool on) { replacesDamagedFile_ = on; }
    // The symbols and everyday names of the shipped units, kept apart from the records: they
    // are read from their own file, never saved, and apply to the units that are not custom.
    const UnitAliases& Aliases() const { return aliases_; }
    void SetAliases(UnitAliases aliases) {
        aliases_ = std::move(aliases);
        Changed();
    }

    // Counts the changes of names, flags, units, categories and aliases: what was worked out
    // from the database at one count holds while the count stays.
    std::uint64_t Generation() const { return generation_; }
    // Every name, symbol and alias and the units they mean, built when first asked for and
    // again after a change.
    const UnitNameIndex& NameIndex() const;

    // Category cursor.
    void FirstCategory();
    bool HasCategory() const;
    void NextCategory();
    std::string CurrentCategoryName() const;
    std::uint8_t CurrentCategoryCustom() const;
    std::uint8_t CurrentCategoryHidden() const;
    void SetCurrentCategoryHidden(std::uint8_t flag);

    // Walk over the shown categories:
    //   FirstVisibleCategory(); while (SkipHiddenCategories()) { ...; NextVisibleCategory(); }
    // FirstVisibleCategory unhides the first category when HideHidden is set and all are hidden.
    void FirstVisibleCategory();
    bool SkipHiddenCategories();
    void NextVisibleCategory();

    // Unit cursor over the units of the category that was current at FirstUnit.
    void FirstUnit();
    bool HasUnit() const;
    void NextUnit();
    std::string CurrentUnitName() const;
    UnitRecord CurrentUnitRecord() const;
    long double CurrentUnitFactor() const;
    std::uint8_t CurrentUnitCustom() const;
    std::uint8_t CurrentUnitHidden() const;
    std::int32_t CurrentUnitDefaultOrder() const;
    void SetCurrentUnitHidden(std::uint8_t flag);
    bool SkipHiddenUnits();
    void NextVisibleUnit();
    // Makes the cursor's category a ring (NextUnit wraps from the last unit to the first) until
    // OpenUnitRing; used to walk from any unit through all the others.
    void CloseUnitRing();
    void OpenUnitRing();

    // Sorted view: copies of one category's units; changing a copy never changes the database.
    void SortUnitsByName(std::string_view category);
    void SortUnitsByDefaultOrder(std::string_view category);
    void FirstSorted();
    bool HasSorted() const;
    void NextSorted();
    std::string CurrentSortedName() const;
    UnitRecord CurrentSortedRecord() const;
    long double CurrentSortedFactor() const;
    std::uint8_t CurrentSortedHidden() const;
    void SetCurrentSortedHidden(std::uint8_t flag);
    bool SkipHiddenSorted();
    void NextVisibleSorted();

    // Searches (see the rule in each comment).
    bool SelectCategory(std::string_view name);                               // ignoring case
    bool CategoryExists(std::string_view name);                               // ignoring case
    bool CategoryShown(std::string_view name);                                // ignoring case
    bool UnitExists(std::string_view category, std::string_view unit);        // ignoring case
    bool UnitNameTaken(std::string_view category, std::string_view unit);     // ignoring case
    int UnitCount(std::string_view category);                                 // ignoring case
    long double FindFactor(std::string_view category, std::string_view unit); // exact
    std::string FindReferenceUnit(std::string_view category, std::string_view unit); // exact
    bool UnitOrCategoryHidden(std::string_view category, std::string_view unit);     // exact

    // Changes.
    void AddCategory(std::string_view name, std::uint8_t custom);
    void RenameCategory(std::string_view oldName, std::string_view newName);
    void DeleteCategory(std::string_view name);
    void MoveCategoryHere(std::string_view name);
    void SortCategoriesByName();
    void AddUnit(std::string_view category, std::string_view name, std::string_view reference,
                 long double factor, std::uint8_t custom);
    void ModifyUnit(std::string_view category, std::string_view oldName, std::string_view newName,
                    std::string_view reference, long double factor, std::uint8_t custom);
    void DeleteUnit(std::string_view category, std::string_view name);
    void MoveUnitHere(std::string_view name);
    void RepairDefaultOrder(std::string_view category);
    void ClearDatabase();
    void TransliterateNames();

    // Loading rules of the file reader: records are added in file order. A unit goes to the
    // current category when its name matches exactly, else to the first exact match, else to a
    // new (shipped, visible) category appended for it. With positionalOrder the unit's
    // DefaultOrder becomes its position in the category.
    void LoadCategory(std::string_view name, std::uint8_t custom, std::uint8_t hidden);
    void LoadUnit(std::string_view category, UnitRecord unit, bool positionalOrder);

    // Read-only access in list order for the writers (database file, Palm export); the cursors
    // are not touched.
    std::size_t CategoryCount() const { return categories_.size(); }
    const CategoryRecord& CategoryAt(std::size_t index) const { return *categories_[index]; }

private:
    using CategoryList = std::vector<std::unique_ptr<CategoryRecord>>;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::string CutName(std::string_view name);
    CategoryRecord* Current() const;
    UnitRecord* CurrentUnitPtr() const;
    void FillSortedView(std::string_view category);
    std::size_t FindExactCategory(std::string_view name, std::size_t from) const;
    void PointUnitCursorAt(std::size_t categoryIndex, std::size_t unitIndex);
    void Changed() { ++generation_; }

    CategoryList categories_;
    std::size_t category_ = kNone;           // category cursor
    CategoryRecord* unitCategory_ = nullptr; // the category the unit cursor runs over
    std::size_t unit_ = kNone;               // unit cursor within it
    const CategoryRecord* ring_ = nullptr;   // the category made a ring by CloseUnitRing
    std::vector<UnitRecord> sorted_;
    std::size_t sortedIndex_ = kNone;

    UnitAliases aliases_;
    std::uint64_t generation_ = 0;
    mutable std::unique_ptr<UnitNameIndex> nameIndex_;
    mutable std::uint64_t nameIndexGeneration_ = 0;
    bool hideHidden_ = false;
    bool readOldFormat_ = false;
    bool pristineFile_ = false;
    bool transliterated_ = false;
    bool replacesDamagedFile_ = false;
};

} // namespace quantora
