#pragma once

#include "core/settings/ini_store.h"
#include "core/settings/settings_record.h"

namespace quantora {

// Fills the record from the store, key by key, each with its default where the file has none.
void LoadSettings(const IniStore& store, SettingsRecord& record);

// Writes every field of the record. The keys of a file made from scratch stand in the record's
// order, except the window geometry, written as left, top, height, width (and the preview's
// the same way). A refused write ends the save quietly: the keys written before it stay
// written, the rest are skipped. False when that happened.
bool SaveSettings(IniStore& store, const SettingsRecord& record);

} // namespace quantora
