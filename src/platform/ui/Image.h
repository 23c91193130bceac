// An image control: shows a picture at its size or stretched to the control.
#pragma once

#include "platform/ui/Control.h"

#include <QImage>
#include <QWidget>

namespace korva::ui {

class Image : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    // Without Stretch the control takes the picture's size.
    void setPicture(const QImage& picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);
    // 0 none, 1 fixed single.
    void setBorderStyle(int16_t style);

Q_SIGNALS:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_border = false;
    bool m_pressed = false;
};

} // namespace korva::ui
