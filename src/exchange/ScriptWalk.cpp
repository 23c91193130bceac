#include "exchange/ScriptWalk.h"

#include "base/LanguageTexts.h"
#include "common/ParItemList.h"
#include "common/ParamString.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportState.h"
#include "exchange/ScriptSecrets.h"
#include "exchange/UpgradeWalk.h"
#include "mainwindow/UserMenus.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/Parsers.h"
#include "store/ProjectPar.h"
#include "store/RecordWalk.h"
#include "store/StoreState.h"
#include "store/Timers.h"
#include "store/ToolbarText.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <set>

namespace korva {

namespace {

QString placeNumber(int64_t n) { return QString::number(n); }

// One walk: the mode and target, the keys handed out so far, and the visit of one place.
class ScriptPlaceWalk {
public:
    ScriptPlaceWalk(const QString& mode, const QString& target)
        : m_mode(mode)
        , m_target(target)
        , m_importOnly(mode == QLatin1String("restore_relations"))
        , m_everyFolder(mode == QLatin1String("move_secrets"))
    {
    }

    void queries();
    void forms();
    void userToolbar();
    void headScripts();
    void parsersTimersFunctions();
    void presets();
    void projectScripts();
    // False when a folder's save was refused.
    bool folders();

private:
    // The first index of a list to visit: the import's mark when only imported objects are.
    int32_t first(int32_t mark) const { return m_importOnly ? std::max(mark, 0) : 0; }

    // The key, made unique within this walk.
    QString unique(const QString& key)
    {
        QString k = key;
        for (int n = 2; m_keys.contains(k); ++n)
            k = key + u"::#" + placeNumber(n);
        m_keys.insert(k);
        return k;
    }

    // A value stored in a record field or list entry. Places visited only when not "" take no
    // key while they are empty, so the keys of the others do not depend on them.
    void field(QString& value, const QString& key, bool always, const QString& names = QString())
    {
        if (!always && value.isEmpty())
            return;
        value = ieApplyScriptOp(m_mode, value, unique(key), m_target, names);
    }

    // A value stored under a key of a parameter string; written back only when it changed, so
    // a walk that only reads leaves the strings as they were.
    void param(QString& params, const QString& parKey, const QString& key, bool always, const QString& names = QString())
    {
        const QString before = ParGet(params, parKey);
        QString value = before;
        field(value, key, always, names);
        if (value != before)
            ParSet(params, parKey, value);
    }

    void form(int32_t index);
    // False when the folder had to be saved and the save was refused.
    bool folder(const FolderInfo& info);

