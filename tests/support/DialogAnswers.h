// Answers for the standard dialogs a call opens, queued with the window driver: the file,
// colour and font dialogs and the message box, answered as the user would.
#pragma once

#include "platform/ui/testing/Driver.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>

#include <gtest/gtest.h>

namespace korva::testing {

// Chooses the file (an absolute path) in the next file dialog; an empty path cancels it.
inline void answerFileDialog(const QString& path)
{
    ui::testing::answerNextModal([path](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // A file in a folder that does not exist is typed, as a user would: the dialog cannot
        // show that folder to select the file in.
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (typed && !QFileInfo(path).dir().exists())
            typed->setText(path);
        else
            dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Presses the button of the next message box and keeps its text.
inline void answerMessage(QString* text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    ui::testing::answerNextModal([text, button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        *text = box->text();
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    });
}

// Chooses the colour in the next colour dialog.
inline void answerColour(const QColor& colour)
{
    ui::testing::answerNextModal([colour](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(colour);
        dialog->accept();
    });
}

// Chooses the font in the next font dialog.
inline void answerFont(const QFont& font)
{
    ui::testing::answerNextModal([font](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
}

} // namespace korva::testing
