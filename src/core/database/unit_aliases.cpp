#include "core/database/unit_aliases.h"

#include "core/text/cp1252.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace quantora {

namespace {

constexpr std::string_view kHeader = "Quantora aliases 1";

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(tab + 1);
    }
}

} // namespace

std::string UnitAliases::Key(std::string_view category, std::string_view unit) {
    // A tab occurs in no name, so the pair is unambiguous.
    std::string key;
    key.reserve(category.size() + unit.size() + 1);
    key.append(category).append(1, '\t').append(unit);
    return key;
}

void UnitAliases::Add(std::string_view category, std::string_view unit, UnitAlias alias) {
    const auto [at, added] = index_.try_emplace(Key(category, unit), units_.size());
    if (added) {
        units_.push_back({std::string(category), std::string(unit), {}});
    }
    units_[at->second].aliases.push_back(std::move(alias));
}

const std::vector<UnitAlias>& UnitAliases::Of(std::string_view category,
                                              std::string_view unit) const {
    static const std::vector<UnitAlias> none;
    const auto at = index_.find(Key(category, unit));
    return at == index_.end() ? none : units_[at->second].aliases;
}

std::string UnitAliases::Serialize() const {
    std::string text(kHeader);
    text += '\n';
    const std::string* category = nullptr;
    // Units of one category may have been added apart; each run of a category gets its line.
    for (const UnitEntry& entry : units_) {
        if (category == nullptr || *category != entry.category) {
            text += "category\t" + Cp1252ToUtf8(entry.category) + '\n';
            category = &entry.category;
        }
        for (const UnitAlias& alias : entry.aliases) {
            text += (alias.Symbol ? "symbol\t" : "alias\t") + Cp1252ToUtf8(entry.unit) + '\t' +
                    Cp1252ToUtf8(alias.Text) + '\n';
        }
    }
    return text;
}

std::optional<UnitAliases> UnitAliases::Parse(std::string_view text) {
    UnitAliases aliases;
    std::optional<std::string> category;
    bool headerSeen = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!headerSeen) {
            if (line != kHeader) {
                return std::nullopt;
            }
            headerSeen = true;
            continue;
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::vector<std::string_view> fields = SplitFields(line);
        for (const std::string_view field : fields) {
            if (field.empty() || !FitsCp1252(field)) {
                return std::nullopt;
            }
        }
        if (fields[0] == "category" && fields.size() == 2) {
            category = Utf8ToCp1252(fields[1]);
        } else if ((fields[0] == "symbol" || fields[0] == "alias") && fields.size() == 3 &&
                   category) {
            aliases.Add(*category, Utf8ToCp1252(fields[1]),
                        {Utf8ToCp1252(fields[2]), fields[0] == "symbol"});
        } else {
            return std::nullopt;
        }
    }
    if (!headerSeen) {
        return std::nullopt;
    }
    return aliases;
}

UnitAliases UnitAliases::ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return {};
    }
    std::optional<UnitAliases> aliases = Parse(content.str());
    return aliases ? std::move(*aliases) : UnitAliases{};
}

} // namespace quantora
