/*
 * The shared part of the controls, working on the widget it was given. Geometry is read from the
 * widget's pixels and converted with the parent's scale, client size and origin, and the geometry
 * setters all end in Move. Colours are kept as long values and reach the palette through
 * applyColors, while font values live only in the widget's font.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handle.h"
#include "platform/ui/Scale.h"

#include <QWidget>

#include <cmath>

namespace korva::ui {

namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
int roundPixel(double v) { return int(std::floor(v + 0.5)); }

} // namespace

Control::Control(QWidget* self)
    : m_self(self)
    , m_backColor(sys::ButtonFace)
    , m_foreColor(sys::ButtonText)
{
}

int32_t Control::hWnd() const { return handleOf(m_self); }

QString Control::Name() const { return m_index >= 0 ? m_arrayName : m_self->objectName(); }

// ControlArray calls this before it runs the wiring, so handlers find the index in place. Index 2
// of "IPCText" gets the object name "IPCText(2)", while Name() still returns "IPCText".
void Control::setArrayMember(const QString& name, int16_t index)
{
    m_arrayName = name;
    m_index = index;
    m_self->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
}

double Control::Left() const
{
    const QWidget* parent = m_self->parentWidget();
    // Positions count from the parent's client origin: with the origin at 10, a widget at pixel 50
    // lies 40 pixels in.
    return scaleOf(parent).fromPixelX(m_self->x() - clientOriginOf(parent).x(), clientSizeOf(parent));
}

double Control::Top() const
{
    const QWidget* parent = m_self->parentWidget();
    return scaleOf(parent).fromPixelY(m_self->y() - clientOriginOf(parent).y(), clientSizeOf(parent));
}

double Control::Width() const
{
    const QWidget* parent = m_self->parentWidget();
    return scaleOf(parent).fromPixelsW(m_self->width(), clientSizeOf(parent));
}

double Control::Height() const
{
    const QWidget* parent = m_self->parentWidget();
    return scaleOf(parent).fromPixelsH(m_self->height(), clientSizeOf(parent));
}

void Control::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    const QWidget* parent = m_self->parentWidget();
    const Scale& scale = scaleOf(parent);
    const QSize client = clientSizeOf(parent);
    const QPoint origin = clientOriginOf(parent);
    // A value left out keeps its present pixels without a trip through the scale, so it cannot
    // shift by rounding.
    const int x = origin.x() + roundPixel(scale.toPixelX(left, client));
    const int y = top ? origin.y() + roundPixel(scale.toPixelY(*top, client)) : m_self->y();
    // Sizes never go negative: a negative width or height is clamped to 0 rather than refused.
    const int w = width ? std::max(0, roundPixel(scale.toPixelsW(*width, client))) : m_self->width();
    const int h = height ? std::max(0, roundPixel(scale.toPixelsH(*height, client))) : m_self->height();
    m_self->setGeometry(x, y, w, h);
}

void Control::setLeft(double left) { Move(left); }
// Move takes its values in order, so each setter passes the present ones that come before its own.
// These go through the scale and back, and roundPixel makes them whole pixels again.
void Control::setTop(double top) { Move(Left(), top); }
void Control::setWidth(double width) { Move(Left(), Top(), width); }
void Control::setHeight(double height) { Move(Left(), Top(), Width(), height); }

bool Control::Visible() const { return !m_self->isHidden(); }

void Control::ZOrder(int16_t position)
{
    if (position == 0)
        m_self->raise();
    else
        m_self->lower();
}

void Control::setBackColor(int32_t color)
{
    m_backColor = color;
    // Marks the colours for copyDesignFrom. Setting one colour applies both, so the other takes
    // its stored value, at first the button default.
    m_colorsSet = true;
    applyColors();
}

void Control::setForeColor(int32_t color)
{
    m_foreColor = color;
    m_colorsSet = true;
    applyColors();
}

void Control::applyColors()
{
    QPalette palette = m_self->palette();
    // System colours become fixed colours here; a later change of the application palette shows
    // only when this runs again.
    const QColor back = toQColor(m_backColor);
    const QColor fore = toQColor(m_foreColor);
    // Widgets differ in the role they fill their background with, so three roles get the colour,
    // in the disabled state too.
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Button, back);
    // A disabled control keeps the greyed text of the platform, so that it looks disabled.
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::WindowText, fore);
        palette.setColor(group, QPalette::Text, fore);
        palette.setColor(group, QPalette::ButtonText, fore);
    }
    m_self->setPalette(palette);
    // Without this a plain child widget would not paint its Window colour.
    m_self->setAutoFillBackground(true);
}

QString Control::FontName() const { return m_self->font().family(); }
// Qt gives -1 for a font sized in pixels; setFontSize ignores such a value, so passing it back
// changes nothing.
double Control::FontSize() const { return m_self->font().pointSizeF(); }
bool Control::FontBold() const { return m_self->font().bold(); }
bool Control::FontItalic() const { return m_self->font().italic(); }
bool Control::FontUnderline() const { return m_self->font().underline(); }

void Control::setFontName(const QString& name)
{
    // The widget's font cannot be changed in place, so a copy is altered and set, which keeps its
    // other attributes.
    QFont f = m_self->font();
    f.setFamily(name);
    m_self->setFont(f);
}

void Control::setFontSize(double points)
{
    QFont f = m_self->font();
    if (points > 0)
        f.setPointSizeF(points);
    m_self->setFont(f);
}

void Control::setFontBold(bool on)
{
    QFont f = m_self->font();
    f.setBold(on);
    m_self->setFont(f);
}

void Control::setFontItalic(bool on)
{
    QFont f = m_self->font();
    f.setItalic(on);
    m_self->setFont(f);
}

void Control::setFontUnderline(bool on)
{
    QFont f = m_self->font();
    f.setUnderline(on);
    m_self->setFont(f);
}

ControlEvents* Control::events()
{
    if (!m_events)
        m_events = new ControlEvents(m_self);
    return m_events;
}

void Control::copyDesignFrom(const Control& other)
{
    const QWidget* from = other.widget();
    // Pixels are copied as they are, which puts the copy exactly over its model when both have the
    // same parent; ControlArray::Load then hides it. Name, index and event handlers are not
    // copied, as the array supplies them.
    m_self->setGeometry(from->geometry());
    m_self->setFont(from->font());
    m_self->setEnabled(from->isEnabled());
    m_self->setToolTip(from->toolTip());
    m_self->setCursor(from->cursor());
    m_tag = other.m_tag;
    // A model whose colours were never set leaves the copy with its normal palette instead of
    // forcing the button defaults on it.
    if (other.m_colorsSet) {
        m_backColor = other.m_backColor;
        m_foreColor = other.m_foreColor;
        m_colorsSet = true;
        applyColors();
    }
}

// QWidget and Control are unrelated bases, so only a run-time cast can cross from one to the
// other; a null widget gives nullptr.
Control* controlOf(QWidget* widget) { return dynamic_cast<Control*>(widget); }

} // namespace korva::ui
