#pragma once

#include "core/engine/category_kind.h"

#include <span>
#include <string_view>

namespace quantora {

// Reciprocal units: in the efficiency and reciprocal categories some units are inversely
// proportional to the base unit (litres per 100 km against kilometres per litre, wavelength
// against frequency). A value v of a reciprocal unit of factor F means the base amount F / v;
// of any other unit v * F. Which units are reciprocal is fixed by name, one list per kind.
// Names are code page 1252 ("\xB0" is the degree sign, "\xB2" the superscript two).

// The 7 reciprocal names of the fuel and HVAC efficiency categories.
std::span<const std::string_view> EfficiencyUnitNames();

// The 30 reciprocal names of the wavelength and thermal resistivity categories; each thermal
// unit written with special characters also appears in its transliterated form.
std::span<const std::string_view> ReciprocalUnitNames();

// The list of the kind: efficiency names, reciprocal names, or none for the other kinds.
std::span<const std::string_view> ReciprocalNamesOf(KindOfCategory kind);

// The reciprocal test of single conversions: the name is in the list, compared exactly.
bool IsReciprocalName(std::span<const std::string_view> names, std::string_view unitName);

// The test that marks list rows: the row text equals a listed name ignoring letter case.
bool IsReciprocalRowText(std::span<const std::string_view> names, std::string_view rowText);

// 1 / x, where the reciprocal of zero is taken as 0 (a zero value in or out of a reciprocal
// unit shows 0 rather than an error).
long double ReciprocalOrZero(long double value);

} // namespace quantora
