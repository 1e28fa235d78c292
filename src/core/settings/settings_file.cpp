/*
 * Maps the settings record to the INI store through one table of key names and member pointers, so
 * loading and saving walk the same list of keys. LoadSettings reads the two toolbar Visible flags,
 * then each general key in table order, choosing the typed read from the member's type.
 * SaveSettings writes the same keys inside one batch, in table order with four geometry pairs
 * exchanged, so a save replaces the file once.
 */
#include "core/settings/settings_file.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>
#include <vector>

namespace quantora {

namespace {

constexpr std::string_view kGeneral = "general";
constexpr std::string_view kMainToolbar = "Toolbar971";
constexpr std::string_view kRecordBar = "Toolbar972";

using Field = std::variant<bool SettingsRecord::*, std::int32_t SettingsRecord::*,
                           std::string SettingsRecord::*>;

// One general key and the record member it fills; the variant's alternative decides whether it is
// read and written as a bool, an int32 or a string.
struct GeneralKey {
    std::string_view name;
    Field field;
};

// The keys of section general in reading order; each default is the record's initial value.
constexpr GeneralKey kGeneralKeys[] = {
    {"GeDiCate", &SettingsRecord::GeDiCate},
    {"GeSoUnit", &SettingsRecord::GeSoUnit},
    {"GeSoCate", &SettingsRecord::GeSoCate},
    {"GeCaDefa", &SettingsRecord::GeCaDefa},
    {"SwopValue", &SettingsRecord::SwopValue},
    {"CalcPath", &SettingsRecord::CalcPath},
    {"ReNumber", &SettingsRecord::ReNumber},
    {"ReDeciPlace", &SettingsRecord::ReDeciPlace},
    {"AktualCate", &SettingsRecord::AktualCate},
    {"com1abs", &SettingsRecord::com1abs},
    {"com2abs", &SettingsRecord::com2abs},
    {"maximized", &SettingsRecord::maximized},
    {"top", &SettingsRecord::top},
    {"left", &SettingsRecord::left},
    {"width", &SettingsRecord::width},
    {"height", &SettingsRecord::height},
    {"pgsdl5sort", &SettingsRecord::pgsdl5sort},
    {"split", &SettingsRecord::split},
    {"tablecategory", &SettingsRecord::tablecategory},
    {"tableresultformat", &SettingsRecord::tableresultformat},
    {"tablepaper", &SettingsRecord::tablepaper},
    {"tableconversionstyle", &SettingsRecord::tableconversionstyle},
    {"premaximized", &SettingsRecord::premaximized},
    {"save", &SettingsRecord::save},
    {"showhidden", &SettingsRecord::showhidden},
    {"showhiddenmulti", &SettingsRecord::showhiddenmulti},
    {"sortmulti", &SettingsRecord::sortmulti},
    {"tray", &SettingsRecord::tray},
    {"pretop", &SettingsRecord::pretop},
    {"preleft", &SettingsRecord::preleft},
    {"prewidth", &SettingsRecord::prewidth},
    {"preheight", &SettingsRecord::preheight},
    {"multiformat", &SettingsRecord::multiformat},
    {"palmverze", &SettingsRecord::palmverze},
    {"explanation", &SettingsRecord::explanation},
    {"tipbox", &SettingsRecord::tipbox},
};

// The geometry keys are written in another order than they are read: each pair of
// neighbours below swaps places.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kWrittenSwapped{{
    {"top", "left"},
    {"width", "height"},
    {"pretop", "preleft"},
    {"prewidth", "preheight"},
}};

// Copies the reading order and exchanges each pair in place, so only the written order differs:
// top, left, width, height becomes left, top, height, width. Every name in kWrittenSwapped must be
// a key of kGeneralKeys, since named yields keys.end() otherwise.
std::vector<GeneralKey> WritingOrder() {
    std::vector<GeneralKey> keys(std::begin(kGeneralKeys), std::end(kGeneralKeys));
    const auto named = [&keys](std::string_view name) {
        return std::find_if(keys.begin(), keys.end(),
                            [name](const GeneralKey& key) { return key.name == name; });
    };
    for (const auto& [first, second] : kWrittenSwapped) {
        std::iter_swap(named(first), named(second));
    }
    return keys;
}

} // namespace

void LoadSettings(const IniStore& store, SettingsRecord& record) {
    // A default-constructed record supplies each fallback, so a key missing from the file sets its
    // field to the member's initial value, whatever the record held before.
    const SettingsRecord defaults;
    record.Toolbar971.Visible =
        store.ReadBool(kMainToolbar, "Visible", defaults.Toolbar971.Visible);
    record.Toolbar972.Visible = store.ReadBool(kRecordBar, "Visible", defaults.Toolbar972.Visible);
    for (const GeneralKey& key : kGeneralKeys) {
        // The visitor receives the member pointer; its pointee type picks ReadBool, ReadInteger or
        // ReadString at compile time.
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    record.*member = store.ReadBool(kGeneral, key.name, defaults.*member);
                } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                    record.*member = store.ReadInteger(kGeneral, key.name, defaults.*member);
                } else {
                    record.*member = store.ReadString(kGeneral, key.name, defaults.*member);
                }
            },
            key.field);
    }
}

bool SaveSettings(IniStore& store, const SettingsRecord& record) {
    try {
        // The batch gathers every write below so the file is replaced once, at Commit.
        IniStore::Batch batch(store);
        store.WriteBool(kMainToolbar, "Visible", record.Toolbar971.Visible);
        store.WriteBool(kRecordBar, "Visible", record.Toolbar972.Visible);
        for (const GeneralKey& key : WritingOrder()) {
            std::visit(
                [&](auto member) {
                    using Value = std::remove_cvref_t<decltype(record.*member)>;
                    if constexpr (std::is_same_v<Value, bool>) {
                        store.WriteBool(kGeneral, key.name, record.*member);
                    } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                        store.WriteInteger(kGeneral, key.name, record.*member);
                    } else {
                        store.WriteString(kGeneral, key.name, record.*member);
                    }
                },
                key.field);
        }
        // Commit marks the batch closed before committing, so when it throws the destructor does
        // not try again and the catch turns the refusal into false.
        batch.Commit();
    } catch (const IniWriteError&) {
        return false;
    }
    return true;
}

} // namespace quantora
