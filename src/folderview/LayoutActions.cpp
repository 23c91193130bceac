#include "folderview/LayoutActions.h"

#include "actions/ActionExecutor.h"
#include "common/NumberChecks.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/MainLayout.h"
#include "folderview/ResultPlaces.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/NetMode.h"
#include "store/RecordData.h"
#include "store/StoreState.h"
#include "store/TableStyleList.h"

namespace korva {

namespace {

constexpr int16_t clientMode = 2;
const QLatin1String showSwitch("sss");
const QLatin1String hideSwitch("hhh");
const QLatin1String emptySwitch("ccc");

} // namespace

QString actFolderLayout(ActionContext& c)
{
    bool changed = false;
    // Only the first character counts: "12" is layout 1.
    const auto layout = int32_t(mathSafeVal(c.Action.P[0].left(1), true));
    if (layout > 0) {
        ParSet(gDatabase.curFolder.Params, QStringLiteral("root_layout"), QString::number(layout - 1));
        changed = true;
    }
    const auto styleId = int32_t(roundHalfEven(mathClampLong(c.number(1))));
    if (tsFindStyleById(gDbHead.TableStyles.data(), gDbHead.TableStyleCount, styleId) >= 0) {
        // A client's choice is its own: it goes into its views, which take precedence over the
        // shared folder's style, and not into the folder that is saved to the server.
        if (gNetMode == clientMode)
            ParSet(gClientFolderViews, QStringLiteral("root_vs") + QString::number(gDatabase.curFolder.Id),
                QString::number(styleId));
        else
            gDatabase.curFolder.TableStyleId = styleId;
        changed = true;
    }
    // Showing the folder again saves it first, with the new settings.
    if (changed)
        frSetRoot(gDatabase.curFolder.Id, gDatabase.curRecord.Id, false);
    return QStringLiteral("0");
}

QString actWindowLayout(ActionContext& c)
{
    const QString folders = c.sub(0);
    if (folders == showSwitch)
        gStoreState.showFolderList = true;
    else if (folders == hideSwitch)
        gStoreState.showFolderList = false;
    MainForm* main = MainForm::loaded();
    if (!main)
        return QStringLiteral("0");
    const QString results = c.sub(1);
    if (results == showSwitch || results == hideSwitch)
        frSetReport(results == showSwitch, false);
    else if (results == emptySwitch)
        resultPanes().ReportList->removeAllRows();
    main->SetViewMenu();
    frRearrangeMainWindow(0);
    return QStringLiteral("0");
}

void installLayoutCommands()
{
    registerAction(QStringLiteral("root_layout"), actFolderLayout);
    registerAction(QStringLiteral("layout"), actWindowLayout);
}

} // namespace korva
