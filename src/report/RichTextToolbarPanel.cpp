/*
 * Builds the toolbar's controls inside a host's panel and finds them again later. The object names
 * given while building are the link between the two, so a control renamed on one side makes the
 * lookup incomplete and the toolbar code then skips that host. The event handlers carry no host:
 * they pass on to functions that work on the active box, so the panels of several windows can
 * share them.
 */
#include "report/RichTextToolbarPanel.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "report/RichTextToolbar.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace korva {

namespace {

// The pictures of the paragraph buttons: text lines drawn as strokes.
QIcon lineIcon(const QString& key)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    const int rows[] = { 3, 6, 9, 12 };
    for (int row = 0; row < 4; ++row) {
        const int y = rows[row];
        // Every second stroke is the short one that shows the alignment: it ends at 10 for left,
        // starts at 5 for right and runs from 3 to 12 for centre. For "j" all four run from 1 to
        // 14.
        const bool shortLine = row % 2 == 1;
        int from = 1;
        int to = 14;
        if (key == QLatin1String("l") && shortLine)
            to = 10;
        else if (key == QLatin1String("r") && shortLine)
            from = 5;
        else if (key == QLatin1String("c") && shortLine) {
            from = 3;
            to = 12;
        } else if (key == QLatin1String("im") || key == QLatin1String("ip"))
            from = row == 0 || row == 3 ? 1 : 7;
        else if (key == QLatin1String("list"))
            from = 5;
        painter.drawLine(from, y, to, y);
        if (key == QLatin1String("list"))
            painter.fillRect(1, y - 1, 2, 2, QColor(40, 40, 40));
    }
    // The two middle strokes start at 7 for these keys, which leaves room for the arrow: pointing
    // left for less indent, right for more.
    if (key == QLatin1String("im"))
        painter.drawPolyline(QPolygon({ QPoint(5, 5), QPoint(2, 7), QPoint(5, 10) }));
    else if (key == QLatin1String("ip"))
        painter.drawPolyline(QPolygon({ QPoint(2, 5), QPoint(5, 7), QPoint(2, 10) }));
    return QIcon(pixmap);
}

// The pictures of the line-spacing buttons: three lines drawn closer or wider apart.
QIcon spacingIcon(bool wider)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    // Both pictures keep the middle line at 8: the wider lines lie at 3, 8 and 13, the closer ones
    // at 5, 8 and 11.
    const int step = wider ? 5 : 3;
    const int top = wider ? 3 : 5;
    for (int line = 0; line < 3; ++line)
        painter.drawLine(6, top + line * step, 15, top + line * step);
    painter.drawLine(2, 1, 2, 14);
    painter.drawPolyline(QPolygon({ QPoint(0, 3), QPoint(2, 1), QPoint(4, 3) }));
    painter.drawPolyline(QPolygon({ QPoint(0, 12), QPoint(2, 14), QPoint(4, 12) }));
    return QIcon(pixmap);
}

// Style 3 adds a separator, which needs no picture or font. Style 1 goes to the buttons whose
// pressed state is shown or read, style 0 to those that only act on a click. The spacing keys are
// tested before the empty caption, because they have no caption either and would get the line
// picture.
void addButton(ui::Toolbar* bar, const QString& key, const QString& caption, int16_t style)
{
    bar->AddButton(key, caption, QString(), style);
    if (style == 3)
        return;
    QAction* action = bar->Button(key);
    if (key == QLatin1String("sm") || key == QLatin1String("sp"))
        action->setIcon(spacingIcon(key == QLatin1String("sp")));
    else if (caption.isEmpty())
        action->setIcon(lineIcon(key));
    QFont font = action->font();
    font.setBold(key == QLatin1String("b"));
    font.setItalic(key == QLatin1String("i"));
    font.setUnderline(key == QLatin1String("u"));
    action->setFont(font);
    // Narrow buttons, so that the first bar's five fit its 2000 twips.
    if (QWidget* button = bar->widgetForAction(action))
        button->setFixedWidth(22);
}

// The panel becomes the bar's Qt parent and so deletes it; the name lets richTextToolbarOf find
// it.
ui::Toolbar* makeBar(ui::PictureBox* panel, const QString& name)
{
    auto* bar = new ui::Toolbar(panel);
    bar->setObjectName(name);
    bar->setIconSize(QSize(16, 16));
    bar->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; spacing: 1px; }"));
    return bar;
}

} // namespace

