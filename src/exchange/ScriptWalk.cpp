#include "exchange/ScriptWalk.h"

#include "actions/ActionLine.h"
#include "actions/Timers.h"
#include "common/ParamString.h"
#include "parser/Parsers.h"
#include "shell/LanguageTexts.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/ProjectPar.h"
#include "store/RecordWalk.h"
#include "store/ToolbarText.h"

#include <QStringList>

#include <array>

namespace korva {

QString gScriptWalkText;

namespace {

const QChar listSeparator(5);
const QString scriptCode = QStringLiteral("script");

QString num(int64_t n) { return QString::number(n); }

// One walk: the mode and target, and the visit of one place.
class Walk {
public:
    Walk(const QString& mode, const QString& target)
        : m_mode(mode)
        , m_target(target)
    {
    }

    // A value stored in a record field or list entry.
    void field(QString& value, const QString& key, bool always, const QString& names = QString())
    {
        if (!always && value.isEmpty())
            return;
        value = ieApplyScriptOp(m_mode, value, key, m_target, names);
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

    void queries();
    void forms();
    void userToolbar();
    void headScripts();
    void parsersTimersFunctions();
    void presets();
    void projectScripts();
    void folders();

private:
    void form(int32_t index);
    void folder(FolderInfo& info);

    const QString& m_mode;
    const QString& m_target;
};

void Walk::queries()
{
    for (int32_t i = 0; i < gSavedQueryCount; ++i) {
        SavedQuery& query = gSavedQueries[size_t(i)];
        param(query.Params, QStringLiteral("actionss"), txGetText(1799, 0) + u"::" + query.Name, false);
    }
}

void Walk::forms()
{
    for (int32_t i = 0; i < gFormCount; ++i)
        form(i);
}

void Walk::form(int32_t index)
{
    FormDef& form = formAt(index);
    const QString head = form.Name + u"::";
    const QString formPiece = u"::form_el::" + num(index) + u"::";
    const int32_t menuItems = ParGetNum(form.Params, QStringLiteral("pmenu_n"));
    for (int32_t j = 0; j < menuItems; ++j) {
        const QString item = u"pmenu_" + num(j);
        param(form.Params, item + u"_script",
            head + u"Menu " + ParGet(form.Params, item + u"_name") + u"::pmenu::" + num(j) + u"::-1", true);
    }
    param(form.Params, QStringLiteral("onsel"), head + txGetText(3957, 0) + formPiece + u"-1", false);
    param(form.Params, QStringLiteral("onconfirm"), head + txGetText(3957, 1) + formPiece + u"-2", false);
    for (int32_t s = 0; s < form.SheetCount && s < int32_t(form.Sheets.size()); ++s) {
        param(form.Params, u"sheet_script" + num(s),
            head + txGetText(6020, 2) + form.Sheets[size_t(s)].Name + formPiece + u"-3" + num(s), false);
    }
    // Several elements on one link share its relation-change script: it is visited once.
    QStringList relationKeys;
    for (int32_t e = 0; e < form.ElementCount && e < int32_t(form.Elements.size()); ++e) {
        ElementDef& element = form.Elements[size_t(e)];
        const QString elementKey = head + element.Name + formPiece + num(e);
        param(element.Params, QStringLiteral("action"), elementKey, false);
        // The change script gets a piece of its own: the click and change scripts of one
        // element would otherwise share a key.
        param(element.Params, QStringLiteral("onchange"), elementKey + u"::onchange", false);
        for (int k = 1; k <= 3; ++k) {
            param(element.Params, u"onevent" + num(k),
                head + element.Name + u": Event " + num(k) + formPiece + num(e), false);
        }
        const QString relationKey = u"mmr_relset_onchange" + ParGet(element.Params, QStringLiteral("link_id"));
        if (relationKeys.contains(relationKey))
            continue;
        if (!ParGet(form.Params, relationKey).isEmpty())
            relationKeys << relationKey;
        param(form.Params, relationKey, elementKey + u" (rel change)", false);
    }
}

void Walk::userToolbar()
{
    for (int32_t b = 0; b < gUserToolbar.ButtonCount; ++b) {
        ToolbarButton& button = gUserToolbar.Buttons[size_t(b)];
        QString key = txGetText(1799, 1) + u"::" + num(b + 1);
        if (!button.Caption.isEmpty())
            key += u" - " + button.Caption;
        field(button.Actions, key, true);
    }
}

void Walk::headScripts()
{
    param(gDbHead.Params, QStringLiteral("notify_script"), txGetText(4930, 0) + u"::" + txGetText(4930, 1), true,
        QStringLiteral("text btext pars"));
    param(gDbHead.Params, QStringLiteral("ipcmsg_script"), txGetText(5200, 0) + u"::" + txGetText(5200, 1), true,
        QStringLiteral("wparam lparam dwdata lpdata"));
    param(gDbHead.Params, QStringLiteral("netmsg_script"), txGetText(5200, 0) + u"::" + txGetText(5200, 2), true,
        QStringLiteral("text from cancel"));
}

void Walk::parsersTimersFunctions()
{
    for (int32_t i = 0; i < gParserCount && i < maxParsers; ++i)
        param(gParsers[size_t(i)], QStringLiteral("act_value"),
            txGetText(1799, 2) + u"::" + ParGet(gParsers[size_t(i)], QStringLiteral("name")), true);
    for (int32_t i = 0; i < gTimerCount && i < int32_t(gTimers.size()); ++i)
        field(gTimers[size_t(i)].Script, txGetText(1799, 3) + u"::" + gTimers[size_t(i)].Name, true);
    for (int32_t i = 0; i < gUserFuncCount && i < int32_t(gUserFuncs.size()); ++i) {
        UserFunction& function = gUserFuncs[size_t(i)];
        field(function.Code, txGetText(1799, 4) + u"::" + function.Name + u"::uf::" + num(function.Id), true);
    }
}

void Walk::presets()
{
    for (int32_t i = 0; i < gDbHead.ImExPresetCount; ++i) {
        QString& preset = gDbHead.ImExPresets[size_t(i)];
        param(preset, QStringLiteral("script"), txGetText(1799, 5) + u"::" + ParGet(preset, QStringLiteral("name")), true);
    }
}

void Walk::projectScripts()
{
    if (gProjectPar.isEmpty())
        return;
    static const std::array<QString, 3> prefixes{QString(), QStringLiteral("1"), QStringLiteral("2")};
    for (size_t m = 0; m < prefixes.size(); ++m) {
        const QString& p = prefixes[m];
        const int32_t items = ParGetNum(gProjectPar, p + u"mymenu_n");
        for (int32_t k = 0; k < items; ++k) {
            // The list and item numbers keep items of the same number and name in two lists apart.
            param(gProjectPar, p + u"mymenu_script" + num(k),
                u"My Menu::" + num(k + 1) + u". " + ParGet(gProjectPar, p + u"mymenu_name" + num(k)) + u"::mymenu::"
                    + num(int64_t(m)) + u"::" + num(k),
                true);
        }
    }
    param(gProjectPar, QStringLiteral("sdk_soft_setup_script"), txGetText(5200, 0) + QStringLiteral("::On First Load"), true);
}

void Walk::folders()
{
    glWalkNextFolder(mainFolderId);
    for (glWalkNextFolder(0); gWalkFolder.Id != -1; glWalkNextFolder(0)) {
        FolderInfo info = gWalkFolder;
        folder(info);
    }
}

void Walk::folder(FolderInfo& info)
{
    static const std::array<const char*, 5> scriptKeys{
        "root_script", "xcal_actright_s", "xcal_actdouble_s", "xcal_actdrag_s", "root_script_reorder_sc"};
    const QString before = info.Params;
    const QString idPiece = u"::" + num(info.Id);
    for (size_t s = 0; s < scriptKeys.size(); ++s) {
        param(info.Params, QLatin1String(scriptKeys[s]),
            txGetText(1799, 6) + u"::" + info.Name + u" - " + txGetText(3955, int16_t(s)) + idPiece, true);
    }
    const QString packed = ParGet(info.Params, QStringLiteral("root_toolbar"));
    ToolbarDef bar;
    if (!packed.isEmpty() && glUnpackToolbar(packed, bar)) {
        for (int32_t b = 0; b < bar.ButtonCount; ++b) {
            ToolbarButton& button = bar.Buttons[size_t(b)];
            field(button.Actions,
                txGetText(1799, 6) + u"::" + info.Name + u": " + num(b) + u" - " + button.Caption + idPiece, true);
        }
        const QString repacked = glPackToolbar(bar);
        if (repacked != packed)
            ParSet(info.Params, QStringLiteral("root_toolbar"), repacked);
    }
    if (info.Params != before)
        neSaveRoot(info.Id, info, false);
}

} // namespace

QString ieApplyScriptOp(const QString& mode, const QString& value, const QString& key, const QString& target, const QString& names)
{
    if (!target.isEmpty() && target != key)
        return value;
    if (mode == QLatin1String("delete_script"))
        return {};
    if (mode == QLatin1String("set_script"))
        return gScriptWalkText;
    if (mode == QLatin1String("generate_list")) {
        if (!value.isEmpty() && pvParseActionLine(value).Code == scriptCode)
            gScriptWalkText += key + listSeparator;
    } else if (mode == QLatin1String("get_script")) {
        ActionLine action = pvParseActionLine(value);
        if (!names.isEmpty() && action.Code == scriptCode) {
            action.P[1] = names;
            gScriptWalkText = pvBuildActionLine(action);
        } else {
            gScriptWalkText = value;
        }
    }
    return value;
}

void ieScriptWalk(const QString& mode, const QString& target)
{
    // Stand-in: "vars_to_global" changes nothing yet; the upgrade of older heads that runs it
    // does not yet answer the notice it then shows.
    if (mode == QLatin1String("vars_to_global"))
        return;
    Walk walk(mode, target);
    walk.queries();
    walk.forms();
    walk.userToolbar();
    walk.headScripts();
    walk.parsersTimersFunctions();
    walk.presets();
    walk.projectScripts();
    walk.folders();
}

} // namespace korva
