/*
 * Lays out the designer's window and carries it from construction through loading and resizing to
 * closing. The constructor builds the controls step by step and connects their events; loading
 * then fills in texts, lists and pictures. Resizing and scrolling both end in frArrangeCanvas,
 * which places the canvas anew. Work that has to wait, such as an edit command from the menu or an
 * Esc press, is noted in a member and picked up by a short timer. Closing settles whether the
 * changes stay, brings the elements into tab order and rebuilds the field cache, and a close by
 * the user only hides the window.
 */
#include "designer/window/DesignerForm.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/ElementCreation.h"
#include "designer/model/ElementTypes.h"
#include "designer/model/FormsSnapshot.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "dialogs/ContextMenuHook.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Fonts.h"
#include "dialogs/Help.h"
#include "dialogs/WheelHook.h"
#include "forms/CanvasArrange.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "forms/FormTabs.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/RecordData.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// The window's design (twips): on the left the tool bars above the forms tree and its note,
// then the property panel, a shaded strip, and the canvas area, which takes the rest.
constexpr int clientWidthTwips = 16200;
constexpr int clientHeightTwips = 10200;
constexpr int columnWidthTwips = 3000;
// Has to hold the whole column of bars that buildBars lays out, the last of which ends at 5070.
constexpr int barsHeightTwips = 5160;
// Together with the bars this leaves 10200 - 5160 - 780 = 4260 for the forms tree at the design
// height.
constexpr int noteHeightTwips = 780;
constexpr int panelLeft = columnWidthTwips;
constexpr int borderStripTwips = 105;
// Tool bar column, panel and strip come to 2 * 3000 + 105 = 6105, which leaves 10095 of the design
// width for the canvas.
constexpr int canvasAreaLeft = 2 * columnWidthTwips + borderStripTwips;
constexpr int scrollTwips = 255;
// Also the longest a noted command normally waits before it is run.
constexpr int miscTimerInterval = 20; // ms
// Hook slots of the canvas's text controls: single-line from 0, multi-line and action texts.
constexpr int32_t multiLineSlotBase = 10000;
// A slot is the base plus the control's index, so multi-line text 7 has slot 10007 and action text
// 7 has 30007. The ranges stay apart while single-line indexes are below 10000 and multi-line ones
// below 20000.
constexpr int32_t actionTextSlotBase = 30000;

// Turns null by itself when the window is deleted, so loadedDesignerForm cannot hand out a dead
// pointer.
QPointer<DesignerForm> gDesigner;

// Notes an Esc pressed in one window, to be taken by the window's timer, which asks whether
// the key was pressed since its last query.
class EscapeWatch final : public QObject {
public:
    explicit EscapeWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("designerEscapeWatch"));
        // Filtering the whole application catches the key whichever control of the window has the
        // focus. As a child of the window, the filter goes with it, and Qt then drops it from the
        // application.
        qApp->installEventFilter(this);
    }
    // Reading clears the note, so a press is answered once; several presses between two ticks
    // count as one.
    bool takePress() { return std::exchange(m_pressed, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto* widget = qobject_cast<QWidget*>(watched);
            // Holding the key down counts as a single press, and keys that go to other windows,
            // dialogs included, are left out.
            if (key->key() == Qt::Key_Escape && !key->isAutoRepeat() && widget && widget->window() == m_window)
                m_pressed = true;
        }
        // The event is never swallowed, so the focused control still gets its Esc.
        return false;
    }

private:
    QWidget* m_window;
    bool m_pressed = false;
};

// Found by its name: the class has no meta-object of its own.
EscapeWatch* escapeWatch(const DesignerForm& form)
{
    // The cast relies on the name being used for this one direct child, which buildWindowControls
    // creates. Without it the result is null.
    return static_cast<EscapeWatch*>(form.findChild<QObject*>(QStringLiteral("designerEscapeWatch"), Qt::FindDirectChildrenOnly));
}