// Meant to run once per panel, as a second run would add another set of controls with the same
// names. The widths given to the two lists are what rtfLayoutToolbar later builds its row from.
// Events are connected last, so filling the size list triggers no handler.
void rtfBuildToolbar(ui::PictureBox* panel)
{
    panel->setBorderStyle(0);
    panel->setAutoRedraw(true);
    panel->Move(panel->Left(), panel->Top(), 5775, 930);

    auto* fontName = new ui::ComboBox(panel, 2);
    fontName->setObjectName(QStringLiteral("RTBoxFontName"));
    fontName->setWidth(2535);
    auto* fontSize = new ui::ComboBox(panel, 2);
    fontSize->setObjectName(QStringLiteral("RTBoxFontSize"));
    fontSize->setWidth(855);
    for (const char* size : { "6", "8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
             "36", "48", "72", "-" })
        fontSize->AddItem(QString::fromLatin1(size));

    ui::Toolbar* bar = makeBar(panel, QStringLiteral("RTBoxBar"));
    addButton(bar, QStringLiteral("b"), QStringLiteral("B"), 1);
    addButton(bar, QStringLiteral("i"), QStringLiteral("I"), 1);
    addButton(bar, QStringLiteral("u"), QStringLiteral("U"), 1);
    addButton(bar, QString(), QString(), 3);
    addButton(bar, QStringLiteral("up"), QStringLiteral("x\u00B2"), 1);
    addButton(bar, QStringLiteral("down"), QStringLiteral("x\u2082"), 1);

    auto* cols = new ui::PictureBox(panel);
    cols->setObjectName(QStringLiteral("RTBoxCols"));
    cols->setBorderStyle(0);
    cols->setAutoRedraw(true);
    cols->setBackColor(0xFFFFFF);
    cols->Move(0, 0, 735, 320);
    cols->setCursor(Qt::PointingHandCursor);

    ui::Toolbar* bar2 = makeBar(panel, QStringLiteral("RTBoxBar2"));
    // This is the order on screen. The alignment codes run l, r, c, j, which does not clash, as
    // buttons are addressed by key.
    for (const char* key : { "l", "c", "r", "j" })
        addButton(bar2, QString::fromLatin1(key), QString(), 1);
    addButton(bar2, QString(), QString(), 3);
    addButton(bar2, QStringLiteral("im"), QString(), 0);
    addButton(bar2, QStringLiteral("ip"), QString(), 0);
    addButton(bar2, QString(), QString(), 3);
    addButton(bar2, QStringLiteral("sm"), QString(), 0);
    addButton(bar2, QStringLiteral("sp"), QString(), 0);
    addButton(bar2, QString(), QString(), 3);
    addButton(bar2, QStringLiteral("list"), QString(), 1);

    ui::on(fontName, &ui::ComboBox::Click, panel, [](ui::PictureBox*) { rtfApplyFontName(); });
    ui::on(fontSize, &ui::ComboBox::Click, panel, [](ui::PictureBox*) { rtfApplyFontSize(); });
    ui::on(bar, &ui::Toolbar::ButtonClick, panel, [](ui::PictureBox*, const QString& key) { rtfApplyToolbarButton(key); });
    ui::on(bar2, &ui::Toolbar::ButtonClick, panel, [](ui::PictureBox*, const QString& key) { rtfApplyToolbarButton(key); });
    ui::on(cols->events(), &ui::ControlEvents::MouseUp, panel,
        [](ui::PictureBox*, int16_t button, int16_t, double x, double) { rtfPickColor(button, x); });
}

// Searches the host's children at each call and keeps nothing, so no stale pointers are held
// between calls. A panel that lacks one of the controls gives a result that tests false.
RichTextToolbarPanel richTextToolbarOf(const QWidget* host)
{
    RichTextToolbarPanel found;
    if (!host)
        return found;
    found.Panel = host->findChild<ui::PictureBox*>(QStringLiteral("RTBox"));
    if (!found.Panel)
        return found;
    found.FontName = found.Panel->findChild<ui::ComboBox*>(QStringLiteral("RTBoxFontName"));
    found.FontSize = found.Panel->findChild<ui::ComboBox*>(QStringLiteral("RTBoxFontSize"));
    found.Bar = found.Panel->findChild<ui::Toolbar*>(QStringLiteral("RTBoxBar"));
    found.Cols = found.Panel->findChild<ui::PictureBox*>(QStringLiteral("RTBoxCols"));
    found.Bar2 = found.Panel->findChild<ui::Toolbar*>(QStringLiteral("RTBoxBar2"));
    return found;
}

} // namespace korva
