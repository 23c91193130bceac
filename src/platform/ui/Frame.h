// A frame: a captioned container whose children are placed in twips from its top-left corner.
#pragma once

#include "platform/ui/Control.h"

#include <QGroupBox>

namespace korva::ui {

class Frame : public QGroupBox, public Control {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    // 0 none, 1 fixed single.
    void setBorderStyle(int16_t style);

Q_SIGNALS:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace korva::ui
