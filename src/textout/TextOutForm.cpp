/*
 * Builds and runs the window that edits the text-output templates of one group. The launcher calls
 * initEditor, which fills the template list, and then showEditor, which shows the window modally
 * and unloads it afterwards. Choosing a list item runs LoadTemplate, which sets the record-type
 * and template indexes, rebuilds the part tree and ends in ShowPart. The indexes and the part
 * number are shared state: currentTemplate looks the template up from them, and typing writes
 * straight into the part they name. They must therefore be set before the editor's text is.
 */
#include "textout/TextOutForm.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/EditIcons.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/Help.h"
#include "dialogs/ListControl.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/MenuImages.h"
#include "textout/TemplateListEdit.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"
#include "textout/TextOutputTemplates.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace korva {

namespace {

// Positions and sizes are in twips and build on one another: partsListTop is 690 + 300 + 15 =
// 1005, insertHeaderTop 1005 + 1815 + 120 = 2940, insertButtonTop 3255 and editorLeft 2895.
// Changing one moves those derived from it, but not the literal sizes in createControls.
constexpr double designWidth = 11535;
constexpr double designHeight = 5895;
constexpr double margin = 120;
constexpr double topBarHeight = 555;
constexpr double leftColumnWidth = 2655;
constexpr double headerHeight = 300;
constexpr double partsTop = 690;
constexpr double partsListTop = partsTop + headerHeight + 15;
constexpr double partsListHeight = 1815;
constexpr double insertHeaderTop = partsListTop + partsListHeight + 120;
constexpr double insertButtonTop = insertHeaderTop + headerHeight + 15;
constexpr double insertButtonHeight = 495;
constexpr double editorLeft = margin + leftColumnWidth + 120;
constexpr double buttonHeight = 375;
constexpr double toolButtonHeight = 345;
constexpr double dropButtonWidth = 240;
constexpr double iconButtonWidth = 375;
// Indexes into the toButt array, used for placing the buttons, setting their texts and dispatching
// in toButt_Click.
constexpr int16_t newButton = 0;
constexpr int16_t propertiesButton = 1;
constexpr int16_t deleteButton = 2;
constexpr int16_t sortButton = 3;
const QString partKeyPrefix = QStringLiteral("area");
const QString headerIcon = QStringLiteral("arsel");
const QString deleteImageKey = QStringLiteral("to_delete");
const QString sortImageKey = QStringLiteral("to_sort");

// Lines of falling length over a downward arrow: an ordering.
void paintSort(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    // The four lines lie at heights 3.5, 6.5, 9.5 and 12.5 and end at 9, 7.5, 6 and 4.5, each 1.5
    // shorter than the one above.
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(2, 3.5 + 3 * i), QPointF(9 - 1.5 * i, 3.5 + 3 * i));
    p.setPen(QPen(QColor(40, 110, 200), 1.5));
    p.drawLine(QPointF(12.5, 2), QPointF(12.5, 13));
    p.drawLine(QPointF(10, 10.5), QPointF(12.5, 13.5));
    p.drawLine(QPointF(15, 10.5), QPointF(12.5, 13.5));
}

// Runs before setTexts, which gives the delete and sort buttons these images by key. The
// menuImageExists test keeps a form made later from adding them again.
void ensureTemplateEditorImages()
{
    const std::pair<const QString&, void (*)(QPainter&)> images[]
        = { { deleteImageKey, paintDelete }, { sortImageKey, paintSort } };
    for (const auto& [key, paint] : images)
        if (!menuImageExists(key))
            addMenuImage(key, smallIcon(paint));
}

// The key of a part's tree node, such as "area3" for part 3. ArList_NodeClick takes the number
// back out of it, so the part number has to stay in the key.
QString partKey(int32_t part) { return partKeyPrefix + QString::number(part); }

// Null for a kind number outside the table, which LoadTemplate treats as a kind without parts.
const TextOutputKind* kindOf(int32_t kind)
{
    return kind >= 0 && kind < int32_t(gTextOutState.textOutputKinds.size())
        ? &gTextOutState.textOutputKinds[size_t(kind)]
        : nullptr;
}

// The modal editor for the launcher: its list's size after Init and after it closed.
int initEditor(int16_t group, int16_t& formIndex, int16_t& templateIndex)
{
    TextOutForm& form = gTextOutForm();
    form.load();
    // Init takes the indexes by value, so the launcher's variables keep their numbers whatever the
    // list ends up choosing.
    form.Init(group, formIndex, templateIndex);
    // A group without templates is not shown: the launcher offers to make one instead.
    const int count = form.TmpCombo->ListCount();
    if (count == 0)
        form.unload();
    return count;
}

