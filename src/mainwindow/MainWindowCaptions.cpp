#include "mainwindow/MainWindowCaptions.h"

#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "shell/LanguageTexts.h"

#include <QStringList>

namespace korva {

std::array<QString, 3> gDateInputTexts;

namespace {

QString text(int16_t group, int16_t item) { return txGetText(group, item); }
QString dots(int16_t group, int16_t item) { return txGetText(group, item) + QStringLiteral("..."); }

void set(ui::Menu* menu, const QString& caption) { menu->setCaption(caption); }

QString lines(int16_t group, int16_t count)
{
    QStringList list;
    for (int16_t i = 0; i < count; ++i)
        list << txGetText(group, i);
    return list.join(QStringLiteral("\r\n"));
}

void fileMenu(MainForm& f)
{
    set(f.mnuFile, text(20, 0));
    set(f.mnuFile2(0), text(20, 4));
    set(f.mnuFile2(1), dots(20, 2));
    set(f.mnuFile2(2), text(1852, 0));
    set(f.mnuFile2(3), text(20, 8));
    set(f.mnuFile2(4), text(1850, 0));
    set(f.mnuFile2(6), text(20, 5));
    set(f.mnuImEx(0), text(330, 0));
    set(f.mnuImEx(1), text(330, 4));
    set(f.mnuIm2(0), text(335, 0));
    set(f.mnuIm2(1), text(330, 1));
    set(f.mnuEx2(0), text(330, 2));
    set(f.mnuPrint, text(20, 7));
    set(f.mnuUpdate, text(2857, 1));
    set(f.mnuDBOpt(1), text(2560, 1));
    set(f.mnuDBOpt(2), text(2120, 1));
    set(f.mnuQuit(0), text(20, 9));
    set(f.mnuQuit(1), text(20, 8));
    set(f.mnuQuit(3), text(20, 1));
    for (int16_t i = 0; i <= 4; ++i) {
        set(f.mnuDesigner2(i), dots(3650, i));
        set(f.mnuEx2(int16_t(i + 2)), dots(3650, i));
        set(f.mnuDesigner3(i), dots(3700, int16_t(i + 1)));
    }
    for (int16_t i = 0; i <= 3; ++i)
        set(f.mnuIm2(int16_t(i + 3)), text(3703, 0) + QLatin1Char(' ') + dots(3700, int16_t(i + 1)));
}

void modifyAndAddMenus(MainForm& f)
{
    set(f.mnuMod, text(22, 0));
    const std::array<std::pair<int16_t, std::pair<int16_t, int16_t>>, 10> designer{{
        {0, {22, 1}}, {1, {1403, 0}}, {2, {2350, 0}}, {4, {1510, 0}}, {5, {1750, 3}},
        {6, {2050, 1}}, {7, {2170, 1}}, {9, {24, 0}}, {10, {24, 2}}, {11, {24, 1}},
    }};
    for (const auto& [index, source] : designer)
        set(f.mnuDesigner(index), text(source.first, source.second));
    set(f.mnuAdd, text(80, 0));
    set(f.mnuAddFolder(0), text(60, 5));
    set(f.mnuAddFolder(1), text(61, 0));
    for (int16_t i = 0; i <= 3; ++i)
        set(f.mnuSpecFolder(i), text(3155, int16_t(i + 1)));
}

void recordAndFolderMenus(MainForm& f)
{
    set(f.mnuRecord, text(220, 0));
    set(f.mnuMainField, text(220, 2));
    set(f.mnuAddFiles, text(1100, 0));
    set(f.mnuAtts, text(1100, 2));
    set(f.mnuAttMan, dots(1110, 0));
    set(f.mnuAddLink, text(1182, 0));
    set(f.mnuRecLinks, text(1180, 1));
    set(f.mnuRecLinkDel, text(1182, 1));
    set(f.mnuRecOp(6), text(63, 5));

    set(f.mnuFolder, text(220, 3));
    set(f.mnuListView1, text(1058, 0));
    set(f.mnuTS_Conf(1), text(1059, 3));
    set(f.mnuTS_Conf(3), text(1059, 1));
    set(f.mnuTS_Conf(4), text(1059, 2));
    set(f.mnuFolderLayout, text(2955, 0));
    for (int16_t n = 0; n <= 2; ++n)
        set(f.mnuFolderLayout2(n), text(2821, 0) + QStringLiteral(": ") + text(2823, n));
    set(f.mnuFolderLayout2(4), text(2821, 1));
    set(f.mnuFolderLayout2(5), text(2821, 2));
    set(f.mnuSort, text(490, 0));
    set(f.mnuFind, text(450, 0));
    set(f.mnuSubRoot(1), text(493, 0));
    set(f.mnuSubRootSort(0), text(491, 0));
    set(f.mnuSubRootSort(1), text(491, 1));
    const std::array<std::pair<int16_t, std::pair<int16_t, int16_t>>, 6> actions{{
        {1, {25, 0}}, {2, {26, 0}}, {4, {25, 4}}, {6, {3950, 1}}, {7, {62, 1}}, {8, {25, 3}},
    }};
    for (const auto& [index, source] : actions)
        set(f.mnuRootAct(index), text(source.first, source.second));
}

void reportsViewHelpMenus(MainForm& f)
{
    set(f.mnuREp, text(1200, 0));
    set(f.mnuRepM(1), text(1200, 1));
    set(f.mnuRepM(2), text(1200, 3));
    set(f.mnuRepM(4), text(1200, 2));

    set(f.mnuView, text(301, 0));
    for (int16_t i = 0; i <= 2; ++i)
        set(f.mnuView2(i), text(302, i));
    set(f.mnuView2(3), text(300, 5));
    set(f.mnuView2(4), text(300, 4));
    set(f.mnuView2(6), text(1063, 0));
    set(f.mnuCharSet, text(327, 1));
    set(f.mnuViewAdv(1), text(305, 0));

    set(f.mnuHelp, text(55, 0));
    set(f.mnuHelp2(0), text(55, 1));
    set(f.mnuHelp2(1), dots(2900, 2));
    set(f.mnuHelp2(4), text(57, 1));
    set(f.mnuHelp2(5), text(57, 0));
    set(f.mnuHelp2(8), text(55, 2));
}

void popupMenusAndPanels(MainForm& f)
{
    const std::array<std::pair<ui::Menu*, std::pair<int16_t, int16_t>>, 8> picture{{
        {f.mnuPicChange, {180, 1}}, {f.mnuPicFullsize, {180, 2}}, {f.mnuPicEdit, {180, 3}}, {f.mnuPicJPG, {180, 4}},
        {f.mnuPicDelete, {181, 0}}, {f.mnuPicScan, {181, 1}}, {f.mnuPicClip, {181, 2}}, {f.mnuPicClipTo, {181, 3}},
    }};
    for (const auto& [menu, source] : picture)
        set(menu, text(source.first, source.second));
    set(f.mnuCombo(0), text(207, 4));
    set(f.mnuCombo(1), text(207, 5));
    set(f.mnuCombo(3), text(1455, 1));
    set(f.mnuCombo(10), text(1455, 4));
    set(f.mnuMrMove, text(1455, 2));

    for (int16_t i = 0; i <= 2; ++i)
        f.RootChartLab(i)->setCaption(text(3455, i));
    f.RootChartButt(0)->setCaption(text(3455, 3));
    f.ccErrButt(0)->setCaption(text(1163, 0));
    f.ccErrButt(1)->setCaption(text(1163, 1));
    resultPanes().RefreshRepButt->setCaption(text(3040, 0));
}

} // namespace

void suSetCaptions()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    fileMenu(*form);
    modifyAndAddMenus(*form);
    recordAndFolderMenus(*form);
    reportsViewHelpMenus(*form);
    popupMenusAndPanels(*form);
    QString title;
    suSetInputHelperTexts(title);
}

void suSetInputHelperTexts(QString& title)
{
    if (title.isEmpty())
        title = txGetText(112, 2);
    gDateInputTexts[0] = txGetText(112, 0) + QStringLiteral("\r\n") + txGetText(112, 1) + QStringLiteral("\r\n") + title;
    gDateInputTexts[1] = lines(110, 7);
    gDateInputTexts[2] = lines(114, 11);
}

} // namespace korva
