/*
 * Edits the parameters of one action in a dialog with a fixed set of row controls, of which as
 * many are shown as the action has parameters. Init copies the shared editAction into Action,
 * BuildRows fits the rows and the window's height to the command's definition, and ShowRows writes
 * the values into the controls. Typing, lists and pickers change only Action.P, after which the
 * pickers call ShowRows again. OK checks the required values and copies Action back; Cancel leaves
 * a "1" in its button's Tag. The Loading flag keeps text set by the code from being stored as if
 * the user had typed it.
 */
#include "actionwindows/SelectActForm.h"

#include "actions/ActionParamTypes.h"
#include "actions/ActionSecrets.h"
#include "actions/ActionsState.h"
#include "actions/FieldPairs.h"
#include "actions/ParValueDescription.h"
#include "actionwindows/ParValueEdit.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/Help.h"
#include "dialogs/ShownWindows.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextBox.h"
#include "records/SelectFieldForm.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/MenuImages.h"
#include "store/TextOutputRefs.h"
#include "store/ValueType.h"
#include "textout/TextFormulaVarMenu.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

constexpr double formWidth = 6500;
constexpr double margin = 120;
constexpr double rowTop0 = 120;
constexpr double rowStep = 750;
constexpr double headerHeight = 255;
constexpr double valueOffset = 330;  // from the row's top to its value label
constexpr double valueHeight = 300;
constexpr double editorRaise = 45;   // the editors lie 3 pixels above the value label
constexpr double editorHeight = 345;
constexpr double valueLeft = 320;
constexpr double valueWidth = 5150;
constexpr double iconRoom = 270;
constexpr double buttonSize = 375;
constexpr double browseLeft = 5560;
constexpr double resetLeft = 5985;
constexpr double linkGap = 60;       // 4 pixels between the form label and the field link
// Room for three rows: 120 + 3 * 750 + 30 = 2400 twips. BuildRows adds parRowsGrowth() to it for
// the actual number of parameters.
constexpr double bottomTopDesign = rowTop0 + 3 * rowStep + 30;
constexpr double separatorHeight = 195;
constexpr double pushWidth = 1095;
// 195 + 45 + 375 + 120 = 735 twips, which makes the design height 2400 + 735 = 3135.
constexpr double bottomHeight = separatorHeight + 45 + buttonSize + margin;
constexpr double resultRoom = 500;
constexpr double resultHeight = 520;
constexpr double resultGap = 100;
constexpr double resultLabelWidth = 1800; // the result label's least width
constexpr double resultLabelGap = 30;
constexpr double resultBoxEndGap = 50; // between the result box and its button

constexpr int32_t linkBlue = 0xFF0000;          // BGR: pure blue
constexpr int32_t frameLight = 0xFFB4B4;        // RGB(180, 180, 255)
constexpr int32_t frameDark = 0xFF8C8C;         // RGB(140, 140, 255)
const QString sixBlanks = QStringLiteral("      ");

double rowTop(int16_t row) { return rowTop0 + row * rowStep; }

// The lowest byte is red and the third is blue, the reverse of the usual hex order: 0xFF0000 gives
// red 0, green 0, blue 255.
QColor rgbColor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

QRect pixelRect(double left, double top, double width, double height)
{
    return QRect(ui::pixelsFromTwips(left), ui::pixelsFromTwips(top), ui::pixelsFromTwips(width),
        ui::pixelsFromTwips(height));
}

