/*
 * Passes calls made through CommandWindowsLink on to the form, picker, parser and notification
 * functions of the windows. The class holds no state: its overrides forward their arguments, and
 * some add fixed ones or turn a result into what the link returns. installCommandWindows gives the
 * link the one instance, which has to happen before a command can reach these functions.
 */
#include "mainwindow/CommandWindows.h"

#include "actions/commands/CommandWindowsLink.h"
#include "base/MainWindowLink.h"
#include "dialogs/FolderPicker.h"
#include "forms/FormBuild.h"
#include "forms/ImageElements.h"
#include "forms/RecordAccessView.h"
#include "forms/RecordCommands.h"
#include "forms/RecordMenus.h"
#include "forms/UpdateBatch.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Notifications.h"
#include "parser/KeywordParse.h"
#include "records/PickerState.h"
#include "store/Database.h"
#include "store/RecordData.h"

#include <QWidget>

namespace korva {

namespace {

class CommandWindows final : public CommandWindowsLink {
public:
    void startEditingShownRecord() override
    {
        frShowRecordAccess(gDatabase.curRecord, MainForm::loaded());
        frFocusFirstElement();
    }
    void buildRecordMenus(QWidget* window, RecordData& record) override
    {
        frBuildRecordMenus(window, record);
    }
    void drawRecordBar(const RecordData& record) override { frDrawRecordBar(record); }
    void refreshLinkMenus(QWidget* window, RecordData& record) override
    {
        elsRefreshLinkMenus(window, record);
    }
    void flushFormUpdates() override { frFlushUpdateBatch(); }
    qint32 mainWindowHandle() override
    {
        const QWidget* main = mainWindowLink().window();
        // internalWinId, unlike winId, does not create a native window: it gives 0 while the
        // widget has none, the same answer as when there is no main window.
        return main ? qint32(main->internalWinId()) : 0;
    }

    void deleteElementFile(int16_t elementIndex, QWidget* window, RecordData& record) override
    {
        elsDeleteImage(elementIndex, window, record);
    }
    void storeElementFile(
        int16_t elementIndex, QWidget* window, RecordData& record, const QString& path) override
    {
        elsStoreFileValue(-1, window, record, path, elementIndex, true);
    }

    std::optional<int32_t> pickFolder(int32_t startId, const QString& caption, bool acceptAny) override
    {
        const int32_t picked = suPickFolder(startId, caption, acceptAny, false, false, QString());
        // The tag is read right after the picker returns and alone decides whether it was
        // cancelled, so picked needs no special id for that case.
        if (gPickerCancelTag == QLatin1String("1"))
            return std::nullopt;
        return picked;
    }
    bool parseByKeywords(const QString& text, RecordData& record) override
    {
        return ieParseByKeywords(text, record);
    }
    void addNotification(const QString& text, const QString& kind, const QString& linkCaption,
        const QString& linkParameters, bool silent) override
    {
        frAddNotification(text, kind, linkCaption, linkParameters, silent);
    }
};

} // namespace

void installCommandWindows()
{
    // Static because the link is given its address; installing again after a program reset passes
    // the same object.
    static CommandWindows windows;
    setCommandWindowsLink(&windows);
}

} // namespace korva
