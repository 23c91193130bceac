/*
 * Drives the formatting toolbar from shared state: the active box, its host window and a flag
 * saying that code is setting the controls. Attaching a box stores the box and host first, then
 * shows the selection's format and places the panel, since both steps read that state. In the
 * other direction, a list choice or button click changes the selection of the active box. The font
 * and button handlers do nothing while the flag is set, so mirroring a format does not write it
 * back. A host without a complete panel is skipped.
 */
#include "report/RichTextToolbar.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FontDialogs.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Toolbar.h"
#include "report/ReportState.h"
#include "report/RichTextToolbarPanel.h"
#include "store/DbHead.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace korva {

void resetRichTextToolbar()
{
    gReportState.rtfActiveBox = nullptr;
    gReportState.rtfHostWindow = nullptr;
    gReportState.rtfActiveBoxHwnd = 0;
    gReportState.rtfUpdating = false;
}

namespace {

constexpr int32_t frameGrey = 150 | (150 << 8) | (150 << 16);

// Marks the controls as being set by code, so rtfApplyFontName, rtfApplyFontSize and
// rtfApplyToolbarButton return at once. The earlier value is put back rather than false, so an
// inner scope does not end an outer one; a copy would restore it too soon, hence no copying.
struct UpdatingScope {
    bool was = gReportState.rtfUpdating;
    UpdatingScope() { gReportState.rtfUpdating = true; }
    ~UpdatingScope() { gReportState.rtfUpdating = was; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
};

bool isWindow(const QWidget* host, const char* name) { return host && host->objectName() == QLatin1String(name); }

QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (isWindow(window, "MainForm"))
            return window;
    return nullptr;
}

int32_t setting(const char* key) { return ParGetNum(gDbHead.Params, QString::fromLatin1(key)); }

double pixelX() { return gProgram.twipsPerPixelX; }
double pixelY() { return gProgram.twipsPerPixelY; }

double rightOf(const ui::Control& control) { return control.Left() + control.Width(); }

// Where a widget lies in the panel's container, in twips from its client area.
QPointF twipsIn(const QWidget* container, const QWidget* widget)
{
    // Both points go through global coordinates, so the widget need not be a direct child of the
    // container.
    const QPoint at = widget->mapToGlobal(QPoint(0, 0)) - container->mapToGlobal(ui::clientOriginOf(container));
    return { double(at.x()) * ui::twipsPerPixel, double(at.y()) * ui::twipsPerPixel };
}

// Whole-number part of a size, as the size list compares them.
int wholeSize(double size) { return int(std::trunc(size)); }

} // namespace

void rtfFillFontList(QWidget* host)
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(host);
    if (!toolbar)
        return;
    {
        // Clearing and filling the list must not reach the active box as font choices.
        UpdatingScope updating;
        toolbar.FontName->Clear();
        for (const QString& family : QFontDatabase::families())
            toolbar.FontName->AddItem(family);
        toolbar.FontName->AddItem(QStringLiteral("-"));
    }
    rtfLayoutToolbar(host);
}

// Places the controls from left to right, as each position starts from the right edge of the one
// before. With the widths set in rtfBuildToolbar the size list ends at 3510 and the first bar
// starts at 3630; it ends near 5630 in the full layout and near 4830 in the compact one. Settings
// other than 0 and 1 keep only the simple row and the panel height set first.
void rtfLayoutToolbar(QWidget* host)
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(host);
    if (!toolbar)
        return;
    toolbar.FontName->setLeft(60);
    toolbar.FontSize->setLeft(rightOf(*toolbar.FontName) + 60);
    toolbar.Bar->setLeft(rightOf(*toolbar.FontSize) + 60);
    toolbar.Panel->setHeight(isWindow(host, "MainForm") ? 430 : 470);

    const int32_t buttons = setting("rtfbox_butt");
    if (buttons != 0 && buttons != 1)
        return;
    const double top = 4 * pixelY();
    // Four pixels above and two below stay free: at 15 twips per pixel a panel of 430 leaves 340.
    const double barHeight = toolbar.Panel->Height() - top - 2 * pixelY();
    toolbar.Bar->Move(rightOf(*toolbar.FontSize) + 120, top, buttons == 0 ? 2000 : 1200, barHeight);
    toolbar.Cols->Move(rightOf(*toolbar.Bar), top);
    for (ui::ComboBox* list : { toolbar.FontName, toolbar.FontSize })
        list->Move(list->Left(), top, list->Width(), std::min(barHeight, ui::twipsFromPixels(list->sizeHint().height())));
    toolbar.Bar2->setVisible(buttons == 0);
    if (buttons == 0) {
        toolbar.Bar2->Move(rightOf(*toolbar.Bar) + toolbar.Cols->Width() + 90, top,
            ui::twipsFromPixels(toolbar.Bar2->sizeHint().width()), barHeight);
        toolbar.Panel->setWidth(rightOf(*toolbar.Bar2) + 120);
    } else {
        toolbar.Panel->setWidth(rightOf(*toolbar.Cols) + 120);
    }
    // The compact bar has no room for raising and lowering: on the main window, and on the
    // window laid out, whose buttons would otherwise fall off the bar's end.
    for (const RichTextToolbarPanel& each : { richTextToolbarOf(mainWindow()), toolbar })
        if (each) {
            each.Bar->setButtonVisible(QStringLiteral("up"), buttons == 0);
            each.Bar->setButtonVisible(QStringLiteral("down"), buttons == 0);
        }
}

