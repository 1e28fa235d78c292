#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace quantora {

// The row of "OK" and "Cancel" of an editor dialog, in the platform's own order: OK is the
// default button (`OkButton`), Cancel closes the dialog unchanged (`CancelButton`). The dialog
// decides itself what OK does and when it is enabled.
struct OkCancelButtons {
    QDialogButtonBox* row;
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancelButtons MakeOkCancelButtons(QDialog& dialog);

} // namespace quantora
