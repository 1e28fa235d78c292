/*
 * Reduces a name to a form in which parentheses count as spaces, so that "gallon (UK)" and "gallon
 * UK" both become "gallon UK", folded when requested. SameQualifiedName compares a candidate with
 * a typed name by that form.
 */
#include "core/engine/qualified_names.h"

#include "core/text/name_folding.h"

namespace quantora {

std::optional<std::string> QualifierFreeForm(std::string_view name, bool foldCase) {
    std::string form;
    form.reserve(name.size());
    int depth = 0;
    bool space = false;
    for (const char c : name) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            // A closing parenthesis with none open means the parentheses do not pair, so there is
            // no form.
            if (--depth < 0) {
                return std::nullopt;
            }
        }
        if (c == '(' || c == ')' || c == ' ') {
            space = true;
            continue;
        }
        // A pending space is written only before the next character, and only once the form has
        // text: leading spaces are dropped, runs collapse to one, and trailing spaces are never
        // written.
        if (space && !form.empty()) {
            form += ' ';
        }
        space = false;
        form += foldCase ? FoldAccentAndCase(c) : c;
    }
    if (depth != 0) {
        return std::nullopt;
    }
    return form;
}

bool SameQualifiedName(std::string_view candidate, std::string_view typedForm, bool foldCase) {
    const std::optional<std::string> typed = QualifierFreeForm(typedForm, foldCase);
    // A typed name made only of spaces and parentheses matches nothing.
    if (!typed || typed->empty()) {
        return false;
    }
    const std::optional<std::string> form = QualifierFreeForm(candidate, foldCase);
    return form && *form == *typed;
}

} // namespace quantora
