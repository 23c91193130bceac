/*
 * Wraps QTabBar with positions counted from 1, turning them into Qt's 0-based ones at each call; a
 * position out of range is ignored or reads as an empty string. Key and tag live together in a map
 * held as the tab's data. Click follows Qt's currentChanged unless m_quiet is set.
 */
#include "platform/ui/TabStrip.h"

#include "platform/ui/ImageList.h"

#include <QScopedValueRollback>

namespace korva::ui {

TabStrip::TabStrip(QWidget* parent)
    : QTabBar(parent)
    , Control(this)
{
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!m_quiet)
            Q_EMIT Click();
    });
}

int TabStrip::AddTab(const QString& caption, const QString& key, int index, const QString& image)
{
    // Tabs without a key may repeat; only a non-empty key has to be unique.
    if (!key.isEmpty() && TabIndex(key) != 0)
        return 0;
    // Qt selects the first tab added; that is no choice of the user's or the program's.
    QScopedValueRollback guard(m_quiet, true);
    // With three tabs, index 2 inserts at 1, and 4 appends at 3, as do 0 and 9.
    const int at = index >= 1 && index <= count() + 1 ? index - 1 : count();
    insertTab(at, caption);
    setTabData(at, QVariantMap { { QStringLiteral("key"), key } });
    if (m_images && !image.isEmpty())
        setTabIcon(at, m_images->icon(image));
    return at + 1;
}

void TabStrip::RemoveTab(int index)
{
    // Not quiet, unlike ClearTabs: removing the selected tab moves the selection and so raises
    // Click.
    if (index >= 1 && index <= count())
        removeTab(index - 1);
}

void TabStrip::ClearTabs()
{
    QScopedValueRollback guard(m_quiet, true);
    while (count() > 0)
        removeTab(0);
}

int TabStrip::TabIndex(const QString& key) const
{
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toMap().value(QStringLiteral("key")).toString() == key)
            return i + 1;
    return 0;
}

QString TabStrip::TabKey(int index) const
{
    return index >= 1 && index <= count() ? tabData(index - 1).toMap().value(QStringLiteral("key")).toString() : QString();
}

QString TabStrip::TabCaption(int index) const { return index >= 1 && index <= count() ? tabText(index - 1) : QString(); }

void TabStrip::setTabCaption(int index, const QString& caption)
{
    if (index >= 1 && index <= count())
        setTabText(index - 1, caption);
}

QString TabStrip::TabTag(int index) const
{
    return index >= 1 && index <= count() ? tabData(index - 1).toMap().value(QStringLiteral("tag")).toString() : QString();
}

void TabStrip::setTabTag(int index, const QString& tag)
{
    if (index < 1 || index > count())
        return;
    // The map is read, changed and written back whole, so the key stored beside the tag survives.
    QVariantMap data = tabData(index - 1).toMap();
    data.insert(QStringLiteral("tag"), tag);
    setTabData(index - 1, data);
}

void TabStrip::setSelectedIndex(int index)
{
    if (index >= 1 && index <= count())
        setCurrentIndex(index - 1);
}

} // namespace korva::ui
