#pragma once

class QWidget;

namespace quantora {

// Ends the program as "E&xit" does when the session asks it to (SIGTERM at logout, SIGHUP when
// its terminal goes, SIGINT from Ctrl+C): open dialogs are cancelled, the window closes and the
// database and the settings are saved on the way out, instead of the process dying unsaved.
void CloseOnSessionEnd(QWidget& window);

} // namespace quantora
