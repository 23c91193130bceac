// The calendar view pages of a calendar folder's properties: where the events come from and
// which fields give their start, end and subject, what an event shows, how the calendar opens,
// and what the user may do with events. They edit the folder's "xcal_" keys.
#include "options/CalendarPages.h"

#include "actions/ParValueDescription.h"
#include "actions/ScriptVars.h"
#include "actionwindows/ParValueEdit.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/TextFormulaEdit.h"
#include "mainwindow/MainForm.h"
#include "options/ColourRulesPage.h"
#include "options/OptionsForm.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "query/RecordSets.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>

#include <array>
#include <cmath>

namespace korva {

namespace {

// The panels of the pages, by tab key.
constexpr int16_t sourcePanel = 2; // "rootp3a"
constexpr int16_t textsPanel = 3; // "rootp3b"
constexpr int16_t actionsPanel = 4; // "rootp3c"
// The numbers follow the letters of the tab keys, not the order on screen: setupCalendarPages adds
// "rootp3d" before "rootp3c".
constexpr int16_t viewPanel = 5; // "rootp3d"

// The lists of the source page, by what they hold.
constexpr int16_t typeList = 0;
// These are indexes into CalCombo. Indexes 6 and 8, the default view and the time scale, are used
// as plain numbers below.
constexpr int16_t startDateList = 1;
constexpr int16_t startTimeList = 2;
constexpr int16_t endDateList = 3;
constexpr int16_t endTimeList = 4;
constexpr int16_t subjectList = 9;
// The lists of a mouse action, with the button that edits its action line.
constexpr int16_t doubleClickList = 5;
constexpr int16_t rightClickList = 7;
constexpr int16_t dragList = 10;
// The position of the entry that enables an action list's edit button. It is the same in all three
// action lists, so their texts must keep this order.
constexpr int16_t runActionEntry = 1;

// Indexes into CalButt. Of the others, 1 and 7 edit the two texts, and 2, 3 and 4 edit the action
// lines for double click, right click and drag.
constexpr int16_t sourceButton = 0;
constexpr int16_t createFolderButton = 5;
constexpr int16_t colourRulesButton = 6;
constexpr int16_t createCheck = 3;

constexpr int16_t dateFieldType = 3;
constexpr int16_t timeFieldType = 4;

// A record set of a folder or of a saved query.
constexpr int32_t folderRecordSet = 9;
// Compared with the number at the start of a data source string; CalSourceChanged looks for a
// first record only in these two kinds.
constexpr int32_t queryRecordSet = 10;

// This helper and the three that follow work on gDatabase.curFolder at the moment of the call. The
// pages keep no folder of their own, so the folder being edited has to stay the current one from
// setup to apply.
QString folderKey(const char* key)
{
    return ParGet(gDatabase.curFolder.Params, QLatin1String(key));
}

int32_t folderNumber(const char* key)
{
    // A stored fraction is rounded to the nearest whole number, so 1.6 counts as 2.
    return int32_t(std::lround(ParGetNum(gDatabase.curFolder.Params, QLatin1String(key))));
}

void setFolderKey(const char* key, const QString& value)
{
    ParSet(gDatabase.curFolder.Params, QLatin1String(key), value);
}

void setFolderNumber(const char* key, int32_t value)
{
    setFolderKey(key, QString::number(value));
}

int32_t wholeNumberOf(const QString& text)
{
    return int32_t(std::lround(mathSafeVal(text, false)));
}

// The item data of the chosen entry; 0 when none is chosen.
int32_t chosenData(const ui::ComboBox& list)
{
    // 0 is also the item data of the empty entry in the time and end lists, so "nothing chosen"
    // and "empty entry chosen" are stored alike.
    return list.ListIndex() < 0 ? 0 : list.ItemData(list.ListIndex());
}


// The name of the record type; "" when the id names none.
QString formName(int32_t formId)
{
    const int16_t index = frFormIndex(formId);
    return index < 0 ? QString() : formAt(index).Name;
}

// The data source in words; the button's own caption while there is none.
QString sourceCaption(const QString& source)
{
    const QString words = pvDescribeParValue(125, source);
    return words.isEmpty() ? txGetText(3095, 5) : words;
}

// True when the record type has a field of dates that holds data.
bool formHasDateField(int32_t formId)
{
    const int16_t index = frFormIndex(formId);
    if (index < 0)
        return false;
    // A date field marked NoData does not count, so a type with only such fields still brings up
    // the question or notice in calendarTypeChanged.
    for (const ElementDef& element : formAt(index).Elements)
        if (element.TextType == dateFieldType && element.NoData == 0)
            return true;
    return false;
}

} // namespace

QStringList calendarTimeScaleEntries()
{
    // Each entry has to begin with its number, because calendarTimeScaleEntry and
    // calendarTimeScaleValue read the value back out of the entry text. The 1 stands apart as it
    // has a text item of its own.
    QStringList entries { QStringLiteral("1 ") + txGetText(3090, 1) };
    for (int minutes : { 2, 3, 5, 10, 15, 20, 30, 60, 120 })
        entries << QString::number(minutes) + QLatin1Char(' ') + txGetText(3090, 0);
    return entries;
}

int calendarTimeScaleEntry(const QStringList& entries, const QString& stored)
{
    // Matches by number and not by text, so the language of the entries makes no difference: a
    // stored "15" finds position 5. A scale that is not offered, such as "7", gives -1 and leaves
    // the list without a choice.
    const double wanted = mathSafeVal(stored, false);
    for (int i = 0; i < entries.size(); ++i)
        if (mathSafeVal(entries[i], false) == wanted)
            return i;
    return -1;
}

QString calendarTimeScaleValue(const QString& entry)
{
    // Stores the number itself and not the list position, so entries can be added or moved without
    // changing what saved folders mean.
    return QString::number(std::lround(mathSafeVal(entry, false)));
}

// Spreads the members of the shared control arrays over four panels, which is why each index is
// given explicitly. It has to run before loadCalendarPageTexts and setupCalendarPages, since both
// address the controls by these indexes.
void OptionsForm::createCalendarPages()
{
    // Data source, record type, start and end.
    ui::PictureBox* source = RootFrame3(sourcePanel);
    ui::placeMember(RootLab, 7, source, 120, 120, 6135, 255);
    ui::placeMember(RootLab, 9, source, 120, 600, 1740, 255);
    ui::placeMember(CalButt, sourceButton, source, 1920, 540, 4335, 375);
    ui::placeMember(RootLab, 5, source, 120, 1080, 1740, 255);
    ui::placeMember(CalCombo, typeList, source, 1920, 1020, 4335, 315);
    ui::placeMember(RootLab, 10, source, 120, 1560, 1740, 255);
    ui::placeMember(CalCombo, startDateList, source, 1920, 1500, 2115, 315);
    ui::placeMember(CalCombo, startTimeList, source, 4140, 1500, 2115, 315);
    ui::placeMember(RootLab, 11, source, 120, 2040, 1740, 255);
    ui::placeMember(CalCombo, endDateList, source, 1920, 1980, 2115, 315);
    ui::placeMember(CalCombo, endTimeList, source, 4140, 1980, 2115, 315);

    // Subject, texts and colours.
    ui::PictureBox* texts = RootFrame3(textsPanel);
    ui::placeMember(RootLab, 17, texts, 120, 180, 1740, 255);
    ui::placeMember(CalCombo, subjectList, texts, 1920, 120, 4335, 315);
    ui::placeMember(RootLab, 13, texts, 120, 600, 1740, 255);
    ui::placeMember(CalTF, 0, texts, 1920, 540, 3855, 855);
    ui::placeMember(CalButt, 1, texts, 5850, 540, 405, 375);
    ui::placeMember(RootLab, 20, texts, 120, 1560, 1740, 255);
    ui::placeMember(CalTF, 1, texts, 1920, 1500, 3855, 855);
    ui::placeMember(CalButt, 7, texts, 5850, 1500, 405, 375);
    ui::placeMember(RootLab, 19, texts, 120, 2580, 1740, 255);
    ui::placeMember(CalButt, colourRulesButton, texts, 1920, 2520, 2400, 375);
    for (ui::TextBox* box : CalTF.members()) {
        box->setMultiLine(true);
        box->setScrollBars(2);
    }

    // Default view, time scale, date picker and view switch.
    ui::PictureBox* view = RootFrame3(viewPanel);
    ui::placeMember(RootLab, 14, view, 120, 180, 1740, 255);
    ui::placeMember(CalCombo, 6, view, 1920, 120, 2775, 315);
    ui::placeMember(RootLab, 16, view, 120, 660, 1740, 255);
    ui::placeMember(CalCombo, 8, view, 1920, 600, 2775, 315);
    ui::placeMember(CalCheck, 0, view, 120, 1140, 6135, 315);
    ui::placeMember(CalCheck, 4, view, 120, 1560, 6135, 315);

    // Moving, resizing, creating and the actions on events.
    ui::PictureBox* actions = RootFrame3(actionsPanel);
    ui::placeMember(CalCheck, 1, actions, 120, 90, 6135, 315);
    ui::placeMember(CalCheck, 2, actions, 120, 420, 6135, 315);
    ui::placeMember(CalCheck, createCheck, actions, 120, 750, 6135, 315);
    ui::placeMember(CalButt, createFolderButton, actions, 420, 1080, 1575, 375);
    ui::placeMember(RootLab, 15, actions, 120, 1680, 2175, 255);
    ui::placeMember(CalCombo, rightClickList, actions, 2340, 1620, 2235, 315);
    ui::placeMember(CalButt, 3, actions, 4680, 1590, 1575, 375);
    ui::placeMember(RootLab, 12, actions, 120, 2130, 2175, 255);
    ui::placeMember(CalCombo, doubleClickList, actions, 2340, 2070, 2235, 315);
    ui::placeMember(CalButt, 2, actions, 4680, 2040, 1575, 375);
    ui::placeMember(RootLab, 18, actions, 120, 2580, 2175, 255);
    ui::placeMember(CalCombo, dragList, actions, 2340, 2520, 2235, 315);
    ui::placeMember(CalButt, 4, actions, 4680, 2490, 1575, 375);

    for (ui::ComboBox* list : CalCombo.members())
        list->setStyle(2);
    // The labels show the panel's colour behind their captions.
    for (ui::Label* label : RootLab.members())
        label->setBackStyle(0);

    // One handler serves a whole array and tells its members apart by index, so a new control
    // needs a case there only if it has to react at once.
    CalButt.on(&ui::Button::Click, this, &OptionsForm::CalButt_Click);
    CalCheck.on(&ui::CheckBox::Click, this, &OptionsForm::CalCheck_Click);
    CalCombo.on(&ui::ComboBox::Click, this, &OptionsForm::CalCombo_Click);
}

// Once per loaded window: the captions and the fixed lists of the pages.
void OptionsForm::loadCalendarPageTexts()
{
    // Each triple is the label's index, the text group and the item within the group.
    for (const auto& [label, group, item] : std::initializer_list<std::array<int16_t, 3>> { { 7, 3095, 0 },
             { 9, 3095, 1 }, { 5, 3095, 2 }, { 10, 3095, 3 }, { 11, 3095, 4 }, { 17, 3100, 0 }, { 13, 3100, 1 },
             { 20, 3100, 5 }, { 19, 3103, 0 }, { 15, 3110, 0 }, { 12, 3110, 1 }, { 18, 3110, 2 }, { 14, 3100, 2 },
             { 16, 3100, 4 } })
        RootLab(label)->setCaption(txGetText(group, item));
    CalButt(sourceButton)->setCaption(txGetText(3095, 5));
    CalButt(1)->setCaption(QStringLiteral("..."));
    CalButt(7)->setCaption(QStringLiteral("..."));
    CalButt(colourRulesButton)->setCaption(txGetText(3103, 1));
    for (int16_t button : { 2, 3, 4 })
        CalButt(button)->setCaption(txGetText(3117, 0));
    CalButt(createFolderButton)->setCaption(txGetText(3117, 1) + QStringLiteral("..."));
    // Box 3 gets no caption here: CalShowCreateFolder composes it, because it names the chosen
    // folder.
    glSetCaptionOnPanel(*CalCheck(0), txGetText(3100, 3));
    glSetCaptionOnPanel(*CalCheck(1), txGetText(3105, 0));
    glSetCaptionOnPanel(*CalCheck(2), txGetText(3105, 1));
    glSetCaptionOnPanel(*CalCheck(4), txGetText(3103, 2));

    // The drag list takes just the first two of the three texts. Their positions match those in
    // the other lists, so runActionEntry holds for it too.
    for (int16_t list : { doubleClickList, rightClickList, dragList }) {
        CalCombo(list)->Clear();
        for (int16_t item = 0; item < (list == dragList ? 2 : 3); ++item)
            CalCombo(list)->AddItem(txGetText(3115, item));
    }
    // The entry position is the value kept under "xcal_defview", so changing the order of these
    // texts would change the view of folders already saved.
    CalCombo(6)->Clear();
    for (int16_t item = 0; item < 5; ++item)
        CalCombo(6)->AddItem(txGetText(3085, item));
    CalCombo(8)->Clear();
    for (const QString& entry : calendarTimeScaleEntries())
        CalCombo(8)->AddItem(entry);
}

// Shows the current folder's keys in controls that must already exist with their fixed lists
// filled. The order matters in several places: filling the record-type list can set off
// calendarTypeChanged, and the dependent buttons and captions are worked out from Tags and choices
// set just before.
void OptionsForm::setupCalendarPages()
{
    MainTab->AddTab(txGetText(3070, 3), QStringLiteral("rootp3a"));
    MainTab->AddTab(txGetText(3070, 6), QStringLiteral("rootp3b"));
    MainTab->AddTab(txGetText(3070, 4), QStringLiteral("rootp3d"));
    MainTab->AddTab(txGetText(3070, 5), QStringLiteral("rootp3c"));

    // The stored record type, its field lists filled by the record-type click.
    ui::ComboBox& types = *CalCombo(typeList);
    // The Tag holds the type the field lists belong to. Set before the list is filled, it makes
    // calendarTypeChanged see an unchanged type, so opening the page asks no question and the
    // stored fields are chosen.
    types.setTag(folderKey("xcal_form"));
    // A mark left over from earlier would let the user's next change of type pass without the
    // question.
    CalTypeSetByCode = false;
    glFillFormsCombo(types, folderNumber("xcal_form"), false);

    // The Tag carries the source string until applyCalendarPages writes it; the caption is only
    // its description in words.
    CalButt(sourceButton)->setTag(folderKey("xcal_recs"));
    CalButt(sourceButton)->setCaption(sourceCaption(CalButt(sourceButton)->Tag()));
    // Set after the type list is filled, because a changed type empties both texts.
    CalTF(0)->setText(folderKey("xcal_body"));
    CalTF(1)->setText(folderKey("xcal_body2"));

    // Only a stored 1 ticks a box here and below. Any other number shows as unticked and is
    // written as 0 by the next apply.
    CalCheck(0)->setValue(folderNumber("xcal_showdates") == 1 ? 1 : 0);
    CalCheck(4)->setValue(folderNumber("xcal_hideviewswitch") == 1 ? 1 : 0);
    CalCombo(6)->setListIndex(folderNumber("xcal_defview"));
    CalCheck(1)->setValue(folderNumber("xcal_dragmove") == 1 ? 1 : 0);
    CalCheck(2)->setValue(folderNumber("xcal_dragresize") == 1 ? 1 : 0);
    CalCheck(createCheck)->setValue(folderNumber("xcal_create") == 1 ? 1 : 0);
    // Needed before CalCheck_Click below, which puts the name of this folder into the caption of
    // the box.
    CalButt(createFolderButton)->setTag(folderKey("xcal_create_root"));
    CalCombo(rightClickList)->setListIndex(folderNumber("xcal_actright"));
    CalCombo(doubleClickList)->setListIndex(folderNumber("xcal_actdouble"));
    CalCombo(dragList)->setListIndex(folderNumber("xcal_actdrag"));
    // A value that was already shown raises no click: the dependent buttons are set here too.
    for (int16_t list : { rightClickList, doubleClickList, dragList })
        CalCombo_Click(list);
    CalCheck_Click(createCheck);
    CalButt(3)->setTag(folderKey("xcal_actright_s"));
    CalButt(2)->setTag(folderKey("xcal_actdouble_s"));
    CalButt(4)->setTag(folderKey("xcal_actdrag_s"));
    CalShowCreateFolder();

    const QStringList scales = calendarTimeScaleEntries();
    CalCombo(8)->setListIndex(calendarTimeScaleEntry(scales, folderKey("xcal_timescale")));

    // A new calendar folder: the record type of its source's first record, saved at once.
    if (types.ListIndex() < 0) {
        // Comes last because applyCalendarPages writes the controls back to the folder, so each
        // must already show its key. If the source gives no type either, the list stays without a
        // choice and applyCalendarPages returns false with nothing written.
        CalSourceChanged();
        MainTabSelectedInd = int16_t(MainTab->TabIndex(QStringLiteral("rootp3a")));
        ApplyAll();
    }
}

bool OptionsForm::applyCalendarPages()
{
    const ui::ComboBox& types = *CalCombo(typeList);
    // The field ids below mean something only together with a record type, so without one no key
    // is touched.
    if (types.ListIndex() < 0)
        return false;
    setFolderNumber("xcal_form", chosenData(types));
    setFolderKey("xcal_recs", CalButt(sourceButton)->Tag());
    // A field list without a choice, or on its empty entry, is stored as 0.
    setFolderNumber("xcal_date1", chosenData(*CalCombo(startDateList)));
    setFolderNumber("xcal_time1", chosenData(*CalCombo(startTimeList)));
    setFolderNumber("xcal_date2", chosenData(*CalCombo(endDateList)));
    setFolderNumber("xcal_time2", chosenData(*CalCombo(endTimeList)));
    setFolderNumber("xcal_subject", chosenData(*CalCombo(subjectList)));
    setFolderKey("xcal_body", CalTF(0)->Text());
    setFolderKey("xcal_body2", CalTF(1)->Text());
    setFolderNumber("xcal_showdates", CalCheck(0)->Value() == 1 ? 1 : 0);
    // A list without a choice reports -1, which is stored as 0, the first entry. The action lists
    // below are treated the same way.
    setFolderNumber("xcal_defview", std::max(CalCombo(6)->ListIndex(), 0));
    setFolderNumber("xcal_dragmove", CalCheck(1)->Value() == 1 ? 1 : 0);
    setFolderNumber("xcal_dragresize", CalCheck(2)->Value() == 1 ? 1 : 0);
    setFolderNumber("xcal_hideviewswitch", CalCheck(4)->Value() == 1 ? 1 : 0);
    setFolderNumber("xcal_create", CalCheck(createCheck)->Value() == 1 ? 1 : 0);
    setFolderKey("xcal_create_root", CalButt(createFolderButton)->Tag());
    setFolderNumber("xcal_actright", std::max(CalCombo(rightClickList)->ListIndex(), 0));
    setFolderNumber("xcal_actdouble", std::max(CalCombo(doubleClickList)->ListIndex(), 0));
    setFolderNumber("xcal_actdrag", std::max(CalCombo(dragList)->ListIndex(), 0));
    setFolderKey("xcal_timescale", calendarTimeScaleValue(CalCombo(8)->Text()));
    // The action lines are kept whichever action is chosen, so an action line is still there when
    // the user returns to that entry.
    setFolderKey("xcal_actright_s", CalButt(3)->Tag());
    setFolderKey("xcal_actdouble_s", CalButt(2)->Tag());
    setFolderKey("xcal_actdrag_s", CalButt(4)->Tag());
    // The calendar opens on its default view again the next time it is shown.
    if (MainForm* main = MainForm::loaded())
        main->xCalDefViewSet = false;
    return true;
}

// A new data source: the record type of its first record, and that record's folder for the
// records made in the calendar.
void OptionsForm::CalSourceChanged()
{
    const QString source = CalButt(sourceButton)->Tag();
    // The source string begins with the number of its kind. For other kinds the type and the
    // target folder stay as they are.
    const int32_t kind = int32_t(std::floor(mathSafeVal(source, false)));
    if (kind != folderRecordSet && kind != queryRecordSet)
        return;
    // Stays set until this method returns, on the early exits too. calendarTypeChanged, reached
    // through the selections below, then offers to pick another source when the type has no date
    // field, instead of only saying so.
    QScopedValueRollback fromSource(CalTypeFromSource, true);
    std::vector<int32_t> ids;
    int32_t count = 0;
    pvResolveRecSet(source, gDatabase.curRecord, VarStore {}, ids, count);
    ui::ComboBox& types = *CalCombo(typeList);
    // A source without records says nothing about the type: a type already chosen stays, and only
    // an empty choice falls to the first entry.
    if (count <= 0) {
        if (types.ListIndex() < 0 && types.ListCount() > 0)
            types.setListIndex(0);
        return;
    }
    RecordData first;
    // Only the first record decides. If it cannot be loaded, type and folder remain unchanged.
    if (!neLoadQeRec(ids[0], first, false, false))
        return;
    for (int i = 0; i < types.ListCount(); ++i) {
        if (types.ItemData(i) != first.FormId)
            continue;
        // Tells calendarTypeChanged that the type comes from the source, so it is taken over
        // without asking the user to confirm.
        CalTypeSetByCode = true;
        types.setListIndex(i);
        // The type may have been chosen already; then no click cleared the mark.
        CalTypeSetByCode = false;
        // Done even if the type was already the chosen one, so the folder for new records follows
        // the source.
        CalButt(createFolderButton)->setTag(QString::number(qeRecFolderId(first)));
        CalShowCreateFolder();
        return;
    }
}

// Builds the caption from the box's text and, in brackets, the folder named by the button's Tag.
// It has to be called after each change of that Tag, or the caption goes on naming the previous
// folder.
void OptionsForm::CalShowCreateFolder()
{
    glSetCaptionOnPanel(*CalCheck(createCheck),
        txGetText(3105, 2) + QStringLiteral(" (") + txGetText(3117, 1) + QStringLiteral(": ")
            + pvDescribeParValue(101, CalButt(createFolderButton)->Tag()) + QLatin1Char(')'));
}

// The editors get the current value from a Tag or text box, and their result goes back there, so
// it reaches the folder only with applyCalendarPages. The colour rules differ: their editor is
// handed the folder's Params directly. calendarTypeChanged also calls this method to open the
// source choice again.
void OptionsForm::CalButt_Click(int16_t Index)
{
    ui::Button& button = *CalButt(Index);
    const int32_t formId = chosenData(*CalCombo(typeList));
    switch (Index) {
    case sourceButton: {
        QString extra;
        QString previous;
        QString label = txGetText(3095, 0);
        button.setTag(pvEditParValue(125, button.Tag(), extra, previous, label));
        button.setCaption(sourceCaption(button.Tag()));
        // Runs whatever the editor returned, even the same source, so the first record is looked
        // up afresh each time.
        CalSourceChanged();
        break;
    }
    case 1:
    case 7: {
        // Button 1 belongs to text 0 and button 7 to text 1.
        ui::TextBox& text = *CalTF(Index == 1 ? 0 : 1);
        // Without a chosen record type the editor offers no fields.
        text.setText(suEditTextFormula(text.Text(), formId > 0 ? formId : -1, QString()));
        break;
    }
    case 2:
    case 3:
    case 4:
        button.setTag(suEditScript(button.Tag(), QString()));
        break;
    case createFolderButton: {
        bool acceptAny = false;
        const int32_t folderId
            = suPickFolder(wholeNumberOf(button.Tag()), QString(), acceptAny, false, false, QString());
        button.setTag(QString::number(folderId));
        CalShowCreateFolder();
        break;
    }
    case colourRulesButton:
        editCalendarColourRules(formId);
        break;
    default:
        break;
    }
}

void OptionsForm::CalCheck_Click(int16_t Index)
{
    if (Index != createCheck)
        return;
    // The target folder can be picked only while creating events is allowed; its Tag is kept and
    // stored either way.
    CalButt(createFolderButton)->setEnabled(CalCheck(createCheck)->Value() == 1);
    CalShowCreateFolder();
}

void OptionsForm::CalCombo_Click(int16_t Index)
{
    switch (Index) {
    case typeList:
        calendarTypeChanged();
        break;
    case doubleClickList:
    case rightClickList:
    case dragList: {
        // Maps list 5 to button 2, list 7 to button 3 and list 10 to button 4, the same pairs in
        // which setup and apply use the Tags.
        const int16_t button = Index == doubleClickList ? 2 : Index == rightClickList ? 3 : 4;
        CalButt(button)->setEnabled(CalCombo(Index)->ListIndex() == runActionEntry);
        break;
    }
    default:
        break;
    }
}

// The record-type click: a new type is confirmed first, then its fields fill the lists.
void OptionsForm::calendarTypeChanged()
{
    // Putting the old type back can raise this click again. Without the guard that second pass
    // would refill the field lists from the stored keys and drop choices not yet applied.
    if (CalTypeReverting)
        return;
    ui::ComboBox& types = *CalCombo(typeList);
    if (types.ListIndex() < 0)
        return;
    // Compares with the type in the Tag, not with the stored key, so a second change before Apply
    // is measured against the type shown last.
    const int32_t shownType = wholeNumberOf(types.Tag());
    const int32_t chosenType = chosenData(types);
    const bool changed = chosenType != shownType;
    // Any answer but Yes takes the choice back. If the earlier type is not in the list, the list
    // is left without a choice.
    if (changed && !CalTypeSetByCode
        && suMsgBox(txGetText(3120, 0), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes) {
        QScopedValueRollback reverting(CalTypeReverting, true);
        if (!glSelectByItemData(types, shownType))
            types.setListIndex(-1);
        return;
    }

    // Selects the fields stored in the folder first; for a changed type the loop below then
    // replaces them with fields of the new type.
    fillCalendarFieldLists(chosenType);
    ui::ComboBox& subject = *CalCombo(subjectList);
    if (changed) {
        // Both texts were written with the fields of the previous type, so they are emptied with
        // it.
        CalTF(0)->setText(QString());
        CalTF(1)->setText(QString());
        const int16_t formIndex = frFormIndex(chosenType);
        // Start and end are given the same date field and the same time field as a starting point.
        // The loop runs through to the last element, so a later field that the lists offer
        // replaces an earlier one.
        for (const ElementDef& element : formAt(formIndex).Elements) {
            if (element.TextType == dateFieldType) {
                glSelectByItemData(*CalCombo(startDateList), element.Id);
                glSelectByItemData(*CalCombo(endDateList), element.Id);
            } else if (element.TextType == timeFieldType) {
                glSelectByItemData(*CalCombo(startTimeList), element.Id);
                glSelectByItemData(*CalCombo(endTimeList), element.Id);
            }
        }
        // A changed type proposes its main field as the subject; an unchanged one, in the other
        // branch, shows the stored subject.
        glFillFieldsCombo(subject, chosenType, true, false, formAt(formIndex).MainFieldId, false, false);
    } else {
        glFillFieldsCombo(subject, chosenType, true, false, folderNumber("xcal_subject"), false, false);
    }
    // From here on the lists belong to the new type. The Tag and the mark are settled before the
    // messages below, because a Yes there can lead back into this method through the source
    // button.
    types.setTag(QString::number(chosenType));
    CalTypeSetByCode = false;

    // An unchanged type is not questioned, so opening the page on a stored type without a date
    // field shows no message.
    if (!changed || formHasDateField(chosenType))
        return;
    const QString name = formName(chosenType);
    // Yes opens the source choice again, and the new source passes through CalSourceChanged back
    // to here. The question can therefore repeat until a type has a date field or the user gives
    // another answer.
    if (CalTypeFromSource) {
        QString question = glFillPlaceholder(txGetText(3240, 0), name);
        glReplaceNoCase(question, QStringLiteral("[*1]"), CalButt(sourceButton)->Caption(), false);
        if (suMsgBox(question + QStringLiteral("\r\n") + txGetText(3240, 1), MsgBoxYesNoCancel | MsgBoxQuestion)
            == AnswerYes)
            CalButt_Click(sourceButton);
    } else {
        suMsgBox(glFillPlaceholder(txGetText(3240, 2), name), MsgBoxOkOnly | MsgBoxExclamation);
    }
}

// The calendar's colour rules, the folder's list 1, each rule with one colour.
void OptionsForm::editCalendarColourRules(int32_t formId)
{
    suEditColorRules(gDatabase.curFolder.Params, QStringLiteral("1"), formId, true);
}

// The field lists of the record type, each with its stored field chosen; the time and end lists
// start with an empty entry, chosen when no stored field is found.
void OptionsForm::fillCalendarFieldLists(int32_t formId)
{
    // The start date gets no empty entry, unlike the lists below, because an event cannot be
    // placed without a date.
    CalCombo(startDateList)->Clear();
    for (int16_t list : { startTimeList, endDateList, endTimeList }) {
        ui::ComboBox& box = *CalCombo(list);
        box.Clear();
        box.AddItem(QString());
        // Item data 0 is what chosenData returns for no choice, so the empty entry is stored as
        // "no field".
        box.setItemData(0, 0);
        box.setListIndex(0);
    }
    // The preselected ids come from the folder's keys and not from the lists' earlier choices, so
    // each call drops field choices that were not applied.
    glFillFieldsCombo(*CalCombo(startDateList), formId, true, true, folderNumber("xcal_date1"), false, false);
    glFillFieldsCombo(*CalCombo(startTimeList), formId, true, true, folderNumber("xcal_time1"), false, false);
    glFillFieldsCombo(*CalCombo(endDateList), formId, true, true, folderNumber("xcal_date2"), false, false);
    glFillFieldsCombo(*CalCombo(endTimeList), formId, true, true, folderNumber("xcal_time2"), false, false);
    // When the stored field is not offered, the first one is taken. A type without suitable fields
    // leaves the list empty, and applyCalendarPages then stores 0.
    if (CalCombo(startDateList)->ListIndex() < 0 && CalCombo(startDateList)->ListCount() > 0)
        CalCombo(startDateList)->setListIndex(0);
}

} // namespace korva
