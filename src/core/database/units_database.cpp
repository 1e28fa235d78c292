/*
 * Keeps the categories and their units in memory and serves them through three cursors: a category
 * index, a unit cursor bound to the category that was current when FirstUnit ran, and an index
 * into a sorted copy of one category's units. Searches and changes move the category cursor as a
 * side effect, so callers position the cursors again before walking. Methods that change the
 * records raise a generation count, and the name index is rebuilt lazily once that count has
 * moved. Helpers in the unnamed namespace sort, compare and rewrite special signs in names as
 * plain words.
 */
#include "core/database/units_database.h"

#include "core/database/unit_name_index.h"
#include "core/text/ascii.h"
#include "core/text/name_folding.h"
#include "core/text/name_order.h"

#include <algorithm>
#include <utility>

namespace quantora {
namespace {

// Exact matching: the bytes must agree, case included. It is used wherever the header marks an
// operation as exact.
bool SameBytes(std::string_view a, std::string_view b) {
    return a == b;
}

// The quick sort the database has always used for its orders: the middle element's key is the
// pivot, two scans run towards each other and swap, both halves are sorted recursively (the
// smaller half by recursion, the larger by the loop, so the depth stays logarithmic). Elements
// with equal keys come out in an order that only this scheme defines; keeping the scheme keeps
// that order the same as in files users already have.
template <typename T, typename Compare> void HoareSort(std::vector<T>& items, Compare compare) {
    if (items.size() < 2) {
        return;
    }
    // A stack of inclusive index ranges still to sort takes the place of recursion. It starts with
    // the whole vector, which has at least two elements at this point.
    std::vector<std::pair<std::ptrdiff_t, std::ptrdiff_t>> ranges{
        {0, static_cast<std::ptrdiff_t>(items.size()) - 1}};
    while (!ranges.empty()) {
        auto [left, right] = ranges.back();
        ranges.pop_back();
        while (left < right) {
            std::ptrdiff_t i = left;
            std::ptrdiff_t j = right;
            // The pivot is a copy because the swaps below may move the element at the middle
            // index. The copy keeps the key fixed for the whole partition.
            const T pivot = items[static_cast<std::size_t>((left + right) / 2)];
            do {
                while (compare(items[static_cast<std::size_t>(i)], pivot) < 0) {
                    ++i;
                }
                while (compare(items[static_cast<std::size_t>(j)], pivot) > 0) {
                    --j;
                }
                // Both scans stop on keys equal to the pivot, so equal keys are swapped too. When
                // i equals j, the element is swapped with itself and both indices step past it,
                // which ends the do-loop.
                if (i <= j) {
                    std::swap(items[static_cast<std::size_t>(i)],
                              items[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            } while (i <= j);
            // After partitioning, [left, j] and [i, right] are left. The part with fewer elements
            // is pushed and the other goes on in this loop. A part of one element or none is never
            // pushed.
            if (j - left < right - i) {
                if (left < j) {
                    ranges.emplace_back(left, j);
                }
                left = i;
            } else {
                if (i < right) {
                    ranges.emplace_back(i, right);
                }
                right = j;
            }
        }
    }
}

// Uses the same CompareNamesInOrder rule as SortCategoriesByName, so units and categories sort by
// one rule.
int CompareByName(const UnitRecord& a, const UnitRecord& b) {
    return CompareNamesInOrder(a.Name, b.Name);
}

int CompareByDefaultOrder(const UnitRecord& a, const UnitRecord& b) {
    // Gives a three-way result without subtraction, so values far apart cannot overflow the int32
    // difference. HoareSort reads only the sign.
    return a.DefaultOrder < b.DefaultOrder ? -1 : (a.DefaultOrder > b.DefaultOrder ? 1 : 0);
}

// One pass for a power sign: removes the sign and puts the word before the run of letters that
// ends just before it ("meter²" -> "square meter").
bool ReplacePowerSign(std::string& text, char sign, std::string_view word) {
    // Returns false when the sign is absent, which tells TransliterateName that this pass changed
    // nothing.
    if (text.find(sign) == std::string::npos) {
        return false;
    }
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c != sign) {
            out += c;
            continue;
        }
        // For "kg/m³" with the cubic sign, out is "kg/m". The scan back stops at '/', so start is
        // 3, letters is "m", and the result is "kg/cubic m".
        std::size_t start = out.size();
        while (start > 0 && IsAsciiLetter(out[start - 1])) {
            --start;
        }
        // A sign with no letters before it just leaves the word followed by nothing, so a name
        // starting with "²" becomes "square " plus the rest.
        const std::string letters = out.substr(start);
        out.resize(start);
        out.append(word);
        out.append(letters);
    }
    text = std::move(out);
    return true;
}

// "0^" -> "E", so that "10^9" reads "1E9".
bool ReplaceZeroPower(std::string& text) {
    // Only a zero right before '^' changes: "100^2" becomes "10E2".
    if (text.find("0^") == std::string::npos) {
        return false;
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '0' && i + 1 < text.size() && text[i + 1] == '^') {
            out += 'E';
            ++i;
        } else {
            out += text[i];
        }
    }
    text = std::move(out);
    return true;
}

// "°" after a digit reads " degrees ", anywhere else "degree ". Each sign is judged by the
// character before it in the text as it stands when the scan reaches it.
bool ReplaceDegreeSign(std::string& text) {
    if (text.find('\xB0') == std::string::npos) {
        return false;
    }
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c != '\xB0') {
            out += c;
            continue;
        }
        // "20°C" becomes "20 degrees C", and "°F" becomes "degree F".
        const bool afterDigit = !out.empty() && IsAsciiDigit(out.back());
        out.append(afterDigit ? " degrees " : "degree ");
    }
    text = std::move(out);
    return true;
}

