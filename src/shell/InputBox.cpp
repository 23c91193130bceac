/*
 * Asks the user for a text in a Qt input dialog over the active window and answers the text or the
 * word "cancel".
 */
#include "shell/InputBox.h"

#include <QApplication>
#include <QInputDialog>

namespace korva {

QString suInputBox(const QString& prompt, const QString& defaultText, bool passwordMode, bool, bool multiLine,
                   const QString&)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (multiLine)
        dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setTextEchoMode(passwordMode ? QLineEdit::Password : QLineEdit::Normal);
    // Escape and the close box end up here too.
    if (dialog.exec() != QDialog::Accepted)
        return QStringLiteral("cancel");
    return dialog.textValue();
}

} // namespace korva
