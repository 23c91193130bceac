/*
 * Converts a database of an older layout in two stages. First, within one engine batch, the script
 * walk rewrites conditions and the folder walk rewrites each folder's records and then the folder;
 * a refused write ends the walk and nothing is committed. Only after the commit do the form rules,
 * the field cache and the password change in memory. A record is read whole and rebuilt value by
 * value in a fresh record, while its attachments and links gather in two lists that are stored
 * after the loop.
 */
#include "exchange/OldDatabaseUpgrades.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "exchange/ConvertStatus.h"
#include "exchange/OldRecordLayout.h"
#include "exchange/ScriptWalk.h"
#include "exchange/UpgradeWalk.h"
#include "options/AccessPage.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/OldValueForms.h"
#include "store/PasswordVerifier.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"
#include "store/TypedValues.h"
#include "store/UsersGroups.h"
#include "store/ValueType.h"

#include <exception>

namespace korva {

namespace {

constexpr int32_t convertedAccessField = -25; // the access entry the record-field upgrade reads
constexpr int32_t oldLinksField = -20;
constexpr int32_t oldStandardGroupId = 2; // the group older folder access keys speak of
constexpr int ruleSetHeaderFields = 3;

const QString oldRelationMark = QStringLiteral("\x08*recid:");

int32_t convertWholeNumber(const QString& text)
{
    // The clamp comes before the cast, as a double outside the range of int32_t has no defined
    // conversion. A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int32_t(roundHalfEven(mathClampLong(mathSafeVal(text, false))));
}

// Replaces the field's value or inserts it in field order. An empty value is not inserted, so a
// dropped value or an empty list leaves no entry.
void putConverted(RecordData& record, int32_t fieldId, const QString& value)
{
    int16_t position = -2;
    qePutData(record, fieldId, value, position);
}

// What a converted record collects besides its values.
struct ConvertedRecordLists {
    QString attachments; // the attachment list of field -10
    QString links; // the record links of field -20
};

void addOldLink(const QString& value, ConvertedRecordLists& lists)
{
    QString text = value;
    // The mark has to go first, or the text would begin with 0x08 and its first section would be
    // empty. The mark followed by "57*realid:9" becomes 57, 0x08, 9, and the link goes to record
    // 57.
    glReplaceNoCase(text, oldRelationMark, QString(), false);
    glReplaceNoCase(text, QStringLiteral("*realid:"), QStringLiteral("\x08"), false);
    if (text.isEmpty())
        return;
    const int32_t id = convertWholeNumber(text.section(u'\x08', 0, 0));
    if (id > 0)
        pvAddIdToList(lists.links, id);
}

void addOldAttachment(const QString& value, ConvertedRecordLists& lists)
{
    const OldFileDesc desc = ieSplitOldFileDesc(value);
    const int32_t fileId = convertWholeNumber(desc.fileId);
    int64_t size = 0;
    int32_t second = 0, freed = 0, freeKind = 0, allocated = 0;
    if (fileId > 0)
        engine::ffProGetLayoutEl(fileId, size, second, freed, freeKind, allocated);
    // A deleted element keeps its slot: that file is missing too.
    if (size <= 0 || !allocated || freed)
        return;
    QString& list = lists.attachments;
    // The count is also the index of the next entry: with filen at 2 the keys become file2id,
    // file2addedfrom, file2modified and file2size, and filen goes to 3.
    const int32_t n = ParGetNum(list, QStringLiteral("filen"));
    const QString entry = QStringLiteral("file") + QString::number(n);
    ParSet(list, entry + QStringLiteral("id"), QString::number(fileId));
    ParSet(list, entry + QStringLiteral("addedfrom"), desc.addedFrom);
    ParSet(list, entry + QStringLiteral("modified"), desc.modified);
    ParSet(list, entry + QStringLiteral("size"), QString::number(size));
    ParSet(list, QStringLiteral("filen"), QString::number(n + 1));
}

// The value of a field of the record's form in its new form; a null text drops it.
QString convertElementValue(const ElementDef& element, const QString& value)
{
    const int32_t doing = convertWholeNumber(ParGet(element.Params, QStringLiteral("doing")));
    const int32_t textType = convertWholeNumber(ParGet(element.Params, QStringLiteral("ttype")));
    if (element.Kind == ElValueButton && doing == 3) {
        const int32_t id = ieOldRelationRecId(value);
        return id > 0 ? QString::number(id) : QString();
    }
    if (element.Kind == ElText && textType == 3) {
        const OldDate date = ieParseOldDate(value);
        return date.day > 0 ? oldDateText(date) : QString();
    }
    if (element.Kind == ElText && textType == 4) {
        const OldTime time = ieParseOldTime(value);
        // Hour 0 is midnight and valid, so the test is >= 0, where the date above needs a day
        // above 0.
        return time.hour >= 0 ? oldTimeText(time) : QString();
    }
    return value;
}

// The two list fields are tested first, so that their values do not reach the record as single
// values. A file description is then recognised in any other field, whatever the sign of its id.
// Other negative fields are copied as they are; a positive field is converted by its element, so
// without the form or the element its value is dropped, as is that of field 0.
void convertOldValue(RecordData& record, const FormDef* form, int32_t fieldId, const QString& value,
    ConvertedRecordLists& lists)
{
    if (fieldId == oldLinksField) {
        addOldLink(value, lists);
    } else if (fieldId == fieldAttachments) {
        addOldAttachment(value, lists);
    } else if (ieIsOldFileDesc(value)) {
        const OldFileDesc desc = ieSplitOldFileDesc(value);
        putConverted(record, fieldId, neMakeFileValue(desc.addedFrom, convertWholeNumber(desc.fileId)));
    } else if (fieldId < 0) {
        putConverted(record, fieldId, value);
    } else if (fieldId > 0 && form) {
        const int16_t index = frElementIndex(fieldId, *form);
        if (index >= 0)
            putConverted(record, fieldId, convertElementValue(form->Elements[size_t(index)], value));
    }
}

// Rewrites one record element of an older layout in the current one; false when the write was
// refused. Elements of the current layout, and elements that are no records, stay as they are.
bool convertOldRecord(int32_t recordId)
{
    OldRecord old;
    if (!ieReadOldRecord(recordId, old)) {
        txLogEvent(QStringLiteral("Conversion: the record ") + QString::number(recordId)
                + QStringLiteral(" cannot be read and stays as it is"),
            QStringLiteral("error"));
        // Not a failure: returning false would end the walk and undo the whole conversion for one
        // record.
        return true;
    }
    if (old.Tag != oldRecordTag && old.Tag != oldRecordTagWithText)
        return true;
    if (old.Damaged)
        txLogEvent(QStringLiteral("Conversion: the record ") + QString::number(recordId)
                + QStringLiteral(" is damaged; it keeps its folder and form but no values"),
            QStringLiteral("error"));
    RecordData record;
    record.Id = recordId; // the element is the record, whatever its stored id says
    record.FolderId = old.FolderId;
    record.FormId = old.FormId;
    sizeRecordValues(record, 0);
    const int16_t formIndex = frFormIndex(old.FormId);
    const FormDef* form = formIndex >= 0 ? &formAt(formIndex) : nullptr;
    ConvertedRecordLists lists;
    for (const auto& [fieldId, value] : old.Values)
        convertOldValue(record, form, fieldId, value, lists);
    QString access;
    ParSet(access, QStringLiteral("!o"), QStringLiteral("1"));
    // Comes after the values, so it replaces an entry of field -25 carried over from the old
    // record. The result names owner 1 and sets no "!c".
    putConverted(record, convertedAccessField, access);
    putConverted(record, fieldAttachments, lists.attachments);
    putConverted(record, oldLinksField, lists.links);
    return ieWriteStoredRecord(record);
}

// access0 is tested first and wins when both keys are set: it gives group 2 level 0, while access1
// alone gives it level 1. Either one also sets "!c"; with neither, the folder's parameters stay as
// they are.
void convertOldFolderAccess(QString& params)
{
    const QString levelKey = accessGroupKey(oldStandardGroupId);
    if (ParGetNum(params, QStringLiteral("access0")) > 0) {
        ParSet(params, QStringLiteral("!c"), QStringLiteral("1"));
        ParSet(params, levelKey, QStringLiteral("0"));
    } else if (ParGetNum(params, QStringLiteral("access1")) > 0) {
        ParSet(params, QStringLiteral("!c"), QStringLiteral("1"));
        ParSet(params, levelKey, QStringLiteral("1"));
    }
}

bool convertOldFolder(FolderInfo& folder)
{
    convertOldFolderAccess(folder.Params);
    for (int32_t i = 0; i < folder.RecordCount && size_t(i) < folder.RecordIds.size(); ++i) {
        ieShowFolderProgress(folder, i);
        if (!convertOldRecord(folder.RecordIds[size_t(i)]))
            return false;
    }
    return ieWriteStoredFolder(folder);
}

void convertElementRules(QString& params)
{
    const QString visible = ParGet(params, QStringLiteral("rule_visible"));
    if (!visible.isEmpty()) {
        ParSet(params, QStringLiteral("visible_rule"), visible);
        ParSet(params, QStringLiteral("visible_i"), QStringLiteral("2"));
    }
    const QString edit = ParGet(params, QStringLiteral("rule_edit"));
    if (!edit.isEmpty()) {
        ParSet(params, QStringLiteral("edit_rule"), edit);
        ParSet(params, QStringLiteral("edit_i"), QStringLiteral("2"));
    }
    // Comes last so that a block overrides a rule: with rule_edit filled and block_edit at 1,
    // edit_i ends as 1 while edit_rule keeps the text.
    if (ParGetNum(params, QStringLiteral("block_edit")) == 1)
        ParSet(params, QStringLiteral("edit_i"), QStringLiteral("1"));
}

void convertFormRules()
{
    for (int32_t f = 0; f < gDatabase.head.FormCount; ++f) {
        FormDef& form = formAt(f);
        // Bounded by both the count and the list: a count of 5 over 3 elements visits 3, and a
        // negative count visits none instead of turning into a huge size_t.
        const size_t count = std::min(form.Elements.size(), size_t(std::max<int16_t>(form.ElementCount, 0)));
        for (size_t e = 0; e < count; ++e)
            convertElementRules(form.Elements[e].Params);
    }
    ieRebuildFieldCache();
}

// The users take the database password, as verifiers; the database password is switched off.
void handPasswordToUsers()
{
    if (!gDatabase.head.HasPassword || gDbHead.Password.isEmpty())
        return;
    const size_t count = std::min(gDatabase.users.size(), size_t(std::max(gUserCount, 0)));
    for (size_t i = 0; i < count; ++i)
        gDatabase.users[i].Password = userPasswordVerifier(gDbHead.Password);
    // Comes after the loop, which still reads the password to make each user's verifier.
    setDatabasePassword(gDbHead, QString());
}

} // namespace

QString ieConvertRuleSetText(const QString& text)
{
    // Fields are parted by character 5, so a text of two fields has one separator, 1 + 1 < 3, and
    // is returned unread.
    if (text.count(QChar(5)) + 1 < ruleSetHeaderFields)
        return text;
    RuleSet set;
    return frRuleSetFromText(set, text, false) ? frRuleSetToText(set) : text;
}

bool ieConvertRulesTo6()
{
    bool done = false;
    QString why;
    {
        engine::Batch batch;
        try {
            // The chain stops at the first false, so the commit is reached only when both walks
            // succeeded.
            done = ieScriptWalk(QStringLiteral("convert_rules_to_6")) && ieWalkFileFolders(convertOldFolder)
                && batch.commit();
            if (!done)
                why = engine::lastError();
        } catch (const std::exception& e) {
            why = QString::fromUtf8(e.what());
        }
    }
    if (!done) {
        ieReportUpgradeFailure(why);
        return false;
    }
    // Memory is changed only now, so a failed conversion leaves the forms, the users and the
    // password as they were.
    convertFormRules();
    handPasswordToUsers();
    suMsgBox(txGetText(2610, 0), MsgBoxOkOnly | MsgBoxInformation);
    return true;
}

} // namespace korva
