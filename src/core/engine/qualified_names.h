#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quantora {

// Qualified names are written with or without their parentheses: "gallon UK" for "gallon (UK)",
// "mpg (UK)" for "mpg UK". Both read the same once the parentheses are taken as spaces, runs of
// spaces as one and the spaces at either end dropped.

// That form of a name, in lower case and without accents when `foldCase` (names and aliases) or
// as written (symbols, whose case tells them apart). Nothing when the parentheses do not pair:
// "gallon (U" is the beginning of a name, not a qualified one.
std::optional<std::string> QualifierFreeForm(std::string_view name, bool foldCase);

// Whether a typed name is a unit's name (or alias, or with `foldCase` false a symbol) written
// with or without the parentheses of its qualifier.
bool SameQualifiedName(std::string_view candidate, std::string_view typedForm, bool foldCase);

} // namespace quantora