// The form-position preview's picture when the program folder has none: a small window.
QImage drawnFormDemo()
{
    QImage image(48, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QColor(90, 90, 90));
    // A one-pixel pen draws a rectangle one pixel larger than its size, so 47 by 35 frames the
    // full 48 by 36 image.
    p.drawRect(0, 0, 47, 35);
    p.fillRect(1, 1, 46, 6, QColor(30, 100, 200));
    p.fillRect(6, 12, 20, 4, QColor(200, 200, 200));
    p.fillRect(6, 20, 30, 4, QColor(200, 200, 200));
    return image;
}

// The tab-order key of an element: its "tabo" as a whole number, padded with "0" to six.
QString tabOrderKey(const ElementDef& element)
{
    // The padding makes text order agree with number order: 5 and 12 become "000005" and "000012",
    // while plain "12" would sort before "5". This holds from 0 to 999999.
    return QString::number(ParGetNum(element.Params, QStringLiteral("tabo"))).rightJustified(6, QLatin1Char('0'));
}

} // namespace

DesignerForm::DesignerForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("DesignerForm"));
    resize(ui::pixelsFromTwips(clientWidthTwips), ui::pixelsFromTwips(clientHeightTwips));
    // The menus come first: the client area starts below the menu bar.
    buildBars();
    // Needs EditorBarPic from buildBars, and itself supplies the canvas, the timer and the scroll
    // bars connected below.
    buildWindowControls();
    buildPlacing();
    buildFormsTree();
    buildPanelFrames();
    buildCanvasMouse();
    buildMultiSelection();
    buildCommonFrames();
    buildAppearanceEditors();
    buildKindFrames();
    buildKindEditors();
    buildSheetEditors();
    buildRuleEditors();
    buildFormMenuEditors();
    // The events are connected last, because their handlers reach into controls from nearly all
    // the steps above.
    ui::on(this, &ui::Form::Load, this, &DesignerForm::Form_Load);
    ui::on(this, &ui::Form::Resize, this, &DesignerForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &DesignerForm::Form_QueryUnload);
    ui::on(HScroll1, &ui::ScrollBar::Change, this, &DesignerForm::HScroll1_Change);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &DesignerForm::VScroll1_Change);
    ui::on(mnuDBMode, &ui::Menu::Click, this, &DesignerForm::mnuDBMode_Click);
    ui::on(mnuDesHelp2, &ui::Menu::Click, this, &DesignerForm::mnuDesHelp2_Click);
    ui::on(MiscTimer, &ui::Timer::Tick, this, &DesignerForm::MiscTimer_Timer);
}

// Defined here, where FormHost is a complete type, as destroying the owned Host requires.
DesignerForm::~DesignerForm() = default;

