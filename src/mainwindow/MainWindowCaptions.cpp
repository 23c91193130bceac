/*
 * Fills the main window's menus, labels, buttons and calendar with texts looked up by group and
 * item number. suSetCaptions finds the loaded window and passes it to one helper per menu area.
 * Irregular entries stand in tables that setAll walks, while runs of consecutive items are filled
 * by loops. The texts are looked up again on each call, so another call rewrites the captions. The
 * date input's texts go into gMainWindowState instead of a control, and can also be set on their
 * own with a different title.
 */
#include "mainwindow/MainWindowCaptions.h"

#include "base/LanguageTexts.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/ResultPanes.h"
#include "platform/calendar/CalendarView.h"

#include <QCalendarWidget>

#include <QStringList>

#include <initializer_list>

namespace korva {

namespace {

QString text(int16_t group, int16_t item) { return txGetText(group, item); }
// The dots are added here, so a language text used this way must not end in its own.
QString dots(int16_t group, int16_t item) { return txGetText(group, item) + QStringLiteral("..."); }

void set(ui::Menu* menu, const QString& caption) { menu->setCaption(caption); }

// A menu caption from the language texts, with an ellipsis where the item opens a window.
struct Caption {
    // Dereferenced without a check, so each row must name a menu that exists.
    ui::Menu* menu;
    int16_t group;
    int16_t item;
    // Defaults to false, which lets most rows give just the menu, group and item.
    bool ellipsis = false;
};

// Rows are applied in order, so if a menu were listed twice the later row would win.
void setAll(std::initializer_list<Caption> captions)
{
    for (const Caption& c : captions)
        c.menu->setCaption(c.ellipsis ? dots(c.group, c.item) : text(c.group, c.item));
}

// Joins items 0 to count - 1 with line breaks between them and none at the end: a count of 7 reads
// items 0 to 6 and puts in six breaks. An empty text still takes up its line.
QString lines(int16_t group, int16_t count)
{
    QStringList list;
    for (int16_t i = 0; i < count; ++i)
        list << txGetText(group, i);
    return list.join(QStringLiteral("\r\n"));
}

// Array indexes that neither the table nor the loops name keep the caption they have. The mnuQuit
// indexes 0, 1 and 3 are the ones mnuQuit_Click acts on, so the two must stay in step.
void fileMenu(MainForm& f)
{
    setAll({
        {f.mnuFile, 20, 0},
        {f.mnuFile2(0), 20, 4},
        {f.mnuFile2(1), 20, 2, true},
        {f.mnuFile2(2), 1852, 0},
        {f.mnuFile2(3), 20, 8},
        {f.mnuFile2(4), 1850, 0},
        {f.mnuFile2(6), 20, 5},
        {f.mnuImEx(0), 330, 0},
        {f.mnuImEx(1), 330, 4},
        {f.mnuIm2(0), 335, 0},
        {f.mnuIm2(1), 330, 1},
        {f.mnuIm2(8), 330, 5},
        {f.mnuEx2(0), 330, 2},
        {f.mnuPrint, 20, 7},
        {f.mnuUpdate, 2857, 1},
        {f.mnuDBOpt(1), 2560, 1},
        {f.mnuDBOpt(2), 2120, 1},
        {f.mnuQuit(0), 20, 9},
        {f.mnuQuit(1), 20, 8},
        {f.mnuQuit(3), 20, 1},
    });
    // The same five texts serve mnuDesigner2 0 to 4 and mnuEx2 2 to 6, because mnuEx2(0) has its
    // own text in the table. mnuDesigner3 is shifted the other way: entry 0 takes item 1, and
    // entry 4 takes item 5.
    for (int16_t i = 0; i <= 4; ++i) {
        set(f.mnuDesigner2(i), dots(3650, i));
        set(f.mnuEx2(int16_t(i + 2)), dots(3650, i));
        set(f.mnuDesigner3(i), dots(3700, int16_t(i + 1)));
    }
    // Fills mnuIm2 3 to 6 with a common first word and the texts of mnuDesigner3 0 to 3; the fifth
    // of those has no counterpart here.
    for (int16_t i = 0; i <= 3; ++i)
        set(f.mnuIm2(int16_t(i + 3)), text(3703, 0) + QLatin1Char(' ') + dots(3700, int16_t(i + 1)));
}

void modifyAndAddMenus(MainForm& f)
{
    setAll({
        {f.mnuMod, 22, 0},
        {f.mnuDesigner(0), 22, 1},
        {f.mnuDesigner(1), 1403, 0},
        {f.mnuDesigner(2), 2350, 0},
        {f.mnuDesigner(4), 1510, 0},
        {f.mnuDesigner(5), 1750, 3},
        {f.mnuDesigner(6), 2050, 1},
        {f.mnuDesigner(7), 2170, 1},
        {f.mnuDesigner(9), 24, 0},
        {f.mnuDesigner(10), 24, 2},
        {f.mnuDesigner(11), 24, 1},
        {f.mnuAdd, 80, 0},
        {f.mnuAddFolder(0), 60, 5},
        {f.mnuAddFolder(1), 61, 0},
    });
    // Menu indexes start at 0 but their texts at item 1, so entry 3 reads item 4.
    for (int16_t i = 0; i <= 3; ++i)
        set(f.mnuSpecFolder(i), text(3155, int16_t(i + 1)));
}

void recordAndFolderMenus(MainForm& f)
{
    setAll({
        {f.mnuRecord, 220, 0},
        {f.mnuMainField, 220, 2},
        {f.mnuAddFiles, 1100, 0},
        {f.mnuAtts, 1100, 2},
        {f.mnuAttMan, 1110, 0, true},
        {f.mnuAddLink, 1182, 0},
        {f.mnuRecLinks, 1180, 1},
        {f.mnuRecLinkDel, 1182, 1},
        {f.mnuRecOp(6), 63, 5},
        {f.mnuFolder, 220, 3},
        {f.mnuListView1, 1058, 0},
        {f.mnuTS_Conf(1), 1059, 3},
        {f.mnuTS_Conf(3), 1059, 1},
        {f.mnuTS_Conf(4), 1059, 2},
        {f.mnuFolderLayout, 2955, 0},
    });
    // Each caption is a shared prefix, a colon and the choice's own text. Entries 4 and 5, set
    // below, take whole texts from the prefix's group.
    for (int16_t n = 0; n <= 2; ++n)
        set(f.mnuFolderLayout2(n), text(2821, 0) + QStringLiteral(": ") + text(2823, n));
    setAll({
        {f.mnuFolderLayout2(4), 2821, 1},
        {f.mnuFolderLayout2(5), 2821, 2},
        {f.mnuSort, 490, 0},
        {f.mnuFind, 450, 0},
        {f.mnuSubRoot(1), 493, 0},
        {f.mnuSubRootSort(0), 491, 0},
        {f.mnuSubRootSort(1), 491, 1},
        {f.mnuRootAct(1), 25, 0},
        {f.mnuRootAct(2), 26, 0},
        {f.mnuRootAct(4), 25, 4},
        {f.mnuRootAct(6), 3950, 1},
        {f.mnuRootAct(7), 62, 1},
        {f.mnuRootAct(8), 25, 3},
    });
}

void reportsViewHelpMenus(MainForm& f)
{
    setAll({
        {f.mnuREp, 1200, 0},
        {f.mnuRepM(1), 1200, 1},
        {f.mnuRepM(2), 1200, 3},
        {f.mnuRepM(4), 1200, 2},
        {f.mnuView, 301, 0},
        {f.mnuView2(0), 302, 0},
        {f.mnuView2(1), 302, 1},
        {f.mnuView2(2), 302, 2},
        {f.mnuView2(3), 300, 5},
        {f.mnuView2(4), 300, 4},
        {f.mnuView2(6), 1063, 0},
        {f.mnuCharSet, 327, 1},
        {f.mnuViewAdv(1), 305, 0},
        {f.mnuHelp, 55, 0},
        {f.mnuHelp2(0), 55, 1},
        {f.mnuHelp2(1), 2900, 2, true},
        {f.mnuHelp2(4), 57, 1},
        {f.mnuHelp2(5), 57, 0},
        {f.mnuHelp2(8), 55, 2},
    });
}

void popupMenusAndPanels(MainForm& f)
{
    setAll({
        {f.mnuPicChange, 180, 1},
        {f.mnuPicFullsize, 180, 2},
        {f.mnuPicEdit, 180, 3},
        {f.mnuPicJPG, 180, 4},
        {f.mnuPicDelete, 181, 0},
        {f.mnuPicScan, 181, 1},
        {f.mnuPicClip, 181, 2},
        {f.mnuPicClipTo, 181, 3},
        {f.mnuCombo(0), 207, 4},
        {f.mnuCombo(1), 207, 5},
        {f.mnuCombo(3), 1455, 1},
        {f.mnuCombo(10), 1455, 4},
        {f.mnuMrMove, 1455, 2},
    });

    // Labels and buttons are set directly, since a Caption row holds only a menu. Items 0 to 2 go
    // to the labels and item 3 to the button.
    for (int16_t i = 0; i <= 2; ++i)
        f.RootChartLab(i)->setCaption(text(3455, i));
    f.RootChartButt(0)->setCaption(text(3455, 3));
    f.ccErrButt(0)->setCaption(text(1163, 0));
    f.ccErrButt(1)->setCaption(text(1163, 1));
    resultPanes().RefreshRepButt->setCaption(text(3040, 0));
}

// The calendar and its date picker name weekdays and months in the program's language.
void calendarTexts(MainForm& f)
{
    // The position in the list stands for the view type, so the items of this group must follow
    // the order of the calendar's view types.
    QStringList switchTexts;
    for (int16_t i = 0; i < calendar::viewTypeCount; ++i)
        switchTexts << text(6891, i);
    f.xCal->setViewSwitchTexts(switchTexts);
    f.xCal->setLocale(txLanguageLocale());
    f.xDates->setLocale(txLanguageLocale());
}

} // namespace

void suSetCaptions()
{
    // With no window loaded nothing is set, not even the date input's texts at the end.
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    fileMenu(*form);
    modifyAndAddMenus(*form);
    recordAndFolderMenus(*form);
    reportsViewHelpMenus(*form);
    popupMenusAndPanels(*form);
    calendarTexts(*form);
    // Left empty so that the helper picks the standard title. A title set earlier through
    // suSetInputHelperTexts is therefore replaced, and the text handed back is dropped.
    QString title;
    suSetInputHelperTexts(title);
}

void suSetInputHelperTexts(QString& title)
{
    if (title.isEmpty())
        title = txGetText(112, 2);
    // Three lines: two fixed texts, then the title.
    gMainWindowState.dateInputTexts[0]
        = txGetText(112, 0) + QStringLiteral("\r\n") + txGetText(112, 1) + QStringLiteral("\r\n") + title;
    // The counts are fixed here, so adding a line to either language group means raising its
    // number too.
    gMainWindowState.dateInputTexts[1] = lines(110, 7);
    gMainWindowState.dateInputTexts[2] = lines(114, 11);
}

} // namespace korva