// A null box is allowed: the format step then returns early, and rtfPlaceToolbar goes on only for
// the fixed position.
void rtfAttachToolbar(richtext::RichTextBox* box, QWidget* host)
{
    gReportState.rtfActiveBox = box;
    gReportState.rtfActiveBoxHwnd = box ? box->hWnd() : 0;
    gReportState.rtfHostWindow = host;
    rtfShowSelectionFormat();
    rtfPlaceToolbar(host);
}

void rtfPlaceToolbar(QWidget* host)
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(host);
    if (!toolbar)
        return;
    int32_t position = setting("rtfbox_pos");
    if (position != 1 && !rtfActiveBoxValid())
        return;
    // Only the stored host window has its panel moved; the DesignerForm's panel stays as it is.
    if (host != gReportState.rtfHostWindow || isWindow(host, "DesignerForm"))
        return;
    if (isWindow(host, "SlideForm"))
        position = 1;
    ui::PictureBox& panel = *toolbar.Panel;
    const QWidget* container = panel.parentWidget();
    richtext::RichTextBox* box = gReportState.rtfActiveBox;

    if (position == 0) {
        // The box lies on a scrolled canvas inside a viewport; the panel sits just above it,
        // kept within the viewport while the box shows, out of view once it scrolls away.
        const QWidget* viewport = box->parentWidget() && box->parentWidget()->parentWidget()
            ? box->parentWidget()->parentWidget()
            : box->parentWidget();
        const QPointF boxAt = twipsIn(container, box);
        const double viewportTop = viewport ? twipsIn(container, viewport).y() : 0;
        const double boxBottom = boxAt.y() + box->Height();
        // The panel first sticks to the viewport's top edge. The second test then moves it out of
        // view above the container when less than its own height of the box is left below that
        // edge. With a panel of 470 and a viewport top of 300, a box 2000 tall at 1000 puts it at
        // 530, one at 100 puts it at 300 over the box, and one at -1500 puts it at -470.
        double top = boxAt.y() - panel.Height();
        if (top < viewportTop)
            top = viewportTop;
        if (top > boxBottom - panel.Height())
            top = -panel.Height();
        panel.Move(boxAt.x(), top);
        panel.Cls();
        const double right = panel.Width() - pixelX();
        panel.Line(0, 0, panel.Width(), 0, frameGrey);
        panel.Line(0, 0, 0, panel.Height(), frameGrey);
        panel.Line(right, 0, right, panel.Height(), frameGrey);
        panel.setVisible(box->Visible());
        rtfEnableToolbar(!box->Locked());
        return;
    }
    if (position == 1) {
        ui::Control* userBar = dynamic_cast<ui::Control*>(host->findChild<QWidget*>(QStringLiteral("ubPic(0)")));
        const double width = ui::twipsFromPixels(ui::clientSizeOf(container).width());
        // On the main window the panel overlaps the user bar by one pixel, and the bar's ZOrder
        // call settles which of them shows there. Otherwise the panel starts at the top and draws
        // its own lower edge.
        if (isWindow(host, "MainForm") && userBar) {
            panel.Move(0, userBar->Height() - pixelY(), width);
            userBar->ZOrder(0);
            panel.Cls();
        } else {
            panel.Move(0, 0, width);
            panel.Cls();
            const double y = panel.Height() - 2 * pixelY();
            panel.Line(0, y, panel.Width(), y, frameGrey);
        }
        panel.setVisible(true);
        rtfEnableToolbar(box && box->Visible() && !box->Locked());
        return;
    }
    panel.setVisible(false);
}

