/*
 * Shows a caption on a label whose displayed text can differ from the stored one, because mnemonic
 * marks are stripped before display. Setters push their state into the Qt label at once, and
 * colours go through one method that rebuilds the palette. A left press and release inside the
 * label make a click.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Color.h"
#include "platform/ui/Mnemonics.h"

#include <QMouseEvent>

namespace korva::ui {

Label::Label(QWidget* parent)
    : QLabel(parent)
    , Control(this)
{
    setAlignment(int16_t(0));
    setWordWrap(true);
    // Without this Qt guesses the format, and a caption that looks like HTML would be rendered as
    // markup.
    setTextFormat(Qt::PlainText);
    applyColors();
}

void Label::setCaption(const QString& caption)
{
    // Setting the same caption again has no effect and emits no Change.
    if (caption == m_caption)
        return;
    m_caption = caption;
    setText(m_useMnemonic ? withoutMnemonics(caption) : caption);
    // Resizing comes before Change, so handlers already see the fitted size.
    if (m_autoSize)
        adjustSize();
    Q_EMIT Change();
}

void Label::setUseMnemonic(bool on)
{
    m_useMnemonic = on;
    // Both directions start from the stored caption, so marks stripped earlier come back when
    // mnemonics are turned off.
    setText(on ? withoutMnemonics(m_caption) : m_caption);
}

int16_t Label::Alignment() const
{
    const Qt::Alignment a = QLabel::alignment();
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

void Label::setAlignment(int16_t alignment)
{
    // Values other than 1 and 2 mean left.
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    QLabel::setAlignment(h | Qt::AlignTop);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void Label::setBackStyle(int16_t style)
{
    m_opaque = style != 0;
    applyColors();
}

void Label::setBorderStyle(int16_t style) { setFrameStyle(style ? QFrame::Box | QFrame::Plain : QFrame::NoFrame); }

void Label::applyColors()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(BackColor()));
    p.setColor(QPalette::WindowText, toQColor(ForeColor()));
    setPalette(p);
    // The background colour is set either way, but is filled in only when opaque; otherwise what
    // lies behind shows through.
    setAutoFillBackground(m_opaque);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_pressed && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

} // namespace korva::ui
