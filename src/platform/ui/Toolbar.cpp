/*
 * Builds a QToolBar from keyed actions. The key is stored as each action's data, and the methods
 * taking a key find the action by a linear search in Button; an unknown key reads as not pressed
 * or is ignored. A user's click comes back as ButtonClick with that key.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/ImageList.h"

#include <QAction>

namespace korva::ui {

Toolbar::Toolbar(QWidget* parent)
    : QToolBar(parent)
    , Control(this)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

int Toolbar::AddButton(const QString& key, const QString& caption, const QString& image, int16_t style,
    const QString& toolTip)
{
    // Empty keys may repeat, as separators commonly need none.
    if (!key.isEmpty() && Button(key))
        return 0;
    QAction* action = style == 3 ? addSeparator() : addAction(caption);
    action->setObjectName(key);
    action->setData(key);
    if (style == 1)
        action->setCheckable(true);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    if (m_images && !image.isEmpty()) {
        action->setIcon(m_images->icon(image));
        // Icon size and button style belong to the whole bar, so one button with both picture and
        // caption puts text under the icons for all.
        setIconSize(QSize(m_images->ImageWidth(), m_images->ImageHeight()));
    }
    if (!caption.isEmpty() && !action->icon().isNull())
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (style != 3)
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT ButtonClick(key); });
    // Separators are actions too and take up an index.
    return ButtonCount();
}

int Toolbar::ButtonCount() const { return int(actions().size()); }

QAction* Toolbar::Button(const QString& key) const
{
    for (QAction* action : actions())
        if (action->data().toString() == key)
            return action;
    return nullptr;
}

bool Toolbar::ButtonValue(const QString& key) const
{
    const QAction* action = Button(key);
    return action && action->isChecked();
}

void Toolbar::setButtonValue(const QString& key, bool pressed)
{
    if (QAction* action = Button(key))
        action->setChecked(pressed);
}

void Toolbar::setButtonEnabled(const QString& key, bool on)
{
    if (QAction* action = Button(key))
        action->setEnabled(on);
}

void Toolbar::setButtonVisible(const QString& key, bool on)
{
    if (QAction* action = Button(key))
        action->setVisible(on);
}

void Toolbar::Clear() { clear(); }

} // namespace korva::ui
