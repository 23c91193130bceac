/*
 * Shows the current folder's html_text parameter in the main window's RootWB view; without a
 * loaded main window nothing happens.
 */
#include "folderview/HtmlFolder.h"

#include "common/ParamString.h"
#include "folderview/HtmlPage.h"
#include "mainwindow/MainForm.h"
#include "store/Database.h"
#include "store/FolderInfo.h"

#include <QWebEngineView>

namespace korva {

void frShowHtmlFolder(VarStore& vars)
{
    if (MainForm* main = MainForm::loaded())
        frShowHtmlPage(main->RootWB, ParGet(gDatabase.curFolder.Params, QStringLiteral("html_text")), vars);
}

} // namespace korva