int showEditor()
{
    // Relies on initEditor having filled the list; with an empty one nothing is shown and the form
    // is only unloaded.
    TextOutForm& form = gTextOutForm();
    if (form.TmpCombo->ListCount() > 0) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            form.move(screen->availableGeometry().center() - form.rect().center());
        form.Show(true, mainWindowLink().window());
    }
    // Read before unload and after the modal Show has returned, so that templates made or deleted
    // meanwhile are counted. OK and the close box merely hide the form, which keeps the list there
    // to be read.
    const int count = form.TmpCombo->ListCount();
    form.unload();
    return count;
}

} // namespace

TextOutForm::TextOutForm(QWidget* parent)
    : ui::Form(parent)
    , toButt(this, QStringLiteral("toButt"))
    , SepPic(this, QStringLiteral("SepPic"))
{
    setObjectName(QStringLiteral("TextOutForm"));
    // No minimise box: the window is modal over the program.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(designWidth), ui::pixelsFromTwips(designHeight));
    // The order matters: the images are there before setTexts asks for them, the controls and
    // menus before they get texts, and the handlers are connected last, when every control they
    // use exists.
    ensureTemplateEditorImages();
    createControls();
    createMenus();
    setTexts();

    ui::on(this, &ui::Form::Resize, this, &TextOutForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &TextOutForm::Form_QueryUnload);
    ui::on(TmpCombo, &ui::ComboBox::Click, this, &TextOutForm::TmpCombo_Click);
    toButt.on(&ui::Button::Click, this, &TextOutForm::toButt_Click);
    ui::on(toDropButt, &ui::Button::Click, this, &TextOutForm::toDropButt_Click);
    ui::on(mnuNewItem1, &ui::Menu::Click, this, &TextOutForm::newTemplate);
    ui::on(mnuNewItem2, &ui::Menu::Click, this, &TextOutForm::cloneTemplate);
    ui::on(ArList, &ui::TreeView::NodeClick, this, &TextOutForm::ArList_NodeClick);
    ui::on(ArEditText, &ui::TextBox::Change, this, &TextOutForm::ArEditText_Change);
    ui::on(InsVarButt, &ui::Button::Click, this, &TextOutForm::InsVarButt_Click);
    ui::on(InsFieldButt, &ui::Button::Click, this, &TextOutForm::InsFieldButt_Click);
    ui::on(InsMathButt, &ui::Button::Click, this, &TextOutForm::InsMathButt_Click);
    ui::on(FormatButt, &ui::Button::Click, this, &TextOutForm::FormatButt_Click);
    ui::on(ReplaceButt, &ui::Button::Click, this, &TextOutForm::ReplaceButt_Click);
    ui::on(PreviewButt, &ui::Button::Click, this, &TextOutForm::PreviewButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &TextOutForm::HelpButt_Click);
    ui::on(OkButt, &ui::Button::Click, this, &TextOutForm::OkButt_Click);
}