void DesignerForm::buildWindowControls()
{
    const int canvasWidth = clientWidthTwips - canvasAreaLeft;
    const int canvasHeight = clientHeightTwips;

    // The rich-text tool bar lists belong to the rich-text page, which places them.
    RTFCombo = std::make_unique<ui::ControlArray<ui::ComboBox>>(this, QStringLiteral("RTFCombo"));
    RTFCombo->Load(1);
    // Element 0 exists from the start and only element 1 is loaded. Both lists stay hidden and
    // empty here; Form_Load fills them.
    for (int16_t i = 0; i < 2; ++i) {
        (*RTFCombo)(i)->Move(0, 0, 1680, 300);
        (*RTFCombo)(i)->hide();
    }
    FormRTLab = ui::placeControl<ui::Label>(this, "FormRTLab", 60, clientHeightTwips - noteHeightTwips,
        columnWidthTwips - 120, noteHeightTwips);
    FormRTLab->setWordWrap(true);
    EditorBarPic->Move(0, 0, columnWidthTwips, barsHeightTwips);
    EditorBorderPic = ui::placeControl<ui::PictureBox>(this, "EditorBorderPic", canvasAreaLeft - borderStripTwips, 0,
        borderStripTwips, clientHeightTwips);
    EditorBorderPic->setBorderStyle(0);
    // The shading is drawn once, in Form_Load, and has to survive later repaints.
    EditorBorderPic->setAutoRedraw(true);
    BackPic = ui::placeControl<ui::PictureBox>(this, "BackPic", canvasAreaLeft, 0, canvasWidth, canvasHeight);
    BackPic->setBorderStyle(0);
    BackPic->setBackColor(ui::sys::ButtonShadow);
    // The form's canvas lies inside BackPic, whose area clips it when the form is larger than the
    // room there is.
    MainPic = ui::placeControl<ui::PictureBox>(BackPic, "MainPic", 150, 150, 6000, 4500);
    MainPic->setBackColor(ui::sys::WindowBackground);
    FormsSwitch = ui::placeControl<ui::PictureBox>(BackPic, "FormsSwitch", 0, 0, canvasWidth, 0);
    HScroll1 = new ui::ScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->Move(canvasAreaLeft, canvasHeight - scrollTwips, canvasWidth, scrollTwips);
    VScroll1 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->Move(canvasAreaLeft + canvasWidth - scrollTwips, 0, scrollTwips, canvasHeight);
    PlaceHerePic = ui::placeControl<ui::PictureBox>(MainPic, "PlaceHerePic", 0, 0, 120, 120);
    msPic = ui::placeControl<ui::PictureBox>(BackPic, "msPic", 0, 0, 120, 120);
    msPic->hide();
    msSelPic = ui::placeControl<ui::PictureBox>(BackPic, "msSelPic", 0, 0, 120, 120);
    msSelPic->hide();
    SelPic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("SelPic"));
    // Index 0 must not be loaded again, as the array is created with it; the same goes for the
    // line arrays below.
    for (int16_t i = 0; i < designerSelectionHandles; ++i) {
        ui::PictureBox* handle = i == 0 ? (*SelPic)(0) : SelPic->Load(i);
        // With its left edge at -200 and a width of 100, a handle ends at -100, outside BackPic,
        // so it cannot be seen although it is not hidden.
        handle->Move(-200, 0, 100, 100);
        handle->setBackColor(0x000000);
    }
    HLinePic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("HLinePic"));
    VLinePic = std::make_unique<ui::ControlArray<ui::PictureBox>>(BackPic, QStringLiteral("VLinePic"));
    for (int16_t i = 0; i < 4; ++i) {
        ui::PictureBox* h = i == 0 ? (*HLinePic)(0) : HLinePic->Load(i);
        ui::PictureBox* v = i == 0 ? (*VLinePic)(0) : VLinePic->Load(i);
        h->hide();
        v->hide();
    }
    MiscTimer = new ui::Timer(this);
    MiscTimer->setInterval(miscTimerInterval);
    // No pointer is kept: the window owns the watch as its parent, and escapeWatch finds it by
    // name.
    new EscapeWatch(this);
    // Comes last because the host is handed the canvas, the tab strip and both scroll bars, which
    // must exist by then.
    Host = std::make_unique<FormHost>(this, BackPic, MainPic, FormsSwitch, HScroll1, VScroll1, true);
}

void DesignerForm::Form_Load()
{
    const auto tx = [](int16_t group, int16_t item) { return txGetText(group, item); };
    setCaption(tx(2549, 0));
    mnuOrder->setCaption(tx(1620, 3));
    (*mnuOrder2)(0)->setCaption(tx(1620, 1));
    (*mnuOrder2)(1)->setCaption(tx(1620, 2));
    // No command is waiting. The value is -1 because 0 is a real command, cut.
    PendingEditCommand = -1;
    PendingRuleCommand.clear();
    MultiElFrame->raise();

    // The forms tree lies under the tool bars, the panel beside them; the panel's header is drawn
    // on it and kept.
    FormsList->Move(0, barsHeightTwips, columnWidthTwips, clientHeightTwips - barsHeightTwips - noteHeightTwips);
    ElPropPic->Move(panelLeft, 0, columnWidthTwips, clientHeightTwips);
    ElPropPic->setAutoRedraw(true);
    // Made as wide as the screen, in twips: 1920 pixels at 15 twips each give 28800. Form_Resize
    // therefore leaves the strip's width alone.
    FormsSwitch->setWidth(QGuiApplication::primaryScreen()->size().width() * gProgram.twipsPerPixelX);
    suApplyFontText(gProgram.tabFont, FormsSwitch, -1);
    SetFormsList();
    SetDesignerCaptions();
    mnuMR->setCaption(tx(2935, 0));
    msPic->Cls();
    msPic->hide();
    const QImage demo = ui::LoadPicture(gProgram.appPath + QStringLiteral("icons/formdemo.gif")).picture;
    FormDemoPicture = QPixmap::fromImage(demo.isNull() ? drawnFormDemo() : demo);
    glShadeRightEdge(*EditorBorderPic);
    suApplyCharset(FormsList);
    // Emptied first, so that loading the window again does not list the entries twice.
    for (int16_t i = 0; i < 2; ++i)
        (*RTFCombo)(i)->Clear();
    for (int16_t i = 0; i <= 2; ++i)
        (*RTFCombo)(0)->AddItem(tx(3510, i));
    for (int16_t i = 0; i <= 1; ++i)
        (*RTFCombo)(1)->AddItem(tx(3520, i));
    // Undone in Form_QueryUnload, but only when the window really goes; a window that is merely
    // hidden keeps the hook.
    winSubclassWheel(BackPic);
    (*EditorBar)(3)->show();
}

