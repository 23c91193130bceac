/*
 * Reads and writes the database head as one stream element, using the same code for both
 * directions so that the two layouts cannot drift apart. The element starts with a version tag,
 * which decides on reading which parts are present and which get defaults or are converted;
 * writing uses the newest layout. Data goes into the head passed in and also into gDatabase,
 * gUserCount and gStoreState. A load therefore copies all of these first and puts them back when
 * the stream proves damaged. The version must be set before the serializer runs.
 */
#include "store/FolderInfo.h"
#include "store/HeadStream.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "common/WinServices.h"
#include "platform/engine/Engine.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/NetMode.h"
#include "store/PasswordVerifier.h"
#include "store/RecordViewLink.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/StoreState.h"
#include "store/Timers.h"
#include "store/UsersGroups.h"

#include <algorithm>
#include <memory>

namespace korva {

namespace {

// Head versions and what each added to the stream.
constexpr int32_t vSavedQueryIds = 0x10000002; // query ids, pictures, toolbar, report model, expanded folders
// Each constant is the first head version that holds the part. They describe heads already stored,
// so a changed number would make the reader take fields from the wrong place.
constexpr int32_t vReservedText = 0x10000004;
constexpr int32_t vParams = 0x10000006;
constexpr int32_t vRuleSets = 0x10000007;
constexpr int32_t vNextRuleSetId = 0x10000008;
constexpr int32_t vImExPresets = 0x1000000a;
constexpr int32_t vLeftText = 0x1000000c;
constexpr int32_t vTimers = 0x1000000e;
constexpr int32_t vUserFuncs = 0x10000010;
constexpr int32_t vGlobalVars = 0x10000011;
constexpr int32_t vUsers = 0x10000012; // also toolbar button and rule parameters
constexpr int32_t vQueryFolderInParams = 0x10000013;

// Open-ended lists (report areas and styles, groups, users): a damaged count must not make the
// reader allocate without bound, and no real database comes near this.
constexpr int32_t openListLimit = 100000;
// Rules of one set as stored: an older set expanded on conversion holds up to 257.
constexpr int32_t storedRuleLimit = 257;

// The parameters that get an empty script action when a head is read without them.
const QString scriptKeys[] = {QStringLiteral("notify_script"), QStringLiteral("ipcmsg_script"),
                              QStringLiteral("netmsg_script")};

QString flagText(int16_t flag) { return flag ? QStringLiteral("1") : QStringLiteral("0"); }

// One pass over the head in one direction. The stream has no field names, so the order of the f2
// calls is the file layout: a field added, dropped or moved needs a new version constant and a
// from() test, or older heads are misread from that point on.
class HeadSerializer {
public:
    HeadSerializer(int16_t reading, DbHead& head) : m_reading(reading != 0), m_head(head) {}
    bool run();

private:
    // Asks whether the stream holds a part. It is true for every version when writing, whatever
    // headVersion says.
    bool from(int32_t version) const { return !m_reading || gDatabase.headVersion >= version; }
    // The opposite of from(): it is false when writing, so conversion code guarded by it runs on
    // reads only.
    bool olderThan(int32_t version) const { return m_reading && gDatabase.headVersion < version; }
    // A read count of 0 or less holds no entries; one above the limit stops the stream. A
    // written count is kept within its list.
    bool fits(int32_t& count, int32_t limit);
    bool fits(int16_t& count, int32_t limit);
    // Checked inside the loops, so that a damaged count stops at the end of the data instead of
    // filling the list with empty entries. When writing it is false; write errors show up when the
    // element is ended.
    bool pastEnd() const { return m_reading && engine::streamError() != engine::StreamError::None; }
    // The list holds at least the entries counted (a read sizes it for them).
    template <class List>
    void sizeFor(List& list, int32_t count, int32_t spare = 0)
    {
        // The list only grows. Entries past the count may remain from before, so loops have to go
        // by the count and not by size(). The spare entries are added on a read only.
        if (list.size() < size_t(count) + size_t(m_reading ? spare : 0))
            list.resize(size_t(count) + size_t(m_reading ? spare : 0));
    }

