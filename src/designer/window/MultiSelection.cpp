/*
 * Builds the panel page for several selected elements and handles its events. A click on an
 * alignment button passes the rule in its tag to edAlignSelection, and a click in the list writes
 * the state of its rows back with setMultiSelected. A drag of the selection picture goes through
 * StartElPress and TrackElDrag and ends in msSelPic_MouseUp, which moves the elements and clears
 * the press state. buildPanelFrames has to run first, since it creates the page's frame and the
 * list.
 */
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PropertyPanel.h"
#include "dialogs/DialogPanels.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace korva {

namespace {

// The rule of each alignment button, in button order: four across, four down.
constexpr const char* alignTags[] = { "ax1", "ax2", "ax3", "axc", "ay1", "ay2", "ay3", "ayc" };
// The count follows the table, but the layout holds only two rows of four: a ninth button would
// land on the fifth.
constexpr int16_t alignButtonCount = int16_t(std::size(alignTags));

constexpr int buttonTwips = 420;

// A small picture of the rule: two bars of different lengths and the line they meet at.
QIcon alignIcon(int16_t rule)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const bool vertical = rule >= 4;
    const int kind = rule % 4; // 0 first edge, 1 second edge, 2 stretched, 3 centred
    // Bars as (start, length) along the aligned direction, at two places across it.
    struct Bar {
        int start, length;
    };
    // Unchanged, both bars start at 2, as the first edge needs. For the second edge they start at
    // 18 - 10 = 8 and 18 - 16 = 2 and both end at 18; centred, they start at 5 and 2 around the
    // middle at 10.
    Bar bars[2] = { { 2, 10 }, { 2, 16 } };
    for (Bar& bar : bars) {
        if (kind == 1)
            bar.start = 18 - bar.length;
        else if (kind == 2)
            bar = { 2, 16 };
        else if (kind == 3)
            bar.start = 10 - bar.length / 2;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 170));
    for (int i = 0; i < 2; ++i) {
        const QRect r(bars[i].start, 4 + i * 7, bars[i].length, 5);
        // Transposing swaps only width and height, so the shift swaps the corner as well: (2, 11)
        // becomes (11, 2).
        p.drawRect(vertical ? r.transposed().translated(r.top() - r.left(), r.left() - r.top()) : r);
    }
    p.setPen(QColor(0, 0, 0));
    const int line = kind == 1 ? 18 : kind == 3 ? 10 : 2;
    if (vertical)
        p.drawLine(1, line, 18, line);
    else
        p.drawLine(line, 1, line, 18);
    return QIcon(picture);
}

} // namespace

void DesignerForm::buildMultiSelection()
{
    MultiElFrame->Move(0, 0, 3000, 3000);
    MultiElFrame->setBackColor(ElPropPic->BackColor()); // it covers the panel's other pages
    MultiElHead = ui::placeControl<ui::PictureBox>(MultiElFrame, "MultiElHead", 60, 60, 2880, 300);
    SetSeparator(*MultiElHead, txGetText(1605, 0), false, false, true, QStringLiteral("arsel"), -1);
    mLabel1 = ui::placeControl<ui::Label>(MultiElFrame, "mLabel1", 120, 420, 2800, 255);
    mLabel1->setCaption(txGetText(1606, 0));
    mLabel2 = ui::placeControl<ui::Label>(MultiElFrame, "mLabel2", 120, 1200, 2800, 255);
    mLabel2->setCaption(txGetText(1606, 1));
    AlignButt2 = std::make_unique<ui::ControlArray<ui::Button>>(MultiElFrame, QStringLiteral("AlignButt2"));
    for (int16_t i = 0; i < alignButtonCount; ++i) {
        // The array already comes with member 0, so only the others are loaded.
        ui::Button* button = i == 0 ? (*AlignButt2)(0) : AlignButt2->Load(i);
        const int16_t column = i % 4;
        button->Move(120 + column * (buttonTwips + 60), i < 4 ? 720 : 1500, buttonTwips, buttonTwips);
        button->setTag(QString::fromLatin1(alignTags[i]));
        button->setIcon(alignIcon(i));
        button->show();
    }
    AlignButt2->on(&ui::Button::Click, this, &DesignerForm::AlignButt2_Click);

    // The list of members lies under the page, in the panel's place of the property grid.
    msList->Move(0, 2100, 3000, 2400);
    msList->setMultiSelect(1); // a click switches one item
    ui::on(msList, &ui::ListBox::Click, this, &DesignerForm::msList_Click);

    ui::on(msSelPic->events(), &ui::ControlEvents::MouseDown, this,
        [](DesignerForm* self, int16_t button, int16_t, double x, double y) {
            self->StartElPress(self->msSelPic, x, y, button, QStringLiteral("ms"));
        });
    ui::on(msSelPic->events(), &ui::ControlEvents::MouseMove, this,
        [](DesignerForm* self, int16_t button, int16_t, double x, double y) { self->TrackElDrag(self->msSelPic, button, x, y); });
    ui::on(msSelPic->events(), &ui::ControlEvents::MouseUp, this, &DesignerForm::msSelPic_MouseUp);
}

void DesignerForm::msSelPic_MouseUp(int16_t Button, int16_t, double X, double Y)
{
    if (Button == 1) {
        // X and PressX are measured inside the picture, so their difference is the distance
        // dragged: at 1000, pressed at 200 and released at 500, it goes to 1300 before snapping.
        double left = msSelPic->Left() + X - PressX;
        double top = msSelPic->Top() + Y - PressY;
        edSnapToGridX(left);
        edSnapToGridY(top);
        msSelPic->Move(left, top);
        // The elements move by a snapped distance, whereas the picture above goes to a snapped
        // place.
        if (PressTag == QLatin1String("ms"))
            edMoveSelectionBy(edGridSnappedX(X - PressX), edGridSnappedY(Y - PressY));
        glShowGuideLines(false, false, false);
    } else if (Button == 2) {
        edUpdateElementMenus();
        OpenEditPopup();
    }
    PressKey.clear();
    PressActive = false;
    desObjInDrag = nullptr;
}

void DesignerForm::msList_Click()
{
    // While the panel is loading, changes in the list must not be written back to the selection.
    if (gDesignerState.panelLoading)
        return;
    // The event does not say which row changed, so every row's state is written, and the selection
    // is drawn once afterwards.
    for (int i = 0; i < msList->ListCount(); ++i)
        setMultiSelected(msList->ItemData(i), msList->Selected(i));
    edDrawMultiSelection();
}

void DesignerForm::AlignButt2_Click(int16_t Index)
{
    if (const ui::Button* button = (*AlignButt2)(Index))
        edAlignSelection(button->Tag());
}

} // namespace korva
