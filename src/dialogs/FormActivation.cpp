/*
 * Opens a dialog window in a requested mode by writing to its activation box and then showing the
 * window modally. A window that is already visible, or one without the box, is refused before
 * anything in it changes.
 */
#include "dialogs/FormActivation.h"

#include "base/Log.h"
#include "base/MsgBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"

#include <QRandomGenerator>
#include <QTime>

namespace korva {

QString activationStamp()
{
    const QTime now = QTime::currentTime();
    // At 00:01:05.5 the parts could be "65.50", "0.25" and "5", which give "65.500.255".
    return QString::number(now.msecsSinceStartOfDay() / 1000.0, 'f', 2)
        + QString::number(QRandomGenerator::global()->generateDouble()) + QString::number(now.second());
}

bool activateFormWithTag(ui::Form& window, const QString& tag)
{
    // Tested before the set-up: an open dialog belongs to its caller, whose answer would
    // otherwise be read from another caller's content.
    if (window.isVisible()) {
        ui::Beep();
        suMsgBox(QStringLiteral("12 Options form already showed."), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    auto* actText = window.findChild<ui::TextBox*>(QStringLiteral("actText"));
    if (!actText) {
        txLogEvent(QStringLiteral("The window %1 cannot be opened in a mode: it has no activation box.")
                       .arg(window.objectName()),
            QStringLiteral("error"));
        return false;
    }
    // Has to come before the text, whose change handler reads the mode from this tag.
    actText->setTag(tag);
    QString stamp = activationStamp();
    // Writing the same text again would fire no change, so a chance match gets one more character.
    if (stamp == actText->Text())
        stamp += QLatin1Char('0');
    actText->setText(stamp);
    window.Show(true, nullptr);
    return true;
}

bool suActivateForm(ui::Form& window, int16_t mode)
{
    return activateFormWithTag(window, QString::number(mode));
}

} // namespace korva