std::string TransliterateName(std::string text) {
    bool changed = true;
    // The || chain stops at the first replacer that found its sign, so each pass does one kind of
    // replacement. The loop ends on the first pass in which none of them finds anything.
    while (changed) {
        changed = ReplacePowerSign(text, '\xB2', "square ") ||
                  ReplacePowerSign(text, '\xB3', "cubic ") || ReplaceZeroPower(text) ||
                  ReplaceDegreeSign(text);
    }
    // The replacements make names longer, so the result is cut back to the same 50-character limit
    // as every stored name.
    if (text.size() > UnitsDatabase::kMaxNameLength) {
        text.resize(UnitsDatabase::kMaxNameLength);
    }
    return text;
}

} // namespace

UnitsDatabase::UnitsDatabase() = default;
UnitsDatabase::~UnitsDatabase() = default;

const UnitNameIndex& UnitsDatabase::NameIndex() const {
    // The index is built on the first call and again whenever the generation differs from the one
    // it was built at. The mutable members let this const method cache it.
    if (!nameIndex_ || nameIndexGeneration_ != generation_) {
        nameIndex_.reset(); // the old one goes first: the two are never held at once
        nameIndex_ = std::make_unique<UnitNameIndex>(*this);
        nameIndexGeneration_ = generation_;
    }
    return *nameIndex_;
}

std::string UnitsDatabase::CutName(std::string_view name) {
    // substr clamps the count, so names of 50 characters or fewer are copied whole.
    return std::string(name.substr(0, kMaxNameLength));
}

CategoryRecord* UnitsDatabase::Current() const {
    // kNone is the largest size_t, so this one comparison also covers the case of no current
    // category.
    return category_ < categories_.size() ? categories_[category_].get() : nullptr;
}

UnitRecord* UnitsDatabase::CurrentUnitPtr() const {
    // The unit cursor holds its own category pointer, so it stays on that category while the
    // category cursor moves elsewhere.
    if (unitCategory_ == nullptr || unit_ >= unitCategory_->Units.size()) {
        return nullptr;
    }
    return &unitCategory_->Units[unit_];
}

// ---- category cursor ----

void UnitsDatabase::FirstCategory() {
    category_ = categories_.empty() ? kNone : 0;
}

bool UnitsDatabase::HasCategory() const {
    return Current() != nullptr;
}

