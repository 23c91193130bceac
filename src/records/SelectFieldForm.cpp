#include "records/SelectFieldForm.h"

#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "shell/LanguageTexts.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace korva {

namespace {

constexpr double pickerDesignWidth = 4800;
constexpr double pickerDesignHeight = 5400;
constexpr double pickerMargin = 120;
constexpr double pickerLabelHeight = 255;
constexpr double pickerButtonWidth = 1215;
constexpr double pickerButtonHeight = 375;

const QString pickerListMode = QStringLiteral("list");
const QString pickerChecksMode = QStringLiteral("checks");
const QString pickerTextMode = QStringLiteral("text");

} // namespace

SelectFieldForm::SelectFieldForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("SelectFieldForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(pickerDesignWidth), ui::pixelsFromTwips(pickerDesignHeight));

    Label1 = ui::placeControl<ui::Label>(this, "Label1", pickerMargin, pickerMargin, pickerDesignWidth - 2 * pickerMargin, pickerLabelHeight);
    Label1->setWordWrap(true);
    lv2 = new grid::Grid(this);
    lv2->setObjectName(QStringLiteral("lv2"));
    ListGrid = new grid::Grid(this);
    ListGrid->setObjectName(QStringLiteral("ListGrid"));
    ListText = ui::placeControl<ui::TextBox>(this, "ListText", pickerMargin, pickerMargin);
    ListText->setMultiLine(true);
    ListText->setScrollBars(3);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 0, 0, pickerButtonWidth, pickerButtonHeight);
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 0, 0, pickerButtonWidth, pickerButtonHeight);
    CancelButt->setCancel(true);
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    for (QWidget* hidden : std::initializer_list<QWidget*>{lv2, ListGrid, ListText})
        hidden->hide();

    ui::on(this, &ui::Form::Resize, this, &SelectFieldForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &SelectFieldForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &SelectFieldForm::actText_Change);
    ui::on(OkButt, &ui::Button::Click, this, &SelectFieldForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SelectFieldForm::CancelButt_Click);
    ui::on(lv2, &grid::Grid::rowActivated, this, &SelectFieldForm::lv2_RowActivated);
}

void SelectFieldForm::layOut()
{
    const double width = ui::twipsFromPixels(this->width());
    const double height = ui::twipsFromPixels(this->height());
    const bool labelShown = !Label1->Caption().isEmpty();
    Label1->setVisible(labelShown);
    const double top = labelShown ? pickerMargin + pickerLabelHeight + 60 : pickerMargin;
    const double buttonTop = height - pickerMargin - pickerButtonHeight;
    const double boxHeight = std::max(300.0, buttonTop - pickerMargin - top);
    const double boxWidth = std::max(600.0, width - 2 * pickerMargin);
    Label1->Move(pickerMargin, pickerMargin, boxWidth, pickerLabelHeight);
    for (QWidget* box : std::initializer_list<QWidget*>{lv2, ListGrid})
        box->setGeometry(ui::pixelsFromTwips(pickerMargin), ui::pixelsFromTwips(top), ui::pixelsFromTwips(boxWidth),
            ui::pixelsFromTwips(boxHeight));
    ListText->Move(pickerMargin, top, boxWidth, boxHeight);
    CancelButt->Move(width - pickerMargin - pickerButtonWidth, buttonTop);
    OkButt->Move(width - 2 * pickerMargin - 2 * pickerButtonWidth, buttonTop);
}

QString SelectFieldForm::checkedKeys() const
{
    QStringList keys;
    for (int position = 0; position <= ListGrid->rowCount(); ++position) {
        const int row = ListGrid->rowAtPosition(position);
        if (row > 0 && ListGrid->cellValue(row, checkListStateColumn).toInt() != 0)
            keys << ListGrid->cellText(row, checkListKeyColumn);
    }
    return keys.join(QStringLiteral("\r\n"));
}

void SelectFieldForm::Form_Resize() { layOut(); }

void SelectFieldForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box hides the window as Cancel does: the window stays loaded for the next use.
    if (unloadMode != 0)
        return;
    cancel = 1;
    CancelButt_Click();
}

void SelectFieldForm::actText_Change()
{
    load();
    m_mode = actText->Tag();
    CancelButt->setTag(QStringLiteral("0"));
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    lv2->setVisible(m_mode == pickerListMode);
    ListGrid->setVisible(m_mode == pickerChecksMode);
    ListText->setVisible(m_mode == pickerTextMode);
    layOut();
    if (m_mode == pickerListMode)
        lv2->setFocus();
    else if (m_mode == pickerChecksMode)
        ListGrid->setFocus();
    else if (m_mode == pickerTextMode)
        ListText->setFocus();
}

void SelectFieldForm::OkButt_Click()
{
    if (m_mode == pickerListMode)
        setTag(iconListCurrentKey(*lv2));
    else if (m_mode == pickerChecksMode)
        setTag(checkedKeys());
    CancelButt->setTag(QStringLiteral("0"));
    Hide();
}

void SelectFieldForm::CancelButt_Click()
{
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

void SelectFieldForm::lv2_RowActivated(int row)
{
    if (row > 0)
        OkButt_Click();
}

SelectFieldForm& gSelectFieldForm()
{
    static QPointer<SelectFieldForm> window;
    if (!window) {
        window = new SelectFieldForm;
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

} // namespace korva
