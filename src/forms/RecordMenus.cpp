/*
 * Turns the attachment and link lists stored in a record into menu items. frBuildRecordMenus takes
 * the menus from the main form or from a RecordMenuHost as one RecordMenuSet, so the rest of the
 * work is nearly the same for both. It reads both lists, drops links to records that are gone,
 * sets states and captions, and then fills the item arrays. Items are reused from one record to
 * the next, and surplus ones are hidden instead of unloaded.
 */
#include "forms/RecordMenus.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "forms/FormHost.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Menu.h"
#include "store/Attachments.h"
#include "store/IdList.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/UserLookup.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t recordLinkListField = -20; // the linked records' ids, separated by single spaces
// A tenth of a kilobyte is 102.4 bytes, so 103 is the first whole size that does not cut down to 0
// Kb.
constexpr int64_t bytesShownAsBytes = 103;

RecordMenuSet mainWindowMenus(MainForm& main)
{
    // The values are matched by position, so they must follow the order of the fields in
    // RecordMenuSet. The set only points to the main form's menus and owns none of them.
    return { main.mnuAtts, &main.mnuAtt2, main.mnuAttMan, main.mnuLine34555, main.mnuRecLinks, &main.mnuRecLinks2,
        main.mnuRecLinkDel, main.mnuLine345 };
}

// A record the store no longer holds; a record the user may not read still exists.
bool linkedRecordGone(int32_t recordId)
{
    if (recordId <= 0)
        return true;
    int32_t groupId = 0;
    int32_t userId = 0;
    engineIdentity(groupId, userId);
    // Starts at 0 because a folder id still 0 after the call is what counts as "gone".
    int32_t folderId = 0;
    engine::ffProGetRecInfo(recordId, groupId, userId, folderId);
    return folderId == 0;
}

ui::Menu* loadedRecordMenuItem(ui::ControlArray<ui::Menu>& items, int16_t index)
{
    // Loading is only for an index that has no item yet; rebuilding for another record uses the
    // items already there.
    if (ui::Menu* item = items(index))
        return item;
    return items.Load(index);
}

void hideRecordMenuItemsFrom(ui::ControlArray<ui::Menu>& items, int32_t first)
{
    // UBound is the last index, not a count, and indexes without an item are skipped. Going from
    // five entries to two hides items 2, 3 and 4.
    for (int32_t i = std::max(first, 0); i <= items.UBound(); ++i)
        if (ui::Menu* item = items(int16_t(i)))
            item->setVisible(false);
}

QString countedMenuCaption(const QString& text, int32_t count)
{
    // A count of 3 adds " (3)"; a count of 0 leaves the text bare.
    return count >= 1 ? text + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')') : text;
}

} // namespace

QString attachmentMenuCaption(const QString& addedFrom, int64_t size)
{
    const QString name = glFileName(addedFrom) + QStringLiteral(" (");
    // A missing size arrives here as 0 and is shown as "0 Bytes".
    if (size < bytesShownAsBytes)
        return name + QString::number(size) + QStringLiteral(" Bytes)");
    // The cast cuts and does not round: 1500 bytes are 14.6 tenths, cut to 14, and shown as 1.4
    // Kb.
    const auto tenths = int64_t(double(size) / 102.4);
    return name + cstr(double(tenths) / 10.0) + QStringLiteral(" Kb)");
}

void frBuildRecordMenus(QWidget* window, RecordData& record)
{
    RecordMenuSet menus;
    const bool onMainWindow = isMainWindow(window);
    if (onMainWindow) {
        menus = mainWindowMenus(*MainForm::loaded());
    } else if (auto* host = dynamic_cast<RecordMenuHost*>(window)) {
        menus = host->recordMenus();
    }
    // A window that has no such menus ends here. A host that gives both item arrays must also give
    // the attachments and links menus, which are used below without a check; the manager, delete
    // and line entries may be null.
    if (!menus.attachmentItems || !menus.linkItems)
        return;

    const QString attachments = qeGetData(record, fieldAttachments);
    // Menu items are indexed by int16_t, so entries past that range are not shown.
    const int32_t attachmentTotal = std::clamp<int32_t>(attachmentCount(attachments), 0, INT16_MAX);
    std::vector<int32_t> links;
    int32_t linkTotal = 0;
    pvParseIdList(qeGetData(record, recordLinkListField), links, linkTotal, QStringLiteral(" "));
    // The count comes back apart from the vector, so it is held to what the vector has before the
    // vector is cut to it.
    linkTotal = std::clamp<int32_t>(linkTotal, 0, int32_t(links.size()));
    links.resize(size_t(linkTotal));

    // Links to records that are gone leave the list; it is stored only for a user who may
    // change the record, so that merely showing it asks nobody for rights.
    const auto kept = std::stable_partition(links.begin(), links.end(), [](int32_t id) { return !linkedRecordGone(id); });
    if (kept != links.end()) {
        links.erase(kept, links.end());
        if (qeCanEditRecord(record, true)) {
            QString list;
            pvJoinIdList(links, list, int32_t(links.size()), QStringLiteral(" "));
            // Refused (told), the list is cleaned again the next time the menus are built.
            (void)qeSetData(record, recordLinkListField, list, true, QString());
        }
    }
    linkTotal = std::min<int32_t>(int32_t(links.size()), INT16_MAX);

    // The main window greys out a whole menu that has no entries. Record windows put the count in
    // the caption and disable the manager and delete commands instead.
    if (onMainWindow) {
        menus.attachments->setEnabled(attachmentTotal > 0);
        menus.links->setEnabled(linkTotal > 0);
    } else {
        if (menus.linkDelete)
            menus.linkDelete->setEnabled(linkTotal > 0);
        if (menus.attachmentManager)
            menus.attachmentManager->setEnabled(attachmentTotal > 0);
        menus.attachments->setCaption(countedMenuCaption(txGetText(1100, 2), attachmentTotal));
        menus.links->setCaption(countedMenuCaption(txGetText(1180, 1), linkTotal));
    }
    if (menus.attachmentLine)
        menus.attachmentLine->setVisible(attachmentTotal > 0);
    if (menus.linkLine)
        menus.linkLine->setVisible(linkTotal > 0);

    for (int32_t i = 0; i < attachmentTotal; ++i) {
        ui::Menu* item = loadedRecordMenuItem(*menus.attachmentItems, int16_t(i));
        const QString size = ParGet(attachments, attachmentEntryKey(i, QStringLiteral("size")));
        item->setCaption(attachmentMenuCaption(ParGet(attachments, attachmentEntryKey(i, QStringLiteral("addedfrom"))),
            size.toLongLong()));
        item->setVisible(true);
    }
    hideRecordMenuItemsFrom(*menus.attachmentItems, attachmentTotal);

    for (int32_t i = 0; i < linkTotal; ++i) {
        ui::Menu* item = loadedRecordMenuItem(*menus.linkItems, int16_t(i));
        const int32_t id = links[size_t(i)];
        const QString title = frRecordTitleById(id);
        // A record without a title would give a blank item, so its id is shown in its place.
        item->setCaption(title.isEmpty() ? QString::number(id) : title);
        item->setTag(QString::number(id));
        item->setVisible(true);
    }
    hideRecordMenuItemsFrom(*menus.linkItems, linkTotal);
}

} // namespace korva
