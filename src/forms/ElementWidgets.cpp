/*
 * Run and design state steer these controls: the image's mode sets its focus policy, and the HTML
 * element's design flag chooses between a web view and a painted placeholder. The view is made by
 * the first view() call outside design mode, then follows the widget's size and is hidden, not
 * destroyed, while design mode is on.
 */
#include "forms/ElementWidgets.h"

#include "folderview/HtmlView.h"

#include <QPainter>

namespace korva {

ImageElement::ImageElement(QWidget* parent)
    : ui::Image(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ImageElement::SwitchMode(int16_t mode)
{
    setCanFocused(mode == 0);
}

void ImageElement::setCanFocused(bool on)
{
    m_canFocus = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

RelationGrid::RelationGrid(QWidget* parent)
    : grid::Grid(parent)
    , ui::Control(this)
{
}

HtmlElement::HtmlElement(QWidget* parent)
    : QWidget(parent)
    , ui::Control(this)
{
}

QWebEngineView* HtmlElement::view()
{
    if (m_design)
        return nullptr;
    if (!m_view) {
        m_view = new HtmlView(this);
        m_view->setGeometry(rect());
        m_view->show();
    }
    return m_view;
}

void HtmlElement::setDesign(bool on)
{
    m_design = on;
    if (m_view)
        m_view->setVisible(!on);
    update();
}

void HtmlElement::copyDesignFrom(const ui::Control& other)
{
    ui::Control::copyDesignFrom(other);
    if (const auto* html = dynamic_cast<const HtmlElement*>(&other))
        m_design = html->m_design;
}

void HtmlElement::paintEvent(QPaintEvent*)
{
    if (!m_design && m_view)
        return;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    // An outline drawn with a one-pixel pen reaches one pixel past the given width and height, so
    // the rectangle is shrunk to keep it inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("HTML"));
}

void HtmlElement::resizeEvent(QResizeEvent*)
{
    if (m_view)
        m_view->setGeometry(rect());
}

} // namespace korva
