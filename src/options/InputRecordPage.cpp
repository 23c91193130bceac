/*
 * Builds and runs the source, look and search tabs that set how records are picked for an input.
 * The settings live in the form's InputRecParSS string: setup repairs missing values and fills the
 * controls from it, and apply writes the controls back. Some click handlers store their value at
 * once. The rule filter, the two folders and the table style are kept in button Tags, with
 * captions that only describe them. previewPicker runs apply, then TestInputRec, then the record
 * picker, so a preview works on what the tabs show at that moment.
 */
#include "options/InputRecordPage.h"

#include "actions/ParValueDescription.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/FormPick.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/RecordPicker.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "options/OptionsForm.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "query/SavedQueryRecords.h"
#include "records/PickerState.h"
#include "records/RecordsState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderFromPar.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace korva {

namespace {

// Places on the pages (twips of a tab panel, 6525 x 3100).
constexpr double inputRecLeft = 120;
constexpr double inputRecWidth = 6285;
constexpr double inputRecCheckHeight = 285;
constexpr double inputRecBoxHeight = 315;
constexpr double inputRecButtonHeight = 375;
constexpr double inputRecPreviewLeft = 5085;
constexpr double inputRecPreviewTop = 2640;
constexpr double inputRecPreviewWidth = 1320;
constexpr double inputRecFolderLabelWidth = 1800;
constexpr double inputRecFolderLeft = 1980;

// The values are indexes into InputRecButt. The constructor loads up to inRecDefaultFolderButt, so
// a button added after it needs that loop bound changed too.
enum InputRecButton : int16_t {
    inRecQueryButt = 0,
    inRecSourcePreviewButt = 1,
    inRecRuleFilterButt = 2,
    inRecTopFolderButt = 3,
    inRecSearchPreviewButt = 4,
    inRecLookPreviewButt = 5,
    inRecTableStyleButt = 6,
    inRecDefaultFolderButt = 7,
};
// These index InputRecCheck, and inRecRememberCheck is the upper bound of its loading loop.
enum InputRecCheckBox : int16_t {
    inRecFixedFolderCheck = 0,
    inRecNoNewCheck = 1,
    inRecQuickSearchCheck = 2,
    inRecCustomSizeCheck = 3,
    inRecTableStyleCheck = 4,
    inRecCommentCheck = 5,
    inRecTitleCheck = 6,
    inRecOneOnlyCheck = 7,
    inRecFolderListCheck = 8,
    inRecRememberCheck = 9,
};
enum InputRecTextBox : int16_t { inRecQueryLabelText = 0, inRecCommentText = 1, inRecTitleText = 2 };
constexpr int16_t inputRecQueryNameLab = 1;
constexpr int16_t inputRecTopFolderLab = 5;
constexpr int16_t inputRecDefaultFolderLab = 7;

constexpr int16_t inRecRuleSetParType = 162;
constexpr int16_t inRecFolderParType = 101;
constexpr int32_t inRecMainFolder = 3;
constexpr int16_t inRecContainsOperator = 4;
// queryButtonClick refuses a new query once the count reaches this number, so it leaves the last
// slot of the array unused.
constexpr int inRecSavedQueryLimit = savedQuerySlots - 1;
constexpr int inRecFolderWalkLimit = 100000; // more parents than that is a loop

// A stored flag as a check box value: anything but 0 ticks it.
int16_t inRecFlagValue(double value)
{
    // Rounding comes before the test, so 0.4 leaves the box clear while 0.5 and -1 tick it.
    return std::round(value) != 0 ? 1 : 0;
}

QString inRecCheckText(const ui::CheckBox& box)
{
    return box.Value() != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

bool inRecFormHasQuery(int32_t formId)
{
    for (int16_t i = 0; i < gDatabase.head.SavedQueryCount; ++i)
        if (gDatabase.head.SavedQueries[size_t(i)].FormId == formId)
            return true;
    return false;
}

// A folder value that names nothing usable: neither a script variable nor a folder.
bool inRecFolderValueBroken(const QString& value)
{
    // A text that starts with "vari" passes without the variable being looked up; anything else is
    // read as a folder number that must exist.
    return !value.startsWith(QStringLiteral("vari")) && !neIsFolder(int32_t(mathSafeVal(value, true)));
}

} // namespace

InputRecordPage::InputRecordPage(OptionsForm& form)
    : QObject(&form)
    , InputRecButt(form.RecInputFrame(0), QStringLiteral("InputRecButt"))
    , InputRecCheck(form.RecInputFrame(0), QStringLiteral("InputRecCheck"))
    , InputRecText(form.RecInputFrame(1), QStringLiteral("InputRecText"))
    , InputRecLab(form.RecInputFrame(1), QStringLiteral("InputRecLab"))
    , m_form(form)
{
    setObjectName(QStringLiteral("InputRecordPage"));
    for (int16_t i = 1; i <= inRecDefaultFolderButt; ++i)
        InputRecButt.Load(i);
    for (int16_t i = 1; i <= inRecRememberCheck; ++i)
        InputRecCheck.Load(i);
    for (int16_t i = 1; i <= inRecTitleText; ++i)
        InputRecText.Load(i);
    // Label 0 is there from the start and 6 is not loaded, so InputRecLab(6) needs an entry here
    // before it can be used.
    for (int16_t i : { 1, 2, 3, 4, 5, 7 })
        InputRecLab.Load(i);
    // The create methods only move controls and set their parents, so all array members must be
    // loaded before this point. InputRecCombo is the exception, created by createSourcePage.
    createSourcePage();
    createLookPage();
    createSearchPage();
    for (ui::Button* button : InputRecButt.members())
        button->show();
    for (ui::CheckBox* box : InputRecCheck.members())
        box->show();
    for (ui::TextBox* box : InputRecText.members())
        box->show();
    for (ui::Label* label : InputRecLab.members()) {
        label->setBackStyle(0);
        label->setUseMnemonic(false);
        label->show();
    }

    // Handlers are connected last, so building the pages triggers none of them. The text boxes get
    // no handler: their contents are read in apply.
    ui::on(InputRecCombo, &ui::ComboBox::Click, this, &InputRecordPage::InputRecCombo_Click);
    InputRecCheck.on(&ui::CheckBox::Click, this, &InputRecordPage::InputRecCheck_Click);
    InputRecButt.on(&ui::Button::Click, this, &InputRecordPage::InputRecButt_Click);
}

// "inputrec0": the record type, the rule filter, the folders and what the user may change.
void InputRecordPage::createSourcePage()
{
    ui::PictureBox* page = m_form.RecInputFrame(0);
    InputRecCombo = ui::placeControl<ui::ComboBox>(page, "InputRecCombo", inputRecLeft, 120, inputRecWidth, inputRecBoxHeight);
    InputRecCombo->setStyle(2);
    InputRecButt(inRecRuleFilterButt)->Move(inputRecLeft, 540, inputRecWidth, inputRecButtonHeight);
    // Labels are created on frame 1, so the two folder labels have to change parent. The buttons
    // and check boxes of this page already stand on frame 0.
    InputRecLab(inputRecTopFolderLab)->setParent(page);
    InputRecLab(inputRecTopFolderLab)->Move(inputRecLeft, 1050, inputRecFolderLabelWidth, inputRecCheckHeight);
    // The width is worked out so that the button ends at the common right edge: 6285 + 120 - 1980
    // = 4425, and 1980 + 4425 = 6405.
    InputRecButt(inRecTopFolderButt)->Move(inputRecFolderLeft, 990, inputRecWidth + inputRecLeft - inputRecFolderLeft, inputRecButtonHeight);
    InputRecLab(inputRecDefaultFolderLab)->setParent(page);
    InputRecLab(inputRecDefaultFolderLab)->Move(inputRecLeft, 1500, inputRecFolderLabelWidth, inputRecCheckHeight);
    InputRecButt(inRecDefaultFolderButt)->Move(inputRecFolderLeft, 1440, inputRecWidth + inputRecLeft - inputRecFolderLeft, inputRecButtonHeight);
    // The boxes stop 120 twips short of the preview button, which gives 5085 - 120 - 120 = 4845.
    const double checkWidth = inputRecPreviewLeft - inputRecLeft - 120;
    InputRecCheck(inRecFixedFolderCheck)->Move(inputRecLeft, 1980, checkWidth, inputRecCheckHeight);
    InputRecCheck(inRecNoNewCheck)->Move(inputRecLeft, 2280, checkWidth, inputRecCheckHeight);
    InputRecCheck(inRecFolderListCheck)->Move(inputRecLeft, 2580, checkWidth, inputRecCheckHeight);
    InputRecButt(inRecSourcePreviewButt)->Move(inputRecPreviewLeft, inputRecPreviewTop, inputRecPreviewWidth, inputRecButtonHeight);
}

// "inputrec2": the table style, the size, the title and the comment line.
void InputRecordPage::createLookPage()
{
    ui::PictureBox* page = m_form.RecInputFrame(2);
    // These controls were created on frames 0 and 1. They change parent before they are moved,
    // because the places below are meant within this page.
    for (ui::CheckBox* box : { InputRecCheck(inRecTableStyleCheck), InputRecCheck(inRecCustomSizeCheck), InputRecCheck(inRecTitleCheck),
             InputRecCheck(inRecCommentCheck) })
        box->setParent(page);
    for (ui::Button* button : { InputRecButt(inRecTableStyleButt), InputRecButt(inRecLookPreviewButt) })
        button->setParent(page);
    InputRecText(inRecTitleText)->setParent(page);
    InputRecText(inRecCommentText)->setParent(page);
    InputRecLab(3)->setParent(page);
    InputRecLab(4)->setParent(page);

    InputRecCheck(inRecTableStyleCheck)->Move(inputRecLeft, 165, 4200, inputRecCheckHeight);
    InputRecButt(inRecTableStyleButt)->Move(4440, 120, 1965, inputRecButtonHeight);
    InputRecLab(3)->Move(inputRecLeft, 600, inputRecWidth, 225);
    InputRecLab(3)->setFontBold(true);
    InputRecCheck(inRecCustomSizeCheck)->Move(inputRecLeft, 870, inputRecWidth, inputRecCheckHeight);
    InputRecCheck(inRecTitleCheck)->Move(inputRecLeft, 1200, 2400, inputRecCheckHeight);
    InputRecText(inRecTitleText)->Move(2580, 1185, inputRecWidth + inputRecLeft - 2580, inputRecBoxHeight);
    InputRecLab(4)->Move(inputRecLeft, 1620, inputRecWidth, 225);
    InputRecLab(4)->setFontBold(true);
    InputRecCheck(inRecCommentCheck)->Move(inputRecLeft, 1890, inputRecWidth, inputRecCheckHeight);
    InputRecText(inRecCommentText)->setMultiLine(true);
    // The box ends level with the preview button, as 2220 + 795 and 2640 + 375 are both 3015.
    InputRecText(inRecCommentText)->Move(inputRecLeft, 2220, inputRecPreviewLeft - inputRecLeft - 120, 795);
    InputRecButt(inRecLookPreviewButt)->Move(inputRecPreviewLeft, inputRecPreviewTop, inputRecPreviewWidth, inputRecButtonHeight);
}

// "inputrec1": the quick search with its query and label, one record only, the remembered folder.
void InputRecordPage::createSearchPage()
{
    ui::PictureBox* page = m_form.RecInputFrame(1);
    // Check boxes and buttons come over from frame 0. Labels 0 to 2 and the query label text were
    // created on this frame and keep their parent.
    for (ui::CheckBox* box : { InputRecCheck(inRecQuickSearchCheck), InputRecCheck(inRecOneOnlyCheck), InputRecCheck(inRecRememberCheck) })
        box->setParent(page);
    for (ui::Button* button : { InputRecButt(inRecQueryButt), InputRecButt(inRecSearchPreviewButt) })
        button->setParent(page);
    InputRecCheck(inRecQuickSearchCheck)->Move(inputRecLeft, 165, inputRecWidth, inputRecCheckHeight);
    InputRecLab(2)->Move(360, 570, 1200, 225);
    InputRecLab(inputRecQueryNameLab)->Move(1620, 570, 3840, 225);
    InputRecButt(inRecQueryButt)->Move(5580, 510, 825, inputRecButtonHeight);
    InputRecLab(0)->Move(360, 1020, 2400, 225);
    InputRecText(inRecQueryLabelText)->Move(2820, 975, inputRecWidth + inputRecLeft - 2820, inputRecBoxHeight);
    InputRecCheck(inRecOneOnlyCheck)->Move(inputRecLeft, 1530, inputRecWidth, inputRecCheckHeight);
    InputRecCheck(inRecRememberCheck)->Move(inputRecLeft, 1860, inputRecWidth, inputRecCheckHeight);
    InputRecButt(inRecSearchPreviewButt)->Move(inputRecPreviewLeft, inputRecPreviewTop, inputRecPreviewWidth, inputRecButtonHeight);
}

QString InputRecordPage::setting(const char* key) const
{
    return ParGet(m_form.InputRecParSS, QString::fromLatin1(key));
}

void InputRecordPage::setSetting(const char* key, const QString& value)
{
    ParSet(m_form.InputRecParSS, QString::fromLatin1(key), value);
}

int32_t InputRecordPage::formId() const
{
    // The number is read from the settings on each call and not from the combo, so a type stored
    // with setSetting counts at once for the methods that call this.
    return int32_t(mathSafeVal(setting("inputrec_formid"), true));
}

// The order of the steps matters. The record type is settled first, because the empty filter, the
// default table style and the forms list are all made from formId. The folders are repaired next,
// then the boxes and Tags are filled, and the captions and enabled states that depend on them come
// after that.
void InputRecordPage::setup()
{
    struct Caption {
        int16_t index;
        int16_t group;
        int16_t item;
    };
    static constexpr Caption checkCaptions[] = { { inRecFixedFolderCheck, 193, 0 }, { inRecNoNewCheck, 193, 1 },
        { inRecQuickSearchCheck, 197, 0 }, { inRecCustomSizeCheck, 4705, 0 }, { inRecTableStyleCheck, 4700, 0 },
        { inRecCommentCheck, 198, 2 }, { inRecTitleCheck, 4710, 0 }, { inRecOneOnlyCheck, 4700, 5 }, { inRecFolderListCheck, 4700, 2 },
        { inRecRememberCheck, 4700, 4 } };
    // Label 1 has no entry because it shows the query's name, which RefreshInputRecPage writes.
    static constexpr Caption labelCaptions[] = { { 0, 197, 1 }, { 2, 197, 3 }, { 3, 198, 0 }, { 4, 198, 1 },
        { inputRecTopFolderLab, 193, 5 }, { inputRecDefaultFolderLab, 193, 6 } };
    for (const Caption& c : checkCaptions)
        InputRecCheck(c.index)->setCaption(txGetText(c.group, c.item));
    for (const Caption& c : labelCaptions)
        InputRecLab(c.index)->setCaption(txGetText(c.group, c.item));
    for (int16_t preview : { inRecSourcePreviewButt, inRecSearchPreviewButt, inRecLookPreviewButt })
        InputRecButt(preview)->setCaption(txGetText(9, 1));
    InputRecButt(inRecTableStyleButt)->setCaption(txGetText(4700, 1));
    InputRecButt(inRecQueryButt)->setCaption(QStringLiteral("..."));
    InputRecButt(inRecQueryButt)->setToolTip(txGetText(197, 2));

    // The dialog object outlives its unloads: every use starts from cleared boxes, as a newly
    // loaded window would, without their handlers writing anything.
    {
        // The flag falls back at the end of this block, so the boxes set further down do run
        // InputRecCheck_Click.
        const QScopedValueRollback clearing(m_clearing, true);
        for (ui::CheckBox* box : InputRecCheck.members())
            box->setValue(0);
    }
    // With the handler held back during clearing, the states that belong to unticked boxes have to
    // be set by hand.
    InputRecButt(inRecTopFolderButt)->setEnabled(true);
    InputRecLab(inputRecTopFolderLab)->setEnabled(true);
    InputRecButt(inRecTableStyleButt)->setEnabled(false);

    // The record type: a missing or vanished one comes from the relation, else the user.
    if (formId() < 1 || frFormIndex(formId()) < 0) {
        const int32_t relationForm = ParGetNum(m_form.InputRecParSS, QStringLiteral("rel_rectype"));
        int32_t chosen = relationForm;
        // A relation's type is used only if that form still exists; otherwise the user is asked.
        const bool fromRelation = relationForm >= 1 && frFormIndex(relationForm) >= 0;
        if (!fromRelation) {
            chosen = suPickForm(0, txGetText(4740, 0), QString());
            // An answer of -1 is replaced by the first form, so the user is not asked a second
            // time.
            if (chosen == -1)
                chosen = formIdAt(0);
        }
        // The type is stored before the filter is reset, because InputRecResetFilter reads it back
        // through formId.
        setSetting("inputrec_formid", QString::number(chosen));
        // A type that comes from the relation keeps the stored filter, while one chosen here
        // starts with an empty filter. That filter goes into the settings at once, since the Tag
        // is filled from them again further down.
        if (!fromRelation) {
            InputRecResetFilter();
            setSetting("inputrec_ruleset", InputRecButt(inRecRuleFilterButt)->Tag());
        }
    }
    // The default folder: a missing or vanished one comes from the relation, else the shown one.
    if (setting("inputrec_rootid").isEmpty() || inRecFolderValueBroken(setting("inputrec_rootid"))) {
        const int32_t relationRoot = ParGetNum(m_form.InputRecParSS, QStringLiteral("rel_root"));
        // A relation folder below 1 counts as none, and the folder currently shown is taken.
        setSetting(
            "inputrec_rootid", QString::number(relationRoot >= 1 ? relationRoot : gDatabase.curFolder.Id));
    }

    // Setting a box by code raises its Click, so a stored tick here also disables the top-level
    // folder button and its label.
    InputRecCheck(inRecFixedFolderCheck)->setValue(inRecFlagValue(mathSafeVal(setting("inputrec_blockfolder"), true)));
    InputRecCheck(inRecNoNewCheck)->setValue(inRecFlagValue(mathSafeVal(setting("inputrec_blocknew"), true)));
    // If quick search is stored as on but its query no longer exists, the handler asks for a query
    // during set-up and unticks the box when none results.
    InputRecCheck(inRecQuickSearchCheck)->setValue(inRecFlagValue(mathSafeVal(setting("inputrec_allowquery"), true)));
    // The custom size box is among these. Its handler does nothing while initBusy is true, so that
    // restoring the tick opens no picker.
    for (const auto& [box, key] : std::initializer_list<std::pair<int16_t, const char*>> {
             { inRecTitleCheck, "inputrec_title_show" }, { inRecCustomSizeCheck, "inputrec_custom_size" },
             { inRecOneOnlyCheck, "inputrec_one_only" }, { inRecFolderListCheck, "inputrec_rootcombo" },
             { inRecRememberCheck, "inputrec_remember_root" }, { inRecCommentCheck, "inputrec_comment_show" } })
        InputRecCheck(box)->setValue(inRecFlagValue(ParGetNum(m_form.InputRecParSS, QString::fromLatin1(key))));

    InputRecText(inRecCommentText)->setText(setting("inputrec_comment"));
    InputRecText(inRecTitleText)->setText(setting("inputrec_title"));
    InputRecText(inRecQueryLabelText)->setText(setting("inputrec_query_comment"));

    // A rule filter that does not read lists nothing safely: it starts again empty.
    InputRecButt(inRecRuleFilterButt)->setTag(setting("inputrec_ruleset"));
    // The parsed set is only a test of whether the text reads; the Tag keeps the text itself. An
    // empty Tag stays empty until ruleFilterClick or a change of record type fills it.
    RuleSet stored;
    if (!InputRecButt(inRecRuleFilterButt)->Tag().isEmpty()
        && !frRuleSetFromText(stored, InputRecButt(inRecRuleFilterButt)->Tag(), false))
        InputRecResetFilter();
    const QString top = setting("inputrec_roottop");
    // The main folder is the widest fallback, as the upward walk in TestInputRec ends there as
    // well.
    if (top.isEmpty() || inRecFolderValueBroken(top))
        setSetting("inputrec_roottop", QString::number(inRecMainFolder));
    InputRecButt(inRecTopFolderButt)->setTag(setting("inputrec_roottop"));
    InputRecButt(inRecDefaultFolderButt)->setTag(setting("inputrec_rootid"));
    // The three captions are made from the Tags, so they come after the Tags are set.
    showRuleFilter();
    showFolderButton(inRecTopFolderButt);
    showFolderButton(inRecDefaultFolderButt);

    InputRecCheck(inRecTableStyleCheck)->setValue(inRecFlagValue(ParGetNum(m_form.InputRecParSS, QStringLiteral("inputrec_ts_use"))));
    // The Tag is set after the box on purpose of order: ticking can make the handler put default
    // settings into the Tag, and the stored style then replaces them.
    InputRecButt(inRecTableStyleButt)->setTag(txDecodeString(setting("inputrec_ts")));

    glFillFormsCombo(*InputRecCombo, formId(), false);
    InputRecCombo->show();
    // The combo's Tag is read after the list is filled, and a number of 0 or less leaves the combo
    // disabled.
    InputRecCombo->setEnabled(mathSafeVal(InputRecCombo->Tag(), true) > 0);

    // Runs after the boxes and the query are settled, since it derives enabled states and the
    // query name from both.
    RefreshInputRecPage();
    m_form.setCaption(txGetText(193, 2));

    const bool noRoot = ParGetNum(m_form.InputRecParSS, QStringLiteral("inputrec_no_root")) != 0;
    // With inputrec_no_root set, the source tab is left out and the table style box is locked. The
    // controls of the source tab are still filled, so apply writes their values back unchanged.
    InputRecCheck(inRecTableStyleCheck)->setEnabled(!noRoot);
    if (!noRoot)
        m_form.MainTab->AddTab(txGetText(193, 3), QStringLiteral("inputrec0"));
    // The number in a key is that of its frame, not the place on screen: the look tab, 2, is added
    // before the search tab, 1.
    m_form.MainTab->AddTab(txGetText(4380, 0), QStringLiteral("inputrec2"));
    m_form.MainTab->AddTab(txGetText(193, 4), QStringLiteral("inputrec1"));
}

// Writes back what the controls and Tags hold. The record type, the query id and the custom width
// and height are missing here because their handlers store them when they change. previewPicker
// calls this too, so a preview already updates InputRecParSS before the dialog is confirmed.
void InputRecordPage::apply()
{
    setSetting("inputrec_blockfolder", inRecCheckText(*InputRecCheck(inRecFixedFolderCheck)));
    setSetting("inputrec_blocknew", inRecCheckText(*InputRecCheck(inRecNoNewCheck)));
    setSetting("inputrec_allowquery", inRecCheckText(*InputRecCheck(inRecQuickSearchCheck)));
    setSetting("inputrec_query_comment", InputRecText(inRecQueryLabelText)->Text());
    setSetting("inputrec_rootcombo", inRecCheckText(*InputRecCheck(inRecFolderListCheck)));
    setSetting("inputrec_title_show", inRecCheckText(*InputRecCheck(inRecTitleCheck)));
    setSetting("inputrec_title", InputRecText(inRecTitleText)->Text());
    setSetting("inputrec_roottop", InputRecButt(inRecTopFolderButt)->Tag());
    setSetting("inputrec_rootid", InputRecButt(inRecDefaultFolderButt)->Tag());
    setSetting("inputrec_custom_size", inRecCheckText(*InputRecCheck(inRecCustomSizeCheck)));
    setSetting("inputrec_one_only", inRecCheckText(*InputRecCheck(inRecOneOnlyCheck)));
    setSetting("inputrec_remember_root", inRecCheckText(*InputRecCheck(inRecRememberCheck)));
    setSetting("inputrec_comment_show", inRecCheckText(*InputRecCheck(inRecCommentCheck)));
    setSetting("inputrec_comment", InputRecText(inRecCommentText)->Text());
    setSetting("inputrec_ruleset", InputRecButt(inRecRuleFilterButt)->Tag());
    setSetting("inputrec_ts_use", inRecCheckText(*InputRecCheck(inRecTableStyleCheck)));
    // The style is a parameter string of its own, so it is encoded to fit into a single value of
    // the outer one. setup decodes it again.
    setSetting("inputrec_ts", txEncodeString(InputRecButt(inRecTableStyleButt)->Tag()));
}

void InputRecordPage::InputRecResetFilter()
{
    RuleSet empty;
    // Even an empty filter carries its record type, so the current one is put in. Only the Tag
    // changes; the caption and the stored setting are left to the caller.
    empty.FormId = formId();
    InputRecButt(inRecRuleFilterButt)->setTag(frRuleSetToText(empty));
}

void InputRecordPage::showRuleFilter()
{
    ui::Button& button = *InputRecButt(inRecRuleFilterButt);
    const QString words = pvDescribeParValue(inRecRuleSetParType, button.Tag());
    // A filter that yields no words gets a fixed caption, so the button is not left blank.
    button.setCaption(words.isEmpty() ? txGetText(3400, 0) : words);
}

void InputRecordPage::showFolderButton(int16_t index)
{
    ui::Button& button = *InputRecButt(index);
    button.setCaption(pvDescribeParValue(inRecFolderParType, button.Tag()));
}

void InputRecordPage::RefreshInputRecPage()
{
    // The states are worked out from the boxes and the stored query id, and no setting is written,
    // so this can be called again at will after a change.
    const bool quickSearch = InputRecCheck(inRecQuickSearchCheck)->Value() != 0;
    InputRecButt(inRecQueryButt)->setEnabled(quickSearch);
    InputRecText(inRecQueryLabelText)->setEnabled(quickSearch);
    for (int16_t label : { 0, 1, 2 })
        InputRecLab(label)->setEnabled(quickSearch);
    InputRecText(inRecCommentText)->setEnabled(InputRecCheck(inRecCommentCheck)->Value() != 0);
    InputRecText(inRecTitleText)->setEnabled(InputRecCheck(inRecTitleCheck)->Value() != 0);
    const int32_t query = qeFindSavedQuery(ParGetNum(m_form.InputRecParSS, QStringLiteral("inputrec_query_id")));
    InputRecLab(inputRecQueryNameLab)
        ->setCaption(query >= 0 ? gDatabase.head.SavedQueries[size_t(query)].Name : QStringLiteral("???"));
}

void InputRecordPage::InputRecCombo_Click()
{
    const int entry = InputRecCombo->ListIndex();
    // A selection made by code during set-up is not a choice by the user, and an entry below 0 has
    // no form behind it.
    if (m_form.initBusy() || entry < 0)
        return;
    const int32_t chosen = InputRecCombo->ItemData(entry);
    // Choosing the same type again must not wipe its filter, style and query.
    if (chosen == formId())
        return;
    setSetting("inputrec_formid", QString::number(chosen));
    // The new type has to be stored already, because the empty filter takes its form from formId.
    InputRecResetFilter();
    showRuleFilter();
    // Style and query belong to the old record type, so both are switched off. The old style stays
    // in its Tag, but its ts_form_id no longer matches, so the next tick replaces it with
    // defaults.
    InputRecCheck(inRecTableStyleCheck)->setValue(0);
    InputRecCheck(inRecQuickSearchCheck)->setValue(0);
    setSetting("inputrec_query_id", QStringLiteral("0"));
    // The query name depends on the id just set to 0, so the refresh that unticking caused came
    // too early for it.
    RefreshInputRecPage();
}

void InputRecordPage::InputRecCheck_Click(int16_t Index)
{
    if (m_clearing)
        return;
    const bool ticked = InputRecCheck(Index)->Value() != 0;
    switch (Index) {
    case inRecFixedFolderCheck:
        // The folder's Tag is kept while the button is disabled, so unticking brings the same
        // folder back.
        InputRecButt(inRecTopFolderButt)->setEnabled(!ticked);
        InputRecLab(inputRecTopFolderLab)->setEnabled(!ticked);
        break;
    case inRecQuickSearchCheck: {
        setSetting("inputrec_allowquery", inRecCheckText(*InputRecCheck(inRecQuickSearchCheck)));
        // The id is read anew on each call, because queryButtonClick may store another one between
        // the two checks.
        const auto queryExists
            = [this] { return neSavedQueryExists(ParGetNum(m_form.InputRecParSS, QStringLiteral("inputrec_query_id"))); };
        if (ticked && !queryExists()) {
            queryButtonClick();
            // Still no usable query means quick search cannot stay on. Clearing the box enters
            // this handler again with ticked false, which stores "0".
            if (!queryExists())
                InputRecCheck(inRecQuickSearchCheck)->setValue(0);
        }
        RefreshInputRecPage();
        break;
    }
    case inRecCustomSizeCheck:
        // Only a tick by the user goes on to the preview; unticking leaves the stored width and
        // height in place.
        if (m_form.initBusy() || !ticked)
            break;
        // The hint is shown while no width is stored, so it stops once a size has been taken over.
        if (ParGetNum(m_form.InputRecParSS, QStringLiteral("inputrec_custom_w")) == 0)
            suMsgBox(txGetText(4705, 1), MsgBoxInformation);
        previewPicker();
        // The size comes from the picker's last window size in gRecordsState, so it can be read
        // only after the preview has returned.
        setSetting("inputrec_custom_w", QString::number(gRecordsState.pickerLastWidth));
        setSetting("inputrec_custom_h", QString::number(gRecordsState.pickerLastHeight));
        break;
    case inRecTableStyleCheck: {
        ui::Button& style = *InputRecButt(inRecTableStyleButt);
        style.setEnabled(ticked);
        // A style is tied to one record type. With a Tag made for form 4 and a current form 7, the
        // Tag is replaced by defaults for 7; a matching one is kept, so unticking and ticking
        // again loses nothing.
        if (ticked && ParGetNum(style.Tag(), QStringLiteral("ts_form_id")) != formId()) {
            QString fresh;
            tsSetDefaults(fresh, formId(), 0, 1, QStringLiteral("N-N-M"));
            style.setTag(fresh);
        }
        break;
    }
    case inRecCommentCheck:
        RefreshInputRecPage();
        break;
    case inRecTitleCheck:
        InputRecText(inRecTitleText)->setEnabled(ticked);
        break;
    default:
        break;
    }
}

void InputRecordPage::InputRecButt_Click(int16_t Index)
{
    switch (Index) {
    case inRecQueryButt:
        queryButtonClick();
        break;
    case inRecRuleFilterButt:
        ruleFilterClick();
        break;
    case inRecTopFolderButt:
    case inRecDefaultFolderButt:
        // Both folder buttons share one method, and the index tells it whose Tag to read and
        // replace.
        folderButtonClick(Index);
        break;
    case inRecTableStyleButt: {
        ui::Button& style = *InputRecButt(inRecTableStyleButt);
        // The result replaces the whole Tag. It reaches the settings when apply runs.
        style.setTag(suEditTableViewSettings(style.Tag(), false, false, false, false, -1));
        break;
    }
    default:
        // The three preview buttons arrive here, so a new button without a case of its own would
        // open the preview.
        previewPicker();
        break;
    }
}

// The quick-search query: made first, when the record type has none and the user agrees.
void InputRecordPage::queryButtonClick()
{
    const int32_t form = formId();
    auto queryId = int32_t(mathSafeVal(setting("inputrec_query_id"), true));
    // A query is made only if the record type has none at all; otherwise the picker opens straight
    // away on the stored id.
    if (!inRecFormHasQuery(form)) {
        // No and Cancel both end here and leave the stored query id as it was.
        if (suMsgBox(txGetText(4730, 0), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
            return;
        if (gDatabase.head.SavedQueryCount >= inRecSavedQueryLimit) {
            suMsgBox(txGetText(4730, 3), MsgBoxExclamation);
            return;
        }
        // The count is also the index of the first free slot. It is raised only after the query is
        // filled in, so until then loops that run up to SavedQueryCount do not meet a half-made
        // entry.
        const int16_t slot = gDatabase.head.SavedQueryCount;
        neInitSavedQuery(gDbHead, slot, form);
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(slot)];
        query.Name = txGetText(4730, 1);
        ParSet(query.Params, QStringLiteral("nownd"), QStringLiteral("1"));
        // The rule is added only if the query's rule set is found by its id; otherwise the query
        // is made without it.
        const int32_t setIndex = frFindRuleSet(query.RuleSetId);
        if (setIndex >= 0) {
            RuleSet& rules = gDatabase.ruleSets[size_t(setIndex)];
            Rule typed;
            const int16_t formIndex = frFormIndex(form);
            // A form that cannot be found gives field 0.
            typed.Field = formIndex >= 0 ? formAt(formIndex).MainFieldId : 0;
            typed.Operator = inRecContainsOperator;
            // The leading 2 is the mark that TestInputRec looks for when it checks whether a query
            // asks for a value.
            typed.Right = QStringLiteral("2") + txGetText(4730, 2);
            // A blank rule stands at index 0 and the real one at index 1, and RuleCount includes
            // both. This is why TestInputRec wants a count above 1.
            rules.Rules.assign({ Rule {}, typed });
            rules.RuleCount = 2;
        }
        queryId = query.Id;
        ++gDatabase.head.SavedQueryCount;
    }
    const int32_t chosen = suPickQuery(queryId, txGetText(197, 4), QStringLiteral("edit"), form, false);
    // The answer is stored as it comes. InputRecCheck_Click checks afterwards whether such a query
    // exists and unticks quick search if not.
    setSetting("inputrec_query_id", QString::number(chosen));
    const int32_t index = qeFindSavedQuery(chosen);
    if (index >= 0)
        InputRecLab(inputRecQueryNameLab)->setCaption(gDatabase.head.SavedQueries[size_t(index)].Name);
}

void InputRecordPage::ruleFilterClick()
{
    ui::Button& button = *InputRecButt(inRecRuleFilterButt);
    // An empty Tag says nothing about the record type, so it is first filled with an empty set
    // that names the current one.
    if (button.Tag().isEmpty())
        InputRecResetFilter();
    RuleSet set;
    (void)suRuleSetToEdit(set, button.Tag(), false); // only a confirmed edit replaces the tag
    if (suEditRuleSet(set))
        button.setTag(frRuleSetToText(set));
    showRuleFilter();
}

void InputRecordPage::folderButtonClick(int16_t index)
{
    ui::Button& button = *InputRecButt(index);
    // Without a relation folder the user may pick a folder or a variable, so the Tag can hold a
    // "vari" text. With one, a plain folder number is the only result.
    if (ParGetNum(m_form.InputRecParSS, QStringLiteral("rel_root")) < 1) {
        button.setTag(suPickFolderOrVariable(button.Tag()));
    } else {
        bool acceptAny = true;
        const int32_t folder = suPickFolder(int32_t(mathSafeVal(button.Tag(), true)), QString(), acceptAny, false, false, QString());
        button.setTag(QString::number(folder));
    }
    showFolderButton(index);
}

void InputRecordPage::previewPicker()
{
    // The controls are written back first, so that both the test and the picker see what is on the
    // tabs now.
    apply();
    if (!TestInputRec(m_form.InputRecParSS, false))
        return;
    int32_t form = formId();
    // The folder setting may be a variable, so it is resolved to a folder number through the
    // global variables before the picker gets it.
    int32_t folder = pvFolderIDFromPar(setting("inputrec_rootid"), gDatabase.globalVars, true);
    // The picked records and the local form and folder are dropped afterwards: the preview shows
    // the picker but stores no selection.
    QString recordList;
    suPickRecords(gDatabase.curRecord, form, QString(), folder, true, m_form.InputRecParSS, recordList);
}

// Returns false in two cases: the default folder does not exist, or it does not lie under the
// top-level folder. Both are reported even when silent is true. The other findings are warnings
// that still return true, and silent suppresses them.
bool InputRecordPage::TestInputRec(QString& settings, bool silent)
{
    const auto warn = [](const QString& text) { suMsgBox(text, MsgBoxOkOnly | MsgBoxExclamation); };
    const int32_t folderId
        = pvFolderIDFromPar(ParGet(settings, QStringLiteral("inputrec_rootid")), gDatabase.globalVars, true);
    const int32_t form = ParGetNum(settings, QStringLiteral("inputrec_formid"));
    if (!neIsFolder(folderId)) {
        warn(txGetText(4750, 0));
        return false;
    }
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    if (ParGetNum(settings, QStringLiteral("inputrec_no_root")) == 0 && !silent) {
        // Only the first record of the folder is compared, so the warning about another type says
        // nothing about the records after it. An empty folder gets a warning of its own.
        if (folder.RecordCount > 0 && !folder.RecordIds.empty()) {
            RecordData first;
            (void)neLoadQeRec(folder.RecordIds.front(), first, false, false); // an unreadable record has form 0, which warns as another type
            const int16_t formIndex = frFormIndex(form);
            if (first.FormId != form)
                warn(glFillPlaceholder(txGetText(4750, 2), formIndex >= 0 ? formAt(formIndex).Name : QString()));
        } else {
            warn(txGetText(4750, 1));
        }
    }
    // Up towards the main folder until the top-level folder is met; a broken parent chain ends
    // the walk as the main folder does.
    const int32_t top = ParGetNum(settings, QStringLiteral("inputrec_roottop"));
    for (int steps = 0;; ++steps) {
        // This test comes before the one for the main folder, so a top-level folder of 3 is met
        // and accepted. For a folder 40 in 12 in 3, a top of 12 ends the walk after one step,
        // while a top of 50 runs up to 3 and fails.
        if (folder.Id == top)
            break;
        if (folder.Id == inRecMainFolder || folder.ParentId < 1 || steps > inRecFolderWalkLimit) {
            warn(txGetText(4750, 3));
            return false;
        }
        // The parent's number is copied first, because folder is the target of the load that
        // follows.
        const int32_t parent = folder.ParentId;
        neLoadRoot(parent, folder, false);
    }
    const int32_t queryIndex = qeFindSavedQuery(ParGetNum(settings, QStringLiteral("inputrec_query_id")));
    // With quick search off or its query gone there is nothing left to test, and the settings
    // pass.
    if (ParGetNum(settings, QStringLiteral("inputrec_allowquery")) != 1 || queryIndex < 0)
        return true;
    const SavedQuery& query = gDatabase.head.SavedQueries[size_t(queryIndex)];
    const int32_t setIndex = frFindRuleSet(query.RuleSetId);
    const RuleSet* set = setIndex >= 0 ? &gDatabase.ruleSets[size_t(setIndex)] : nullptr;
    const int16_t ruleCount = set ? set->RuleCount : 0;
    bool asksValue = false;
    // The loop is bounded by both the stored count and the real length of the list, so a count
    // that is too high reads nothing past the end.
    for (int16_t i = 0; set && i < ruleCount && size_t(i) < set->Rules.size(); ++i)
        asksValue = asksValue || set->Rules[size_t(i)].Right.startsWith(u'2');
    // The query suits quick search when it has more than one rule and one of them starts with 2. A
    // query made by queryButtonClick with its two rules meets this.
    if ((ruleCount > 1 && asksValue) || silent)
        return true;
    // Text 1 is for a query that has rules but asks for no value, text 0 for one with at most a
    // single rule.
    const QString problem = glFillPlaceholder(txGetText(4752, ruleCount > 1 ? 1 : 0), query.Name);
    warn(problem + QStringLiteral("\r\n\r\n") + txGetText(4720, 0));
    // An unsuitable query is only pointed out, so the preview still opens.
    return true;
}

} // namespace korva