void UnitsDatabase::NextCategory() {
    // Moving past the last category leaves kNone. With no current category nothing happens, so a
    // loop testing HasCategory always ends.
    if (Current() != nullptr) {
        ++category_;
        if (category_ >= categories_.size()) {
            category_ = kNone;
        }
    }
}

std::string UnitsDatabase::CurrentCategoryName() const {
    return Current() != nullptr ? Current()->Name : std::string();
}

std::uint8_t UnitsDatabase::CurrentCategoryCustom() const {
    return Current() != nullptr ? Current()->Custom : 0;
}

std::uint8_t UnitsDatabase::CurrentCategoryHidden() const {
    return Current() != nullptr ? Current()->Hidden : 0;
}

void UnitsDatabase::SetCurrentCategoryHidden(std::uint8_t flag) {
    Changed();
    if (CategoryRecord* category = Current()) {
        category->Hidden = flag;
    }
}

void UnitsDatabase::FirstVisibleCategory() {
    FirstCategory();
    // Makes sure a walk of the shown categories finds at least one. The cursor is already on index
    // 0, which is now visible, and the count rises only when something was unhidden.
    if (hideHidden_ && !categories_.empty() &&
        std::all_of(categories_.begin(), categories_.end(),
                    [](const auto& category) { return category->Hidden != 0; })) {
        categories_.front()->Hidden = 0;
        Changed();
    }
}

bool UnitsDatabase::SkipHiddenCategories() {
    if (hideHidden_) {
        // Stops on the first shown category or past the end. With HideHidden off it only reports
        // HasCategory.
        while (Current() != nullptr && Current()->Hidden != 0) {
            NextCategory();
        }
    }
    return HasCategory();
}

void UnitsDatabase::NextVisibleCategory() {
    NextCategory();
    SkipHiddenCategories();
}

// ---- unit cursor ----

void UnitsDatabase::FirstUnit() {
    // Binds the unit cursor to the category that is current now. Later moves of the category
    // cursor do not affect it until FirstUnit runs again.
    unitCategory_ = Current();
    unit_ = (unitCategory_ != nullptr && !unitCategory_->Units.empty()) ? 0 : kNone;
}

bool UnitsDatabase::HasUnit() const {
    return CurrentUnitPtr() != nullptr;
}

void UnitsDatabase::NextUnit() {
    if (CurrentUnitPtr() == nullptr) {
        return;
    }
    ++unit_;
    // Past the last unit a ring category wraps to 0 and any other ends at kNone. For example, with
    // three units in a ring, unit 2 steps to 0.
    if (unit_ >= unitCategory_->Units.size()) {
        unit_ = (ring_ == unitCategory_) ? 0 : kNone;
    }
}

std::string UnitsDatabase::CurrentUnitName() const {
    return HasUnit() ? CurrentUnitPtr()->Name : std::string();
}

UnitRecord UnitsDatabase::CurrentUnitRecord() const {
    // Returns a copy, or a default record with empty names and zero factor when no unit is
    // current.
    return HasUnit() ? *CurrentUnitPtr() : UnitRecord{};
}

long double UnitsDatabase::CurrentUnitFactor() const {
    return HasUnit() ? CurrentUnitPtr()->Factor : 0;
}

std::uint8_t UnitsDatabase::CurrentUnitCustom() const {
    return HasUnit() ? CurrentUnitPtr()->Custom : 0;
}

std::uint8_t UnitsDatabase::CurrentUnitHidden() const {
    return HasUnit() ? CurrentUnitPtr()->Hidden : 0;
}

std::int32_t UnitsDatabase::CurrentUnitDefaultOrder() const {
    return HasUnit() ? CurrentUnitPtr()->DefaultOrder : 0;
}

void UnitsDatabase::SetCurrentUnitHidden(std::uint8_t flag) {
    Changed();
    if (UnitRecord* unit = CurrentUnitPtr()) {
        unit->Hidden = flag;
    }
}

bool UnitsDatabase::SkipHiddenUnits() {
    if (hideHidden_ && unitCategory_ != nullptr) {
        // In a closed ring every unit may be hidden; one round is enough to know.
        std::size_t steps = unitCategory_->Units.size();
        while (CurrentUnitPtr() != nullptr && CurrentUnitPtr()->Hidden != 0) {
            if (steps-- == 0) {
                unit_ = kNone;
                break;
            }
            NextUnit();
        }
    }
    return HasUnit();
}