void TextOutForm::createControls()
{
    // The top bar's backdrop comes first so that the bar's controls lie over it.
    VSepPic = ui::placeControl<ui::PictureBox>(this, "VSepPic", 0, 0, designWidth, topBarHeight);
    VSepPic->setBorderStyle(0);
    tmpLab = ui::placeControl<ui::Label>(this, "tmpLab", margin, 165, 1080, 255);
    TmpCombo = ui::placeControl<ui::ComboBox>(this, "TmpCombo", margin + 1095, 120, 5000, 315);
    TmpCombo->setStyle(2);

    constexpr double newWidth = 1095, propertiesWidth = 1335, gap = 60;
    // The strip is 1095 + 240 + 1335 + 2 * 375 + 3 * 60 = 3600 wide, which puts its left edge at
    // 11535 - 3600 - 120 = 7815. New and its drop button touch, so there are only three gaps.
    constexpr double stripWidth = newWidth + dropButtonWidth + propertiesWidth + 2 * iconButtonWidth + 3 * gap;
    toBackPic = ui::placeControl<ui::PictureBox>(
        this, "toBackPic", designWidth - stripWidth - margin, 105, stripWidth, toolButtonHeight);
    toBackPic->setBorderStyle(0);
    // x runs along inside toBackPic, not the form: New at 0, its drop button at 1095, properties
    // at 1395, delete at 2790 and sort at 3225, ending at 3600.
    double x = 0;
    ui::placeMember(toButt, newButton, toBackPic, x, 0, newWidth, toolButtonHeight);
    x += newWidth;
    toDropButt = ui::placeControl<ui::Button>(toBackPic, "toDropButt", x, 0, dropButtonWidth, toolButtonHeight);
    toDropButt->setCaption(QStringLiteral("\u25BE"));
    x += dropButtonWidth + gap;
    ui::placeMember(toButt, propertiesButton, toBackPic, x, 0, propertiesWidth, toolButtonHeight);
    x += propertiesWidth + gap;
    ui::placeMember(toButt, deleteButton, toBackPic, x, 0, iconButtonWidth, toolButtonHeight);
    x += iconButtonWidth + gap;
    ui::placeMember(toButt, sortButton, toBackPic, x, 0, iconButtonWidth, toolButtonHeight);

    ui::placeMember(SepPic, 0, this, margin, partsTop, leftColumnWidth, headerHeight);
    ArList = ui::placeControl<ui::TreeView>(this, "ArList", margin, partsListTop, leftColumnWidth, partsListHeight);
    ArList->setRootIsDecorated(false);
    ui::placeMember(SepPic, 2, this, margin, insertHeaderTop, leftColumnWidth, headerHeight);
    // Pointers to the members, so that the loop can fill them. The names must stay in the same
    // order as the pointers. The buttons stack without gaps from 3255 to 5235.
    ui::Button** insertButtons[] = { &InsVarButt, &InsFieldButt, &InsMathButt, &FormatButt };
    const char* insertNames[] = { "InsVarButt", "InsFieldButt", "InsMathButt", "FormatButt" };
    for (int i = 0; i < 4; ++i)
        *insertButtons[i] = ui::placeControl<ui::Button>(
            this, insertNames[i], margin, insertButtonTop + i * insertButtonHeight, leftColumnWidth, insertButtonHeight);

    ui::placeMember(SepPic, 1, this, editorLeft, partsTop, designWidth - editorLeft - margin, headerHeight);
    // The literal sizes here, and the lefts of the bottom buttons, are what Form_Resize works out
    // at the design size with 15 twips per pixel.
    ArEditText = ui::placeControl<ui::TextBox>(this, "ArEditText", editorLeft, partsListTop, 8520, 4275);
    ArEditText->setMultiLine(true);
    ArEditText->setScrollBars(2);

    const double buttonTop = designHeight - margin - buttonHeight;
    ReplaceButt = ui::placeControl<ui::Button>(this, "ReplaceButt", editorLeft, buttonTop, 1695, buttonHeight);
    PreviewButt = ui::placeControl<ui::Button>(this, "PreviewButt", 6810, buttonTop, 1455, buttonHeight);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 8385, buttonTop, 1455, buttonHeight);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 9960, buttonTop, 1455, buttonHeight);
}

void TextOutForm::createMenus()
{
    mnuNew = new ui::Menu(this);
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    // Hidden as a menu of its own; toDropButt_Click pops it up.
    mnuNew->setVisible(false);
    mnuNewItem1 = new ui::Menu(mnuNew);
    mnuNewItem1->setObjectName(QStringLiteral("mnuNewItem1"));
    mnuNewItem2 = new ui::Menu(mnuNew);
    mnuNewItem2->setObjectName(QStringLiteral("mnuNewItem2"));
}

void TextOutForm::setTexts()
{
    tmpLab->setCaption(txGetText(1751, 0));
    toButt(newButton)->setCaption(txGetText(1751, 1));
    // Shares its text with the New button, as both run newTemplate.
    mnuNewItem1->setCaption(txGetText(1751, 1));
    mnuNewItem2->setCaption(txGetText(1751, 4));
    toButt(propertiesButton)->setCaption(txGetText(1751, 3));
    glSetButtonIcon(*toButt(deleteButton), deleteImageKey);
    toButt(deleteButton)->setToolTip(txGetText(1751, 2));
    glSetButtonIcon(*toButt(sortButton), sortImageKey);
    toButt(sortButton)->setToolTip(txGetText(1776, 0));
    // Only headers 0 and 2 get their texts here. Header 1 changes its width with the window, so
    // Form_Resize sets its text.
    SetSeparator(*SepPic(0), txGetText(1753, 0), false, false, false, headerIcon, -1);
    SetSeparator(*SepPic(2), txGetText(1753, 2), false, false, false, headerIcon, -1);
    InsVarButt->setCaption(txGetText(2300, 0));
    InsFieldButt->setCaption(txGetText(2300, 1));
    InsMathButt->setCaption(txGetText(2300, 2));
    FormatButt->setCaption(txGetText(2300, 3));
    ReplaceButt->setCaption(txGetText(308, 0));
    PreviewButt->setCaption(txGetText(1750, 2));
    HelpButt->setCaption(txGetText(5, 0));
    OkButt->setCaption(txGetText(3, 0));
}