// Works in twips, so the client size in pixels is converted first. The note sticks to the bottom
// edge, and the tree takes what lies between the bars and the note.
void DesignerForm::Form_Resize()
{
    const QSize client = clientSize();
    const double wc = client.width() * gProgram.twipsPerPixelX;
    const double hc = client.height() * gProgram.twipsPerPixelY;
    FormRTLab->setTop(hc - FormRTLab->Height());
    // The absolute value avoids a negative height in a very low window: with hc = 5000 and 15
    // twips to a pixel, 5000 - 5160 - 780 - 30 = -970 becomes 970.
    FormsList->setHeight(std::abs(hc - FormsList->Top() - FormRTLab->Height() - 2 * gProgram.twipsPerPixelY));
    // Both sides of the canvas area are held between 300 and 20000 twips. At the design width and
    // 15 twips to a pixel this gives 16200 - 6105 - 30 = 10065.
    BackPic->setWidth(glClamp(wc - BackPic->Left() - 2 * gProgram.twipsPerPixelX, 300, 20000));
    BackPic->setHeight(glClamp(hc - BackPic->Top() - 2 * gProgram.twipsPerPixelY, 300, 20000));
    ElPropPic->setHeight(std::max(0.0, hc - ElPropPic->Top()));
    // Follows the sizing of BackPic, since the canvas is arranged within that area.
    frArrangeCanvas(this, true);
    pvRedrawFormTabs(this, gDatabase.curRecord);
}

// Neither scroll handler moves the canvas itself; the arrangement is done afresh for the new
// scroll positions.
void DesignerForm::HScroll1_Change() { frArrangeCanvas(this, true); }

void DesignerForm::VScroll1_Change() { frArrangeCanvas(this, true); }

void DesignerForm::showFormInCaption(const QString& formName)
{
    setCaption(txGetText(15, 0) + QStringLiteral(" - ") + formName);
}

// Draws the heading of the property panel: the form's icon and bold name when the form itself is
// selected, otherwise those of the selected element. The old heading is cleared before the checks,
// so that it also goes when there is no current form.
void DesignerForm::frSetFormInfo()
{
    ui::PictureBox& header = *ElPropPic;
    header.Cls();
    if (gCurFormIndex < 0 || gCurFormIndex >= gDatabase.head.FormCount)
        return;
    const FormDef& form = formAt(gCurFormIndex);
    const bool formShown = gDesignerState.selElementKind == -1;
    // Both stay empty when the selected element's index is outside the form, for instance just
    // after a deletion, and the heading is then blank.
    QImage icon;
    QString text;
    if (formShown) {
        // Has to come before menuImage, which is asked for the picture under the same key.
        suEnsureMenuIcon(form.IconKey);
        icon = menuImage(form.IconKey);
        text = form.Name;
    } else if (gDesignerState.selElementIndex >= 0 && gDesignerState.selElementIndex < form.ElementCount) {
        const ElementDef& element = form.Elements[size_t(gDesignerState.selElementIndex)];
        icon = EditorImages->Picture(glElementIconKey(element));
        text = element.Name;
    }
    QFont font = fontOver(
        gProgram.barFont.isEmpty() ? defaultFont() : suTextToFont(gProgram.barFont), header.drawFont());
    font.setBold(formShown);
    // Drawn in pixels with its own font, so that the panel's controls keep theirs.
    header.drawWith([&](QPainter& p) {
        if (!icon.isNull())
            p.drawImage(QPointF(8, 9), icon);
        p.setFont(font);
        p.setPen(Qt::black);
        // The text starts at 26, to the right of the icon drawn at 8. A header 200 pixels wide
        // leaves 170 for it, and a very narrow one gives 0 instead of a negative width.
        p.drawText(QRectF(26, 10, std::max(0, header.width() - 30), 24), Qt::AlignLeft | Qt::AlignTop, text);
    });
}