// Works on the panel of the stored host window, so that must be set before the call. The
// SlideForm's controls are enabled whatever is asked. The colour indicator is hidden while
// disabled. If the font name is still empty on enabling, the selection's format is shown afresh.
void rtfEnableToolbar(bool enabled)
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(gReportState.rtfHostWindow);
    if (!toolbar)
        return;
    if (isWindow(gReportState.rtfHostWindow, "SlideForm"))
        enabled = true;
    for (ui::Toolbar* bar : { toolbar.Bar, toolbar.Bar2 })
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                action->setEnabled(enabled);
    toolbar.FontName->setEnabled(enabled);
    toolbar.FontSize->setEnabled(enabled);
    toolbar.Cols->setEnabled(enabled);
    toolbar.Cols->setVisible(enabled);
    if (enabled && toolbar.FontName->Text().isEmpty())
        rtfShowSelectionFormat();
}

// Copies the selection's format to the controls with the updating flag set. Where the selection
// gives no single value, the lists show "-" and the buttons are released.
void rtfShowSelectionFormat()
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(gReportState.rtfHostWindow);
    richtext::RichTextBox* box = gReportState.rtfActiveBox;
    if (!toolbar || !box)
        return;
    UpdatingScope updating;

    ui::ComboBox& sizes = *toolbar.FontSize;
    const std::optional<double> size = box->SelFontSize();
    if (size && *size > 0) {
        int found = -1;
        // Sizes match by whole part: 10.5 selects "10". A size not listed, such as 13, is appended
        // as "13" and selected through NewIndex, so the list grows with the sizes met.
        for (int i = 0; i < sizes.ListCount() && found < 0; ++i)
            if (wholeSize(mathSafeVal(sizes.List(i), true)) == wholeSize(*size))
                found = i;
        if (found < 0) {
            sizes.AddItem(QString::number(wholeSize(*size)));
            found = sizes.NewIndex();
        }
        sizes.setListIndex(found);
    } else {
        sizes.setListIndex(sizes.findText(QStringLiteral("-")));
    }

    // A font that is not in the list leaves the earlier choice standing.
    const int name = toolbar.FontName->findText(rtfGetSelFontName(*box), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (name >= 0)
        toolbar.FontName->setListIndex(name);

    ui::Toolbar& bar = *toolbar.Bar;
    ui::Toolbar& bar2 = *toolbar.Bar2;
    bar.setButtonValue(QStringLiteral("b"), box->SelBold().value_or(false));
    bar.setButtonValue(QStringLiteral("i"), box->SelItalic().value_or(false));
    bar.setButtonValue(QStringLiteral("u"), box->SelUnderline().value_or(false));
    bar2.setButtonValue(QStringLiteral("list"), box->SelBullet().value_or(false));
    bar2.setButtonEnabled(QStringLiteral("im"), rtfGetSelIndent(*box) > 0);

    const int alignment = rtfGetAlignment(*box);
    // The order follows the codes 1 to 4 of rtfGetAlignment; a mixed alignment gives 0 and presses
    // none.
    const char* keys[] = { "l", "r", "c", "j" };
    for (int i = 0; i < 4; ++i)
        bar2.setButtonValue(QString::fromLatin1(keys[i]), alignment == i + 1);

    const int offset = box->SelCharOffset().value_or(0);
    bar.setButtonValue(QStringLiteral("up"), offset > 0);
    bar.setButtonValue(QStringLiteral("down"), offset < 0);

    ui::PictureBox& cols = *toolbar.Cols;
    const double w = cols.Width();
    const double h = cols.Height();
    const int32_t back = rtfGetBackColor(*box);
    cols.Cls();
    // Both -1 for automatic and 0, which a mixed highlight gives, are painted white.
    cols.Line(0, 0, w, h, back <= 0 ? 0xFFFFFF : back, ui::LineKind::FilledBox);
    cols.Line(0, 0, w - 20, h - 20, frameGrey, ui::LineKind::Box);
    const int32_t color = rtfGetSelColor(*box);
    if (color >= 0) {
        cols.Line(60, 40, w / 2.2, h - 60, color, ui::LineKind::FilledBox);
    } else {
        // A mixed text colour is shown as three stripes: each block starts at 60 and is narrower
        // than the one before, so the widest must be drawn first. At a width of 735 they end at
        // about 334, 245 and 147.
        cols.Line(60, 40, w / 2.2, h - 60, frameGrey, ui::LineKind::FilledBox);
        cols.Line(60, 40, w / 3, h - 60, 255 | (100 << 8) | (100 << 16), ui::LineKind::FilledBox);
        cols.Line(60, 40, w / 5, h - 60, 100 | (100 << 8) | (255 << 16), ui::LineKind::FilledBox);
    }
}

