/*
 * Stores links between records as packed id lists in ordinary record fields and changes them on
 * one or both sides. neChangeRelLinks takes the link id and direction from a form element and
 * hands over to neApplyRelLinks, which begins the edit, changes each visible linked record in
 * turn, runs its form's change action and commits it, then commits the starting record once at the
 * end. The add and remove helpers alter only the record object they are given, so saving is left
 * to their caller. Reading for display goes through neGetRelLinks, which can filter out records
 * the user may not see.
 */
#include "store/RecordLinks.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/IdList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordSetData.h"
#include "store/RecordSort.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"
#include "store/ScriptLink.h"
#include "store/ValueType.h"
#include "store/VarStore.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int idBytes = 4;

// The ids of a stored list; a trailing part shorter than an id is not read.
std::vector<int32_t> unpackIds(const QString& value)
{
    const qsizetype n = value.size() / idBytes;
    std::vector<int32_t> ids(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        // The lowest byte comes first: characters 1, 2, 0, 0 give 1 + 2 * 256 = 513.
        uint32_t v = 0;
        for (int b = 0; b < idBytes; ++b)
            v |= uint32_t(value[i * idBytes + b].unicode() & 0xFF) << (8 * b);
        ids[size_t(i)] = int32_t(v);
    }
    return ids;
}

// The list as count and ids (count + 2 entries, one when empty); the position of findId or -1.
int32_t readList(const RecordData& record, int32_t linkId, int32_t formId, int32_t& count, std::vector<int32_t>& ids,
    int32_t findId)
{
    ids = unpackIds(qeGetData(record, linkListFieldId(linkId, formId)));
    count = int32_t(ids.size());
    ids.resize(count ? size_t(count) + 2 : 1, 0);
    if (count == 0 || findId <= 0)
        return -1;
    // The search stops at count, so the zero entries added as padding are not taken for ids.
    const auto at = std::find(ids.begin(), ids.begin() + count, findId);
    return at == ids.begin() + count ? -1 : int32_t(at - ids.begin());
}

// Runs the linked form's change action of the link on the other record.
void runChangeAction(RecordData& other, int32_t linkId, bool add)
{
    const int16_t formIndex = frFormIndex(other.FormId);
    if (formIndex < 0)
        return;
    // The action belongs to the other record's form and is looked up by link id: link 7 reads
    // mmr_relset_onchange7.
    const QString line = ParGet(formAt(formIndex).Params, QStringLiteral("mmr_relset_onchange") + QString::number(linkId));
    if (pvParseActionLine(line).Code.isEmpty())
        return;
    VarStore vars;
    scriptLink().setVar(
        vars, QStringLiteral("SYS:rel_is_add"), add ? QStringLiteral("1") : QStringLiteral("0"));
    scriptLink().setVar(vars, QStringLiteral("SYS:rel_op_cancel"), QStringLiteral("0"));
    scriptLink().runActionLine(line, other, mainWindowLink().window(), vars, false, false);
}

const QString reShowAll = QStringLiteral("reshow");

} // namespace

// The ids must hold at least count entries, as the loop does not check; neWriteLinkList lowers the
// count before it calls.
QString packLinkIds(const std::vector<int32_t>& ids, int32_t count)
{
    QString value(qsizetype(count) * idBytes, QChar(0));
    // Each id is shifted as an unsigned number, so a negative one survives too: -1 becomes four
    // characters of 255, which unpackIds turns back into -1.
    for (int32_t i = 0; i < count; ++i)
        for (int b = 0; b < idBytes; ++b)
            value[qsizetype(i) * idBytes + b] = QChar(char16_t((uint32_t(ids[size_t(i)]) >> (8 * b)) & 0xFF));
    return value;
}

int32_t neReadLinkList(const RecordData& record, int32_t linkId, int32_t formId, int32_t& count,
    std::vector<int32_t>& ids, const RecordData& toFind)
{
    return readList(record, linkId, formId, count, ids, toFind.Id);
}

bool neWriteLinkList(RecordData& record, int32_t linkId, int32_t formId, const std::vector<int32_t>& ids, int32_t count)
{
    const QString value = count < 1 ? QString() : packLinkIds(ids, std::min(count, int32_t(ids.size())));
    return qeSetData(record, linkListFieldId(linkId, formId), value, true, QString());
}

