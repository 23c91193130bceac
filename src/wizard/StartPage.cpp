// The wizard's start page (mode 0): the five ways to a database, shown when the program starts
// without one and from the Help menu.
#include "wizard/WizardForm.h"

#include "base/LanguageTexts.h"
#include "base/MainWindowLink.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Paths.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/TextHelpers.h"
#include "dialogs/NewDatabaseLaunch.h"
#include "dialogs/RecentFiles.h"
#include "dialogs/SmallServices.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainWindowSettings.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "store/DatabaseOpen.h"
#include "tableview/IconList.h"
#include "wizard/WizardSteps.h"

#include <QFileInfo>

namespace korva {

namespace {

enum Choice : int16_t { NewChoice = 0, ExampleChoice = 1, RecentChoice = 2, NetworkChoice = 3, DemoChoice = 4 };

struct Place {
    double left;
    double top;
    double width;
};

// The places of the choices, by index, inside the page (twips): new, example, demo, network and
// recent from the top.
constexpr Place choicePlaces[] = { { 240, 360, 4455 }, { 240, 660, 4455 }, { 240, 1560, 2895 }, { 240, 1260, 4455 },
    { 240, 960, 4455 } };
constexpr double choiceHeight = 285;
constexpr Place listPlace { 240, 2040, 4815 };
constexpr double recentListHeight = 1095;
constexpr double recentLabelHeight = 195;
constexpr double rowHeightFactor = 1.35;
// Recent files are listed in display form up to this length.
constexpr int shownPathLength = 45;
// The right to create databases and to open the example and demo ones.
constexpr int newDatabaseRight = 15;
constexpr int32_t linkColor = ui::rgb(0, 0, 204);

QString recentKey(int n)
{
    return QStringLiteral("file") + QString::number(n);
}

} // namespace

void WizardForm::createStartPage()
{
    ui::PictureBox* page = WelcomeFrame(0);
    WelcomeOpt(0)->setParent(page);
    WelcomeOpt(0)->setBackColor(pageColor);
    for (int16_t i = 1; i <= DemoChoice; ++i)
        WelcomeOpt.Load(i);
    for (ui::OptionButton* choice : WelcomeOpt.members()) {
        const Place& place = choicePlaces[choice->Index()];
        choice->Move(place.left, place.top, place.width, choiceHeight);
        choice->show();
    }
    // The list's caption and the clear link stand on one line just above the list.
    WelcomeLab = ui::placeControl<ui::Label>(page, "WelcomeLab", 240, 1800, 2400, recentLabelHeight);
    WelcomeLab->setBackStyle(0);
    WelcomeLab->setUseMnemonic(false);
    WelcomeLab->setCaption(txGetText(2965, 3));
    ClearFilesLab = ui::placeControl<ui::Label>(page, "ClearFilesLab", 2640, 1800, 2415, recentLabelHeight);
    ClearFilesLab->setAlignment(1);
    ClearFilesLab->setBackStyle(0);
    ClearFilesLab->setUseMnemonic(false);
    ClearFilesLab->setForeColor(linkColor);
    ClearFilesLab->setFontUnderline(true);
    ClearFilesLab->setCursor(Qt::PointingHandCursor);
    WelcomeFiles2 = new grid::Grid(page);
    WelcomeFiles2->setObjectName(QStringLiteral("WelcomeFiles2"));
}

void WizardForm::SetWelcomeFiles()
{
    grid::Grid& list = *WelcomeFiles2;
    tsSetupIconList(list, rowHeightFactor, QString());
    tsAddIconListRow(list, QStringLiteral("file-1"), txGetText(1941, 0), QStringLiteral("open"));
    int listed = 0;
    // An entry the settings lost reads as "": it ends the list as an empty entry does.
    while (listed < recentFileSlots && gProgram.recentFiles[size_t(listed)] != QLatin1String("-")
        && !gProgram.recentFiles[size_t(listed)].isEmpty()) {
        tsAddIconListRow(list, recentKey(listed),
            glPathForDisplay(gProgram.recentFiles[size_t(listed)], shownPathLength),
            QStringLiteral("doc_db"));
        ++listed;
    }
    // With recent files the list's focus chooses a recent database, so the most recent one is
    // highlighted: Finish then opens what the page shows rather than asking for a file.
    list.setCurrentRow(list.rowAtPosition(listed > 0 ? 1 : 0));
    if (listed == 0)
        WelcomeOpt(ExampleChoice)->setValue(true);
    ClearFilesLab->setCaption(txGetText(2965, 0));
    ClearFilesLab->setVisible(listed > 0);
    list.refresh();
}

void WizardForm::setupStartPage()
{
    SetWelcomeFiles();
    if (WelcomeOpt(RecentChoice)->Value())
        focusRecentFiles();

    const auto place = [](QWidget* widget, double left, double top, double width, double height) {
        widget->setGeometry(ui::pixelsFromTwips(left), ui::pixelsFromTwips(top), ui::pixelsFromTwips(width),
            ui::pixelsFromTwips(height));
    };
    for (ui::OptionButton* choice : WelcomeOpt.members()) {
        const Place& designed = choicePlaces[choice->Index()];
        choice->Move(designed.left, designed.top, designed.width, choiceHeight);
        choice->show();
    }
    double listTop = listPlace.top;
    WelcomeLab->show();
    if (!suHasRight(newDatabaseRight)) {
        // The recent choice moves right above the list and names it; the list's caption would
        // stand on that choice.
        WelcomeLab->hide();
        WelcomeOpt(NewChoice)->hide();
        WelcomeOpt(ExampleChoice)->hide();
        WelcomeOpt(DemoChoice)->hide();
        listTop = choicePlaces[DemoChoice].top; // the third line, under the two choices left
        const Place& second = choicePlaces[ExampleChoice];
        const Place& first = choicePlaces[NewChoice];
        WelcomeOpt(RecentChoice)->Move(second.left, second.top);
        WelcomeOpt(NetworkChoice)->Move(first.left, first.top);
        // A hidden choice left selected (also the new-database one, from an earlier opening by
        // another user) gives way to the recent one.
        if (WelcomeOpt(ExampleChoice)->Value() || WelcomeOpt(DemoChoice)->Value() || WelcomeOpt(NewChoice)->Value())
            WelcomeOpt(RecentChoice)->setValue(true);
        if (WelcomeOpt(RecentChoice)->Value())
            focusRecentFiles();
    }
    place(WelcomeFiles2, listPlace.left, listTop, listPlace.width, listPlace.top + recentListHeight - listTop);
    ClearFilesLab->setTop(listTop - ClearFilesLab->Height());
    WelcomeLab->setTop(listTop - WelcomeLab->Height());

    setCaption(productName() + QStringLiteral(". ") + txGetText(375, 0));
}

bool WizardForm::finishStartPage()
{
    bool result = false;
    if (WelcomeOpt(RecentChoice)->Value()) {
        const std::optional<QString> path = chosenRecentFile();
        result = path && neOpenDb(*path);
    } else if (WelcomeOpt(NewChoice)->Value()) {
        result = suCreateNewDatabase();
    } else if (WelcomeOpt(ExampleChoice)->Value()) {
        result = neOpenDb(suGetUserDataFolder() + QStringLiteral("example.korva"));
    } else if (WelcomeOpt(DemoChoice)->Value()) {
        result = neOpenDb(suGetUserDataFolder() + QStringLiteral("demo.korva"));
    } else if (WelcomeOpt(NetworkChoice)->Value()) {
        QString input;
        QString tag;
        result = suOpenWizardPage(wizardConnectPage, input, tag);
    }
    if (!result)
        return false;
    Hide();
    gProgram.activateMainWindow = true;
    if (QWidget* main = mainWindowLink().window()) {
        main->raise();
        main->activateWindow();
    }
    return true;
}

std::optional<QString> WizardForm::chosenRecentFile()
{
    const QString key = iconListCurrentKey(*WelcomeFiles2);
    const int32_t n = suKeyNumber(key);
    if (key.isEmpty() || n < 0 || n >= recentFileSlots)
        return QString();
    const QString path = gProgram.recentFiles[size_t(n)];
    // A server's address ("host::port") is no file; the open connects to it.
    if (path.contains(QLatin1String("::")) || QFileInfo::exists(path))
        return path;
    if (suMsgBox(glFillPlaceholder(txGetText(2965, 2), path), MsgBoxYesNo | MsgBoxExclamation) == AnswerYes) {
        removeRecentFile(n);
        SetWelcomeFiles();
    }
    return std::nullopt;
}

void WizardForm::focusRecentFiles()
{
    suSafeSetFocus(WelcomeFiles2);
}

void WizardForm::WelcomeOpt_Click(int16_t)
{
    if (WelcomeOpt(RecentChoice)->Value())
        focusRecentFiles();
}

void WizardForm::WelcomeOpt_DblClick(int16_t)
{
    FinButt_Click();
}

void WizardForm::WelcomeOpt_KeyPress(int16_t, int& KeyAscii)
{
    if (KeyAscii != enterKey)
        return;
    KeyAscii = 0;
    FinButt_Click();
}

void WizardForm::WelcomeFiles2_GotFocus()
{
    WelcomeOpt(RecentChoice)->setValue(true);
}

void WizardForm::WelcomeFiles2_RowActivated(int)
{
    FinButt_Click();
}

void WizardForm::ClearFilesLab_Click()
{
    suClearRecentFiles();
    SetWelcomeFiles();
}

} // namespace korva
