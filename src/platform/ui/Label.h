// A label: a caption, transparent or opaque, with click events.
#pragma once

#include "platform/ui/Control.h"

#include <QLabel>

namespace korva::ui {

class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // The caption as set; "&" marks the next character as a mnemonic and is not shown ("&&" shows "&").
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    bool UseMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool on);

    // 0 left, 1 right, 2 centre.
    int16_t Alignment() const;
    void setAlignment(int16_t alignment);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // 0 transparent, 1 opaque.
    int16_t BackStyle() const { return m_opaque ? 1 : 0; }
    void setBackStyle(int16_t style);
    // 0 none, 1 fixed single.
    void setBorderStyle(int16_t style);

Q_SIGNALS:
    void Click();
    void Change();

protected:
    void applyColors() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    bool m_useMnemonic = true;
    bool m_autoSize = false;
    bool m_opaque = true;
    bool m_pressed = false;
};

} // namespace korva::ui