// The framed box behind a value label: a white frame, a five-step blue gradient and light and
// dark blue edges.
void drawValueBox(QPainter& painter, const QRect& box)
{
    painter.setPen(Qt::white);
    // One pixel is taken off because drawRect with a thin pen reaches one pixel beyond the
    // rectangle's width and height.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect inner = box.adjusted(1, 1, -1, -1);
    constexpr int steps = 5;
    for (int i = 0; i < steps; ++i) {
        // Multiplying before dividing lets the strips meet without gaps and end exactly at the
        // bottom: a height of 23 is cut at 0, 4, 9, 13, 18 and 23. The shade falls from 250 to
        // 226.
        const int top = inner.top() + inner.height() * i / steps;
        const int bottom = inner.top() + inner.height() * (i + 1) / steps;
        const int shade = 250 - i * 6;
        painter.fillRect(QRect(inner.left(), top, inner.width(), bottom - top), QColor(shade, shade, 255));
    }
    painter.setPen(rgbColor(frameLight));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(rgbColor(frameDark));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

// The small frame around a field link, its corners in the button face.
void drawLinkFrame(QPainter& painter, const QRect& link)
{
    const QRect frame = link.adjusted(-2, -1, 1, 0);
    painter.setPen(rgbColor(frameLight));
    painter.drawRect(frame);
    painter.setPen(ui::toQColor(ui::sys::ButtonFace));
    for (const QPoint& corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
        painter.drawPoint(corner);
}

// Measured in the widget's own font, so the result holds only as long as that font stays the same.
double textWidthTwips(const QWidget& widget, const QString& text)
{
    return ui::twipsFromPixels(widget.fontMetrics().horizontalAdvance(text));
}

} // namespace

// Places row 0 and the fixed parts in twips and connects the events. Captions come later, in
// Form_Load, and the final height and the places of VarPic and ButtPic are set by BuildRows.
SelectActForm::SelectActForm(QWidget* parent)
    : ui::Form(parent)
    , ParPic(this, QStringLiteral("ParPic"))
    , ParLab(this, QStringLiteral("ParLab"))
    , ParLab2(this, QStringLiteral("ParLab2"))
    , parButt(this, QStringLiteral("parButt"))
    , parButtX(this, QStringLiteral("parButtX"))
    , ParText(this, QStringLiteral("ParText"))
    , ParTextM(this, QStringLiteral("ParTextM"))
    , VarPText(this, QStringLiteral("VarPText"))
    , ParCombo(this, QStringLiteral("ParCombo"))
{
    setObjectName(QStringLiteral("SelectActForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    BaseHeight = bottomTopDesign + bottomHeight;
    BaseBottomTop = bottomTopDesign;
    setFixedSize(ui::pixelsFromTwips(formWidth), ui::pixelsFromTwips(BaseHeight));

    // Row 0 as designed; the others are copies made at load.
    ParPic(0)->Move(margin, rowTop(0), formWidth - 2 * margin, headerHeight);
    ParPic(0)->setBorderStyle(0);
    ParLab(0)->Move(valueLeft, rowTop(0) + valueOffset, valueWidth, valueHeight);
    ParLab(0)->setForeColor(linkBlue);
    ParLab(0)->setCursor(Qt::PointingHandCursor);
    ParLab2(0)->Move(valueLeft, rowTop(0) + valueOffset, valueWidth, valueHeight);
    ParLab2(0)->setForeColor(linkBlue);
    ParLab2(0)->setCursor(Qt::PointingHandCursor);
    const double editorTop = rowTop(0) + valueOffset - editorRaise;
    parButt(0)->Move(browseLeft, editorTop, buttonSize, editorHeight);
    parButtX(0)->Move(resetLeft, editorTop, buttonSize, editorHeight);
    ParText(0)->Move(valueLeft, editorTop, valueWidth, editorHeight);
    ParTextM(0)->setMultiLine(true);
    ParTextM(0)->Move(valueLeft, editorTop, valueWidth, editorHeight);
    VarPText(0)->Move(valueLeft, editorTop, valueWidth, editorHeight);
    VarPText(0)->setFontBold(true);
    VarPText(0)->setForeColor(linkBlue);
    ParCombo(0)->setStyle(2);
    ParCombo(0)->Move(valueLeft, editorTop, valueWidth, editorHeight);

    ParamsLab = ui::placeControl<ui::Label>(this, "ParamsLab", margin, rowTop0, formWidth - 2 * margin, headerHeight);
    NoParamsLab = ui::placeControl<ui::Label>(this, "NoParamsLab", margin, rowTop0 + valueOffset,
        formWidth - 2 * margin, valueHeight);

    // The top of 0 is provisional: BuildRows sets it each time the result part is shown. The
    // controls inside are placed relative to VarPic and move with it.
    VarPic = ui::placeControl<ui::PictureBox>(this, "VarPic", 0, 0, formWidth, resultHeight);
    VarPic->setBorderStyle(0);
    VarSep = ui::placeControl<ui::PictureBox>(VarPic, "VarSep", margin, 0, formWidth - 2 * margin, separatorHeight);
    VarSep->setBorderStyle(0);
    VarLab = ui::placeControl<ui::Label>(
        VarPic, "VarLab", margin, separatorHeight + 60, resultLabelWidth, valueHeight);
    // Left and width stay 0 until fitResultLabel has measured the label's caption.
    VarText = ui::placeControl<ui::TextBox>(VarPic, "VarText", 0, separatorHeight, 0, editorHeight - 30);
    VarButt = ui::placeControl<ui::Button>(VarPic, "VarButt", browseLeft, separatorHeight, buttonSize, editorHeight - 30);
    VarButt->setCaption(QStringLiteral("..."));

    ButtPic = ui::placeControl<ui::PictureBox>(this, "ButtPic", 0, BaseBottomTop, formWidth, bottomHeight);
    ButtPic->setBorderStyle(0);
    ButtSep = ui::placeControl<ui::PictureBox>(ButtPic, "ButtSep", margin, 0, formWidth - 2 * margin, separatorHeight);
    ButtSep->setBorderStyle(0);
    const double pushTop = separatorHeight + 45;
    HelpButt = ui::placeControl<ui::Button>(ButtPic, "HelpButt", margin, pushTop, pushWidth, buttonSize);
    CancelButt = ui::placeControl<ui::Button>(
        ButtPic, "CancelButt", formWidth - margin - pushWidth, pushTop, pushWidth, buttonSize);
    CancelButt->setCancel(true);
    // Counted from the right edge: 6500 - 120 - 2 * 1095 - 100 = 4090, so OK ends at 5185, 100
    // twips before Cancel at 5285.
    OkButt = ui::placeControl<ui::Button>(
        ButtPic, "OkButt", formWidth - margin - 2 * pushWidth - 100, pushTop, pushWidth, buttonSize);
    OkButt->setDefault(true);

    ui::on(this, &ui::Form::Load, this, &SelectActForm::Form_Load);
    ui::on(this, &ui::Form::QueryUnload, this, &SelectActForm::Form_QueryUnload);
    ui::on(this, &ui::Form::Paint, this, &SelectActForm::Form_Paint);
    wireField(ParText);
    wireField(ParTextM);
    wireField(VarPText);
    ParCombo.on(&ui::ComboBox::Click, this, &SelectActForm::ParCombo_Click);
    parButt.on(&ui::Button::Click, this, &SelectActForm::parButt_Click);
    // A click on the value text does the same as the row's "..." button.
    ParLab.on(&ui::Label::Click, this, &SelectActForm::parButt_Click);
    parButtX.on(&ui::Button::Click, this, &SelectActForm::parButtX_Click);
    ParLab2.on(&ui::Label::Click, this, &SelectActForm::ParLab2_Click);
    ui::on(VarButt, &ui::Button::Click, this, &SelectActForm::VarButt_Click);
    ui::on(OkButt, &ui::Button::Click, this, &SelectActForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SelectActForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &SelectActForm::HelpButt_Click);
    // Comes last because the copies take their positions and sizes from row 0, which must have
    // been placed by then.
    createRows();
}

// Connects one array of text boxes to the shared ParField handlers. The box itself is captured
// along with its index, since the three arrays use the same row numbers and the index alone would
// not tell which box fired.
void SelectActForm::wireField(ui::ControlArray<ui::TextBox>& fields)
{
    fields.onEachMember([this](ui::TextBox* field) {
        ui::on(field, &ui::TextBox::Change, this,
            [field](SelectActForm* f) { f->ParField_Change(field, field->Index()); });
        ui::on(field->events(), &ui::ControlEvents::GotFocus, this,
            [field](SelectActForm* f) { f->ParField_GotFocus(field, field->Index()); });
        ui::on(field->events(), &ui::ControlEvents::LostFocus, this,
            [field](SelectActForm* f) { f->ParField_LostFocus(field, field->Index()); });
    });
}

void SelectActForm::createRows()
{
    for (int16_t i = 1; i < actionParamSlots; ++i) {
        // Each copy sits a whole number of row steps below its model: row 2 lies 2 * 750 = 1500
        // twips lower.
        const double shift = i * rowStep;
        auto place = [i, shift](auto& array) {
            auto* member = array.Load(i);
            auto* model = array(0);
            member->Move(model->Left(), model->Top() + shift, model->Width(), model->Height());
        };
        place(ParPic);
        place(ParLab);
        place(ParLab2);
        place(parButt);
        place(parButtX);
        place(ParText);
        place(ParTextM);
        place(VarPText);
        place(ParCombo);
    }
    for (int16_t i = 0; i < actionParamSlots; ++i) {
        ParPic(i)->lower();
        parButtX(i)->raise();
    }
}

// The result box starts after its label's caption, which may need more than the label's
// 1,800 twips ("Resultado en la variable:" wrapped there and lost its last word), and ends
// before its button.
void SelectActForm::fitResultLabel()
{
    const int captionPixels = QFontMetrics(VarLab->font()).horizontalAdvance(VarLab->Caption());
    // Two spare pixels are added to the measured text, and the label never gets narrower than 1800
    // twips.
    const double labelWidth = std::max(resultLabelWidth, ui::twipsFromPixels(captionPixels + 2));
    VarLab->setWidth(labelWidth);
    const double boxLeft = margin + labelWidth + resultLabelGap;
    // With the least label width the box starts at 120 + 1800 + 30 = 1950 and is 5560 - 50 - 1950
    // = 3560 wide. The lower limit keeps a very long caption from making the width negative.
    VarText->Move(boxLeft, VarText->Top(), std::max(buttonSize, browseLeft - resultBoxEndGap - boxLeft));
}

void SelectActForm::Form_Load()
{
    for (int16_t i = 0; i < actionParamSlots; ++i) {
        parButt(i)->setCaption(QStringLiteral("..."));
        parButtX(i)->setCaption(QStringLiteral("D"));
        parButtX(i)->setToolTip(txGetText(1356, 1));
    }
    VarLab->setCaption(txGetText(2276, 0));
    // Must follow the caption, whose text it measures.
    fitResultLabel();
    SetSeparator(*VarSep, QString(), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*ButtSep, QString(), false, false, false, QStringLiteral("arsel"), -1);
    ParamsLab->setCaption(txGetText(1355, 0));
    NoParamsLab->setCaption(txGetText(1356, 0));
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    HelpButt->setCaption(txGetText(5, 0));
}

// The one shared window, made on first use. The QPointer turns null when the form is deleted, so
// the next call builds a new one instead of returning a dangling reference.
SelectActForm& gSelectActForm()
{
    static QPointer<SelectActForm> form;
    if (!form)
        form = new SelectActForm;
    return *form;
}

// Prepares the window for the action in gActionsState.editAction, which must be set before the
// call. The edits go into the copy in Action, and OkButt_Click writes it back.
void SelectActForm::Init(const QString&)
{
    load();
    // The window is reused, so the mark of an earlier cancel has to go before it is shown again.
    CancelButt->setTag(QString());
    QScopedValueRollback loading(Loading, true);
    // The codes ending in "n" are turned into their plain form: "var_mathn" with P[1] = "x"
    // becomes "var_math" with P[1] empty and P[2] = "x". This happens before the copy is taken, so
    // Action gets the plain form too.
    if (gActionsState.editAction.Code == QLatin1String("var_mathn")
        || gActionsState.editAction.Code == QLatin1String("var_strn")) {
        gActionsState.editAction.Code.chop(1);
        gActionsState.editAction.P[2] = gActionsState.editAction.P[1];
        gActionsState.editAction.P[1].clear();
    }
    Action = gActionsState.editAction;
    // The result is kept until OK, where pvKeepActionSecret needs it together with the edited
    // action.
    ShownSecret = pvShowActionSecret(Action);
    if (Action.Code.isEmpty())
        Action.Code = QStringLiteral("show");
    BuildRows();
}

// The limit keeps the row loops within the control arrays and the per-row members, whatever count
// the definition holds.
int16_t SelectActForm::paramCount() const
{
    return std::clamp<int16_t>(Def.ParamCount, 0, int16_t(actionParamSlots));
}

int16_t SelectActForm::typeOf(int16_t row) const { return Def.ParamType[size_t(row)]; }

// Fits the window to the command of Action.Code: which editor each row shows, the filled choice
// lists, the result part and the total height. It ends with ShowRows, which puts in the values.
void SelectActForm::BuildRows()
{
    Entry = pvGetActionIndex(Action.Code);
    // The cast turns a negative index into a huge number, so this one comparison also catches it;
    // an index out of range gives an empty definition.
    Def = size_t(Entry) < gActionsState.actionCommands.size() ? gActionsState.actionCommands[size_t(Entry)]
                                                              : ActionCommandDef {};
    applyUserFunctionRows(Def, Action);
    const int16_t n = paramCount();
    setCaption(Def.DisplayText.mid(5));

    // Goes through all slots, not just the used ones, because rows shown for an earlier action
    // must be hidden again.
    for (int16_t i = 0; i < actionParamSlots; ++i) {
        const bool shown = i < n;
        const int16_t type = typeOf(i);
        const ParRowEditor editor = parRowEditor(type);
        for (QWidget* control : std::initializer_list<QWidget*>{ParPic(i), ParLab(i), ParLab2(i), parButt(i), parButtX(i)})
            control->setVisible(shown);
        ParText(i)->setVisible(shown && editor == ParRowEditor::OneLine);
        VarPText(i)->setVisible(shown && editor == ParRowEditor::VarName);
        ParTextM(i)->setVisible(shown && editor == ParRowEditor::MultiLine);
        // Resetting a row brings back its empty text, so the button is off where the definition
        // has none.
        parButtX(i)->setEnabled(!Def.ParamEmptyText[size_t(i)].isEmpty());
        ParCombo(i)->setVisible(shown && editor == ParRowEditor::Choice);
        if (shown && editor == ParRowEditor::Choice) {
            const QStringList items = choiceItems(Def.ParamChoices[size_t(i)]);
            const int chosen = choiceIndexForValue(items, Action.P[size_t(i)], Def.ParamEmptyText[size_t(i)]);
            // Stored before the list index is set, because ParCombo_Click looks up the value in
            // ComboValues.
            ComboValues[size_t(i)] = items;
            ParCombo(i)->Clear();
            for (const QString& item : items)
                ParCombo(i)->AddItem(choiceCaption(item));
            ParCombo(i)->setListIndex(chosen);
            // Called directly so that Action.P holds the preselected item even if the user never
            // touches the list.
            ParCombo_Click(i);
        }
        if (shown) {
            ParPic(i)->setFontBold(Def.ParamBold[size_t(i)] == 1);
            SetSeparator(*ParPic(i), Def.ParamLabel[size_t(i)], false, false, false, QStringLiteral("arsel"), -1);
        }
        ParLab(i)->Move(valueLeft, rowTop(i) + valueOffset, valueWidth, valueHeight);
    }

    double height = BaseHeight + parRowsGrowth(n);
    double bottomTop = BaseBottomTop + parRowsGrowth(n);
    // The result part is shown only while the script window is open and the command returns
    // something.
    const bool result = suShownWindow(QStringLiteral("ScriptForm")) && Def.HasResult > 0;
    VarPic->setVisible(result);
    if (result) {
        // Makes room above the buttons. Without growth from the rows the button area moves from
        // 2400 to 2900, and VarPic starts at 2900 - 100 - 520 = 2280.
        bottomTop += resultRoom;
        height += resultRoom;
        VarPic->setTop(bottomTop - resultGap - resultHeight);
        VarText->setToolTip(Def.ResultText);
        VarLab->setToolTip(Def.ResultText);
        VarLab->setFontBold(Def.ResultMarked == 1);
    } else {
        VarText->setText(QString());
    }
    ButtPic->setTop(bottomTop);
    setFixedSize(ui::pixelsFromTwips(formWidth), ui::pixelsFromTwips(height));
    Move((ui::Screen::Width() - formWidth) / 2, (ui::Screen::Height() - height) / 2);
    NoParamsLab->setVisible(n == 0);
    ParamsLab->hide();
    ShowRows();
}

// Lays out a row whose value is a field and form pair: room for the icon, the form's name, then
// the field as a link of its own. The value "12 5" means field 12 of form 5. When the form has no
// such field it returns false before moving anything.
bool SelectActForm::placeFieldPair(int16_t row)
{
    const QString& value = Action.P[size_t(row)];
    const int32_t fieldId = pvFirstNumOfPair(value);
    const int32_t formId = pvSecondNumOfPair(value);
    if (!neFormHasElement(formId, fieldId))
        return false;
    const QString formName = formNameOfId(formId);
    const double labelLeft = valueLeft + iconRoom;
    const double labelWidth = textWidthTwips(*ParLab(row), formName + QLatin1Char(':'));
    ParLab(row)->Move(labelLeft, rowTop(row) + valueOffset, labelWidth, valueHeight);
    const double linkLeft = labelLeft + labelWidth + linkGap;
    ui::Label* link = ParLab2(row);
    link->setCaption(frElementName(fieldId, formId) + sixBlanks);
    // A long form name can push the link past the browse button, so the width is held at 0 or
    // more.
    link->Move(linkLeft, rowTop(row) + valueOffset, std::max(0.0, browseLeft - 100 - linkLeft), valueHeight);
    link->show();
    return true;
}

// Brings all shown rows in line with Action.P, and so has to run after every change made to a
// value outside the row's own editor.
void SelectActForm::ShowRows()
{
    const int16_t n = paramCount();
    // Setting the texts fires Change; without the flag ParField_Change would store the empty text
    // shown in a box as the row's value.
    QScopedValueRollback loading(Loading, true);
    for (int16_t i = 0; i < n; ++i) {
        const int16_t type = typeOf(i);
        QString& value = Action.P[size_t(i)];
        if (parRowEditor(type) == ParRowEditor::Choice && !ComboValues[size_t(i)].isEmpty()) {
            ParCombo(i)->setListIndex(choiceIndexForValue(ComboValues[size_t(i)], value));
            ParCombo_Click(i);
        }
        // Hidden and moved back first, so that a row whose pair was cleared loses its link and the
        // shifted label. Form_Paint also goes by the link's visibility.
        ParLab2(i)->hide();
        ParLab(i)->Move(valueLeft, rowTop(i) + valueOffset, valueWidth, valueHeight);
        // A pair that cannot be found shows "?", while a blank value shows the row's empty text.
        const bool pairShown = isFieldPairRow(type) && placeFieldPair(i);
        QString text;
        if (value.trimmed().isEmpty())
            text = Def.ParamEmptyText[size_t(i)];
        else if (isFieldPairRow(type))
            text = pairShown ? formNameOfId(pvSecondNumOfPair(value)) + sixBlanks : QStringLiteral("?");
        else
            text = pvDescribeParValue(type, value);
        ParLab(i)->setCaption(text);
        // All three boxes get the text, though at most one of them is visible in a row.
        for (ui::TextBox* field : {ParText(i), ParTextM(i), VarPText(i)}) {
            field->setText(value);
            if (value.isEmpty())
                showEmptyText(*field, i);
        }
    }
    // The value boxes, icons and link frames are painted on the form itself, so they change only
    // with a repaint.
    update();
}

// Shows the hint for an empty row without making it the value. The rollback restores the flag's
// former state, so a call from within ShowRows leaves it set.
void SelectActForm::showEmptyText(ui::TextBox& field, int16_t row)
{
    QScopedValueRollback loading(Loading, true);
    field.setText(Def.ParamEmptyText[size_t(row)]);
}

void SelectActForm::Form_Paint()
{
    QPainter painter(this);
    const int16_t n = paramCount();
    for (int16_t i = 0; i < n; ++i) {
        const double top = rowTop(i) + valueOffset;
        // The box reaches 45 twips beyond the label on each side: 5150 + 90 = 5240 wide and 300 +
        // 90 = 390 high.
        drawValueBox(painter, pixelRect(valueLeft - 45, top - 45, valueWidth + 90, valueHeight + 90));
        // A visible link means that placeFieldPair succeeded, so the value can be read as a pair
        // here.
        if (!ParLab2(i)->isVisibleTo(this))
            continue;
        const int16_t formIndex = frFormIndex(pvSecondNumOfPair(Action.P[size_t(i)]));
        if (formIndex >= 0) {
            const QImage icon = menuImage(formAt(formIndex).IconKey);
            if (!icon.isNull())
                painter.drawImage(QPoint(ui::pixelsFromTwips(valueLeft), ui::pixelsFromTwips(top)), icon);
        }
        drawLinkFrame(painter, ParLab2(i)->geometry());
    }
}

// Stores what the user types. The hidden boxes of the row and texts set under Loading are passed
// over, as neither is input.
void SelectActForm::ParField_Change(ui::TextBox* field, int16_t index)
{
    if (field->isVisibleTo(this) && !Loading && index < actionParamSlots)
        Action.P[size_t(index)] = field->Text();
}

// Takes the hint away so that typing starts in an empty box. Loading is not set here, so in a
// visible box the Change that follows stores "" as the value.
void SelectActForm::ParField_GotFocus(ui::TextBox* field, int16_t index)
{
    if (field->Text() == Def.ParamEmptyText[size_t(index)])
        field->setText(QString());
}

void SelectActForm::ParField_LostFocus(ui::TextBox* field, int16_t index)
{
    if (field->Text().isEmpty())
        showEmptyText(*field, index);
}

void SelectActForm::ParCombo_Click(int16_t index)
{
    const int chosen = ParCombo(index)->ListIndex();
    const QStringList& items = ComboValues[size_t(index)];
    // With nothing selected the index is -1, and the old value stays.
    if (chosen >= 0 && chosen < items.size())
        Action.P[size_t(index)] = items[chosen];
}

// Opens the picker that fits the row's type and puts the answer into Action.P. It does not refresh
// the display; the caller does that with ShowRows.
void SelectActForm::browse(int16_t row)
{
    const int16_t type = typeOf(row);
    QString& value = Action.P[size_t(row)];
    if (parRowEditor(type) == ParRowEditor::VarName) {
        // The menu opens at the lower edge of the row's button; an empty answer leaves the value
        // alone.
        const QString inserted = tfPopupVars(*this, parButt(row)->Left(), parButt(row)->Top() + buttonSize);
        if (!inserted.isEmpty())
            value = inserted;
        return;
    }
    // Some kinds depend on the value in the row above; the first row has none.
    QString context = row > 0 ? Action.P[size_t(row - 1)] : QString();
    // For this command's third row the context is not the row above but the id of the form that
    // the text output in P[0] belongs to, or "" when there is none.
    if (Action.Code == QLatin1String("exportto") && row == 2) {
        const int32_t formIndex = neTextOutFormIndex(Action.P[0]);
        context = formIndex >= 0 ? QString::number(formIdAt(int16_t(formIndex))) : QString();
    }
    // A copy, because pvEditParValue takes it as a changeable reference and the definition should
    // stay as it is.
    QString choices = Def.ParamChoices[size_t(row)];
    QString comment;
    const QString old = value;
    value = pvEditParValue(type, value, choices, context, comment);
    // Kind 122 also sets the value before it, so the changed context goes back into the row above.
    if (type == 122 && row > 0)
        Action.P[size_t(row - 1)] = context;
    // The part belongs to the text output: it goes only when another output was chosen.
    if (type == 105 && value != old && row + 1 < paramCount() && typeOf(int16_t(row + 1)) == 95)
        Action.P[size_t(row + 1)].clear();
}

// All rows are refreshed, not just this one, since browse can also change the row above or below.
void SelectActForm::parButt_Click(int16_t index)
{
    browse(index);
    ShowRows();
}

void SelectActForm::parButtX_Click(int16_t index)
{
    Action.P[size_t(index)].clear();
    ShowRows();
}

// Picks another field of the same form, so only the first number changes: "12 5" can become "30
// 5". A "1" in the Tag of the picker's cancel button means that it was cancelled, and then the
// pair stays.
void SelectActForm::ParLab2_Click(int16_t index)
{
    const int16_t type = typeOf(index);
    const QString& value = Action.P[size_t(index)];
    const int32_t formId = pvSecondNumOfPair(value);
    const int32_t fieldId = suPickField(formId, pvFirstNumOfPair(value), QString(), QString(), QString(), type);
    if (gSelectFieldForm().CancelButt->Tag() != QLatin1String("1"))
        Action.P[size_t(index)] = QString::number(fieldId) + QLatin1Char(' ') + QString::number(formId);
    ShowRows();
}

// VarButt's position is relative to VarPic, so both are added up to open the menu below the
// button.
void SelectActForm::VarButt_Click()
{
    // A result goes into a variable of the script: system variables are not offered.
    const QString inserted = tfPopupVars(*this, VarPic->Left() + VarButt->Left(),
        VarPic->Top() + VarButt->Top() + VarButt->Height(), false);
    if (inserted.isEmpty())
        return;
    VarText->setText(QString());
    VarText->setText(bareVarName(inserted));
}

// Asks whether a required entry may stay empty; item 0 is the text for a parameter, 1 the one for
// the result. Both No and Cancel count as a refusal.
bool SelectActForm::acceptEmpty(int16_t item, const QString& name)
{
    const QString prompt = glFillPlaceholder(txGetText(4800, item), name) + QStringLiteral("\r\n\r\n")
        + txGetText(4810, 0);
    return suMsgBox(prompt, MsgBoxYesNoCancel | MsgBoxExclamation) == AnswerYes;
}

// Leaves the window open, with the shared action unchanged, as soon as the user refuses to leave a
// required entry empty.
void SelectActForm::OkButt_Click()
{
    const int16_t n = paramCount();
    // Names are reduced before the check for empty values, so the check sees exactly what would be
    // stored.
    for (int16_t i = 0; i < n; ++i)
        if (parRowEditor(typeOf(i)) == ParRowEditor::VarName)
            Action.P[size_t(i)] = bareVarName(Action.P[size_t(i)]);
    // If a question below is refused the window stays open, and the boxes must then show the
    // reduced names.
    ShowRows();
    for (int16_t i = 0; i < n; ++i) {
        // Bold marks a required parameter, and each one left empty gets its own question.
        if (Def.ParamBold[size_t(i)] == 1 && Action.P[size_t(i)].isEmpty()
            && !acceptEmpty(0, Def.ParamLabel[size_t(i)]))
            return;
    }
    if (VarPic->isVisibleTo(this) && VarText->Text().isEmpty() && Def.ResultMarked == 1
        && !acceptEmpty(1, Def.ResultText)) {
        suSafeSetFocus(VarText);
        return;
    }
    // The password typed goes to the keyring; the line keeps its reference.
    pvKeepActionSecret(Action, ShownSecret);
    // Copied after pvKeepActionSecret has dealt with the password, so the shared action receives
    // the reference.
    gActionsState.editAction = Action;
    Hide();
}

// Hiding alone does not tell OK from Cancel; the Tag does. editAction is not written here, so the
// edits in Action are dropped at the next Init.
void SelectActForm::CancelButt_Click()
{
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

// An unload with another mode than 0 is not held back.
void SelectActForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box cancels and hides: the window stays loaded for the next use.
    if (unloadMode != 0)
        return;
    cancel = 1;
    CancelButt_Click();
}

// The topic's name comes from the definition that BuildRows loaded, so it follows the action being
// edited.
void SelectActForm::HelpButt_Click() { suShowHelp(Def.Note + QStringLiteral(".htm")); }

} // namespace korva
