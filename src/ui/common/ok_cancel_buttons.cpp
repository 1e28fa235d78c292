/*
 * Creates the OK and Cancel row as children of the dialog; placing the row in a layout is left to
 * the caller.
 */
#include "ui/common/ok_cancel_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace quantora {

OkCancelButtons MakeOkCancelButtons(QDialog& dialog) {
    auto* row = new QDialogButtonBox(&dialog);
    QPushButton* ok = row->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    QPushButton* cancel = row->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // OK is left unconnected; the dialog connects it itself.
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return {row, ok, cancel};
}

} // namespace quantora