void DesignerForm::AfterFormBuilt()
{
    MakeNoElPrepared();
    const int16_t formIndex = int16_t(gCurFormIndex);

    // The title field is chosen among the fields that hold values; refilling the list stores
    // nothing into the form, except that a form whose title field is not among them (or is
    // unset) gets the first listed field as its title, as the combo then shows.
    {
        // Marks the refill as loading, not as a choice by the user. The old value returns at the
        // end of this block, so the FormTitleCombo_Click below it runs without the mark.
        const QScopedValueRollback loading(gDesignerState.panelLoading, true);
        const FormDef& form = formAt(formIndex);
        FormTitleCombo->Clear();
        int title = -1;
        for (int16_t i = 0; i < form.ElementCount; ++i) {
            const ElementDef& element = form.Elements[size_t(i)];
            if (!neElementHoldsData(element, false))
                continue;
            FormTitleCombo->AddItem(element.Name);
            // The list skips elements without data, so its positions differ from element indexes:
            // if only elements 0 and 2 hold data, they are items 0 and 1. The id travels with the
            // item for that reason.
            FormTitleCombo->setItemData(FormTitleCombo->NewIndex(), element.Id);
            if (element.Id == form.MainFieldId)
                title = FormTitleCombo->NewIndex();
        }
        // A title that was not found is still -1 and becomes item 0. An empty list gets no choice,
        // and the click below is then left out.
        if (FormTitleCombo->ListCount() > 0)
            FormTitleCombo->setListIndex(std::max(title, 0));
    }
    if (FormTitleCombo->ListIndex() >= 0)
        FormTitleCombo_Click();
    edDrawGrid();
}

// Returns whether closing may go on, not whether the changes were kept: both Yes and No give true,
// and No puts the opening state back first.
bool DesignerForm::askKeepChanges()
{
    // Without a snapshot from the opening, or without a difference from it, there is nothing to
    // ask.
    if (!OpeningForms || !OpeningForms->formsChanged())
        return true;
    // With every message switched off nothing can be asked: the changes are kept, as leaving
    // the designer always kept them.
    if (ParGetNum(gDbHead.Params, QStringLiteral("nomessages")) == 1)
        return true;
    switch (suMsgBox(txGetText(2551, 0), MsgBoxQuestion | MsgBoxYesNoCancel, QString(), true)) {
    case AnswerYes:
        return true;
    case AnswerNo:
        OpeningForms->restore();
        return true;
    // Cancel ends here, and so does any answer other than Yes and No, so in doubt the designer
    // stays open with its changes.
    default:
        return false;
    }
}

void DesignerForm::sortElementsByTabOrder()
{
    for (int32_t f = 0; f < std::clamp<int32_t>(gDatabase.head.FormCount, 0, formLimit); ++f) {
        FormDef& form = formAt(f);
        // The stored count is limited to the size of the array, so a count that is too large
        // cannot lead past its end.
        const auto count = size_t(std::clamp<int16_t>(form.ElementCount, 0, int16_t(form.Elements.size())));
        // Each key is worked out once and travels with its element, instead of being read again in
        // every comparison. The key is ready before the element is moved from.
        std::vector<std::pair<QString, ElementDef>> keyed;
        keyed.reserve(count);
        for (size_t i = 0; i < count; ++i)
            keyed.emplace_back(tabOrderKey(form.Elements[i]), std::move(form.Elements[i]));
        // Stable: elements with equal keys keep their order, so that closing the designer twice
        // gives the same order (and the same form signature) as closing it once.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // The elements return to the same first slots, so the count stays valid and any slots
        // behind it are untouched.
        for (size_t i = 0; i < count; ++i)
            form.Elements[i] = std::move(keyed[i].second);
    }
}

