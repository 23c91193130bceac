/*
 * Builds the main window's caption and sets it. mainCaptionText works from the given facts alone;
 * frSetCaption collects those from the open database and the program's globals, and does nothing
 * before the main window is loaded.
 */
#include "folderview/MainCaption.h"

#include "base/Paths.h"
#include "base/Product.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"

namespace korva {

QString mainCaptionText(const CaptionFacts& facts)
{
    QString text;
    // A file name keeps its letters as they are: on this system "stock.korva" and "Stock.korva"
    // name two files.
    bool fileNameFirst = false;
    if (!facts.dbClosed) {
        text = glFileName(facts.dbPath);
        fileNameFirst = !text.isEmpty();
        if (!facts.updateLabel.isEmpty())
            text += QStringLiteral(" (") + facts.updateLabel + QLatin1Char(')');
        if (facts.netMode == 1)
            text += QStringLiteral(" - Server(") + QString::number(facts.clientCount) + QStringLiteral("):")
                + facts.serverInfo;
        if (facts.netMode == 2) {
            // On a client the server's address replaces the file name and label built above.
            text = facts.serverAddr.isEmpty() ? QStringLiteral("Localhost") : facts.serverAddr;
            fileNameFirst = false;
        }
    }
    if (!text.isEmpty())
        text += QStringLiteral(" - ");
    text += facts.productTitle;
    // Without a file name in front the first letter is raised: the address "server1" gives
    // "Server1 - Title", while "stock.korva" keeps its small letter.
    if (!text.isEmpty() && !fileNameFirst)
        text[0] = text[0].toUpper();
    return text;
}

void frSetCaption()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    const CaptionFacts facts { gDbClosed != 0, gDatabase.head.FilePath,
        ParGet(gDbHead.Params, QStringLiteral("update_ver")), gNetMode, gDatabase.netClientCount,
        gDatabase.netServerInfo, gDatabase.netServerAddr, productName() };
    main->setCaption(mainCaptionText(facts));
    main->UpdateStatusLabs();
}

} // namespace korva
