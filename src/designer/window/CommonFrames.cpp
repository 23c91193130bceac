/*
 * Lays out and captions the property panel pages that do not belong to one element kind:
 * appearance, anchors, position and size, tool tip, actions, rules, system-field options and the
 * form's own page. One long method works through the pages in turn, with small helpers for filling
 * lists, finishing captions and creating control arrays. It both creates new controls and moves
 * ones that already exist, so the frames and those controls have to be there before it runs.
 * Positions are in twips relative to the parent, and texts come from the language table by group
 * and item number. Several pages hold alternative sets of controls in the same place.
 */
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"

#include <initializer_list>

namespace korva {

namespace {

// Every page is as wide as the panel; controls keep this margin on both sides (twips). The
// panel's title line covers the top of the pages: their controls begin below it.
constexpr double margin = 120;
constexpr double contentTop = 390;
// 3000 - 2 * 120 = 2760, so a full-width control starting at the margin ends at 2880. Many rows
// below are sized by hand to end at that same 2880, such as the border list at 1140 + 1740; a
// change of the margin alone would leave them behind.
constexpr double lineWidth = 3000 - 2 * margin;
constexpr double labelHeight = 240;
constexpr double comboHeight = 315;
constexpr double buttonHeight = 330;
constexpr double checkHeight = 285;
// The on-change rows stand this far apart.
constexpr double eventRowStep = 400;
// The rule rows: title, list with its button, and the description below.
constexpr double ruleRowStep = 1050;

// The caller owns the returned array. firstIndex is the number its first member answers to, which
// need not be 0: ScLab starts at 6 and is then addressed as (*ScLab)(6).
template <class T>
std::unique_ptr<ui::ControlArray<T>> makeArray(QWidget* parent, const char* name, int16_t firstIndex)
{
    return std::make_unique<ui::ControlArray<T>>(parent, QLatin1String(name), firstIndex);
}

// Clearing first keeps a repeated fill from doubling the entries. The order in the braces is the
// order in the list, so a list position equals the text's item number only when the items start at
// 0; with { 1, 2, 3 } the first entry is item 1.
void fillCombo(ui::ComboBox& combo, int16_t group, std::initializer_list<int16_t> items)
{
    combo.Clear();
    for (const int16_t item : items)
        combo.AddItem(txGetText(group, item));
}

// A label's caption followed by ":"; a language text that already ends with one keeps it alone.
QString labelText(int16_t group, int16_t item)
{
    // An empty text has no colon at its end either, so it comes out as a lone ":".
    const QString text = txGetText(group, item);
    return text.endsWith(QLatin1Char(':')) ? text : text + QLatin1Char(':');
}

// Hands back the label it was given, so that a caller can chain the Move onto the call. The
// pointer is used without a null check.
ui::Label* noteLabel(ui::Label* label, const QString& caption)
{
    label->setWordWrap(true);
    label->setAlignment(2);
    label->setCaption(caption);
    return label;
}

} // namespace

// Within a page the order matters where one control is the parent of others: FormGrPic comes
// before its label, buttons and check box, and each array before its members are placed.
// ScFrameHelp is created with the anchors page but gets its third member on the position page, so
// those two blocks cannot be swapped.
void DesignerForm::buildCommonFrames()
{
    // The name line sits below the title line, over the top of the "spec" page, in front of
    // every kind's frame (panel coordinates; the pages begin at 480).
    NameLab->Move(margin, 780, 860, labelHeight);
    NameLab->setCaption(txGetText(155, 0));
    // The box ends at 750 + 240 = 990 in panel coordinates. With pages beginning at 480 that is
    // 510 on the page, which is where the form's own page starts its first control.
    NameTxt->Move(1000, 750, 3000 - margin - 1000, 240);

    // The common appearance page.
    BorderLab = ui::placeControl<ui::Label>(DefaultFrame, "BorderLab", margin, contentTop + 30, 1000, labelHeight);
    BorderLab->setCaption(labelText(160, 0));
    BorderCombo = ui::placeControl<ui::ComboBox>(DefaultFrame, "BorderCombo", 1140, contentTop, 1740, comboHeight);
    BorderCombo->setStyle(2);
    fillCombo(*BorderCombo, 160, { 1, 2, 3 });
    ColLab = ui::placeControl<ui::Label>(DefaultFrame, "ColLab", margin, 780, lineWidth, labelHeight);
    ColLab->setCaption(txGetText(170, 0));
    ColPic1 = ui::placeControl<ui::PictureBox>(DefaultFrame, "ColPic1", 105, 1020, 1555, comboHeight);
    ColPic2 = ui::placeControl<ui::PictureBox>(DefaultFrame, "ColPic2", 1725, 1020, 1155, comboHeight);
    TranspCheck = ui::placeControl<ui::CheckBox>(DefaultFrame, "TranspCheck", margin, 1380, lineWidth, checkHeight);
    TranspCheck->setCaption(txGetText(170, 2));
    AlignLab = ui::placeControl<ui::Label>(DefaultFrame, "AlignLab", margin, 1770, 1000, labelHeight);
    AlignLab->setCaption(labelText(175, 0));
    AlignCombo = ui::placeControl<ui::ComboBox>(DefaultFrame, "AlignCombo", 1140, 1740, 1740, comboHeight);
    AlignCombo->setStyle(2);
    fillCombo(*AlignCombo, 175, { 1, 2, 3 });
    FontLab = ui::placeControl<ui::Label>(DefaultFrame, "FontLab", margin, 2130, 1860, 390);
    FontLab->setWordWrap(true);
    FontButt = ui::placeControl<ui::Button>(DefaultFrame, "FontButt", 2040, 2100, 840, buttonHeight);
    FontButt->setCaption(txGetText(210, 3));
    // The form has no alignment or font of its own: its background takes their place.
    FormGrPic = ui::placeControl<ui::PictureBox>(DefaultFrame, "FormGrPic", 60, 1680, 2880, 855);
    FormGrPic->hide();
    FormBLabel = ui::placeControl<ui::Label>(FormGrPic, "FormBLabel", 60, 0, 2760, labelHeight);
    FormBLabel->setCaption(txGetText(1010, 0));
    FormBackButt = ui::placeControl<ui::Button>(FormGrPic, "FormBackButt", 60, 240, 1300, buttonHeight);
    FormBackButt->setCaption(txGetText(1061, 0));
    FormDelBack = ui::placeControl<ui::Button>(FormGrPic, "FormDelBack", 1420, 240, 1400, buttonHeight);
    FormDelBack->setCaption(txGetText(181, 0));
    FormDelBack->setToolTip(txGetText(1430, 1));
    FormCheck1 = ui::placeControl<ui::CheckBox>(FormGrPic, "FormCheck1", 60, 585, 2760, 270);
    FormCheck1->setCaption(txGetText(200, 1));

    // The anchors, each on the side of the layout picture it holds: near margins left and on
    // top, far margins right and below, the size inside.
    ScLab = makeArray<ui::Label>(ScalingFrame, "ScLab", 6);
    ui::Label* scalingTitle = (*ScLab)(6);
    scalingTitle->Move(margin, contentTop, lineWidth, 420);
    scalingTitle->setWordWrap(true);
    scalingTitle->setCaption(txGetText(131, 2));
    // The picture covers 900 to 2100 across and 1200 to 1840 down; the anchor places below are
    // worked out from these edges. It is created before the anchors because two of them lie on top
    // of it, and Qt stacks later siblings in front.
    LayoutPic = ui::placeControl<ui::PictureBox>(ScalingFrame, "LayoutPic", 900, 1200, 1200, 640);
    ScButt = makeArray<ui::Label>(ScalingFrame, "ScButt", 0);
    // The position in this table is the anchor's index in ScButt, so reordering rows would change
    // which index stands on which side. Index 0 ends at 120 + 720 = 840, left of the picture; 2
    // starts at 2160, right of it; 3 ends at 1170, above; 5 starts at 1870, below; 1 and 4 lie
    // inside. The loop's bound of 6 must match the number of rows.
    const struct {
        double left, top;
    } anchorPlaces[] = { { 120, 1400 }, { 1140, 1260 }, { 2160, 1400 }, { 1140, 930 }, { 1140, 1560 }, { 1140, 1870 } };
    for (int16_t i = 0; i < 6; ++i) {
        ui::Label* anchor = ui::placeMember(*ScButt, i, ScalingFrame, anchorPlaces[i].left, anchorPlaces[i].top, 720, labelHeight);
        anchor->setBorderStyle(1);
        anchor->setAlignment(2);
        anchor->setTag(QStringLiteral("0"));
        anchor->setCursor(Qt::PointingHandCursor);
    }
    ScFrameHelp = makeArray<ui::Button>(ScalingFrame, "ScFrameHelp", 0);
    ui::placeMember(*ScFrameHelp, 0, ScalingFrame, margin, 2160, 600, buttonHeight)->setCaption(txGetText(136, 0));
    ui::placeMember(*ScFrameHelp, 1, ScalingFrame, 780, 2160, 2100, buttonHeight)->setCaption(txGetText(136, 1));

    // The element's sheet, and the form's size mode with its preview.
    PosLab = makeArray<ui::Label>(PosFrame, "PosLab", 0);
    ui::placeMember(*PosLab, 0, PosFrame, margin, contentTop, lineWidth, labelHeight)->setCaption(txGetText(184, 0));
    // Takes the same place as member 0, so only one of the two captions can be readable at a time.
    // The grid and the size mode list below likewise both start at 660.
    ui::placeMember(*PosLab, 1, PosFrame, margin, contentTop, lineWidth, labelHeight)->setCaption(txGetText(182, 2));
    // PosFrame, as the Qt parent, deletes the grid. setGeometry works in pixels, unlike Move, so
    // each value is converted from twips first.
    tabList2Element = new grid::Grid(PosFrame);
    tabList2Element->setObjectName(QStringLiteral("tabList2Element"));
    tabList2Element->setGeometry(ui::pixelsFromTwips(margin), ui::pixelsFromTwips(660), ui::pixelsFromTwips(lineWidth),
        ui::pixelsFromTwips(1440));
    ui::placeMember(*ScFrameHelp, 2, PosFrame, margin, 2160, lineWidth, buttonHeight)->setCaption(txGetText(136, 2));
    (*posCombo)(0)->hide();
    ui::ComboBox* sizeMode = (*posCombo)(1);
    sizeMode->Move(margin, 660, lineWidth, comboHeight);
    sizeMode->setStyle(2);
    fillCombo(*sizeMode, 209, { 1, 2, 3 });
    EditHelpPic = makeArray<ui::PictureBox>(PosFrame, "EditHelpPic", 0);
    (*EditHelpPic)(0)->Move(margin, 1050, lineWidth, 1400);

    // The tool tip.
    ui::Frame* tipFrame = (*PrivateFrame)(200);
    LLab1 = makeArray<ui::Label>(tipFrame, "LLab1", 0);
    ui::placeMember(*LLab1, 0, tipFrame, margin, contentTop, lineWidth, labelHeight)->setCaption(txGetText(205, 0));
    (*LText1)(0)->Move(margin, 660, lineWidth, checkHeight);
    (*LText1)(0)->show();
    // Member 2 overlaps both the caption of member 0 and the text box at 660: it is a note to
    // stand in their place, not beside them.
    noteLabel(ui::placeMember(*LLab1, 2, tipFrame, margin, contentTop, lineWidth, 900), txGetText(205, 2));

    // The action rows.
    for (int16_t r = 0; r < 5; ++r) {
        // The five rows start at 390, 790, 1190, 1590 and 1990. A label is 375 high, which just
        // fits the step of 400; a taller one would run into the next row.
        const double top = contentTop + eventRowStep * r;
        // A long event name takes a second line beside its list.
        ui::Label* label = (*ocLab)(r);
        label->Move(margin, top - 30, 960, 375);
        label->setWordWrap(true);
        label->show();
        ui::ComboBox* combo = (*ocCombo)(r);
        combo->Move(1110, top, 1290, comboHeight);
        combo->setStyle(2);
        combo->show();
        ui::Button* script = (*ocButt)(r);
        script->Move(2430, top, 450, comboHeight);
        script->setCaption(txGetText(1350, 5));
        script->show();
    }
    // Index 100 keeps the note in the same array as the row labels while staying clear of their
    // indexes 0 to 4. It lies over the first rows and is not shown here.
    noteLabel((*ocLab)(100), txGetText(1190, 0))->Move(margin, contentTop, lineWidth, 1200);

    // The rule rows, and the note shown for the form.
    for (int16_t r = 0; r < 2; ++r) {
        const double top = contentTop + ruleRowStep * r;
        // Each row uses two labels of the one array: the even index is the title, the odd one the
        // description. Row 0 has 0 and 1, row 1 has 2 and 3.
        ui::Label* title = (*evLab)(int16_t(2 * r));
        title->Move(margin, top, lineWidth, labelHeight);
        title->setCaption(txGetText(2647, r));
        ui::ComboBox* mode = (*evCombo)(r);
        mode->Move(margin, top + 270, 1900, comboHeight);
        mode->setStyle(2);
        fillCombo(*mode, 2645, { 0, 1, 2, 3 });
        (*evButt)(r)->Move(2100, top + 270, 780, comboHeight);
        (*evButt)(r)->setCaption(txGetText(1350, 2));
        ui::Label* description = (*evLab)(int16_t(2 * r + 1));
        // The description of row 0 runs from 1020 to 1410 and the title of row 1 begins at 1440,
        // so ruleRowStep leaves only 30 twips to spare.
        description->Move(margin, top + 630, lineWidth, 390);
        description->setWordWrap(true);
        // The element type is spelled out because the controls are of different classes, from
        // which the compiler could not deduce a common list type.
        for (QWidget* control : std::initializer_list<QWidget*> { title, mode, (*evButt)(r), description })
            control->show();
    }
    RuleLab = makeArray<ui::Label>(RulesFrame, "RuleLab", 0);
    noteLabel((*RuleLab)(0), txGetText(137, 1))->Move(margin, contentTop, lineWidth, 1200);

    // The system-field options.
    ui::Frame* systemFrame = (*PrivateFrame)(210);
    evSystemCheck = ui::placeControl<ui::CheckBox>(systemFrame, "evSystemCheck", margin, contentTop, lineWidth, checkHeight);
    evSystemCheck->setCaption(txGetText(2670, 2));
    SysLab = makeArray<ui::Label>(systemFrame, "SysLab", 0);
    SysCombo = makeArray<ui::ComboBox>(systemFrame, "SysCombo", 0);
    for (int16_t i = 0; i < 2; ++i) {
        const double top = 780 + 720 * i;
        ui::placeMember(*SysLab, i, systemFrame, margin, top, lineWidth, labelHeight)->setCaption(txGetText(5310, i));
        ui::ComboBox* option = ui::placeMember(*SysCombo, i, systemFrame, margin, top + 270, lineWidth, comboHeight);
        option->setStyle(2);
        // Each option has its own text group, but both lists take items 0 to 2, so here the list
        // position equals the item number.
        fillCombo(*option, i == 0 ? 5312 : 5314, { 0, 1, 2 });
    }

    // The form's own page, below the name line (as the kinds' pages, from 510).
    ui::Frame* formFrame = (*PrivateFrame)(1);
    FormPicLab = makeArray<ui::Label>(formFrame, "FormPicLab", 0);
    ui::placeMember(*FormPicLab, 0, formFrame, margin, 600, 1500, labelHeight)->setCaption(txGetText(200, 0));
    FormPic = ui::placeControl<ui::Button>(formFrame, "FormPic", 1700, 510, 480, 420);
    ui::placeMember(*FormPicLab, 1, formFrame, margin, 990, lineWidth, labelHeight)->setCaption(txGetText(2950, 0));
    // Only placed and shown here; its entries are not filled in by this method.
    FormTitleCombo->Move(margin, 1230, lineWidth, comboHeight);
    FormTitleCombo->setStyle(2);
    FormTitleCombo->show();
    (*FolderCheck)(1)->Move(margin, 1620, lineWidth, checkHeight);
    (*FolderCheck)(1)->setCaption(txGetText(2922, 0));
    (*FolderCheck)(0)->Move(margin, 1905, lineWidth, checkHeight);
    (*FolderCheck)(0)->setCaption(txGetText(2922, 1));
    // The indexes run against the order on the page: check 1 stands above with text item 0, and
    // check 0 below it with text item 1. Code that reads them has to go by index, not by position.
    for (int16_t i = 0; i < 2; ++i)
        (*FolderCheck)(i)->show();
    FormFolderButt->Move(margin, 2190, lineWidth, buttonHeight);
    FormFolderButt->show();
}

} // namespace korva