    // A list stored since `version` as its count, the next free id and the entries; an older
    // head has none and ids start at 1.
    template <class Item, class IoItem>
    bool idList(int32_t version, int16_t& count, int32_t& nextId, std::vector<Item>& list, IoItem ioItem)
    {
        // Reached only on a read, and nothing is taken from the stream, since such a head has no
        // count here at all.
        if (!from(version)) {
            count = 0;
            nextId = 1;
            return true;
        }
        f2Io2(count);
        f2Io4(nextId);
        // A 16-bit count cannot exceed 0x7fff, so this only turns a negative count into 0. What
        // stops a count that is too high is the pastEnd() test after each entry.
        if (!fits(count, 0x7fff))
            return false;
        sizeFor(list, count);
        for (int i = 0; i < count; ++i) {
            ioItem(list[size_t(i)]);
            if (pastEnd())
                return false;
        }
        return true;
    }

    bool icons();
    void params();
    bool presets();
    bool pictures();
    bool toolbar();
    bool reportModel();
    bool expandedFolders();
    bool savedQueries();
    bool oldQueryConditions(SavedQuery& query, bool allOr);
    bool ruleSets();
    bool timers();
    bool userFunctions();
    void globalVarNames();
    bool groupsAndUsers();

    bool m_reading;
    DbHead& m_head;
};

bool HeadSerializer::fits(int32_t& count, int32_t limit)
{
    // A count of -5 becomes 0 in both directions. With a limit of 100, a count of 120 fails on a
    // read but is lowered to 100 on a write, so a write gets true.
    if (count < 0)
        count = 0;
    if (!m_reading && count > limit)
        count = limit;
    return count <= limit;
}

bool HeadSerializer::fits(int16_t& count, int32_t limit)
{
    // Checked in 32 bits, since limits such as openListLimit do not fit in 16. The way back loses
    // nothing: the result is never above the count that came in, nor below 0.
    int32_t wide = count;
    const bool ok = fits(wide, limit);
    count = int16_t(wide);
    return ok;
}

bool HeadSerializer::icons()
{
    f2Io4(m_head.IconCount);
    // The arrays have a fixed number of slots, so the count must be checked before the first entry
    // is stored.
    if (!fits(m_head.IconCount, headListSlots))
        return false;
    for (int i = 0; i < m_head.IconCount; ++i) {
        f2Io4(m_head.IconIds[size_t(i)]);
        f2IoStr(m_head.IconKeys[size_t(i)]);
    }
    return true;
}

void HeadSerializer::params()
{
    QString& par = m_head.Params;
    // The live settings are put into the parameter text before it is written, and taken out of it
    // again after a read. The view flags are stored inverted: a visible folder list is written as
    // false under "view_folders".
    if (!m_reading) {
        ParSet(par, QStringLiteral("view_folders"), winBoolToText(!gStoreState.showFolderList));
        ParSet(par, QStringLiteral("view_records"), winBoolToText(!gStoreState.showRecordList));
        ParSet(par, QStringLiteral("view_queryres"), winBoolToText(!gStoreState.showResultPane));
        ParSet(par, QStringLiteral("view_toolbar"), winBoolToText(!gStoreState.showToolbar));
        ParSet(par, QStringLiteral("view_formwidth"), QString::number(m_head.FormWidth));
        ParSet(par, QStringLiteral("static_vars"), m_head.StaticVarNames);
    }
    // Older heads have no parameter text. It is cleared so that no parameters of a head loaded
    // earlier remain.
    if (from(vParams))
        f2IoStr(par);
    else
        par.clear();
    if (!m_reading)
        return;
    m_head.StaticVarNames = ParGet(par, QStringLiteral("static_vars"));
    gStoreState.showFolderList = !winTextToBool(ParGet(par, QStringLiteral("view_folders")));
    gStoreState.showRecordList = !winTextToBool(ParGet(par, QStringLiteral("view_records")));
    gStoreState.showResultPane = !winTextToBool(ParGet(par, QStringLiteral("view_queryres")));
    gStoreState.showToolbar = !winTextToBool(ParGet(par, QStringLiteral("view_toolbar")));
    m_head.FormWidth = ParGetNum(par, QStringLiteral("view_formwidth"));
    // A width of 0 counts as not set and becomes 2500. The form area then takes the same width.
    if (m_head.FormWidth == 0)
        m_head.FormWidth = 2500;
    gStoreState.formAreaWidth = m_head.FormWidth;
    for (const QString& key : scriptKeys)
        if (ParGet(par, key).isEmpty())
            ParSet(par, key, neEmptyScriptAction());
}

bool HeadSerializer::presets()
{
    // Heads without presets start with none and with the id counter at 1.
    if (!from(vImExPresets)) {
        m_head.ImExPresetCount = 0;
        m_head.LastImExPresetId = 1;
        return true;
    }
    f2Io2(m_head.ImExPresetCount);
    f2Io4(m_head.LastImExPresetId);
    if (!fits(m_head.ImExPresetCount, headListSlots))
        return false;
    for (int i = 0; i < m_head.ImExPresetCount; ++i)
        f2IoStr(m_head.ImExPresets[size_t(i)]);
    return true;
}

bool HeadSerializer::pictures()
{
    f2Io4(m_head.PictureCount);
    if (!fits(m_head.PictureCount, headListSlots))
        return false;
    for (int i = 0; i < m_head.PictureCount; ++i) {
        f2Io4(m_head.PictureIds[size_t(i)]);
        f2IoStr(m_head.PictureKeys[size_t(i)]);
        f2IoStr(m_head.PictureNames[size_t(i)]);
    }
    return true;
}

bool HeadSerializer::toolbar()
{
    ToolbarDef& bar = m_head.UserToolbar;
    f2Io2(bar.ButtonCount);
    if (!fits(bar.ButtonCount, toolbarButtonSlots))
        return false;
    for (int i = 0; i < bar.ButtonCount; ++i) {
        ToolbarButton& b = bar.Buttons[size_t(i)];
        f2IoStr(b.Actions);
        f2IoStr(b.Caption);
        f2Io2(b.HotKey);
        f2IoStr(b.IconKey);
        f2IoStr(b.PopupText);
        f2Io2(b.Kind);
        // Older heads end a button at its kind. Reading one more text there would take the first
        // field of the next button.
        if (from(vUsers))
            f2IoStr(b.Params);
    }
    return true;
}

bool HeadSerializer::reportModel()
{
    // All four numbers precede the areas and styles, so both counts are checked before any list is
    // sized.
    f2Io4(gDatabase.reportAreaCount);
    f2Io4(gDatabase.nextReportAreaId);
    f2Io4(gDatabase.reportStyleCount);
    f2Io4(gDatabase.nextReportStyleId);
    if (!fits(gDatabase.reportAreaCount, openListLimit) || !fits(gDatabase.reportStyleCount, openListLimit))
        return false;
    sizeFor(gDatabase.reportAreas, gDatabase.reportAreaCount);
    sizeFor(gDatabase.reportStyles, gDatabase.reportStyleCount);
    // Sized with the areas, so that index a is valid for each of them, plus 10 spare zeros.
    // Assigning also removes the widths of a head read earlier.
    if (m_reading)
        gDatabase.areaLegacyWidths.assign(size_t(gDatabase.reportAreaCount) + 10, 0);
    for (int a = 0; a < gDatabase.reportAreaCount; ++a) {
        ReportArea& area = gDatabase.reportAreas[size_t(a)];
        f2Io4(area.NextElementId);
        f2Io2(area.ElementCount);
        f2Io4(area.FormId);
        f2Io4(area.Height);
        f2Io4(area.Id);
        f2IoStr(area.Name);
        f2IoStr(area.Options);
        // The field keeps its place in the stream but is written as 0. A width from an older head
        // lives on only in areaLegacyWidths, not in the area itself.
        int32_t legacyWidth = 0;
        f2Io4(legacyWidth);
        if (m_reading)
            gDatabase.areaLegacyWidths[size_t(a)] = legacyWidth;
        // Tested before the elements are sized: once the stream has ended, the count just read
        // means nothing.
        if (!fits(area.ElementCount, reportElementLimit) || pastEnd())
            return false;
        sizeFor(area.Elements, area.ElementCount);
        for (int e = 0; e < area.ElementCount; ++e) {
            ReportElement& el = area.Elements[size_t(e)];
            f2Io2(el.Kind);
            f2Io4(el.Height);
            f2Io4(el.Id);
            f2IoStr(el.Props);
            f2Io4(el.Width);
            f2Io4(el.Left);
            f2Io4(el.Top);
            f2IoStr(el.Extra);
        }
    }
    for (int s = 0; s < gDatabase.reportStyleCount; ++s) {
        ReportStyle& style = gDatabase.reportStyles[size_t(s)];
        // The number of area ids in a style is fixed by the array and not stored, so changing the
        // array's size would change the file layout.
        for (int32_t& id : style.AreaIds)
            f2Io4(id);
        f2Io4(style.Id);
        f2IoStr(style.Name);
        f2IoStr(style.Options);
        if (pastEnd())
            return false;
    }
    return true;
}

bool HeadSerializer::expandedFolders()
{
    f2Io2(m_head.ExpandedFolderCount);
    if (!fits(m_head.ExpandedFolderCount, expandedFolderSlots))
        return false;
    for (int i = 0; i < m_head.ExpandedFolderCount; ++i)
        f2Io4(m_head.ExpandedFolderIds[size_t(i)]);
    return true;
}

// The conditions an older head kept inside each saved query become a rule set of its own.
bool HeadSerializer::oldQueryConditions(SavedQuery& query, bool allOr)
{
    // Runs only on a read of an older head. The three settings that were fields of the query move
    // into its parameters, where newer heads keep them.
    int32_t showBy = 0, sortBy = 0;
    int16_t sortZa = 0;
    f2Io4(showBy);
    f2Io4(sortBy);
    f2IoBool(sortZa);
    ParSet(query.Params, QStringLiteral("show_by_id"), QString::number(showBy));
    ParSet(query.Params, QStringLiteral("sort_by_id"), QString::number(sortBy));
    ParSet(query.Params, QStringLiteral("sort_za"), flagText(sortZa));
    // The new set takes the first slot after those in use. The count is raised only at the end,
    // once the set has been read whole.
    int32_t slot = gDatabase.ruleSetCount;
    frInitRuleSetSlot(slot, query.FormId);
    RuleSet& set = gDatabase.ruleSets[size_t(slot)];
    f2Io2(set.RuleCount);
    if (!fits(set.RuleCount, storedRuleLimit))
        return false;
    sizeFor(set.Rules, set.RuleCount, 2);
    for (int k = 0; k < set.RuleCount; ++k) {
        Rule& rule = set.Rules[size_t(k)];
        f2Io4(rule.Field);
        f2Io2(rule.Operator);
        f2IoStr(rule.Right);
        // The right side gets the character 0 in front, so "abc" becomes "0abc".
        rule.Right.prepend(u'0');
        // The old query had one "or" flag for all its conditions; now each rule carries its own.
        if (allOr)
            ParSet(rule.Params, QStringLiteral("isor"), QStringLiteral("1"));
    }
    query.RuleSetId = set.Id;
    ++gDatabase.ruleSetCount;
    return true;
}

bool HeadSerializer::savedQueries()
{
    // Must come before the loop: oldQueryConditions appends one set for each query, counting up
    // from here.
    if (olderThan(vRuleSets)) {
        gDatabase.ruleSetCount = 0;
        gDatabase.nextRuleSetId = 1;
    }
    f2Io2(m_head.SavedQueryCount);
    if (!fits(m_head.SavedQueryCount, savedQuerySlots))
        return false;
    for (int i = 0; i < m_head.SavedQueryCount; ++i) {
        SavedQuery& q = m_head.SavedQueries[size_t(i)];
        // Queries without stored ids are numbered by position, so the first one gets 1.
        if (from(vSavedQueryIds))
            f2Io4(q.Id);
        else
            q.Id = i + 1;
        const bool old = olderThan(vRuleSets);
        if (old) {
            // Cleared first, because an old head supplies no parameter text and the settings below
            // are added to whatever is there.
            q.Params.clear();
            int16_t autoPrint = 0;
            f2IoBool(autoPrint);
            ParSet(q.Params, QStringLiteral("auto_print"), flagText(autoPrint));
        }
        // Written as 0 by the newest layout, which keeps the folder in the query's parameters.
        int32_t legacyFolder = 0;
        f2Io4(legacyFolder);
        f2Io4(q.FormId);
        f2IoStr(q.Name);
        int16_t allOr = 0;
        if (old)
            f2IoBool(allOr);
        f2IoBool(q.WithSubFolders);
        // The conditions follow the sub-folder flag directly in an old head, so they have to be
        // read at this point and not after the loop.
        if (old && !oldQueryConditions(q, allOr != 0))
            return false;
        if (from(vRuleSets)) {
            f2Io4(q.RuleSetId);
            f2IoStr(q.Params);
        }
        // Has to follow the read of Params above, which would replace the text and lose the
        // folder. Heads with rule sets but without this parameter need the step as well.
        if (olderThan(vQueryFolderInParams))
            ParSet(q.Params, QStringLiteral("folder"), QString::number(legacyFolder));
        if (pastEnd())
            return false;
    }
    return true;
}

bool HeadSerializer::ruleSets()
{
    // In such a head the sets were already built by savedQueries, so they are left as they are.
    if (!from(vRuleSets))
        return true;
    f2Io2(gDatabase.ruleSetCount);
    if (from(vNextRuleSetId))
        f2Io4(gDatabase.nextRuleSetId);
    if (!fits(gDatabase.ruleSetCount, 0x7fff))
        return false;
    sizeFor(gDatabase.ruleSets, gDatabase.ruleSetCount);
    for (int s = 0; s < gDatabase.ruleSetCount; ++s) {
        RuleSet& set = gDatabase.ruleSets[size_t(s)];
        // Written as 0. On a read it matters only for heads older than vUsers, where it is passed
        // to the upgrade below.
        int16_t allOr = 0;
        f2Io4(set.FormId);
        f2Io4(set.Id);
        f2IoBool(set.Flag);
        f2IoStr(set.Name);
        f2IoBool(allOr);
        f2IoStr(set.Note);
        f2Io2(set.RuleCount);
        // The end of the stream is tested here, before the rules are sized. A set cut off within
        // its rules is noticed at the next set or by the last test in run().
        if (!fits(set.RuleCount, storedRuleLimit) || pastEnd())
            return false;
        sizeFor(set.Rules, set.RuleCount, 2);
        for (int k = 0; k < set.RuleCount; ++k) {
            Rule& rule = set.Rules[size_t(k)];
            f2Io4(rule.Field);
            f2Io2(rule.Operator);
            f2IoStr(rule.Right);
            if (from(vLeftText))
                f2IoStr(rule.LeftText);
            if (from(vUsers))
                f2IoStr(rule.Params);
        }
        // These heads have no rule parameters in the stream, so the set's single "or" flag is
        // handed to the upgrade.
        if (olderThan(vUsers))
            qeUpgradeRuleSet(set, allOr != 0, false);
    }
    // A head of exactly this version kept no next id: one past the highest id in use, so that
    // no id is given twice.
    if (m_reading && gDatabase.headVersion < vNextRuleSetId) {
        // Sets with ids 3, 7 and 5 give a next id of 8; with no sets it is 1.
        int32_t highest = 0;
        for (int s = 0; s < gDatabase.ruleSetCount; ++s)
            highest = std::max(highest, gDatabase.ruleSets[size_t(s)].Id);
        gDatabase.nextRuleSetId = highest + 1;
    }
    return true;
}

bool HeadSerializer::timers()
{
    // The lambda runs for both directions, and its order of fields is the stored order of a timer.
    return idList(vTimers, gDatabase.timerCount, gDatabase.nextTimerId, gDatabase.timers, [](TimerDef& t) {
        f2IoStr(t.Script);
        f2IoBool(t.Enabled);
        f2Io4(t.Id);
        f2IoStr(t.Name);
        f2IoStr(t.Params);
        f2IoStr(t.LastRun);
    });
}

bool HeadSerializer::userFunctions()
{
    return idList(vUserFuncs, gDatabase.userFuncCount, gDatabase.nextUserFuncId, gDatabase.userFuncs,
        [](UserFunction& f) {
            f2IoStr(f.Code);
            f2Io4(f.Id);
            f2IoStr(f.Name);
            f2IoStr(f.Params);
        });
}

void HeadSerializer::globalVarNames()
{
    // Older heads take the names from the head's parameters, so params() must have run before.
    if (from(vGlobalVars)) {
        f2IoStr(m_head.GlobalVarNames);
        return;
    }
    // The open sequence makes the variables that scripts assign global (neUpgradeGlobalVars)
    // once the forms are read too: the walk over the scripts reads folders, which cannot
    // happen in the middle of the head's element.
    m_head.GlobalVarNames = ParGet(m_head.Params, QStringLiteral("variables"));
}

bool HeadSerializer::groupsAndUsers()
{
    // The defaults also set head parameters, which is another reason for params() to come earlier:
    // its read would replace them.
    if (!from(vUsers)) {
        setDefaultGroupsAndUsers(m_head);
        return true;
    }
    // Unlike timers and user functions, groups have no next id in the stream. The id counters for
    // groups and users are kept in the head's parameters.
    f2Io4(gDatabase.groupCount);
    if (!fits(gDatabase.groupCount, openListLimit))
        return false;
    sizeFor(gDatabase.groups, gDatabase.groupCount);
    for (int i = 0; i < gDatabase.groupCount; ++i) {
        GroupDef& g = gDatabase.groups[size_t(i)];
        f2IoStr(g.Description);
        f2Io4(g.Id);
        f2Io2(g.Level);
        f2IoStr(g.Name);
        f2IoStr(g.Params);
        if (pastEnd())
            return false;
    }
    f2Io4(gUserCount);
    if (!fits(gUserCount, openListLimit))
        return false;
    sizeFor(gDatabase.users, gUserCount);
    for (int i = 0; i < gUserCount; ++i) {
        UserDef& u = gDatabase.users[size_t(i)];
        f2Io4(u.Active);
        f2IoStr(u.Description);
        f2Io4(u.GroupId);
        f2Io4(u.Id);
        f2IoStr(u.Name);
        f2IoStr(u.Params);
        f2IoStr(u.Password);
        if (pastEnd())
            return false;
        // The steps below are for a read only; a write leaves the users in memory as they are.
        if (!m_reading)
            continue;
        // Not part of the stream, so a user counts as logged out after a load.
        u.LoggedIn = 0;
        // A password some writer kept in the clear is replaced by its verifier at once, and an
        // entry of an earlier form (whose key proves a login) by the current form: the next save
        // of the head (sharing the database, closing it) leaves none of them in the file.
        if (!u.Password.isEmpty() && !isPasswordVerifier(u.Password))
            u.Password = userPasswordVerifier(u.Password);
        else
            u.Password = upgradedPasswordVerifier(u.Password);
    }
    return true;
}

bool HeadSerializer::run()
{
    // The direction is a setting shared by all f2 calls: -1 reads and 0 writes. neIoFont sets it
    // again, so it must get the same value, or the fields after it would go the other way.
    f2SetDirection(m_reading ? -1 : 0);
    f2Io4(m_head.FolderPaneWidth);
    neIoFont(m_reading ? -1 : 0, m_head.DefaultFont);
    f2Io4(m_head.FormAreaHeight);
    neIoFont(m_reading ? -1 : 0, m_head.SecondFont);
    f2Io4(m_head.RecycleBinId);
    f2IoBool(m_head.HasPassword);
    // The salted verifier in the forms element has replaced this check value.
    if (!m_reading)
        m_head.PasswordDigest = 0;
    f2Io4(m_head.PasswordDigest);
    f2Io4(m_head.FormCount);
    f2Io4(m_head.NextFormId);
    f2Io4(m_head.Reserved1);
    f2Io4(m_head.NextFolderSerial);
    if (!icons())
        return false;
    // Early in the sequence because later steps rely on the parameters: the global variable names
    // of older heads are taken from them and the default users add to them.
    params();
    if (!presets())
        return false;
    // An unused text that is read and dropped, or written empty, only to keep the fields after it
    // in place.
    if (from(vReservedText)) {
        QString reserved;
        f2IoStr(reserved);
    }
    if (from(vSavedQueryIds)) {
        f2Io4(m_head.NextSavedQueryId);
        if (!pictures() || !toolbar() || !reportModel() || !expandedFolders())
            return false;
        // A head of exactly this version does contain a report model. It is read to get past it in
        // the stream and then reset.
        if (m_reading && gDatabase.headVersion == vSavedQueryIds)
            repResetReportModel();
    } else {
        // A head older than these parts gets no pictures, no expanded folders and a reset report
        // model, and its query ids continue from 1000.
        m_head.PictureCount = 0;
        m_head.UserToolbar.ButtonCount = 1;
        m_head.NextSavedQueryId = 1000;
        repResetReportModel();
        m_head.ExpandedFolderCount = 0;
    }
    f2Io2(m_head.BackupBeforeOpen);
    f2Io2(m_head.Reserved2);
    // Queries come before rule sets, both in the stream and because older heads build their sets
    // while the queries are read.
    if (!savedQueries() || !ruleSets() || !timers() || !userFunctions())
        return false;
    globalVarNames();
    if (!groupsAndUsers())
        return false;
    // Covers stored groups that came without the rights entries; groups that have them are not
    // changed.
    for (int i = 0; i < gDatabase.groupCount; ++i)
        neEnsureGroupRights(gDatabase.groups[size_t(i)].Params);
    if (m_reading)
        neRelinkUserGroups();
    // The last test catches a stream that ended in a part without a check of its own, such as the
    // icons or the parameters.
    return !pastEnd();
}

// Everything a head read replaces, kept so that a damaged head leaves it as it was.
struct HeadState {
    // saveState fills the members by position, so their order here must match the list there.
    // Anything new that a head read changes needs a member, a place in that list and a line in
    // restoreState.
    DbHead head;
    int32_t headVersion = 0;
    std::vector<RuleSet> ruleSets;
    int16_t ruleSetCount = 0;
    int32_t nextRuleSetId = 0;
    std::vector<ReportArea> areas;
    int32_t areaCount = 0, nextAreaId = 0;
    std::vector<ReportStyle> styles;
    int32_t styleCount = 0, nextStyleId = 0;
    std::vector<int32_t> legacyWidths;
    std::vector<TimerDef> timers;
    int16_t timerCount = 0;
    int32_t nextTimerId = 0;
    std::vector<UserFunction> funcs;
    int16_t funcCount = 0;
    int32_t nextFuncId = 0;
    std::vector<GroupDef> groups;
    int32_t groupCount = 0;
    std::vector<UserDef> users;
    int32_t userCount = 0;
    bool showFolders = true, showRecords = true, showResults = true, showToolbar = true;
    int32_t formAreaWidth = 0;
};

std::unique_ptr<HeadState> saveState(const DbHead& head)
{
    // Full copies, because the read writes straight into the live lists.
    auto s = std::make_unique<HeadState>();
    *s = HeadState { head, gDatabase.headVersion, gDatabase.ruleSets, gDatabase.ruleSetCount,
        gDatabase.nextRuleSetId, gDatabase.reportAreas, gDatabase.reportAreaCount, gDatabase.nextReportAreaId,
        gDatabase.reportStyles, gDatabase.reportStyleCount, gDatabase.nextReportStyleId,
        gDatabase.areaLegacyWidths, gDatabase.timers, gDatabase.timerCount, gDatabase.nextTimerId,
        gDatabase.userFuncs, gDatabase.userFuncCount, gDatabase.nextUserFuncId, gDatabase.groups,
        gDatabase.groupCount, gDatabase.users, gUserCount, gStoreState.showFolderList,
        gStoreState.showRecordList, gStoreState.showResultPane, gStoreState.showToolbar,
        gStoreState.formAreaWidth };
    return s;
}

void restoreState(HeadState& s, DbHead& head)
{
    // The lists are moved out, so a saved state can be put back only once.
    head = std::move(s.head);
    gDatabase.headVersion = s.headVersion;
    gDatabase.ruleSets = std::move(s.ruleSets);
    gDatabase.ruleSetCount = s.ruleSetCount;
    gDatabase.nextRuleSetId = s.nextRuleSetId;
    gDatabase.reportAreas = std::move(s.areas);
    gDatabase.reportAreaCount = s.areaCount;
    gDatabase.nextReportAreaId = s.nextAreaId;
    gDatabase.reportStyles = std::move(s.styles);
    gDatabase.reportStyleCount = s.styleCount;
    gDatabase.nextReportStyleId = s.nextStyleId;
    gDatabase.areaLegacyWidths = std::move(s.legacyWidths);
    gDatabase.timers = std::move(s.timers);
    gDatabase.timerCount = s.timerCount;
    gDatabase.nextTimerId = s.nextTimerId;
    gDatabase.userFuncs = std::move(s.funcs);
    gDatabase.userFuncCount = s.funcCount;
    gDatabase.nextUserFuncId = s.nextFuncId;
    gDatabase.groups = std::move(s.groups);
    gDatabase.groupCount = s.groupCount;
    gDatabase.users = std::move(s.users);
    gUserCount = s.userCount;
    gStoreState.showFolderList = s.showFolders;
    gStoreState.showRecordList = s.showRecords;
    gStoreState.showResultPane = s.showResults;
    gStoreState.showToolbar = s.showToolbar;
    gStoreState.formAreaWidth = s.formAreaWidth;
}

void reportDamagedHead() { suMsgBox(QStringLiteral("ERROR: Database Head is damaged."), MsgBoxOkOnly, QString()); }

} // namespace

void neIoFont(int16_t reading, FontSpec& font)
{
    f2SetDirection(reading);
    // f2IoBool works on a 16-bit flag, so the style goes through locals with -1 for true. Any
    // value other than 0 counts as true on the way back. When writing, the font ends up as it was.
    int16_t bold = font.Bold ? -1 : 0;
    int16_t italic = font.Italic ? -1 : 0;
    f2IoBool(bold);
    f2IoBool(italic);
    f2IoStr(font.Name);
    f2Io2(font.Size);
    font.Bold = bold != 0;
    font.Italic = italic != 0;
}

void neEnsureGroupRights(QString& groupParams)
{
    // The last right serves as the sign that the whole set is there. Even "0" counts as present,
    // so rights that were taken away stay so. Without it all 101 entries, 0 to 100, are set to
    // "1", including any that had another value.
    if (!ParGet(groupParams, QStringLiteral("ability100")).isEmpty())
        return;
    for (int right = 0; right <= 100; ++right)
        ParSet(groupParams, QStringLiteral("ability") + QString::number(right), QStringLiteral("1"));
}

QString neEmptyScriptAction()
{
    // Built by the same function as other action lines instead of being spelled out here, with
    // only the code filled in.
    ActionLine action;
    action.Code = QStringLiteral("script");
    return pvBuildActionLine(action);
}

bool neSerializeHead(int16_t reading, DbHead& head) { return HeadSerializer(reading, head).run(); }

bool neLoadHead(DbHead& head)
{
    int32_t readable = 0;
    engine::ffReadElBegin(headElementId, readable);
    if (!readable) {
        reportDamagedHead();
        return false;
    }
    // Taken before the version is changed, as the version is part of what gets restored.
    auto saved = saveState(head);
    int32_t tag = 0;
    // The tag in front of the head's fields is its version. It is stored in gDatabase before the
    // serializer starts, because from() and olderThan() compare against it.
    engine::ffIn4(tag);
    gDatabase.headVersion = tag;
    gDatabase.lastElementTag = tag;
    const bool whole = neSerializeHead(-1, head);
    (void)engine::ffReadElEnd(); // neSerializeHead checked the stream as it read
    // A failed read may have replaced some lists and not others, so everything saved is put back
    // before the user is told.
    if (!whole) {
        restoreState(*saved, head);
        reportDamagedHead();
        return false;
    }
    return true;
}

bool neSaveHead(DbHead& head)
{
    // In this mode nothing is written and the caller gets success, so true does not prove that the
    // file has changed.
    if (gNetMode == 2)
        return true;
    // The head in memory now counts as the newest version, the same one that is written as the
    // tag.
    gDatabase.headVersion = headTagNewest;
    // Called before the element is written, because expandedFolders() writes the count and ids
    // just as it finds them.
    recordViewLink().rememberExpandedFolders(head.ExpandedFolderCount, head.ExpandedFolderIds);
    engine::ffUpdateElBegin();
    engine::ffOut4(headTagNewest);
    (void)neSerializeHead(0, head); // a written count is kept within its list: writing never stops early
    // Success is decided here, when the element is ended, and not by the serializer's answer.
    if (engine::ffUpdateElEnd(headElementId))
        return true;
    // Many commands write the head and some have no message of their own: the log tells the user.
    txLogEvent(QStringLiteral("neSaveHead: ") + engine::lastError(), QStringLiteral("error"));
    return false;
}

bool neSaveHeadOrTell()
{
    // The failure has already been logged by neSaveHead; this adds a message box with the same
    // engine error for commands that must tell the user directly.
    if (neSaveHead(gDbHead))
        return true;
    suMsgBox(glFillPlaceholder(txGetText(2903, 2), engine::lastError()), MsgBoxCritical);
    return false;
}

void setDefaultGroupsAndUsers(DbHead& head)
{
    // Replaces all groups and users in memory. Group 1 is marked as owner, and group 2 takes the
    // other users.
    gDatabase.groupCount = 2;
    gDatabase.groups.assign(2, GroupDef{});
    gDatabase.groups[0] = GroupDef{1, txGetText(2477, 2), 3, txGetText(2477, 3), QString()};
    ParSet(gDatabase.groups[0].Params, QStringLiteral("owner"), QStringLiteral("1"));
    gDatabase.groups[1] = GroupDef{2, txGetText(2477, 4), 2, QString(), QString()};
    // The rights too, as the head's write would give them: a new database logs its first user in
    // before its head is first written.
    for (GroupDef& group : gDatabase.groups)
        neEnsureGroupRights(group.Params);
    gUserCount = 3;
    gDatabase.users.assign(3, UserDef{});
    for (int i = 0; i < 3; ++i) {
        UserDef& u = gDatabase.users[size_t(i)];
        u.Id = i + 1;
        // User 1 joins the owner group; users 2 and 3 join group 2 and share a name text, numbered
        // 1 and 2.
        u.GroupId = i == 0 ? 1 : 2;
        u.Name = i == 0 ? txGetText(2477, 0) : txGetText(2477, 1) + u' ' + QString::number(i);
        u.Description = txGetText(2475, i == 0 ? 0 : 1);
        u.Active = 1;
    }
    // Both counters stand one past the ids given above: users have 1 to 3 and groups have 1 and 2.
    // They must be changed together with the defaults.
    ParSet(head.Params, QStringLiteral("fmuserlastid"), QStringLiteral("4"));
    ParSet(head.Params, QStringLiteral("fmgrouplastid"), QStringLiteral("3"));
    ParSet(head.Params, QStringLiteral("login_greeting"), txGetText(2545, 0));
}

} // namespace korva