void UnitsDatabase::NextVisibleUnit() {
    NextUnit();
    SkipHiddenUnits();
}

void UnitsDatabase::CloseUnitRing() {
    ring_ = unitCategory_;
}

void UnitsDatabase::OpenUnitRing() {
    ring_ = nullptr;
}

// ---- sorted view ----

void UnitsDatabase::FillSortedView(std::string_view category) {
    // Both are cleared first, so an unknown category gives an empty view. Because the index is
    // none, FirstSorted must run before anything is read.
    sorted_.clear();
    sortedIndex_ = kNone;
    if (SelectCategory(category)) {
        // The copy is taken now; later changes to the database do not show until the view is
        // filled again.
        sorted_ = Current()->Units;
    }
}

void UnitsDatabase::SortUnitsByName(std::string_view category) {
    FillSortedView(category);
    HoareSort(sorted_, CompareByName);
}

void UnitsDatabase::SortUnitsByDefaultOrder(std::string_view category) {
    FillSortedView(category);
    HoareSort(sorted_, CompareByDefaultOrder);
}

void UnitsDatabase::FirstSorted() {
    sortedIndex_ = sorted_.empty() ? kNone : 0;
}

bool UnitsDatabase::HasSorted() const {
    // The index kNone fails this test the same way an index past the end does.
    return sortedIndex_ < sorted_.size();
}

void UnitsDatabase::NextSorted() {
    if (HasSorted()) {
        ++sortedIndex_;
    }
}

std::string UnitsDatabase::CurrentSortedName() const {
    return HasSorted() ? sorted_[sortedIndex_].Name : std::string();
}

UnitRecord UnitsDatabase::CurrentSortedRecord() const {
    return HasSorted() ? sorted_[sortedIndex_] : UnitRecord{};
}

long double UnitsDatabase::CurrentSortedFactor() const {
    return HasSorted() ? sorted_[sortedIndex_].Factor : 0;
}

std::uint8_t UnitsDatabase::CurrentSortedHidden() const {
    return HasSorted() ? sorted_[sortedIndex_].Hidden : 0;
}

void UnitsDatabase::SetCurrentSortedHidden(std::uint8_t flag) {
    // Only the copy changes, so the generation stays as it is.
    if (HasSorted()) {
        sorted_[sortedIndex_].Hidden = flag;
    }
}

bool UnitsDatabase::SkipHiddenSorted() {
    if (hideHidden_) {
        while (HasSorted() && sorted_[sortedIndex_].Hidden != 0) {
            NextSorted();
        }
    }
    return HasSorted();
}

void UnitsDatabase::NextVisibleSorted() {
    NextSorted();
    SkipHiddenSorted();
}

// ---- searches ----

bool UnitsDatabase::SelectCategory(std::string_view name) {
    // A linear scan in which the first name matching while ignoring case wins. A miss leaves no
    // current category.
    const std::string wanted = CutName(name);
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        if (SameNameIgnoringCase(categories_[i]->Name, wanted)) {
            category_ = i;
            return true;
        }
    }
    category_ = kNone;
    return false;
}

bool UnitsDatabase::CategoryExists(std::string_view name) {
    return SelectCategory(name);
}

bool UnitsDatabase::CategoryShown(std::string_view name) {
    // With HideHidden off, any existing category counts as shown. Current() is not null here
    // because SelectCategory succeeded.
    return SelectCategory(name) && !(hideHidden_ && Current()->Hidden != 0);
}

bool UnitsDatabase::UnitExists(std::string_view category, std::string_view unit) {
    if (!SelectCategory(category)) {
        return false;
    }
    const std::string wanted = CutName(unit);
    // Leaves the unit cursor on the match, or past the end when no unit matches.
    FirstUnit();
    while (HasUnit()) {
        if (SameNameIgnoringCase(CurrentUnitPtr()->Name, wanted)) {
            return true;
        }
        NextUnit();
    }
    return false;
}

