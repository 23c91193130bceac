/*
 * Carries out what the network code asks of the windows: refreshing clients, menus, caption and
 * record rows, showing notices and the server wait, and unloading. Calls may come while the main
 * window is not loaded, so the methods that use it directly ask MainForm::loaded first and
 * otherwise do nothing or answer false. The reconnect offer spans two calls, offerReconnect and
 * later unloadWindows, which share the main form's ShowAutoReconnectForm.
 */
#include "netwindows/NetWindows.h"

#include "base/Progress.h"
#include "folderview/MainCaption.h"
#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/Notifications.h"
#include "mainwindow/ResultPanes.h"
#include "mainwindow/UnloadAllForms.h"
#include "netwindows/MonitorWindow.h"
#include "netwindows/ServerWaitForm.h"
#include "netwindows/ShareMenu.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "store/NetMode.h"
#include "tableview/GridRows.h"
#include "tableview/RecordRows.h"

#include <vector>

namespace korva {

namespace {

constexpr int16_t noMailFtpCheck = 2;

class NetWindows final : public NetWindowsLink {
public:
    void clientsChanged() override { updateClientsList(); }

    void clientActivityChanged(int32_t clientId) override { netShowClientActivity(clientId); }

    void modeChanged() override
    {
        netUpdateShareMenu();
        // The window is looked up by name among the existing forms because netMonitor would load
        // it just to hide it. Hiding also keeps its log.
        if (gNetMode == 0)
            for (ui::Form* form : ui::Forms())
                if (form->objectName() == QLatin1String("NetForm"))
                    form->hide();
        suEnableDatabaseMenus(true);
        suEnableMainMenus(true);
        frSetCaption();
    }

    void userMessage(const QString& text) override
    {
        frAddNotification(text, QStringLiteral("netmsg"), QString(), QString(), false);
    }

    // The rows that show the record in the main window's record lists.
    void recordRowsChanged(int32_t recordId) override
    {
        // mainRecordGrid may give null, which the loop below skips. The result panes are asked for
        // only with a loaded main window.
        std::vector<grid::Grid*> grids{mainRecordGrid()};
        if (MainForm::loaded()) {
            const ResultPanes& panes = resultPanes();
            grids.push_back(panes.ReportList);
            grids.push_back(panes.MReportList);
        }
        for (grid::Grid* grid : grids)
            if (grid)
                tsRedrawRecordRow(*grid, recordId);
    }

    bool mailFtpSwitchedOff() override
    {
        const MainForm* main = MainForm::loaded();
        // Without a main window there is no box to read, and the answer is false.
        const ui::CheckBox* box = main ? main->DebugCheck(noMailFtpCheck) : nullptr;
        return box && box->Value() == 1;
    }

    void offerReconnect() override
    {
        if (MainForm* main = MainForm::loaded())
            main->ShowAutoReconnectForm = 1;
    }

    void serverWaitShown(bool waiting) override { showServerWait(waiting); }

    void unloadWindows() override
    {
        suUnloadAllForms();
        // Fetched after the unloading, so a main window that went with it is not used. Only a
        // waiting offer, 1, moves on to 2; other values stay.
        MainForm* main = MainForm::loaded();
        if (main && main->ShowAutoReconnectForm == 1)
            main->ShowAutoReconnectForm = 2;
    }
};

} // namespace

NetWindowsLink& netWindows()
{
    static NetWindows link;
    return link;
}

} // namespace korva