    const QString& m_mode;
    const QString& m_target;
    const bool m_importOnly;
    // Every folder of the file, the main folder and those the user may not see included.
    const bool m_everyFolder;
    QSet<QString> m_keys;
};

void ScriptPlaceWalk::queries()
{
    for (int32_t i = first(gExchangeState.importFirstQuery);
         i < gDatabase.head.SavedQueryCount && i < int32_t(gDatabase.head.SavedQueries.size()); ++i) {
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(i)];
        param(query.Params, QStringLiteral("actionss"), txGetText(1799, 0) + u"::" + query.Name, false);
    }
}

void ScriptPlaceWalk::forms()
{
    for (int32_t i = first(gExchangeState.importFirstForm); i < gDatabase.head.FormCount; ++i)
        form(i);
}

void ScriptPlaceWalk::form(int32_t index)
{
    FormDef& form = formAt(index);
    const QString head = form.Name + u"::";
    const QString formPiece = u"::form_el::" + placeNumber(index) + u"::";
    // The count held to the items the form stores, as the record window's menu reads it.
    ParSSListClass menu;
    menu.InitByParSS(form.Params, QStringLiteral("pmenu"));
    for (int32_t j = 0; j < menu.ItemN; ++j) {
        const QString item = u"pmenu_" + placeNumber(j);
        param(form.Params, item + u"_script",
            head + u"Menu " + ParGet(form.Params, item + u"_name") + u"::pmenu::" + placeNumber(j) + u"::-1", true);
    }
    param(form.Params, QStringLiteral("onsel"), head + txGetText(3957, 0) + formPiece + u"-1", false);
    param(form.Params, QStringLiteral("onconfirm"), head + txGetText(3957, 1) + formPiece + u"-2", false);
    for (int32_t s = 0; s < form.SheetCount && s < int32_t(form.Sheets.size()); ++s) {
        param(form.Params, u"sheet_script" + placeNumber(s),
            head + txGetText(6020, 2) + form.Sheets[size_t(s)].Name + formPiece + u"-3" + placeNumber(s), false);
    }
    // Several elements on one link share the form's relation-change script of that link: it is
    // visited once, with the first of them.
    QStringList relationKeys;
    for (int32_t e = 0; e < form.ElementCount && e < int32_t(form.Elements.size()); ++e) {
        ElementDef& element = form.Elements[size_t(e)];
        const QString elementKey = head + element.Name + formPiece + placeNumber(e);
        param(element.Params, QStringLiteral("action"), elementKey, false);
        // The change script gets a piece of its own: the click and change scripts of one
        // element would otherwise share a key.
        param(element.Params, QStringLiteral("onchange"), elementKey + u"::onchange", false);
        for (int k = 1; k <= 3; ++k) {
            param(element.Params, u"onevent" + placeNumber(k),
                head + element.Name + u": Event " + placeNumber(k) + formPiece + placeNumber(e), false);
        }
        const QString relationKey = u"mmr_relset_onchange" + ParGet(element.Params, QStringLiteral("link_id"));
        if (relationKeys.contains(relationKey))
            continue;
        if (!ParGet(form.Params, relationKey).isEmpty())
            relationKeys << relationKey;
        param(form.Params, relationKey, elementKey + u" (rel change)", false);
    }
}

void ScriptPlaceWalk::userToolbar()
{
    if (m_importOnly && !gExchangeState.importToolbarDone)
        return;
    for (int32_t b = 0;
         b < gDatabase.head.UserToolbar.ButtonCount && b < int32_t(gDatabase.head.UserToolbar.Buttons.size());
         ++b) {
        ToolbarButton& button = gDatabase.head.UserToolbar.Buttons[size_t(b)];
        QString key = txGetText(1799, 1) + u"::" + placeNumber(b + 1);
        if (!button.Caption.isEmpty())
            key += u" - " + button.Caption;
        field(button.Actions, key, true);
    }
}

// No import brings the head's scripts: an import's id maps must not touch them.
void ScriptPlaceWalk::headScripts()
{
    if (m_importOnly)
        return;
    param(gDbHead.Params, QStringLiteral("notify_script"), txGetText(4930, 0) + u"::" + txGetText(4930, 1), true,
        QStringLiteral("text btext pars"));
    param(gDbHead.Params, QStringLiteral("ipcmsg_script"), txGetText(5200, 0) + u"::" + txGetText(5200, 1), true,
        QStringLiteral("wparam lparam dwdata lpdata"));
    param(gDbHead.Params, QStringLiteral("netmsg_script"), txGetText(5200, 0) + u"::" + txGetText(5200, 2), true,
        QStringLiteral("text from cancel"));
}

void ScriptPlaceWalk::parsersTimersFunctions()
{
    for (int32_t i = first(gExchangeState.importFirstParser);
         i < gDatabase.head.ParserCount && i < maxParsers; ++i)
        param(gDatabase.head.Parsers[size_t(i)], QStringLiteral("act_value"),
            txGetText(1799, 2) + u"::" + ParGet(gDatabase.head.Parsers[size_t(i)], QStringLiteral("name")),
            true);
    for (int32_t i = first(gExchangeState.importFirstTimer);
         i < gDatabase.timerCount && i < int32_t(gDatabase.timers.size()); ++i)
        field(gDatabase.timers[size_t(i)].Script,
            txGetText(1799, 3) + u"::" + gDatabase.timers[size_t(i)].Name, true);
    for (int32_t i = first(gExchangeState.importFirstUserFunc);
         i < gDatabase.userFuncCount && i < int32_t(gDatabase.userFuncs.size()); ++i) {
        UserFunction& function = gDatabase.userFuncs[size_t(i)];
        field(function.Code, txGetText(1799, 4) + u"::" + function.Name + u"::uf::" + placeNumber(function.Id), true);
    }
}

void ScriptPlaceWalk::presets()
{
    const int32_t count = std::min<int32_t>(gDbHead.ImExPresetCount, int32_t(gDbHead.ImExPresets.size()));
    for (int32_t i = first(gExchangeState.importFirstPreset); i < count; ++i) {
        QString& preset = gDbHead.ImExPresets[size_t(i)];
        param(preset, QStringLiteral("script"), txGetText(1799, 5) + u"::" + ParGet(preset, QStringLiteral("name")), true);
    }
}

// No import brings the project's menus or its first-load script.
void ScriptPlaceWalk::projectScripts()
{
    if (m_importOnly || gDatabase.head.Params.isEmpty())
        return;
    for (int m = 0; m < userMenuCount; ++m) {
        const QString p = userMenuPrefix(m);
        // The count held to the items the menu can hold, as the main window builds it.
        const int16_t items = userMenuItemCount(gDatabase.head.Params, p);
        for (int32_t k = 0; k < items; ++k) {
            // The menu and item numbers keep items of the same number and name in two menus apart.
            param(gDatabase.head.Params, p + u"mymenu_script" + placeNumber(k),
                u"My Menu::" + placeNumber(k + 1) + u". "
                    + ParGet(gDatabase.head.Params, p + u"mymenu_name" + placeNumber(k)) + u"::mymenu::"
                    + placeNumber(int64_t(m)) + u"::" + placeNumber(k),
                true);
        }
    }
    param(gDatabase.head.Params, QStringLiteral("sdk_soft_setup_script"),
        txGetText(5200, 0) + QStringLiteral("::On First Load"), true);
}

bool ScriptPlaceWalk::folders()
{
    if (m_importOnly) {
        // The folders the import created, which the folder map holds as its values.
        std::set<int32_t> created;
        for (const IntPairArray& bucket : gExchangeState.importFolderIdMap.Buckets)
            for (const IntPair& pair : bucket)
                if (pair.Value > 0)
                    created.insert(pair.Value);
        for (const int32_t id : created) {
            FolderInfo info;
            neLoadRoot(id, info, true);
            if (info.Unreadable == folderReadable && !folder(info))
                return false;
        }
        return true;
    }
    if (m_everyFolder) {
        const auto visit = [this](const FolderInfo& info) { return folder(info); };
        return ieFileFoldersWalked() ? ieWalkFolderTree(visit) : ieWalkFileFolders(visit);
    }
    glWalkNextFolder(mainFolderId);
    for (glWalkNextFolder(0); gStoreState.walkFolder.Id != -1; glWalkNextFolder(0)) {
        if (!folder(gStoreState.walkFolder))
            return false;
    }
    return true;
}

bool ScriptPlaceWalk::folder(const FolderInfo& info)
{
    static const std::array<const char*, 5> scriptKeys{
        "root_script", "xcal_actright_s", "xcal_actdouble_s", "xcal_actdrag_s", "root_script_reorder_sc"};
    const QString idPiece = u"::" + placeNumber(info.Id);
    QString params = info.Params;
    bool changed = false;
    for (size_t s = 0; s < scriptKeys.size(); ++s) {
        const QString parKey = QLatin1String(scriptKeys[s]);
        const QString before = ParGet(params, parKey);
        // The walk over every folder of the file runs at each open and only takes clear
        // passwords out: an empty script has none, and its place needs no name.
        if (m_everyFolder && before.isEmpty())
            continue;
        param(params, parKey, txGetText(1799, 6) + u"::" + info.Name + u" - " + txGetText(3955, int16_t(s)) + idPiece,
            true);
        changed = changed || ParGet(params, parKey) != before;
    }
    const QString packed = ParGet(params, QStringLiteral("root_toolbar"));
    // A bar is made only for a folder that has one: it holds room for every button.
    if (!packed.isEmpty()) {
        ToolbarDef bar;
        if (glUnpackToolbar(packed, bar)) {
            for (int32_t b = 0; b < bar.ButtonCount && b < int32_t(bar.Buttons.size()); ++b) {
                ToolbarButton& button = bar.Buttons[size_t(b)];
                const QString before = button.Actions;
                field(button.Actions,
                    txGetText(1799, 6) + u"::" + info.Name + u": " + placeNumber(b) + u" - " + button.Caption + idPiece, true);
                changed = changed || button.Actions != before;
            }
            ParSet(params, QStringLiteral("root_toolbar"), glPackToolbar(bar));
        }
    }
    // A folder is saved only when one of its scripts changed, not for its toolbar packed again.
    if (!changed)
        return true;
    FolderInfo saved = info;
    saved.Params = std::move(params);
    return neSaveRoot(saved.Id, std::move(saved), false);
}

} // namespace

bool ieScriptWalk(const QString& mode, const QString& target)
{
    ScriptPlaceWalk walk(mode, target);
    walk.queries();
    walk.forms();
    walk.userToolbar();
    walk.headScripts();
    walk.parsersTimersFunctions();
    walk.presets();
    walk.projectScripts();
    return walk.folders();
}

} // namespace korva
