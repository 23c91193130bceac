/*
 * Fills the property panel's fifteen kind frames, PrivateFrame 2 to 16, each with the labels,
 * boxes, lists and buttons of one element kind. The helpers kfMember and kfControl place a
 * control, kfList and kfFill prepare a combo, and buildKindFrames calls them frame by frame with
 * fixed places in twips. Captions come from the text table through txGetText, apart from a few
 * literals, and some are left unset here. Some control arrays span several frames, so a member is
 * known by its index and not by its frame. buildPanelFrames has to run first, because it creates
 * the frames filled here.
 */
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

namespace korva {

namespace {

// The kind frames' layout, in twips of the frame: the name box of the panel sits above the
// first row, so the rows begin below it.
constexpr double kfLeft = 60;
// Left 60 plus 2880 ends at 2940, which leaves the same margin of 60 at the right of a frame 3000
// wide.
constexpr double kfWidth = 2880;
constexpr double kfLabelHeight = 225;
constexpr double kfBoxHeight = 285;
constexpr double kfComboHeight = 315;
constexpr double kfButtonHeight = 330;
// Placed at 2490, a small button ends at 2940 like the full-width rows; the control beside it ends
// at 2430 to keep a gap of 60.
constexpr double kfSmallButton = 450;

// A member of the control array on the frame at the place, captioned and shown; the array is
// made with that first member when it does not exist yet.
template <class T>
T* kfMember(std::unique_ptr<ui::ControlArray<T>>& array, const char* name, int16_t index, QWidget* frame,
    double left, double top, double width, double height)
{
    // Only the first call for an array makes it, and that first index need not be 0: BLab starts
    // with 5 and LLab1 with 1. Later members can still go to another frame, because placeMember is
    // given the frame each time.
    if (!array)
        array = std::make_unique<ui::ControlArray<T>>(frame, QLatin1String(name), index);
    return ui::placeMember(*array, index, frame, left, top, width, height);
}

// For controls that stand alone instead of in an array; the caller keeps the returned pointer in a
// member of the form.
template <class T>
T* kfControl(QWidget* frame, const char* name, double left, double top, double width, double height)
{
    T* control = ui::placeControl<T>(frame, name, left, top, width, height);
    // In Qt a child added to a visible parent stays hidden until it is shown. Inside a hidden
    // frame the call only marks the child, which then appears together with the frame.
    control->show();
    return control;
}

// Both ends are included, so a row's list position is its text number less the first: group 185
// with 1 to 2 puts text 1 at position 0 and text 2 at position 1. Clearing first keeps a second
// fill from doubling the rows.
void kfFill(ui::ComboBox& combo, int16_t group, int16_t first, int16_t last)
{
    combo.Clear();
    for (int16_t i = first; i <= last; ++i)
        combo.AddItem(txGetText(group, i));
}

// Hands the same pointer back, so the call can wrap the placing of a combo and the result can go
// straight into a member.
ui::ComboBox* kfList(ui::ComboBox* combo)
{
    combo->setStyle(2);
    return combo;
}

} // namespace

// LText1, RTFCombo, BorderCombo and DefaultFrame are used without being made here, so they must
// exist before the call. The variable f is set anew at the head of each section; a control placed
// before that line lands in the previous kind's frame.
void DesignerForm::buildKindFrames()
{
    // Kind 0 is PrivateFrame(2) and kind 14 is PrivateFrame(16); the array's other members are not
    // touched.
    auto frame = [this](int16_t kind) -> ui::Frame* { return (*PrivateFrame)(int16_t(kind + 2)); };
    for (int16_t kind = 0; kind <= 14; ++kind) {
        // This is the rectangle that groupTop, groupHeight and panelWidth describe in
        // PanelFrames.cpp, so the numbers have to change together. A row that ends below 2535 is
        // cut off.
        frame(kind)->Move(0, 480, 3000, 2535);
        frame(kind)->hide();
    }

    // Image.
    ui::Frame* f = frame(0);
    kfMember(ILab2, "ILab2", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(185, 0));
    ICombo2 = kfList(kfControl<ui::ComboBox>(f, "ICombo2", kfLeft, 840, kfWidth, kfComboHeight));
    kfFill(*ICombo2, 185, 1, 2);
    kfMember(ImFButt, "ImFButt", 0, f, kfLeft, 1260, kfWidth, kfButtonHeight)->setCaption(txGetText(154, 1));
    // The height of 750 holds about three lines of text, hence the word wrap; the label ends at
    // 2430, inside the frame.
    ui::Label* summary = kfMember(ILab2, "ILab2", 1, f, kfLeft, 1680, kfWidth, 750);
    summary->setWordWrap(true);
    summary->setAlignment(0);

    // Label.
    f = frame(1);
    kfMember(LLab1, "LLab1", 1, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(205, 1));
    // Member 1 already exists: buildPanelFrames made it and put it in PrivateFrame(3), which is
    // the same frame as frame(1). Only its place and look are set here.
    ui::TextBox* lines = (*LText1)(1);
    lines->setParent(f);
    lines->setMultiLine(true);
    lines->Move(kfLeft, 840, kfWidth, 1560);
    lines->show();

    // Text field: the rows show by text type, so some share a place.
    f = frame(2);
    kfMember(TLabel2, "TLabel2", 0, f, kfLeft, 630, 900, kfLabelHeight);
    TFormatText = kfControl<ui::TextBox>(f, "TFormatText", 960, 600, 1470, kfBoxHeight);
    kfMember(TFormatButt, "TFormatButt", 0, f, 2490, 600, kfSmallButton, kfBoxHeight)
        ->setCaption(QStringLiteral("..."));
    // Three alternatives share the row at 990: this check box with the size box beside it, the
    // full-width check box, and the full-width button. They cover each other unless only one of
    // them is visible. This one ends at 60 + 2160 = 2220, which leaves 60 before TSizeText.
    kfMember(MathElDisableCheck, "MathElDisableCheck", 1, f, kfLeft, 990, 2160, kfBoxHeight);
    TSizeText = kfControl<ui::TextBox>(f, "TSizeText", 2280, 990, 660, kfBoxHeight);
    kfMember(MathElDisableCheck, "MathElDisableCheck", 0, f, kfLeft, 990, kfWidth, kfBoxHeight)
        ->setCaption(txGetText(144, 0));
    kfMember(TFormatButt, "TFormatButt", 1, f, kfLeft, 990, kfWidth, kfButtonHeight);
    kfMember(TLabel2, "TLabel2", 2, f, kfLeft, 1410, 1170, kfLabelHeight)->setCaption(txGetText(3994, 0));
    kfList(kfMember(TMathCombo, "TMathCombo", 0, f, 1260, 1380, 1170, kfComboHeight));
    kfFill(*(*TMathCombo)(0), 3994, 1, 2);
    kfMember(TFormatButt, "TFormatButt", 2, f, 2490, 1380, kfSmallButton, kfComboHeight)
        ->setCaption(QStringLiteral("?"));
    ui::Label* mode = kfMember(TLabel2, "TLabel2", 1, f, kfLeft, 1800, kfWidth, 630);
    mode->setWordWrap(true);

    // Value field with a button: the loader stacks the rows its "doing" shows.
    f = frame(3);
    // BLab and BButt also serve the grid's frame and the appearance group. This frame uses BLab 0,
    // 1, 2 and 5 and BButt 0 to 2; the grid has BLab 3 and 4 and BButt 3, 4, 5 and 7; the
    // appearance group has BButt 6. A new control needs an index outside these.
    kfMember(BLab, "BLab", 5, f, kfLeft, 90, kfWidth, kfLabelHeight)->setCaption(txGetText(5400, 0));
    bEmptyText = kfControl<ui::TextBox>(f, "bEmptyText", kfLeft, 90, kfWidth, kfBoxHeight);
    kfMember(BLab, "BLab", 0, f, kfLeft, 90, kfWidth, kfLabelHeight);
    kfMember(BButt, "BButt", 0, f, kfLeft, 90, kfWidth, 300);
    kfMember(BText, "BText", 0, f, kfLeft, 90, kfWidth, kfBoxHeight);
    // The one combo placed here without kfList, so it keeps the style it is created with.
    FileExtCombo = kfControl<ui::ComboBox>(f, "FileExtCombo", kfLeft, 90, kfWidth, kfComboHeight);
    kfFill(*FileExtCombo, 3910, 0, 4);
    kfMember(BLab, "BLab", 1, f, kfLeft, 90, kfWidth, kfLabelHeight);
    kfMember(BButt, "BButt", 1, f, kfLeft, 90, kfWidth, 300);
    kfMember(BLab, "BLab", 2, f, kfLeft, 90, kfWidth, kfLabelHeight)->setCaption(txGetText(190, 2));
    kfMember(BButt, "BButt", 2, f, kfLeft, 90, kfWidth, 300);

    // Combo.
    f = frame(4);
    kfMember(CLab, "CLab", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(5470, 0));
    kfMember(CLab, "CLab", 2, f, kfLeft, 870, 2010, kfLabelHeight);
    CInitCombo = kfControl<ui::Button>(f, "CInitCombo", 2100, 825, 840, kfBoxHeight);
    CInitCombo->setCaption(txGetText(848, 0));
    CEditList = kfControl<ui::Button>(f, "CEditList", kfLeft, 1170, kfWidth, kfButtonHeight);
    CEditList->setCaption(txGetText(2650, 0));
    CCheck1 = kfControl<ui::CheckBox>(f, "CCheck1", kfLeft, 1560, kfWidth, kfBoxHeight);
    kfMember(CLab, "CLab", 1, f, kfLeft, 1905, kfWidth, kfLabelHeight)->setCaption(txGetText(5470, 1));
    cSortCombo = kfList(kfControl<ui::ComboBox>(f, "cSortCombo", kfLeft, 2130, kfWidth, kfComboHeight));
    kfFill(*cSortCombo, 179, 0, 2);

    // Flag.
    f = frame(5);
    kfMember(FLab, "FLab", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(1613, 3));
    kfMember(FText, "FText", 0, f, kfLeft, 840, 2370, kfBoxHeight);
    kfMember(FButt, "FButt", 0, f, 2490, 840, kfSmallButton, kfBoxHeight)->setCaption(QStringLiteral("..."));
    FCheck1 = kfControl<ui::CheckBox>(f, "FCheck1", kfLeft, 1260, kfWidth, kfBoxHeight);
    FCheck1->setCaption(txGetText(208, 0));
    FCheck2 = kfControl<ui::CheckBox>(f, "FCheck2", kfLeft, 1620, kfWidth, kfBoxHeight);
    FCheck2->setCaption(txGetText(208, 1));

    // Multi-line text.
    f = frame(6);
    kfMember(MLab1, "MLab1", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(203, 0));
    MText1 = kfControl<ui::TextBox>(f, "MText1", kfLeft, 840, 1200, kfBoxHeight);
    kfMember(MLab1, "MLab1", 1, f, kfLeft, 1260, kfWidth, kfLabelHeight)->setCaption(txGetText(203, 1));
    MTextSpellCombo
        = kfList(kfControl<ui::ComboBox>(f, "MTextSpellCombo", kfLeft, 1500, kfWidth, kfComboHeight));
    kfFill(*MTextSpellCombo, 204, 0, 1);

    // List.
    f = frame(7);
    Plab1 = kfControl<ui::Label>(f, "Plab1", kfLeft, 600, kfWidth, kfLabelHeight);
    Plab1->setCaption(txGetText(207, 0));
    PText1 = kfControl<ui::TextBox>(f, "PText1", kfLeft, 840, kfWidth, 1200);
    PText1->setMultiLine(true);
    PText1->setScrollBars(2);
    PCheck1 = kfControl<ui::CheckBox>(f, "PCheck1", kfLeft, 2130, kfWidth, kfBoxHeight);
    PCheck1->setCaption(txGetText(208, 0));

    // Button.
    f = frame(8);
    // RBLab and RBButt2 are shared with the action text frame: labels 0 and 1 and buttons 0 to 2
    // belong here, labels 2, 3 and 5 and button 3 there.
    kfMember(RBLab, "RBLab", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(200, 0));
    kfMember(RBButt2, "RBButt2", 0, f, kfLeft, 840, 2280, 375);
    kfMember(RBButt2, "RBButt2", 1, f, 2400, 840, 540, 375)->setCaption(QStringLiteral("X"));
    RBHideCaptionCheck = kfControl<ui::CheckBox>(f, "RBHideCaptionCheck", kfLeft, 1320, kfWidth, kfBoxHeight);
    RBHideCaptionCheck->setCaption(txGetText(2705, 0));
    kfMember(RBLab, "RBLab", 1, f, kfLeft, 1740, kfWidth, kfLabelHeight)->setCaption(txGetText(612, 3));
    kfMember(RBButt2, "RBButt2", 2, f, kfLeft, 1980, kfWidth, 375)->setCaption(txGetText(612, 1));

    // Multi-relational grid.
    f = frame(9);
    // Seven rows have to fit, so they begin at 540 instead of 600 and stand closer than in the
    // other frames.
    kfMember(BLab, "BLab", 4, f, kfLeft, 540, kfWidth, kfLabelHeight)->setCaption(txGetText(190, 0));
    kfMember(BButt, "BButt", 4, f, kfLeft, 765, kfWidth, 300);
    kfMember(BLab, "BLab", 3, f, kfLeft, 1095, kfWidth, kfLabelHeight)->setCaption(txGetText(1452, 0));
    // The border makes the label look like a box and the hand cursor marks it as clickable, while
    // its text cannot be typed over.
    RelSetLab = kfControl<ui::Label>(f, "RelSetLab", kfLeft, 1320, 2370, kfBoxHeight);
    RelSetLab->setBorderStyle(1);
    RelSetLab->setCursor(Qt::PointingHandCursor);
    kfMember(BButt, "BButt", 7, f, 2490, 1320, kfSmallButton, kfBoxHeight)->setCaption(QStringLiteral("..."));
    kfMember(BButt, "BButt", 3, f, kfLeft, 1635, kfWidth, 300)->setCaption(txGetText(194, 0));
    kfMember(BButt, "BButt", 5, f, kfLeft, 1950, kfWidth, 300)->setCaption(txGetText(1451, 0));
    // With kfBoxHeight the row would end at 2265 + 285 = 2550, past the frame's edge at 2535; with
    // 240 it ends at 2505.
    OneWayCheck = kfControl<ui::CheckBox>(f, "OneWayCheck", kfLeft, 2265, kfWidth, 240);
    OneWayCheck->setCaption(txGetText(194, 1));
    // The grid's columns, in the appearance group.
    kfMember(BButt, "BButt", 6, DefaultFrame, kfLeft, 2130, kfWidth, kfButtonHeight)
        ->setCaption(txGetText(1451, 0));
    (*BButt)(6)->hide();

    // Action text.
    f = frame(10);
    kfMember(RBLab, "RBLab", 2, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(612, 4));
    kfMember(RBButt2, "RBButt2", 3, f, kfLeft, 840, kfWidth, 375)->setCaption(txGetText(612, 1));
    kfMember(RBLab, "RBLab", 3, f, kfLeft, 1290, kfWidth, kfLabelHeight)->setCaption(txGetText(1350, 3));
    kfMember(RBLab, "RBLab", 5, f, kfLeft, 1650, kfWidth, kfLabelHeight)->setCaption(txGetText(3965, 0));
    kfList(kfMember(RBCombo, "RBCombo", 0, f, kfLeft, 1890, kfWidth, kfComboHeight));
    kfFill(*(*RBCombo)(0), 3965, 1, 2);

    // Graphic shape; its border style sits among the appearance settings.
    f = frame(11);
    kfMember(grLab, "grLab", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(215, 0));
    kfList(kfMember(GrCombo, "GrCombo", 0, f, kfLeft, 840, kfWidth, kfComboHeight));
    kfFill(*(*GrCombo)(0), 216, 0, 5);
    kfMember(grLab, "grLab", 2, f, kfLeft, 1260, kfWidth, kfLabelHeight)->setCaption(txGetText(215, 1));
    ui::ComboBox* width = kfList(kfMember(GrCombo, "GrCombo", 1, f, kfLeft, 1500, kfWidth, kfComboHeight));
    // Number and list position differ by one: 1 stands at position 0 and 12 at position 11.
    for (int i = 1; i <= 12; ++i)
        width->AddItem(QString::number(i));
    // The border style takes the place of the border list, which shapes do not show.
    ui::ComboBox* style = kfList(kfMember(GrCombo, "GrCombo", 2, DefaultFrame, BorderCombo->Left(),
        BorderCombo->Top(), BorderCombo->Width(), BorderCombo->Height()));
    // The leading digit of each text equals its list position, so the order must stay. These texts
    // are literals and do not change with the language.
    for (const char* item :
        { "0 - Transparent", "1 - Solid", "2 - Dash", "3 - Dot", "4 - Dash-Dot", "5 - Dash-Dot-Dot" })
        style->AddItem(QLatin1String(item));
    // The combo lies exactly on BorderCombo, in a frame that is not tied to one kind, so left
    // visible it would cover the border list.
    style->hide();

    // Static image.
    f = frame(12);
    kfMember(stImLab, "stImLab", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(1617, 2));
    kfMember(StImButt, "StImButt", 0, f, kfLeft, 840, kfWidth, kfButtonHeight)->setCaption(txGetText(848, 0));

    // Rich text: the element's spell check, then the tool bar settings of the whole database.
    f = frame(13);
    kfMember(RTFLab, "RTFLab", 3, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(203, 1));
    // Unlike kfMember, this call does not make the array, so RTFCombo must not be null. Members 0
    // and 1 below get their place and style here but no rows.
    kfList(ui::placeMember(*RTFCombo, 2, f, kfLeft, 840, kfWidth, kfComboHeight));
    kfFill(*(*RTFCombo)(2), 204, 0, 1);
    ui::Label* note = kfMember(RTFLab, "RTFLab", 1, f, kfLeft, 1260, kfWidth, 420);
    note->setCaption(txGetText(3500, 2));
    note->setWordWrap(true);
    kfMember(RTFLab, "RTFLab", 0, f, kfLeft, 1755, 1080, kfLabelHeight)->setCaption(txGetText(3500, 1));
    // The combo is 315 high and its label 225, so it starts (315 - 225) / 2 = 45 higher to bring
    // their middles level. The next pair keeps the same offset.
    kfList(ui::placeMember(*RTFCombo, 0, f, 1200, 1710, 1740, kfComboHeight));
    kfMember(RTFLab, "RTFLab", 2, f, kfLeft, 2160, 1080, kfLabelHeight)->setCaption(txGetText(3500, 3));
    kfList(ui::placeMember(*RTFCombo, 1, f, 1200, 2115, 1740, kfComboHeight));

    // HTML.
    f = frame(14);
    kfMember(HTMLLab, "HTMLLab", 0, f, kfLeft, 600, kfWidth, kfLabelHeight)->setCaption(txGetText(6510, 0));
    kfList(kfMember(HTMLCombo, "HTMLCombo", 0, f, kfLeft, 840, kfWidth, kfComboHeight));
    kfFill(*(*HTMLCombo)(0), 6515, 0, 1);
    kfMember(HTMLLab, "HTMLLab", 1, f, kfLeft, 1290, 1950, kfLabelHeight);
    kfMember(HTMLButt, "HTMLButt", 0, f, 2040, 1245, 900, kfBoxHeight)->setCaption(txGetText(1350, 2));
    // Members 0 and 1 share the place at 1590, one 870 high for several lines and one a single row
    // high, so only one of them can be in use at a time.
    ui::TextBox* html = kfMember(HTMLText, "HTMLText", 0, f, kfLeft, 1590, kfWidth, 870);
    html->setMultiLine(true);
    html->setScrollBars(2);
    kfMember(HTMLText, "HTMLText", 1, f, kfLeft, 1590, kfWidth, kfBoxHeight);
}

} // namespace korva