void rtfApplyFontName()
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(gReportState.rtfHostWindow);
    richtext::RichTextBox* box = gReportState.rtfActiveBox;
    if (gReportState.rtfUpdating || !toolbar || !box)
        return;
    // "-" stands for a mixed name: choosing it changes nothing.
    const QString name = toolbar.FontName->Text();
    if (!name.isEmpty() && name != QLatin1String("-"))
        box->setSelFontName(name);
}

void rtfApplyFontSize()
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(gReportState.rtfHostWindow);
    richtext::RichTextBox* box = gReportState.rtfActiveBox;
    if (gReportState.rtfUpdating || !toolbar || !box)
        return;
    // "-" stands for a mixed size: choosing it changes nothing.
    const double size = mathSafeVal(toolbar.FontSize->Text(), true);
    if (size > 0)
        box->setSelFontSize(size);
}

void rtfApplyToolbarButton(const QString& key)
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(gReportState.rtfHostWindow);
    richtext::RichTextBox* box = gReportState.rtfActiveBox;
    if (gReportState.rtfUpdating || !toolbar || !box)
        return;
    ui::Toolbar& bar = *toolbar.Bar;
    ui::Toolbar& bar2 = *toolbar.Bar2;
    const int spacing = rtfGetLineSpacing(*box);
    // The first bar is asked for the key, and the second one serves the keys it lacks. Toggles are
    // applied by the state the button holds now.
    const bool pressed = (bar.Button(key) ? bar : bar2).ButtonValue(key);
    const double fontSize = box->SelFontSize().value_or(box->currentFont().pointSizeF());

    if (key == QLatin1String("b")) {
        box->setSelBold(pressed);
    } else if (key == QLatin1String("i")) {
        box->setSelItalic(pressed);
    } else if (key == QLatin1String("u")) {
        box->setSelUnderline(pressed);
    } else if (key == QLatin1String("up")) {
        // The offset grows with the font: a size of 12 gives 72 raised or -72 lowered, and a
        // released button gives 0. The opposite button is released, since the text can have only
        // one offset.
        box->setSelCharOffset(pressed ? int(std::lround(6 * fontSize)) : 0);
        bar.setButtonValue(QStringLiteral("down"), false);
    } else if (key == QLatin1String("down")) {
        box->setSelCharOffset(pressed ? -int(std::lround(6 * fontSize)) : 0);
        bar.setButtonValue(QStringLiteral("up"), false);
    } else if (key == QLatin1String("l") || key == QLatin1String("r") || key == QLatin1String("c")
        || key == QLatin1String("j")) {
        // The four buttons act as one choice: each is set anew, so clicking the pressed one leaves
        // it pressed. The updating flag keeps these settings from being taken as clicks.
        UpdatingScope updating;
        const char* keys[] = { "l", "r", "c", "j" };
        int alignment = 0;
        for (int i = 0; i < 4; ++i) {
            const QString each = QString::fromLatin1(keys[i]);
            bar2.setButtonValue(each, each == key);
            if (each == key)
                alignment = i + 1;
        }
        rtfSetAlignment(*box, alignment);
    } else if (key == QLatin1String("im")) {
        const int indent = rtfGetSelIndent(*box);
        // Steps of 300 that stop at zero: 450 becomes 150, and the next click gives 0 and disables
        // the button.
        if (indent >= 300) {
            box->setSelIndent(indent - 300);
        } else {
            box->setSelIndent(0);
            bar2.setButtonEnabled(QStringLiteral("im"), false);
        }
    } else if (key == QLatin1String("ip")) {
        box->setSelIndent(rtfGetSelIndent(*box) + 300);
        bar2.setButtonEnabled(QStringLiteral("im"), true);
    } else if (key == QLatin1String("list")) {
        box->setSelBullet(pressed);
    } else if (key == QLatin1String("sm")) {
        // Tightening stops at 20, a single line: 30 becomes 25, then 20, and stays there. A mixed
        // spacing reads as 0, which the max lifts first, so tightening it gives 20 and widening it
        // gives 25.
        rtfSetLineSpacing(*box, std::max(spacing, 25) - 5);
    } else if (key == QLatin1String("sp")) {
        rtfSetLineSpacing(*box, std::max(spacing, 20) + 5);
    }
}

