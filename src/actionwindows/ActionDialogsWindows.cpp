/*
 * Connects the action language to the real dialogs and the script debugger. Each override passes
 * its call straight on, so the action code depends on the link interface alone.
 */
#include "actionwindows/ActionDialogsWindows.h"

#include "actions/ActionDialogsLink.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/SortDialog.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "scripteditor/ScriptDebugger.h"

namespace korva {

namespace {

class ActionDialogsWindows final : public ActionDialogsLink {
public:
    int showDebugger() override { return pvShowDebugger(); }

    QString askSaveFile(const QString& filter, const QString& title, const QString& fileName,
        bool noOverwriteQuestion) override
    {
        return suSaveFileDialog(filter, title, fileName, noOverwriteQuestion);
    }

    // The form id goes on by reference, so a change the dialog makes to it reaches the caller.
    QString askSortOrder(const QString& sortText, int32_t& formId, bool noSystemFields) override
    {
        return suShowSortDialog(sortText, formId, noSystemFields);
    }


    // The mark is kept in the Tag of the shared form's button, so it stays until something
    // overwrites it.
    QString pickerCancelMark() override { return gSelectFieldForm().CancelButt->Tag(); }

    void setPickerCancelMark(const QString& mark) override { gSelectFieldForm().CancelButt->setTag(mark); }
};

} // namespace

ActionDialogsLink& actionDialogsWindows()
{
    static ActionDialogsWindows link;
    return link;
}

} // namespace korva
