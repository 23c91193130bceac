/*
 * Turns one number of combined flags into a modal QMessageBox and its result back into an answer
 * code. The low bits choose the buttons, a second group of bits the icon, and two further flags
 * the default button. buttonSet pairs each toolkit button with its answer code, and that one list
 * serves to add the buttons, choose the default and translate the pressed button.
 */
#include "dialogs/MessageBoxWindow.h"

#include "base/LanguageTexts.h"
#include "base/MessageText.h"
#include "base/MsgBox.h"
#include "platform/ui/WindowRoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>
#include <utility>
#include <vector>

namespace korva {

namespace {

using Button = std::pair<QMessageBox::StandardButton, int32_t>;

// Bounds the title only; the prompt goes through messageShownText with that function's own
// default.
constexpr qsizetype titleMaxChars = 200;

std::vector<Button> buttonSet(int32_t buttons)
{
    // Only the low three bits count here. A value without a case gives a lone OK, so the set is
    // never empty and its first entry can be used unchecked.
    switch (buttons & 7) {
    case MsgBoxOkCancel:
        return {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}};
    case MsgBoxAbortRetryIgnore:
        return {{QMessageBox::Abort, AnswerAbort}, {QMessageBox::Retry, AnswerRetry}, {QMessageBox::Ignore, AnswerIgnore}};
    case MsgBoxYesNoCancel:
        return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
    case MsgBoxYesNo:
        return {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}};
    case MsgBoxRetryCancel:
        return {{QMessageBox::Retry, AnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
    default:
        return {{QMessageBox::Ok, AnswerOk}};
    }
}

// The button's caption in the program's language; empty where no texts are loaded.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return txGetText(3, 0);
    case QMessageBox::Cancel:
        return txGetText(4, 0);
    case QMessageBox::Yes:
        return txGetText(6, 0);
    case QMessageBox::No:
        return txGetText(6, 1);
    case QMessageBox::Retry:
        return txGetText(6, 2);
    case QMessageBox::Abort:
        return txGetText(6, 3);
    case QMessageBox::Ignore:
        return txGetText(6, 4);
    default:
        return {};
    }
}

QMessageBox::Icon iconOf(int32_t buttons)
{
    // These bits do not overlap those buttonSet reads, so icon and buttons travel in one number.
    switch (buttons & 0x70) {
    case MsgBoxCritical:
        return QMessageBox::Critical;
    case MsgBoxQuestion:
        return QMessageBox::Question;
    case MsgBoxExclamation:
        return QMessageBox::Warning;
    case MsgBoxInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The box sizes itself to its text and buttons: a short prompt left the title cut in the title
// bar. A row as wide as the title needs holds it open.
void keepRoomForTitle(QMessageBox& box)
{
    // Relies on the message box being laid out as a grid; with another layout the box simply keeps
    // its own width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    // The layout adds its margins around the row, so they come off first: a title needing 400 with
    // margins of 10 on each side gives a spacer of 380. The screen's width caps it in the same
    // way.
    int width = ui::titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() - margins.left() - margins.right());
    // The spacer has no height and spans all columns in a new row below the present ones. The
    // layout takes ownership of it.
    if (width > 0)
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0,
            1, grid->columnCount());
}

} // namespace

int32_t showSystemMessageBox(const QString& prompt, int32_t buttons, const QString& title)
{
    // Prompts and titles may carry stored or outside data: shown as plain text, bounded.
    QMessageBox box(iconOf(buttons), messageShownText(title, titleMaxChars), QString(), QMessageBox::NoButton,
        QApplication::activeWindow());
    // Left to itself the box guesses the format from the text, and a prompt containing markup
    // would be rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(messageShownText(prompt));
    box.setObjectName(QStringLiteral("MsgBox"));
    const std::vector<Button> set = buttonSet(buttons);
    for (const auto& [button, answer] : set) {
        QAbstractButton* shown = box.addButton(button);
        // Without a loaded text the button keeps the toolkit's own caption.
        if (const QString text = buttonText(button); !text.isEmpty())
            shown->setText(text);
    }
    const size_t defaultIndex = (buttons & MsgBoxDefaultButton3) ? 2 : (buttons & MsgBoxDefaultButton2) ? 1 : 0;
    // A default beyond the set falls back to the first button: asking for the third in a Yes/No
    // box gives index 2 in a set of 2, so Yes becomes the default.
    box.setDefaultButton(set[defaultIndex < set.size() ? defaultIndex : 0].first);
    // Called after the title and buttons are in place, since it measures the title and appends
    // below the rows that exist by then.
    keepRoomForTitle(box);
    box.exec();
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : set) {
        if (button == pressed)
            return answer;
    }
    // Closed without a button: an OK box answers OK, the others their negative button.
    return set.size() == 1 ? AnswerOk : suppressedAnswer(buttons);
}

} // namespace korva