// Splits the indicator at half its width, close to where the painted text colour ends: text colour
// on the left for any button, highlight on the right. There button 1 opens the dialog and other
// buttons go back to automatic.
void rtfPickColor(int16_t button, double x)
{
    const RichTextToolbarPanel toolbar = richTextToolbarOf(gReportState.rtfHostWindow);
    richtext::RichTextBox* box = gReportState.rtfActiveBox;
    if (!toolbar || !box)
        return;
    // A cancelled colour dialog changes nothing.
    if (x < toolbar.Cols->Width() / 2) {
        const int32_t color = suPickColor(rtfGetSelColor(*box));
        // Events can run while the dialog is open, so the colour is applied only if the box is
        // still the active one.
        if (!gChooserCancelled && box == gReportState.rtfActiveBox)
            box->setSelColor(color);
    } else if (button == 1) {
        const int32_t color = suPickColor(rtfGetBackColor(*box));
        if (!gChooserCancelled && box == gReportState.rtfActiveBox)
            rtfSetBackColor(*box, color);
    } else {
        rtfSetBackColor(*box, -1);
    }
    rtfShowSelectionFormat();
}

// Needs a non-null box. Of the shared state only the active box changes; the stored handle and
// host window stay until rtfAttachToolbar sets them.
void rtfResetBox(richtext::RichTextBox* box)
{
    box->setText(QString());
    // Kerning and ligatures, which the advanced typography of the rich-edit control adds, are
    // always on in this editor.
    rtfSetBackColor(*box, -1);
    box->setBulletIndent(150);
    gReportState.rtfActiveBox = box;
}

// Answers 0 for a mixed alignment. Anything without the right, centre or justify flag counts as
// left.
int rtfGetAlignment(const richtext::RichTextBox& box)
{
    const std::optional<Qt::Alignment> alignment = box.SelAlignment();
    if (!alignment)
        return 0;
    if (*alignment & Qt::AlignRight)
        return 2;
    if (*alignment & Qt::AlignHCenter)
        return 3;
    if (*alignment & Qt::AlignJustify)
        return 4;
    return 1;
}

// Codes outside 1 to 4 change nothing, so the 0 of a mixed alignment can be passed back without
// effect.
void rtfSetAlignment(richtext::RichTextBox& box, int alignment)
{
    switch (alignment) {
    case 1:
        box.setSelAlignment(Qt::AlignLeft);
        break;
    case 2:
        box.setSelAlignment(Qt::AlignRight);
        break;
    case 3:
        box.setSelAlignment(Qt::AlignHCenter);
        break;
    case 4:
        box.setSelAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
}

int rtfGetLineSpacing(const richtext::RichTextBox& box) { return box.SelLineSpacing().value_or(0); }

void rtfSetLineSpacing(richtext::RichTextBox& box, int twentieths) { box.setSelLineSpacing(twentieths); }

void rtfSetBackColor(richtext::RichTextBox& box, int32_t color) { box.setSelBackColor(color); }

// A mixed highlight gives 0, unlike a mixed text colour, for which rtfGetSelColor gives -1.
int32_t rtfGetBackColor(const richtext::RichTextBox& box) { return box.SelBackColor().value_or(0); }

int32_t rtfGetSelColor(const richtext::RichTextBox& box) { return box.SelColor().value_or(-1); }

QString rtfGetSelFontName(const richtext::RichTextBox& box) { return box.SelFontName().value_or(QStringLiteral("-")); }

int rtfGetSelIndent(const richtext::RichTextBox& box) { return box.SelIndent().value_or(0); }

bool rtfActiveBoxValid() { return !gReportState.rtfActiveBox.isNull(); }

} // namespace korva