bool neAddRelLink(RecordData& record, const RecordData& linked, int32_t linkId, int32_t formId)
{
    if (linked.Id <= 0)
        return false; // no stored record has such an id, and it could never be found again
    int32_t count = 0;
    std::vector<int32_t> ids;
    // One call both loads the list and looks for a duplicate, so an id already linked leaves the
    // field unwritten.
    if (readList(record, linkId, formId, count, ids, linked.Id) >= 0)
        return false;
    // This cuts the padding from readList down to one free place: three ids arrive as five
    // entries, become four, and the new id goes to index 3.
    ids.resize(size_t(count) + 1);
    ids[size_t(count)] = linked.Id;
    return neWriteLinkList(record, linkId, formId, ids, count + 1);
}

bool neRemoveRelLink(RecordData& record, int32_t linkedId, int32_t linkId, int32_t formId)
{
    int32_t count = 0;
    std::vector<int32_t> ids;
    const int32_t at = readList(record, linkId, formId, count, ids, linkedId);
    if (at < 0)
        return false;
    // The order of the list is not kept: removing 5 from 5, 8, 9 leaves 9, 8. When the id is
    // itself the last, it is copied onto itself and the lower count drops it.
    ids[size_t(at)] = ids[size_t(count) - 1];
    return neWriteLinkList(record, linkId, formId, ids, count - 1);
}

bool neChangeRelLinks(bool add, RecordData& record, int32_t count, const std::vector<int32_t>& ids,
    int32_t relationElementId)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return false;
    const FormDef& form = formAt(formIndex);
    // The caller passes an element id, which is turned into an index here; neRelElementForm and
    // neRelElementLinkId take the index itself.
    const int16_t at = frElementIndex(relationElementId, form);
    if (at < 0)
        return false;
    const QString& params = form.Elements[size_t(at)].Params;
    return neApplyRelLinks(add, record, count, ids, ParGetNum(params, QStringLiteral("link_id")),
        ParGetNum(params, QStringLiteral("rel_oneway")) == 1);
}

bool neApplyRelLinks(bool add, RecordData& record, int32_t count, const std::vector<int32_t>& ids, int32_t linkId,
    bool oneWay)
{
    count = std::clamp(count, 0, int32_t(ids.size()));
    QString joined;
    pvJoinIdList(ids, joined, count, QStringLiteral(" "));
    // The script input record's id must not enter a stored list. A two-way link would also write
    // the record's own id into the others, so that id is tested as well; a one-way link writes
    // only the ids of the list.
    if (pvListHasId(joined, scriptInputRecordId) || (record.Id == scriptInputRecordId && !oneWay)) {
        suMsgBox(txGetText(2595, 0), MsgBoxInformation);
        return false;
    }
    const QString own = QString::number(record.Id);
    // A two-way change asks to edit every record at once, for example "12 40 41" for record 12
    // linked with 40 and 41; a one-way change asks only for 12.
    if (!scriptLink().beginRecordEdit(oneWay ? own : QString(own + u' ' + joined)))
        return false;

    // The batch opens after the last early return, so endUpdateBatch below is reached on each path
    // that began it.
    recordViewLink().beginUpdateBatch();
    bool anyChanged = false;
    int32_t lastForm = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t otherId = ids[size_t(i)];
        if (!neRecordVisible(otherId))
            continue;
        // A record linked to itself is changed in the one copy that is saved at the end, so a
        // second copy saved on the way cannot undo the change action's work or end the edit.
        const bool self = otherId == record.Id;
        RecordData loaded;
        if (!self)
            (void)neLoadQeRec(otherId, loaded, false, false); // a record that cannot be read comes back empty and is taken as such
        RecordData& other = self ? record : loaded;
        lastForm = other.FormId;
        bool changed = false;
        if (add) {
            // A list is filed under the form of the records it points to, hence other.FormId here
            // and record.FormId for the way back. The record's own list decides: if it does not
            // change, the other side is left alone. For a record linked to itself both calls mean
            // the same list, and the second finds nothing left to do.
            changed = neAddRelLink(record, other, linkId, other.FormId);
            if (changed && !oneWay)
                neAddRelLink(other, record, linkId, record.FormId);
        } else {
            changed = neRemoveRelLink(record, other.Id, linkId, other.FormId);
            if (changed && !oneWay)
                neRemoveRelLink(other, record.Id, linkId, record.FormId);
        }
        if (changed) {
            anyChanged = true;
            // The action must run before the commit below, so that what it changes in the other
            // record is saved together with the link.
            runChangeAction(other, linkId, add);
            recordViewLink().propagateFieldChange(other, linkListFieldId(linkId, record.FormId), reShowAll);
        }
        // Unchanged, it only ends the edit and frees the lock; refused (told), the record is freed
        // as well, since its copy goes here.
        if (!self)
            (void)neCommitOrDropRecord(other, false, false);
    }
    if (anyChanged) {
        recordViewLink().propagateFieldChange(record, linkListFieldId(linkId, lastForm), reShowAll);
        (void)neCommitRecord(record, false, false); // a refusal was told to the user by the commit
    }
    recordViewLink().endUpdateBatch();
    return anyChanged;
}

