// The wizard's new-query page (mode 16): the query's name, the record type it selects and how
// its results are shown. Finish appends the new saved query to the database head.
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/FormFieldLists.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NewObjects.h"
#include "store/ValueType.h"
#include "tableview/TableStyleKeys.h"
#include "wizard/WizardForm.h"

#include <algorithm>

namespace korva {

namespace {

// Places inside the page (twips): the heading under the step caption, the name and the record
// type left of the picture, the way of showing results across the page below them.
constexpr double newQueryLeft = 120;
constexpr double newQueryFieldWidth = 3135;
constexpr double newQueryFullWidth = 5055;
constexpr double newQueryLabelHeight = 225;
constexpr double newQueryBoxHeight = 315;
constexpr double newQueryPictureLeft = 3420;
constexpr double newQueryPictureWidth = 1800; // the pictures are 120 x 80 pixels
constexpr double newQueryPictureHeight = 1200;

enum NewQueryLabel : int16_t { QueryNameLab = 0, QueryFormLab = 1, QueryShowLab = 2, QueryHeadingLab = 3 };
enum NewQueryCombo : int16_t { QueryFormCombo = 0, QueryShowCombo = 1 };
enum NewQueryShow : int16_t { QueryShowTable = 0, QueryShowFolder = 1, QueryShowNoWindow = 2 };
constexpr int16_t newQueryShowCount = 3;

constexpr int32_t formIconColumnId = -3;
constexpr int32_t titleColumnId = -2;

// Whether a column of the style shows something of its records besides the form icon: a system
// column, or a field of the form that holds a value (not a label that took over a field's id).
bool showsRecordValues(const QString& style, int32_t formId)
{
    const int16_t formIndex = frFormIndex(formId);
    const int32_t count = ParGetNum(style, QStringLiteral("ts_col_n"));
    for (int32_t position = 0; position < count; ++position) {
        const int32_t id = ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(position));
        if (id < 0 && id != formIconColumnId)
            return true;
        if (id > 0 && formIndex >= 0) {
            const FormDef& form = formAt(formIndex);
            const int16_t element = frElementIndex(id, form);
            if (element >= 0 && form.Elements[size_t(element)].NoData == 0)
                return true;
        }
    }
    return false;
}

// The keys of the first table style of the record type, without its ids; none when it has no
// table style. A style whose columns show nothing but the icon gives its look only: the query
// keeps the icon and title columns it was made with, so that its rows show their records.
void copyQueryTableStyle(QString& params, int32_t formId)
{
    const int count = std::min<int>(gDbHead.TableStyleCount, headListSlots);
    for (int i = 0; i < count; ++i) {
        const QString& style = gDbHead.TableStyles[size_t(i)];
        if (ParGetNum(style, QStringLiteral("ts_form_id")) == formId) {
            tsCopyStyleKeys(params, style, true);
            if (!showsRecordValues(params, formId)) {
                ParSet(params, QStringLiteral("ts_col_n"), QStringLiteral("2"));
                ParSet(params, QStringLiteral("ts_col_id0"), QString::number(formIconColumnId));
                ParSet(params, QStringLiteral("ts_col_id1"), QString::number(titleColumnId));
            }
            return;
        }
    }
}

} // namespace