bool UnitsDatabase::UnitNameTaken(std::string_view category, std::string_view unit) {
    // An absent category reports the name as taken.
    if (!CategoryExists(category)) {
        return true;
    }
    return UnitExists(category, unit);
}

int UnitsDatabase::UnitCount(std::string_view category) {
    // Returns 0 both for an absent category and for one with no units.
    return SelectCategory(category) ? static_cast<int>(Current()->Units.size()) : 0;
}

long double UnitsDatabase::FindFactor(std::string_view category, std::string_view unit) {
    const std::string wantedCategory = CutName(category);
    const std::string wantedUnit = CutName(unit);
    // Both names must match exactly. On success all three cursor fields point at the found unit.
    for (std::size_t i = 0; i < categories_.size(); ++i) {
        CategoryRecord& record = *categories_[i];
        if (!SameBytes(record.Name, wantedCategory)) {
            continue;
        }
        for (std::size_t u = 0; u < record.Units.size(); ++u) {
            if (SameBytes(record.Units[u].Name, wantedUnit)) {
                category_ = i;
                unitCategory_ = &record;
                unit_ = u;
                return record.Units[u].Factor;
            }
        }
    }
    // unitCategory_ is left as it was, but with unit_ at kNone HasUnit is false. The 0 returned
    // means "not found".
    category_ = kNone;
    unit_ = kNone;
    return 0;
}

std::string UnitsDatabase::FindReferenceUnit(std::string_view category, std::string_view unit) {
    FindFactor(category, unit);
    // Returns the text "Error!" when the exact unit is not found.
    return HasUnit() ? CurrentUnitPtr()->ReferenceUnit : std::string("Error!");
}

bool UnitsDatabase::UnitOrCategoryHidden(std::string_view category, std::string_view unit) {
    FindFactor(category, unit);
    // An absent unit or category counts as hidden. The flags are read whatever HideHidden says.
    if (!HasUnit() || !HasCategory()) {
        return true;
    }
    return CurrentUnitPtr()->Hidden != 0 || Current()->Hidden != 0;
}

// ---- changes ----

std::size_t UnitsDatabase::FindExactCategory(std::string_view name, std::size_t from) const {
    // Searching starts at from, which lets MoveCategoryHere skip the categories before the cursor.
    for (std::size_t i = from; i < categories_.size(); ++i) {
        if (SameBytes(categories_[i]->Name, name)) {
            return i;
        }
    }
    return kNone;
}

void UnitsDatabase::AddCategory(std::string_view name, std::uint8_t custom) {
    // The new category is appended at the end and becomes the current one.
    Changed();
    auto category = std::make_unique<CategoryRecord>();
    category->Name = CutName(name);
    category->Custom = custom;
    categories_.push_back(std::move(category));
    category_ = categories_.size() - 1;
}

void UnitsDatabase::RenameCategory(std::string_view oldName, std::string_view newName) {
    Changed();
    // The category is found while ignoring case but renamed only when the stored name also matches
    // exactly. For example, stored "Length" with oldName "length" stays unchanged.
    if (SelectCategory(oldName) && SameBytes(Current()->Name, CutName(oldName))) {
        Current()->Name = CutName(newName);
    }
}

void UnitsDatabase::DeleteCategory(std::string_view name) {
    Changed();
    const std::size_t index = FindExactCategory(CutName(name), 0);
    if (index == kNone) {
        return;
    }
    const CategoryRecord* removed = categories_[index].get();
    // Erasing destroys the category, and ring_ would otherwise point at it.
    if (ring_ == removed) {
        ring_ = nullptr;
    }
    categories_.erase(categories_.begin() + static_cast<std::ptrdiff_t>(index));
    // The cursor moves to the last category. FirstUnit then rebinds the unit cursor so it no
    // longer points at the removed category.
    category_ = categories_.empty() ? kNone : categories_.size() - 1;
    FirstUnit();
}

void UnitsDatabase::MoveCategoryHere(std::string_view name) {
    Changed();
    if (Current() == nullptr) {
        return;
    }
    // The search starts at the cursor, so categories before it stay put. Calling this once per
    // position while advancing the cursor arranges the categories in the order of the names
    // passed.
    const std::size_t found = FindExactCategory(CutName(name), category_);
    if (found != kNone) {
        std::swap(categories_[category_], categories_[found]);
    }
}