void neGetRelLinks(const RecordData& record, int32_t formId, int32_t& count, std::vector<int32_t>& ids,
    int32_t linkId, bool keepHidden)
{
    QString value;
    if (formId > 0) {
        value = qeGetData(record, linkListFieldId(linkId, formId));
    } else {
        // Joining the raw values works because packLinkIds writes four characters per id; a value
        // of another length would shift every id after it.
        for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
            value += qeGetData(record, linkListFieldId(linkId, formAt(i).Id));
    }
    ids = unpackIds(value);
    count = int32_t(ids.size());
    // One zero entry follows the ids, so even an empty list has a first entry to read.
    ids.resize(size_t(count) + 1, 0);
    if (keepHidden)
        return;
    // After a hidden id is replaced by the last one, i stays put because the id moved in is still
    // untested. With 3 hidden, 3, 7, 9 becomes 9, 7, and 9 is tested next.
    for (int32_t i = 0; i < count;) {
        if (neRecordVisible(ids[size_t(i)])) {
            ++i;
            continue;
        }
        ids[size_t(i)] = ids[size_t(count) - 1];
        ids[size_t(--count)] = 0;
    }
}

void neGetSortedRelLinks(const RecordData& record, int32_t formId, int32_t& count, std::vector<int32_t>& ids,
    const QString& sortText, std::vector<int32_t>& order, int32_t linkId)
{
    neGetRelLinks(record, formId, count, ids, linkId, false);
    // Hidden records are already gone here, so the order covers only the count that is left.
    neSortRecords(ids, count, sortText, order, false);
}

int32_t neRelElementForm(int16_t formIndex, int32_t elementIndex)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return 0;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
        return 0;
    return ParGetNum(form.Elements[size_t(elementIndex)].Params, QStringLiteral("rel_rectype"));
}

int32_t neRelElementLinkId(int16_t formIndex, int32_t elementIndex)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return 0;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || size_t(elementIndex) >= form.Elements.size())
        return 0;
    return ParGetNum(form.Elements[size_t(elementIndex)].Params, QStringLiteral("link_id"));
}

namespace {

QString relSetKey(int32_t formA, int32_t formB, int16_t setNumber)
{
    // With the larger form id in the key and the smaller one choosing the owner, the order of the
    // two forms does not matter: set 2 of forms 12 and 5 is relset_name12-2 in the parameters of
    // form 5.
    return QStringLiteral("relset_name") + QString::number(std::max(formA, formB)) + u'-' + QString::number(setNumber);
}

} // namespace

QString neRelSetName(int32_t formA, int32_t formB, int16_t setNumber)
{
    const int16_t owner = frFormIndex(std::min(formA, formB));
    const QString name = owner >= 0 ? ParGet(formAt(owner).Params, relSetKey(formA, formB, setNumber)).trimmed() : QString();
    // A blank name counts as none, so storing spaces brings back the numbered default text.
    return name.isEmpty() ? txGetText(1453, setNumber) : name;
}

void neSetRelSetName(int32_t formA, int32_t formB, int16_t setNumber, const QString& name)
{
    const int16_t owner = frFormIndex(std::min(formA, formB));
    if (owner >= 0)
        ParSet(formAt(owner).Params, relSetKey(formA, formB, setNumber), name);
}

} // namespace korva