void WizardForm::createNewQueryPage()
{
    ui::PictureBox* page = QueryFrame(0);
    qLab(0)->setParent(page);
    qText(0)->setParent(page);
    qCombo(0)->setParent(page);
    qPic(0)->setParent(page);
    for (int16_t i = 1; i <= QueryHeadingLab; ++i)
        qLab.Load(i);
    qCombo.Load(QueryShowCombo);
    const double tops[] = { 900, 1560, 2280, 480 };
    for (ui::Label* label : qLab.members()) {
        const bool fullWidth = label->Index() == QueryHeadingLab || label->Index() == QueryShowLab;
        label->Move(newQueryLeft, tops[label->Index()], fullWidth ? newQueryFullWidth : newQueryFieldWidth,
            newQueryLabelHeight);
        label->setBackStyle(0);
        label->setUseMnemonic(false);
        label->show();
    }
    qLab(QueryHeadingLab)->setFontBold(true);
    qText(0)->Move(newQueryLeft, tops[QueryNameLab] + 270, newQueryFieldWidth, newQueryBoxHeight);
    qText(0)->show();
    qCombo(QueryFormCombo)->Move(newQueryLeft, tops[QueryFormLab] + 270, newQueryFieldWidth, newQueryBoxHeight);
    qCombo(QueryShowCombo)->Move(newQueryLeft, tops[QueryShowLab] + 270, newQueryFullWidth, newQueryBoxHeight);
    for (ui::ComboBox* list : qCombo.members()) {
        list->setStyle(2);
        list->show();
    }
    qPic(0)->Move(newQueryPictureLeft, tops[QueryNameLab], newQueryPictureWidth, newQueryPictureHeight);
    qPic(0)->setBorderStyle(0);
    qPic(0)->setBackColor(pageColor);
    qPic(0)->show();

    qCombo.on(&ui::ComboBox::Click, this, &WizardForm::qCombo_Click);
}

void WizardForm::setupNewQueryPage()
{
    qText(0)->setText(txGetText(12, 3) + QLatin1Char(' ') + QString::number(gDatabase.head.SavedQueryCount));
    qLab(QueryHeadingLab)->setCaption(txGetText(3030, 0));
    qLab(QueryNameLab)->setCaption(txGetText(3020, 1));
    qLab(QueryFormLab)->setCaption(txGetText(3020, 0));
    qLab(QueryShowLab)->setCaption(txGetText(3020, 2));

    ui::ComboBox& forms = *qCombo(QueryFormCombo);
    glFillFormsCombo(forms, formIdAt(gCurFormIndex), false);
    // No form shown in the main window: the first record type, so Finish has one.
    if (forms.ListIndex() < 0 && forms.ListCount() > 0)
        forms.setListIndex(0);

    ui::ComboBox& ways = *qCombo(QueryShowCombo);
    ways.Clear();
    for (int16_t item = 0; item < newQueryShowCount; ++item)
        ways.AddItem(txGetText(3025, item));
    ways.setListIndex(QueryShowTable);
}

void WizardForm::qCombo_Click(int16_t Index)
{
    const int way = qCombo(QueryShowCombo)->ListIndex();
    if (Index != QueryShowCombo || way < 0)
        return;
    qPic(0)->setPicture(ui::LoadPicture(
        gProgram.appPath + QStringLiteral("icons/q") + QString::number(way) + QStringLiteral(".gif"))
                            .picture);
}

void WizardForm::finishNewQueryPage()
{
    const ui::ComboBox& forms = *qCombo(QueryFormCombo);
    if (forms.ListIndex() < 0) {
        suMsgBox(txGetText(3020, 3), MsgBoxExclamation);
        return;
    }
    const int32_t formId = forms.ItemData(forms.ListIndex());
    const int16_t slot = gDatabase.head.SavedQueryCount;
    neInitSavedQuery(gDbHead, slot, formId);
    SavedQuery& query = gDatabase.head.SavedQueries[size_t(slot)];
    query.Name = qText(0)->Text();
    switch (qCombo(QueryShowCombo)->ListIndex()) {
    case QueryShowTable:
        ParSet(query.Params, QStringLiteral("wndtype"), QStringLiteral("1"));
        copyQueryTableStyle(query.Params, formId);
        break;
    case QueryShowNoWindow:
        for (const char* key : { "nownd", "nomenu", "norecwarn" })
            ParSet(query.Params, QString::fromLatin1(key), QStringLiteral("1"));
        break;
    default:
        break;
    }
    ParSet(query.Params, QStringLiteral("refresh_show"), QStringLiteral("1"));
    ++gDatabase.head.SavedQueryCount;
    Hide();
}

} // namespace korva
