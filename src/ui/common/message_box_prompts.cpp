/*
 * Implements Prompts with Qt message boxes. Every method goes through Ask, which runs a modal box
 * over parent_ (no owner when it is null) and returns the button that closed it.
 */
#include "ui/common/message_box_prompts.h"

#include "ui/common/text_boundary.h"

#include <QApplication>
#include <QMessageBox>

namespace quantora {
namespace {

constexpr const char* kCaption = "Quantora";

QMessageBox::StandardButton Ask(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    // The caption is ASCII only, so Latin-1 reads it; the text is converted from code page 1252.
    QMessageBox box(icon, QString::fromLatin1(kCaption), FromCp1252(text), buttons, parent);
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void MessageBoxPrompts::Beep() {
    QApplication::beep();
}

void MessageBoxPrompts::Information(const std::string& text) {
    Ask(parent_, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::Warning(const std::string& text) {
    Ask(parent_, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompts::Error(const std::string& text) {
    Ask(parent_, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompts::RetryCancel(const std::string& text) {
    // Any answer other than Retry, closing the box included, counts as Cancel.
    return Ask(parent_, QMessageBox::Warning, text, QMessageBox::Retry | QMessageBox::Cancel,
               QMessageBox::Retry) == QMessageBox::Retry;
}

bool MessageBoxPrompts::YesCancel(const std::string& text) {
    // Cancel is the default button, so pressing Enter does not confirm.
    return Ask(parent_, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::Cancel,
               QMessageBox::Cancel) == QMessageBox::Yes;
}

} // namespace quantora
