// The element controls that the window layer has no plain counterpart for: the image element,
// the relation grid and the HTML element.
#pragma once

#include "platform/grid/Grid.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

#include <QPointer>
#include <QWidget>

class QWebEngineView;

namespace korva {

// The picture of an image or static-image element. In design mode it takes no focus and no keys.
class ImageElement final : public ui::Image {
    Q_OBJECT
public:
    explicit ImageElement(QWidget* parent = nullptr);

    // 1 design, 0 run.
    void SwitchMode(int16_t mode);
    bool CanFocused() const { return m_canFocus; }
    void setCanFocused(bool on);

private:
    bool m_canFocus = true;
};

// A multi-relational grid: the records linked to the shown record.
class RelationGrid final : public grid::Grid, public ui::Control {
    Q_OBJECT
public:
    explicit RelationGrid(QWidget* parent = nullptr);
};

// An HTML element: a web view on the run windows, a placeholder in design mode. The view (and
// the browser engine behind it) is made only when a page is first shown.
class HtmlElement final : public QWidget, public ui::Control {
    Q_OBJECT
public:
    explicit HtmlElement(QWidget* parent = nullptr);

    // The web view, made on first use; nullptr in design mode.
    QWebEngineView* view();
    bool Design() const { return m_design; }
    void setDesign(bool on);
    void copyDesignFrom(const ui::Control& other) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWebEngineView> m_view; // gone once the event loop has ended
    bool m_design = false;
};

} // namespace korva
