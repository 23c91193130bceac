/*
 * Polls by timer for an active modal window and dismisses it, so that a run with nobody at the
 * screen is not held up. Each tick deals with one window at most; a dialog underneath it gets its
 * turn at a later tick.
 */
#include "shell/UnattendedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace korva {

namespace {

constexpr int checkIntervalMs = 50;

// The negative answer: Cancel or No, else the box's only (or first) button.
QAbstractButton* negativeButton(const QMessageBox& box)
{
    const QList<QAbstractButton*> buttons = box.buttons();
    for (QAbstractButton* button : buttons) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::RejectRole || role == QMessageBox::NoRole)
            return button;
    }
    return buttons.value(0);
}

} // namespace

UnattendedMessages::UnattendedMessages(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    connect(&m_timer, &QTimer::timeout, this, &UnattendedMessages::answer);
    m_timer.start(checkIntervalMs);
}

void UnattendedMessages::answer()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    auto* box = qobject_cast<QMessageBox*>(modal);
    const QString text = box ? box->text() : modal->windowTitle();
    // The text is recorded and handed on before the button is clicked, because the click may let
    // the caller go on and destroy the box.
    m_texts.append(text);
    if (m_handler)
        m_handler(text);
    if (QAbstractButton* button = box ? negativeButton(*box) : nullptr)
        button->click();
    else
        modal->close();
}

} // namespace korva