void TextOutForm::Init(int16_t TmpGroupI, int16_t iFormI, int16_t iTmpI)
{
    // The three numbers are set before the list is filled, because FillTemplateList reads them to
    // pick the group and the item to choose.
    toGroupNowI = TmpGroupI;
    toFormNowI = iFormI;
    toTmpNowI = iTmpI;
    FillTemplateList();
    if (TmpCombo->ListCount() == 0)
        return;
    setCaption(glFillPlaceholder(txGetText(1750, 0), txGetText(3650, toGroupNowI)));
}

void TextOutForm::FillTemplateList()
{
    TmpCombo->Clear();
    // Each record type adds its templates of the group to the same list. The current indexes go
    // along so that the matching item can be chosen; if none was, the first item is chosen below.
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        ieFillTextOutputCombo(ListControl(*TmpCombo), i, toGroupNowI, toFormNowI, toTmpNowI);
    if (TmpCombo->ListCount() > 0 && TmpCombo->ListIndex() < 0)
        TmpCombo->setListIndex(0);
    // Sorting and mass replace need at least two templates; deleting down to one disables both at
    // the next fill.
    const bool several = TmpCombo->ListCount() > 1;
    toButt(sortButton)->setEnabled(several);
    ReplaceButt->setEnabled(several);
}

// Looks the template up anew on each call instead of keeping a pointer, since commands add, remove
// and reorder templates. The result can be null even with an item chosen, so callers test it.
TextOutput* TextOutForm::currentTemplate() const
{
    return TmpCombo->ListIndex() < 0 ? nullptr : textOutputAt(toFormNowI, toTmpNowI);
}

void TextOutForm::LoadTemplate()
{
    if (TmpCombo->ListIndex() < 0)
        return;
    int32_t formIndex = 0;
    int32_t outputIndex = 0;
    // The item's data holds record type and place in one number, formIndex * textOutputItemFactor
    // + outputIndex, as selectTemplate builds it. Both indexes must be stored before
    // currentTemplate and bindFormulaEditor, which read them.
    ieDecodeTextOutputItem(ListControl(*TmpCombo), formIndex, outputIndex);
    toFormNowI = int16_t(formIndex);
    toTmpNowI = int16_t(outputIndex);
    const TextOutput* output = currentTemplate();
    if (!output)
        return;
    toKindNowI = output->Kind;
    bindFormulaEditor();
    ArList->Clear();
    const TextOutputKind* kind = kindOf(toKindNowI);
    // Capped at textOutputParts, so that no node stands for a part outside the template's Parts
    // array. With an unknown kind the tree stays empty, yet part 0 is still shown in the editor.
    const int32_t parts = kind ? std::min<int32_t>(int32_t(kind->PartCaptions.size()), textOutputParts) : 0;
    for (int32_t part = 0; part < parts; ++part)
        ArList->AddNode(QString(), ui::Relation::Last, partKey(part), kind->PartCaptions[part]);
    // Loading goes back to the first part, also when the same template is loaded again.
    toPartNowI = 0;
    ShowPart();
}

void TextOutForm::ShowPart()
{
    const TextOutput* output = currentTemplate();
    if (!output)
        return;
    // toPartNowI has to name the new part before this. If setting the text raises Change, the
    // handler then writes the text back where it came from and not into the part shown before.
    ArEditText->setText(output->Parts[size_t(std::clamp<int16_t>(toPartNowI, 0, textOutputParts - 1))]);
    if (QTreeWidgetItem* node = ArList->Node(partKey(toPartNowI)))
        ArList->setSelectedItem(node);
}