// The panel is stored before anything else, so that an edit still open in it counts as a change
// when askKeepChanges compares the forms.
void DesignerForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    edStorePropertyPanel();
    const bool userClose = UnloadMode == int16_t(ui::CloseReason::ControlMenu);
    if (userClose && !askKeepChanges()) {
        // Leaves before anything is taken down, so the designer goes on with its controls, its
        // hooks and the opening snapshot.
        Cancel = 1;
        return;
    }
    // The snapshot has served its purpose once the answer is carried out.
    OpeningForms.reset();

    // The canvas's text controls give their context menus back before they go.
    const auto unhook = [](auto& array, int32_t slotBase) {
        for (auto* control : array.members()) {
            const int16_t index = control->Index();
            // The template element is neither unhooked nor unloaded.
            if (index == elementTemplateIndex)
                continue;
            // The slot has to be the one the control was hooked with, and the hook has to go
            // first, since Unload removes the control.
            winUnhookNoContextMenu(control, slotBase + index);
            array.Unload(index);
        }
    };
    unhook(Host->SomeText, 0);
    unhook(Host->SomeTextM, multiLineSlotBase);
    unhook(Host->SomeAT, actionTextSlotBase);

    // Sorting comes before the cache is rebuilt, so that the cache is made from the final order of
    // the elements, and from the restored forms if the answer was No.
    sortElementsByTabOrder();
    ieRebuildFieldCache();
    frUnloadObjs(this);
    // Cancel is set here although the close has succeeded: it keeps the window object alive,
    // hidden, for the next use. For other reasons the window is let go and its wheel hook removed.
    if (userClose) {
        Cancel = 1;
        hide();
    } else {
        winUnsubclassWheel(BackPic);
    }
}

// Goes through the normal close, so that the question and the clean-up of Form_QueryUnload are not
// bypassed.
void DesignerForm::mnuDBMode_Click() { close(); }

void DesignerForm::mnuDesHelp2_Click() { suShowHelp(QStringLiteral("forms_designer.htm")); }

void DesignerForm::ScFrameHelp_Click(int16_t index)
{
    if (index == 0)
        suShowHelp(QStringLiteral("form_editor.htm#layout"));
    else
        glSelectDesignerObject(-1, 0);
}

// Runs at each tick and does little when nothing is noted. For the tab strip, a tag that is empty
// or "-1" means no tab is hot; otherwise a position of -10, -10, outside the strip, clears it.
void DesignerForm::MiscTimer_Timer()
{
    // Keys reach the designer's widgets only while it is the active window.
    if (EscapeWatch* watch = escapeWatch(*this); watch && watch->takePress())
        MakeNoElPrepared();

    // No tab of the strip stays hot once the pointer has left it.
    if (FormsSwitch->Tag() != QLatin1String("-1") && !FormsSwitch->Tag().isEmpty()
        && QApplication::widgetAt(QCursor::pos()) != FormsSwitch)
        pvFormTabsHover(this, gDatabase.curRecord, -10, -10, false);

    if (PendingEditCommand >= 0) {
        // The note is cleared before the command runs, so that a tick arriving while the command
        // shows a dialog does not start it again.
        const int16_t command = std::exchange(PendingEditCommand, int16_t(-1));
        // Menu items count from 0 and buttons from 1: command 2 becomes button 3 of bar 4,
        // "paste".
        clickEditorButton(4, int16_t(command + 1));
    } else {
        // Rule commands get their turn only on ticks without an edit command.
        RunPendingRuleCommand();
    }
}

// Creates the window on the first call and returns the same one afterwards; should it have been
// deleted in between, a new one is made.
DesignerForm& designerForm()
{
    if (!gDesigner) {
        gDesigner = new DesignerForm;
        // The window has no parent to delete it, so this is done while the application object
        // shuts down. If it has already gone, the pointer is null and the delete does nothing.
        qAddPostRoutine([] { delete gDesigner; });
    }
    return *gDesigner;
}

// For callers that must not bring the window into being: the result is null as long as
// designerForm has not been called.
DesignerForm* loadedDesignerForm() { return gDesigner; }

} // namespace korva
