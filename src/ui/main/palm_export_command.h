#pragma once

#include "export/palm/palm_export.h"

#include <QString>

#include <functional>

class QWidget;

namespace quantora {

class Prompts;
class UnitsDatabase;
struct SettingsRecord;

// Asks for the path of one exported file, proposing a file name; an empty result is Cancel.
using AskPalmFile = std::function<QString(const QString& proposedName)>;

// The save dialog of the export: the proposed name, the extension "pdb" added when none is
// typed, the one filter of Palm database files, and a folder that exists.
AskPalmFile PalmSaveDialog(QWidget* parent);

// The command that writes the units database for the handheld edition: it explains that the two
// files go together, asks for the names file and then for the values file, refuses one file for
// both, draws a version that differs from the last export's, keeps it in `palmverze` and writes
// both files. A file that cannot be written is reported with the system's message; the
// database and the rest of the settings stay as they were. True when both files were written.
bool ExportDatabasePalm(UnitsDatabase& database, SettingsRecord& settings, Prompts& prompts,
                        const AskPalmFile& askFile, const RandomBelow& randomBelow);

} // namespace quantora