void TextOutForm::Form_Resize()
{
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    const double px = ui::Screen::TwipsPerPixelX();
    const double py = ui::Screen::TwipsPerPixelY();
    // OK is placed first, as the other buttons take their place from it. At the design width it
    // lands at 11535 - 120 - 1455 = 9960, Help at 9960 - 120 - 1455 = 8385 and Preview at 6810.
    OkButt->Move(w - margin - OkButt->Width(), h - margin - OkButt->Height());
    HelpButt->Move(OkButt->Left() - 8 * px - HelpButt->Width(), OkButt->Top());
    PreviewButt->Move(HelpButt->Left() - 8 * px - PreviewButt->Width(), OkButt->Top());
    ReplaceButt->Move(ArEditText->Left(), OkButt->Top());
    // With 15 twips per pixel the design size gives a width of 11535 - 2895 - 270 + 150 = 8520 and
    // a height of 5895 - 1005 - 375 - 390 + 150 = 4275. The inner maximum keeps a tiny window from
    // making either negative.
    ArEditText->Move(ArEditText->Left(), ArEditText->Top(), std::max(w - ArEditText->Left() - 18 * px, 0.0) + 10 * px,
        std::max(h - ArEditText->Top() - OkButt->Height() - 26 * py, 0.0) + 10 * py);
    ui::PictureBox& editorHeader = *SepPic(1);
    // Follows the editor's new right edge, so it comes after the editor's move; it stays at least
    // one pixel wide.
    editorHeader.Move(editorHeader.Left(), editorHeader.Top(),
        std::max(ArEditText->Left() + ArEditText->Width() - editorHeader.Left(), px));
    SetSeparator(editorHeader, txGetText(1753, 1), false, false, false, headerIcon, -1);
    toBackPic->Move(w - margin - toBackPic->Width(), toBackPic->Top());
    // Fills the space up to the button strip, so the strip must have moved first.
    TmpCombo->Move(TmpCombo->Left(), TmpCombo->Top(), std::max(toBackPic->Left() - TmpCombo->Left() - 8 * px, 0.0));
    glShadeBottomEdge(*VSepPic);
}

void TextOutForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box only hides the window while a database is open: the launcher unloads it.
    if (unloadMode == int16_t(ui::CloseReason::ControlMenu) && gDbClosed == 0) {
        // Cancelling the unload keeps the controls alive for showEditor, which reads the list
        // after the modal call. Other kinds of unload, or a closed database, go through.
        cancel = 1;
        Hide();
    }
}

void TextOutForm::TmpCombo_Click() { LoadTemplate(); }

void TextOutForm::toButt_Click(int16_t index)
{
    switch (index) {
    case newButton:
        newTemplate();
        break;
    case propertiesButton:
        editProperties();
        break;
    case deleteButton:
        deleteTemplate();
        break;
    case sortButton:
        sortTemplates();
        break;
    default:
        break;
    }
}

void TextOutForm::toDropButt_Click()
{
    // The New button's position counts from toBackPic, so the strip's own offset is added to reach
    // form coordinates. The menu opens just below the strip, at 105 + 345 = 450.
    PopupMenu(mnuNew, toBackPic->Left() + toButt(newButton)->Left(), toBackPic->Top() + toBackPic->Height());
}

void TextOutForm::ArList_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The clamp keeps the number inside the Parts array whatever the key yields.
    toPartNowI = int16_t(std::clamp<int32_t>(suKeyNumber(ui::TreeView::NodeKey(node)), 0, textOutputParts - 1));
    ShowPart();
}

void TextOutForm::ArEditText_Change()
{
    // Each change is stored in the template itself, so OK has nothing to save and closing by the
    // close box discards nothing.
    if (TextOutput* output = currentTemplate())
        output->Parts[size_t(std::clamp<int16_t>(toPartNowI, 0, textOutputParts - 1))] = ArEditText->Text();
}

void TextOutForm::ReplaceButt_Click() { massReplace(); }

void TextOutForm::PreviewButt_Click() { preview(); }

void TextOutForm::HelpButt_Click() { suShowHelp(QStringLiteral("to_editor.htm")); }

void TextOutForm::OkButt_Click() { Hide(); }

TextOutForm& gTextOutForm()
{
    // The QPointer turns null when the form is destroyed elsewhere, and the next call makes a new
    // one. The post routine deletes the form while the application object shuts down, not later
    // with the statics; on a null pointer it does nothing.
    static QPointer<TextOutForm> form;
    if (!form) {
        form = new TextOutForm;
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

// The launcher gets the two functions as a pair, initEditor first and showEditor second.
void installTextOutputEditorWindow() { setTextOutputEditorWindow({ initEditor, showEditor }); }

} // namespace korva
