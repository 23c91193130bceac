// What the store asks of the action language: running a stored script, reading and setting
// script variables, and the action commands that begin an edit or delete records. The action
// layer installs its link at start-up; until then the link answers as a program without scripts.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct FolderInfo;
struct RecordData;
struct VarStore;

class ScriptLink {
public:
    virtual ~ScriptLink() = default;

    // Runs a stored action line on a record and form with the variables given; its answer.
    virtual QString runActionLine(const QString& /*line*/, RecordData& /*record*/, QWidget* /*form*/,
        VarStore& /*vars*/, bool /*stepDebug*/, bool /*nested*/)
    {
        return QString();
    }
    // Runs a stored action line with a new empty variable store; its answer.
    virtual QString runActionLineSimple(const QString& /*line*/, RecordData& /*record*/, QWidget* /*form*/,
        bool /*nested*/)
    {
        return QString();
    }
    // A variable's value as scripts read it ("" for an unknown name).
    virtual QString varValue(const VarStore& /*store*/, const QString& /*name*/) { return QString(); }
    // Sets a variable as scripts set it.
    virtual void setVar(VarStore& /*store*/, const QString& /*name*/, const QString& /*value*/) { }
    // Empties a store of variables.
    virtual void clearVars(VarStore& /*store*/) { }

    // Begins editing the records of an id list; false when the user may not.
    virtual bool beginRecordEdit(const QString& /*ids*/) { return false; }
    // Deletes records of a folder; false when nothing was deleted.
    virtual bool deleteRecords(RecordData& /*current*/, QWidget* /*window*/, FolderInfo& /*folder*/,
        int32_t /*count*/, const std::vector<int32_t>& /*ids*/, bool /*skipAccessCheck*/, bool /*mirrorOnly*/,
        bool /*skipSaving*/)
    {
        return false;
    }
    // Starts taking messages from other programs; false when it could not.
    virtual bool installMessageHook() { return false; }
    // Stops taking messages from other programs.
    virtual void removeMessageHook() { }
    // Stops the sound scripts play.
    virtual void stopSound() { }

    // Copies the open database file to the target through the "backup" command, without a stamp;
    // the program makes this copy itself, so it needs no file-system grant as a script would.
    virtual void backupDatabase(const QString& /*target*/) { }
    // The value written through a number mask (the "math" value format), the mask's text formula
    // expanded on the current record first.
    virtual QString numberMaskText(const QString& value, const QString& /*mask*/) { return value; }
};

// The installed link, or the one without scripts.
ScriptLink& scriptLink();
// The action layer installs its link at start-up; nullptr goes back to none.
void setScriptLink(ScriptLink* link);

} // namespace korva