void UnitsDatabase::SortCategoriesByName() {
    Changed();
    // A selection sort: each position receives the smallest remaining name under
    // CompareNamesInOrder.
    for (std::size_t position = 0; position < categories_.size(); ++position) {
        std::size_t smallest = position;
        for (std::size_t i = position + 1; i < categories_.size(); ++i) {
            if (CompareNamesInOrder(categories_[i]->Name, categories_[smallest]->Name) < 0) {
                smallest = i;
            }
        }
        std::swap(categories_[position], categories_[smallest]);
    }
}

void UnitsDatabase::AddUnit(std::string_view category, std::string_view name,
                            std::string_view reference, long double factor, std::uint8_t custom) {
    Changed();
    if (!SelectCategory(category)) {
        return;
    }
    CategoryRecord& record = *Current();
    UnitRecord unit;
    unit.Name = CutName(name);
    unit.ReferenceUnit = CutName(reference);
    unit.Custom = custom;
    unit.Factor = factor;
    // The new unit comes last in the default order: with three units it gets 4.
    unit.DefaultOrder = static_cast<std::int32_t>(record.Units.size() + 1);
    record.Units.push_back(std::move(unit));
}

void UnitsDatabase::ModifyUnit(std::string_view category, std::string_view oldName,
                               std::string_view newName, std::string_view reference,
                               long double factor, std::uint8_t custom) {
    Changed();
    if (!SelectCategory(category)) {
        return;
    }
    const std::string oldCut = CutName(oldName);
    const std::string newCut = CutName(newName);
    auto& units = Current()->Units;
    const auto unit = std::find_if(units.begin(), units.end(),
                                   [&](const UnitRecord& u) { return SameBytes(u.Name, oldCut); });
    if (unit == units.end()) {
        return;
    }
    unit->Name = newCut;
    unit->ReferenceUnit = CutName(reference);
    unit->Factor = factor;
    unit->Custom = custom;
    // Units whose reference unit was the old name now name the new one. DefaultOrder and Hidden of
    // the modified unit are kept.
    for (UnitRecord& other : units) {
        if (SameBytes(other.ReferenceUnit, oldCut)) {
            other.ReferenceUnit = newCut;
        }
    }
}

void UnitsDatabase::DeleteUnit(std::string_view category, std::string_view name) {
    Changed();
    if (!SelectCategory(category)) {
        return;
    }
    CategoryRecord& record = *Current();
    const std::string wanted = CutName(name);
    const auto unit = std::find_if(record.Units.begin(), record.Units.end(),
                                   [&](const UnitRecord& u) { return SameBytes(u.Name, wanted); });
    if (unit == record.Units.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(unit - record.Units.begin());
    const std::int32_t removedOrder = unit->DefaultOrder;
    record.Units.erase(unit);
    // Closes the gap: with orders 1 to 4, deleting order 2 turns 3 and 4 into 2 and 3.
    for (UnitRecord& other : record.Units) {
        if (other.DefaultOrder > removedOrder) {
            --other.DefaultOrder;
        }
    }
    // Keeps the unit cursor on the same record when that record followed the deleted one. When the
    // cursor was on the deleted unit, it moves to the first unit.
    if (unitCategory_ == &record && unit_ != kNone) {
        if (unit_ == index) {
            unit_ = record.Units.empty() ? kNone : 0;
        } else if (unit_ > index) {
            --unit_;
        }
    }
    // Renumbers the category when closing the gap did not leave orders 1 to n. This also moves the
    // category cursor through SelectCategory.
    RepairDefaultOrder(record.Name);
}

void UnitsDatabase::MoveUnitHere(std::string_view name) {
    Changed();
    // Works in the unit cursor's category, not the category cursor's.
    UnitRecord* current = CurrentUnitPtr();
    if (current == nullptr) {
        return;
    }
    const std::string wanted = CutName(name);
    auto& units = unitCategory_->Units;
    // The search starts at the cursor. The swap changes the list order only; DefaultOrder travels
    // with each record.
    for (std::size_t i = unit_; i < units.size(); ++i) {
        if (SameBytes(units[i].Name, wanted)) {
            std::swap(units[unit_], units[i]);
            return;
        }
    }
}

void UnitsDatabase::RepairDefaultOrder(std::string_view category) {
    if (!SelectCategory(category)) {
        return;
    }
    auto& units = Current()->Units;
    const auto n = static_cast<std::int32_t>(units.size());
    // Index 0 is never used, so index n is valid for orders 1 to n.
    std::vector<bool> used(units.size() + 1, false);
    bool broken = false;
    for (const UnitRecord& unit : units) {
        if (unit.DefaultOrder < 1 || unit.DefaultOrder > n ||
            used[static_cast<std::size_t>(unit.DefaultOrder)]) {
            broken = true;
            break;
        }
        used[static_cast<std::size_t>(unit.DefaultOrder)] = true;
    }
    // With n values in 1..n and none twice, every value is used; the check for gaps is only
    // needed when the walk above stopped early, and then the numbering is broken anyway.
    // A sound numbering is left as it is, and so is everything worked out of the database.
    if (!broken) {
        return;
    }
    Changed();
    // Equal numbers keep their list order, so a repair changes no more than it must.
    std::vector<std::size_t> positions(units.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        positions[i] = i;
    }
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        return units[a].DefaultOrder < units[b].DefaultOrder;
    });
    // With orders 3, 1, 1 the positions sort to [1, 2, 0], giving unit 1 order 1, unit 2 order 2
    // and unit 0 order 3.
    for (std::size_t rank = 0; rank < positions.size(); ++rank) {
        units[positions[rank]].DefaultOrder = static_cast<std::int32_t>(rank + 1);
    }
}

