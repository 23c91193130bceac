/*
 * Implements the store's ScriptLink interface by forwarding its calls to the action language, so
 * the store side reaches scripts, variables, record editing and backups through the installed
 * object alone. installStoreScripts has to run before anything depends on that link. Most
 * overrides pass their arguments straight on; backupDatabase builds an action of its own.
 */
#include "actions/StoreScripts.h"

#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/BackupCommand.h"
#include "actions/IpcHook.h"
#include "actions/NumberMask.h"
#include "actions/RecordDelete.h"
#include "actions/RecordEditBegin.h"
#include "actions/ScriptVars.h"
#include "actions/commands/SoundCommand.h"
#include "base/MainWindowLink.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "store/ScriptLink.h"

namespace korva {

namespace {

class StoreScripts final : public ScriptLink {
public:
    QString runActionLine(const QString& line, RecordData& record, QWidget* form, VarStore& vars,
        bool stepDebug, bool nested) override
    {
        return pvRunActionLine(line, record, form, vars, stepDebug, nested);
    }
    QString runActionLineSimple(const QString& line, RecordData& record, QWidget* form, bool nested) override
    {
        return pvRunActionLineSimple(line, record, form, nested);
    }
    QString varValue(const VarStore& store, const QString& name) override
    {
        // Leaves the remaining parameters at their defaults: lookup by name, the value as text,
        // and an unknown name logged.
        return pvGetVarValue(store, name);
    }
    void setVar(VarStore& store, const QString& name, const QString& value) override
    {
        // With direct left false, a name the database declares global or static is set in that
        // scope and not in the given store.
        pvSetVar(store, name, value);
    }
    void clearVars(VarStore& store) override { pvClearVarStore(store); }

    bool beginRecordEdit(const QString& ids) override { return pvBeginRecordEdit(ids); }
    bool deleteRecords(RecordData& current, QWidget* window, FolderInfo& folder, int32_t count,
        const std::vector<int32_t>& ids, bool skipAccessCheck, bool mirrorOnly, bool skipSaving) override
    {
        return pvDeleteRecords(current, window, folder, count, ids, skipAccessCheck, mirrorOnly, skipSaving);
    }
    bool installMessageHook() override { return winInstallIPCHook(); }
    void removeMessageHook() override { winRemoveIPCHook(); }
    void stopSound() override { actStopSound(); }

    void backupDatabase(const QString& target) override
    {
        // Filled in directly instead of being parsed from a line, so the target path needs no
        // encoding as action text.
        ActionLine backup;
        backup.Code = QStringLiteral("backup");
        backup.P[0] = target;
        backup.P[1] = QStringLiteral("nxx");
        // An empty store for this one action: the caller's script variables play no part in the
        // backup. Like the action line, it lives until actBackup has returned.
        VarStore vars;
        ActionContext context { backup, gDatabase.curRecord, mainWindowLink().window(), vars, false, -1 };
        actBackup(context);
    }
    QString numberMaskText(const QString& value, const QString& mask) override
    {
        return formatNumberMask(value, mask);
    }
};

} // namespace

void installStoreScripts()
{
    // Static because the link is handed over as a pointer that must stay valid after this function
    // returns. A repeated call passes the same object again.
    static StoreScripts scripts;
    setScriptLink(&scripts);
}

} // namespace korva
