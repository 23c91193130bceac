// A toolbar of keyed buttons (plain, check, separator), with pictures from an image list.
#pragma once

#include "platform/ui/Control.h"

#include <QToolBar>

class QAction;

namespace korva::ui {

class ImageList;

class Toolbar : public QToolBar, public Control {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    // Style 0 a button, 1 a check button, 3 a separator. Returns the 1-based index, 0 when the key is taken.
    int AddButton(const QString& key, const QString& caption = QString(), const QString& image = QString(),
        int16_t style = 0, const QString& toolTip = QString());
    int ButtonCount() const;
    QAction* Button(const QString& key) const;
    // Pressed state of a check button (Value 1).
    bool ButtonValue(const QString& key) const;
    void setButtonValue(const QString& key, bool pressed);
    void setButtonEnabled(const QString& key, bool on);
    void setButtonVisible(const QString& key, bool on);
    void Clear();

    void setImageList(ImageList* images) { m_images = images; }

Q_SIGNALS:
    void ButtonClick(const QString& Key);

private:
    ImageList* m_images = nullptr;
};

} // namespace korva::ui
