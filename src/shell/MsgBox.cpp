/*
 * Shows a message box and turns the pressed button into the program's answer code. The buttons
 * argument packs two fields: the low three bits choose the button set and the bits under 0x70 the
 * icon. One table of button and answer pairs serves both to build the box and to translate the
 * click back.
 */
#include "shell/MsgBox.h"

#include "shell/Product.h"

#include <QApplication>
#include <QMessageBox>

namespace korva {

// The least message box: shows the prompt and answers the pressed button. Logging, the
// "nomessages" switch and answer recording come with the full shell.
int32_t suMsgBox(const QString& prompt, int32_t buttons, const QString& title, bool)
{
    struct Choice {
        QMessageBox::StandardButton button;
        int32_t answer;
    };
    std::vector<Choice> set;
    switch (buttons & 7) {
    case MsgBoxOkCancel:
        set = {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    case MsgBoxAbortRetryIgnore:
        set = {{QMessageBox::Abort, AnswerAbort}, {QMessageBox::Retry, AnswerRetry}, {QMessageBox::Ignore, AnswerIgnore}};
        break;
    case MsgBoxYesNoCancel:
        set = {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    case MsgBoxYesNo:
        set = {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
        break;
    case MsgBoxRetryCancel:
        set = {{QMessageBox::Retry, AnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    // OK only, and also the fallback for values without a case.
    default:
        set = {{QMessageBox::Ok, AnswerOk}};
        break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (buttons & 0x70) {
    case MsgBoxCritical:
        icon = QMessageBox::Critical;
        break;
    case MsgBoxQuestion:
        icon = QMessageBox::Question;
        break;
    case MsgBoxExclamation:
        icon = QMessageBox::Warning;
        break;
    case MsgBoxInformation:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    QMessageBox box(icon, title.isEmpty() ? productName() : title, prompt, QMessageBox::NoButton,
        QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MsgBox"));
    for (const Choice& c : set)
        box.addButton(c.button);
    // The first pair of the set decides what Enter presses; QMessageBox itself lays the buttons
    // out by platform.
    box.setDefaultButton(set.front().button);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const Choice& c : set) {
        if (c.button == pressed)
            return c.answer;
    }
    // Reached when no button of the set was recorded as clicked: a box with OK alone answers OK,
    // the others answer Cancel, even Yes/No, which has no such button.
    return set.size() == 1 ? AnswerOk : AnswerCancel;
}

} // namespace korva