void UnitsDatabase::ClearDatabase() {
    // All cursors and the sorted view are reset so none refers to a removed category. Aliases and
    // flags are kept.
    Changed();
    categories_.clear();
    sorted_.clear();
    category_ = kNone;
    unitCategory_ = nullptr;
    unit_ = kNone;
    ring_ = nullptr;
    sortedIndex_ = kNone;
}

void UnitsDatabase::TransliterateNames() {
    Changed();
    // Names and reference units go through the same rewrite, so a reference that equalled a unit's
    // name still equals it afterwards.
    for (auto& category : categories_) {
        category->Name = TransliterateName(std::move(category->Name));
        for (UnitRecord& unit : category->Units) {
            unit.Name = TransliterateName(std::move(unit.Name));
            unit.ReferenceUnit = TransliterateName(std::move(unit.ReferenceUnit));
        }
    }
    // The cursors restart at the first category and its first unit.
    FirstCategory();
    FirstUnit();
}

// ---- loading ----

void UnitsDatabase::LoadCategory(std::string_view name, std::uint8_t custom, std::uint8_t hidden) {
    Changed();
    AddCategory(name, custom);
    // AddCategory has just made the new category current.
    Current()->Hidden = hidden;
}

void UnitsDatabase::LoadUnit(std::string_view category, UnitRecord unit, bool positionalOrder) {
    Changed();
    // The name is cut on a view, so nothing is copied for the comparison.
    const std::string_view name = category.substr(0, kMaxNameLength);
    // Consecutive units of one category reach the current category without a search.
    if (Current() == nullptr || !SameBytes(Current()->Name, name)) {
        const std::size_t found = FindExactCategory(name, 0);
        if (found == kNone) {
            AddCategory(name, 0);
        } else {
            category_ = found;
        }
    }
    CategoryRecord& record = *Current();
    if (unit.Name.size() > kMaxNameLength) {
        unit.Name.resize(kMaxNameLength);
    }
    if (unit.ReferenceUnit.size() > kMaxNameLength) {
        unit.ReferenceUnit.resize(kMaxNameLength);
    }
    // Without positionalOrder, the DefaultOrder read from the file is kept as given.
    if (positionalOrder) {
        unit.DefaultOrder = static_cast<std::int32_t>(record.Units.size() + 1);
    }
    record.Units.push_back(std::move(unit));
}

} // namespace quantora
