// A tab strip: keyed tabs numbered from 1; Click fires when the selected tab changes (user or code).
#pragma once

#include "platform/ui/Control.h"

#include <QTabBar>

namespace korva::ui {

class ImageList;

class TabStrip : public QTabBar, public Control {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    // Adds a tab at a 1-based position (the end when 0); returns its index, 0 when the key is taken.
    int AddTab(const QString& caption, const QString& key = QString(), int index = 0, const QString& image = QString());
    void RemoveTab(int index);
    void ClearTabs();
    int TabCount() const { return count(); }
    int TabIndex(const QString& key) const;
    QString TabKey(int index) const;
    QString TabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    QString TabTag(int index) const;
    void setTabTag(int index, const QString& tag);

    // The selected tab's 1-based index, 0 when none.
    int SelectedIndex() const { return currentIndex() + 1; }
    void setSelectedIndex(int index);

    void setImageList(ImageList* images) { m_images = images; }

Q_SIGNALS:
    void Click();

private:
    ImageList* m_images = nullptr;
    bool m_quiet = false;
};

} // namespace korva::ui
