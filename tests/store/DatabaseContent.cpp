/*
 * Fills the open database with one form, folders and records, and states the values those records
 * should hold. The form has to come first: the field ids it hands back are the keys under which
 * values are computed and then stored. A folder must already be saved before records go into it,
 * because it is loaded again by its id. Everything works on the shared gDatabase, so a database
 * must be open. A failed save is recorded as a test failure, but the helpers carry on and still
 * return their ids.
 */
#include "DatabaseContent.h"

#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DatabaseCreate.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordEdits.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewObjects.h"
#include "store/NewRecord.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

namespace korva::testing {

namespace {

// The element goes into the slot at the old ElementCount, so that count is read before it is
// raised. The slot also sets the height on the form: slot 1 gets Top 500 + 300 * 1 = 800, slot 2
// gets 1100.
int32_t addElement(int32_t formIndex, int16_t kind, const QString& name, std::initializer_list<std::pair<const char*, QString>> params)
{
    FormDef& form = formAt(formIndex);
    const int16_t at = form.ElementCount;
    neInitElement(formIndex, at, kind);
    ++form.ElementCount;
    ElementDef& element = form.Elements[size_t(at)];
    element.Name = name;
    element.Top = 500 + 300 * at;
    for (const auto& [key, value] : params)
        ParSet(element.Params, QString::fromLatin1(key), value);
    return element.Id;
}

// Four bytes per id, one character per byte, as link lists keep them.
QString packedIds(std::initializer_list<int32_t> ids)
{
    // The lowest byte comes first, so 256 becomes the characters 0, 1, 0, 0 and 0x7F00FF01 becomes
    // 0x01, 0xFF, 0x00, 0x7F. An empty list gives an empty string.
    QString packed;
    for (int32_t id : ids) {
        for (int shift = 0; shift < 32; shift += 8)
            packed += QChar(char16_t((uint32_t(id) >> shift) & 0xFF));
    }
    return packed;
}

} // namespace

ItemForm addItemForm()
{
    ItemForm item;
    item.formIndex = gDatabase.head.FormCount;
    ++gDatabase.head.FormCount;
    neInitNewForm(item.formIndex);
    FormDef& form = formAt(item.formIndex);
    form.Name = QStringLiteral("Item");
    item.formId = form.Id;
    // The text field is the element the form already has after neInitNewForm; the fields below are
    // added behind it.
    item.text = form.Elements[0].Id;
    // The form's own id serves as the related form of both the link button and the grid, so items
    // refer to other items.
    const QString id = QString::number(item.formId);
    item.memo = addElement(item.formIndex, ElMultiLine, QStringLiteral("Notes"), {});
    item.date = addElement(item.formIndex, ElText, QStringLiteral("Bought"), {{"ttype", QStringLiteral("3")}});
    item.time = addElement(item.formIndex, ElText, QStringLiteral("At"), {{"ttype", QStringLiteral("4")}});
    item.number = addElement(item.formIndex, ElText, QStringLiteral("Price"), {{"ttype", QStringLiteral("5")}});
    // The name in brackets is that of the element added just before, so renaming one means
    // renaming the other.
    item.formula = addElement(item.formIndex, ElText, QStringLiteral("Total"),
        {{"ttype", QStringLiteral("2")}, {"mathformula", QStringLiteral("[Price]*2")}});
    item.check = addElement(item.formIndex, ElFlag, QStringLiteral("In stock"), {});
    item.combo = addElement(item.formIndex, ElCombo, QStringLiteral("Colour"),
        {{"combolist", QStringLiteral("red\r\ngreen\r\nblue")}});
    item.link = addElement(item.formIndex, ElValueButton, QStringLiteral("Replaces"),
        {{"doing", QStringLiteral("3")}, {"rel_rectype", id}, {"rel_recfield", QString::number(item.text)}});
    item.file = addElement(item.formIndex, ElValueButton, QStringLiteral("Manual"), {{"doing", QStringLiteral("7")}});
    item.rich = addElement(item.formIndex, ElRichText, QStringLiteral("Description"), {});
    addElement(item.formIndex, ElRelationGrid, QStringLiteral("Parts"), {{"rel_rectype", id}});
    ieRebuildFieldCache();
    item.linkList = linkListFieldId(1, item.formId);
    EXPECT_TRUE(neSaveAllFR());
    return item;
}

int32_t addFolder(int32_t parentId, const QString& name)
{
    FolderInfo folder;
    // neCreateElement supplies the id, so it has to run before the id is entered in the parent.
    // The relation is kept on both sides: the child names its parent, and the parent lists the
    // child.
    neInitFolder(folder, QString::number(gCurUser));
    neCreateElement(folder.Id, folderTag);
    folder.ParentId = parentId;
    folder.Name = name;
    FolderInfo parent;
    neLoadRoot(parentId, parent, true);
    addSubFolder(parent, folder.Id);
    // Both folders are saved in one batch, so that neither side of the relation is committed
    // without the other.
    engine::Batch batch;
    EXPECT_TRUE(neSaveRoot(folder.Id, folder, true));
    EXPECT_TRUE(neSaveRoot(parentId, parent, true));
    EXPECT_TRUE(batch.commit());
    return folder.Id;
}

std::vector<std::pair<int32_t, QString>> itemValues(const ItemForm& form, int32_t n, int32_t fileElement,
    int32_t linkTarget)
{
    // Every value follows from n and the arguments, so a test can compute it again and compare.
    // For n = 3 the date is 2020-01-04, the time 00:01:51 (111 seconds), the number -3.75 and the
    // colour red. Times wrap at midnight: n = 2336 gives 00:00:32.
    std::vector<std::pair<int32_t, QString>> values{
        {form.text, QStringLiteral("Item %1 – Grüße aus 東京 ✓").arg(n)},
        {form.memo, QStringLiteral("Line 1 of %1\r\nLine 2\r\n\tindented \"quoted\"").arg(n)},
        {form.date, QDate(2020, 1, 1).addDays(n).toString(QStringLiteral("yyyy-MM-dd"))},
        {form.time, QTime(0, 0).addSecs(n * 37).toString(QStringLiteral("hh:mm:ss"))},
        {form.number, QString::number((n % 2 ? -1.25 : 1.25) * n, 'g', 12)},
        {form.formula, QString::number(n * 2.5, 'g', 12)},
        {form.combo, QStringList{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")}[n % 3]},
        {form.link, QString::number(linkTarget)},
        {form.file, neMakeFileValue(QStringLiteral("/nowhere/manual-%1.pdf").arg(n), fileElement)},
        {form.rich, QStringLiteral("{\\rtf1\\ansi {\\b Item} %1\\par}").arg(n)},
        {form.linkList, packedIds({linkTarget, 255, 256, 0x7F00FF01})},
    };
    // Even numbers get no pair for the check field at all, rather than one with "0".
    if (n % 2)
        values.emplace_back(form.check, QStringLiteral("1"));
    // Numbers 7, 257, 507 and so on get a very long memo. Index 1 is the memo's place in the list
    // above, so the order there matters.
    if (n % 250 == 7)
        values[1].second = QString(100000, QChar(u'é'));
    return values;
}

std::vector<int32_t> addRecords(const ItemForm& form, int32_t folderId, int32_t first, int32_t count,
    int32_t fileElement)
{
    std::vector<int32_t> ids;
    engine::Batch batch;
    // Each record links to the one saved before it, and the first links to 0. To compute the
    // expected values of a record, pass the id that precedes it in the returned list.
    int32_t previous = 0;
    for (int32_t n = first; n < first + count; ++n) {
        RecordData record = qeCreateRecord(form.formId);
        record.FolderId = folderId;
        for (const auto& [field, value] : itemValues(form, n, fileElement, previous)) {
            int16_t position = -1;
            qePutData(record, field, value, position);
        }
        EXPECT_TRUE(neSaveQeRec(record, -1));
        ids.push_back(record.Id);
        previous = record.Id;
    }
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    // The ids are appended in one go after the loop, within the same batch as the records. A count
    // of zero adds no ids but still saves the folder.
    qeAppendFolderRecords(folder, ids.data(), int32_t(ids.size()));
    EXPECT_TRUE(neSaveRoot(folderId, folder, true));
    EXPECT_TRUE(batch.commit());
    return ids;
}

} // namespace korva::testing
