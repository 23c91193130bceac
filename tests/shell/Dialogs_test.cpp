/*
 * Drives the file dialogs and a few window services the way a user would and checks what they
 * answer. Each modal window needs an answer queued before the call that opens it, and the answers
 * are used up in order, so a list of queued answers reads like the user's session. The file
 * dialogs share remembered state, such as the folder of the last chosen file, which
 * resetFileDialog clears for tests that depend on it. Cancelling is told by the word "cancel", and
 * for saving also by a flag in gDialogsState.
 */
#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/WinWindows.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Form.h"
#include "platform/ui/testing/Driver.h"

#include "base/Program.h"
#include "dialogs/DialogsState.h"
#include "support/QStringPrinting.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Creates an empty file in the test's temporary folder, emptying one that is already there, and
// answers its full path. A subfolder in the name has to exist beforehand.
QString touch(const QString& name)
{
    const QString path = korva::testing::tempPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

// An empty list cancels the dialog. Otherwise the names are looked up in the temporary folder, and
// the dialog's title is stored first if asked for.
void answerFileDialog(const QStringList& files, QString* title = nullptr)
{
    driver::answerNextModal([files, title](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        if (title)
            *title = dialog->windowTitle();
        if (files.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(korva::testing::tempDir());
        QStringList quoted;
        for (const QString& f : files)
            quoted << '"' + f + '"';
        // Several names are passed the way Qt's name field takes them, as "1.txt" "2.txt". A
        // single name goes in bare, since it may hold quotes of its own.
        dialog->selectFile(files.size() == 1 ? files.first() : quoted.join(' '));
        // QFileDialog declares accept as protected; through the QDialog base it can be called and
        // still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Presses one of the message box's buttons, as the user does.
void answerMessage(QMessageBox::StandardButton button)
{
    driver::answerNextModal([button](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(button), nullptr);
        box->button(button)->click();
    });
}

} // namespace

TEST(FileDialogs, OpenAnswersThePathOrCancel)
{
    const QString a = touch("a.korva");
    answerFileDialog({"a.korva"});
    EXPECT_EQ(suOpenFileDialog("Databases|*.korva|All files|*.*", "Open database", false, ""), a);
    // A typed name holding double quotes is the one file of that name, not one for each quoted
    // part: Open stays enabled for it and opens it.
    const QString quoted = touch("Lager \"Sued\" 'x'.korva");
    bool openEnabled = false;
    driver::answerNextModal([&openEnabled](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(korva::testing::tempDir());
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(typed, nullptr);
        driver::type(typed, "Lager \"Sued\" 'x'.korva");
        QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        // Read before the click, because afterwards the dialog is closed and the state of its
        // button says nothing.
        openEnabled = open->isEnabled();
        driver::click(open);
    });
    EXPECT_EQ(suOpenFileDialog("Databases|*.korva", "Open", false, ""), quoted);
    EXPECT_TRUE(openEnabled);
    answerFileDialog({});
    EXPECT_EQ(suOpenFileDialog("Databases|*.korva", "Open", false, ""), "cancel");
    // Also proves that no window came up beyond the queued ones.
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST(FileDialogs, MultiSelectAnswersTheFolderAndTheNamesSeparatedByNulls)
{
    touch("1.txt");
    touch("2.txt");
    touch("3.txt");
    answerFileDialog({"1.txt", "2.txt", "3.txt"});
    const QString answer = suOpenFileDialog("Texts|*.txt", "Pick", true, "");
    // The answer is the folder followed by the names, with a null character between them, so three
    // files give four parts.
    const QStringList parts = answer.split(QChar(0));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], korva::testing::tempDir());
    QStringList names = parts.mid(1);
    // Sorted first, so the test does not depend on the order in which the dialog lists the files.
    names.sort();
    EXPECT_EQ(names, QStringList({"1.txt", "2.txt", "3.txt"}));
}

// The open dialog's standard title was "Save as".
TEST(FileDialogs, AOneCharacterTitleShowsTheStandardTitleOfTheDialogsKind)
{
    QString shown;
    answerFileDialog({}, &shown);
    suOpenFileDialog("", "x", false, "");
    EXPECT_EQ(shown, txGetText(1066, 0));
    answerFileDialog({}, &shown);
    // An empty title gets the standard title too. The second number picks the kind of dialog: 0
    // for open, 2 for save.
    suSaveFileDialog("", "", "", true);
    EXPECT_EQ(shown, txGetText(1066, 2));
    answerFileDialog({}, &shown);
    suOpenFileDialog("", "Export to", false, "");
    EXPECT_EQ(shown, "Export to");
}

TEST(FileDialogs, SavingOverAnExistingFileAsksFirst)
{
    const QString existing = touch("old.txt");
    const QString fresh = korva::testing::tempPath("new.txt");

    // No: the dialog shows again; Cancel then cancels.
    answerFileDialog({"old.txt"});
    answerMessage(QMessageBox::No);
    answerFileDialog({"old.txt"});
    answerMessage(QMessageBox::Cancel);
    EXPECT_EQ(suSaveFileDialog("Texts|*.txt", "Save", "", false), "cancel");
    EXPECT_TRUE(gDialogsState.saveDialogCancelled);

    // No, then another name: accepted.
    answerFileDialog({"old.txt"});
    answerMessage(QMessageBox::No);
    answerFileDialog({"new.txt"});
    EXPECT_EQ(suSaveFileDialog("Texts|*.txt", "Save", "", false), fresh);
    // A successful save clears the flag the cancelled one has set.
    EXPECT_FALSE(gDialogsState.saveDialogCancelled);

    answerFileDialog({"old.txt"});
    answerMessage(QMessageBox::Yes);
    EXPECT_EQ(suSaveFileDialog("Texts|*.txt", "Save", "", false), existing);

    // Without the question an existing file is taken at once.
    answerFileDialog({"old.txt"});
    // The last argument switches the question off, so no message answer is queued here.
    EXPECT_EQ(suSaveFileDialog("Texts|*.txt", "Save", "", true), existing);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST(FileDialogs, TheOpenDatabaseIsNeverChosenToBeWrittenOver)
{
    // Printing to PDF or exporting over the open database destroyed it.
    QString open = korva::testing::tempPath("open.korva");
    engine::ffCreate(open);
    ASSERT_TRUE(engine::isFileOpen());
    // The last argument below switches off the overwrite question, yet the open database is still
    // refused. The message is confirmed, the file dialog returns, and the empty answer cancels it.
    answerFileDialog({"open.korva"});
    answerMessage(QMessageBox::Ok);
    answerFileDialog({});
    EXPECT_EQ(suSaveFileDialog("All files|*.*", "Print to", "", true), "cancel");
    // The engine's open file is shared, so it is closed before other tests run.
    engine::ffClose();
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST(FileDialogs, FiltersShowTheirPatternsOnceAndAllFilesMatchesNamesWithoutADot)
{
    QStringList shown;
    driver::answerNextModal([&shown](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->nameFilters();
        dialog->reject();
    });
    suOpenFileDialog("Databases (*.korva)|*.korva|All Files|*.*", "Open", false, "");
    // The filter text comes as pairs of description and pattern. A description that already names
    // its pattern is not given it twice, and *.* becomes *, since *.* would leave out names
    // without a dot.
    EXPECT_EQ(shown, QStringList({"Databases (*.korva)", "All Files (*)"}));
}

TEST(FileDialogs, ANameSavedWithoutTheFiltersExtensionGetsIt)
{
    // "bericht" printed to PDF became a file without ".pdf".
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {{"bericht", "bericht.pdf"}, {"bericht.pdf", "bericht.pdf"}, {"Bericht.PDF", "Bericht.PDF"},
        {"bericht.v2", "bericht.v2.pdf"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        answerFileDialog({c.typed});
        EXPECT_EQ(suSaveFileDialog("PDF documents|*.pdf|All files|*.*", "Print to", "", true),
            korva::testing::tempPath(c.saved));
    }
    // A name with the extension of another offered filter keeps it: "parts.csv" under a first
    // filter for SQLite files is not made "parts.csv.sqlite".
    answerFileDialog({"parts.csv"});
    EXPECT_EQ(suSaveFileDialog("SQLite files|*.sqlite|Text files|*.csv", "Export to", "", true),
        korva::testing::tempPath("parts.csv"));
    // A name holding double quotes is one name, not one for each quoted part.
    answerFileDialog({"Lager \"S\u00fcd\" '\u00d6l'.korva"});
    EXPECT_EQ(suSaveFileDialog("KORVA databases|*.korva", "New database", "", true),
        korva::testing::tempPath("Lager \"S\u00fcd\" '\u00d6l'.korva"));
    // A filter for every file adds nothing.
    driver::answerNextModal([](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(korva::testing::tempDir());
        // The last filter is the one for all files; with it chosen, "plain" keeps its bare name.
        dialog->selectNameFilter(dialog->nameFilters().last());
        dialog->selectFile("plain");
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(suSaveFileDialog("PDF documents|*.pdf|All files|*.*", "Print to", "", true),
        korva::testing::tempPath("plain"));
    // Clears what these dialogs have left behind, so the next test does not start from it.
    resetFileDialog();
}

TEST(FileDialogs, WithNoFolderRememberedTheDialogsOpenInTheUsersDocumentsOrHomeFolder)
{
    // The open dialog opened in the program's working folder.
    resetFileDialog();
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end.
    const QByteArray home = qgetenv("HOME");
    const QString fresh = korva::testing::tempPath("home of the dialogs");
    ASSERT_TRUE(QDir().mkpath(fresh));
    // On Unix Qt takes the home folder from HOME, so this leads the dialogs into an empty folder
    // the test controls.
    qputenv("HOME", fresh.toUtf8());
    const auto shownFolder = [](bool open) {
        QString folder;
        driver::answerNextModal([&folder](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            folder = dialog->directory().absolutePath();
            // Cancelling remembers no folder, so the calls below do not influence one another.
            dialog->reject();
        });
        if (open)
            suOpenFileDialog("Databases|*.korva", "Open", false, "");
        else
            suSaveFileDialog("Texts|*.txt", "Save", "", true);
        return folder;
    };
    EXPECT_EQ(shownFolder(true), fresh);
    EXPECT_EQ(shownFolder(false), fresh);
    // Up to here the home folder has no Documents folder and is used itself; once the folder
    // exists, it is preferred.
    ASSERT_TRUE(QDir(fresh).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(shownFolder(true), fresh + QStringLiteral("/Documents"));
    qputenv("HOME", home);
}

namespace {

// The folder a dialog shows when it opens.
QString shownFolder(bool open)
{
    // Filled while the dialog is up. The dialog is then cancelled, so looking at the folder does
    // not change which one is remembered.
    QString folder;
    driver::answerNextModal([&folder](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    if (open)
        suOpenFileDialog("Texts|*.txt", "Open", false, "");
    else
        suSaveFileDialog("Texts|*.txt", "Save", "", true);
    return folder;
}

} // namespace

TEST(FileDialogs, TheNextDialogOpensInTheFolderOfTheFileChosenLast)
{
    // A path typed whole while the dialog showed another folder: the next dialog showed that
    // other folder.
    resetFileDialog();
    const QString picked = korva::testing::tempPath("picked");
    const QString saved = korva::testing::tempPath("saved");
    // The folders must exist before touch can create a file in one of them.
    ASSERT_TRUE(QDir().mkpath(picked) && QDir().mkpath(saved));
    const QString file = touch("picked/rows.txt");
    const auto typeWhole = [](const QString& path) {
        driver::answerNextModal([path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            // The dialog shows a different folder from the one in the typed path, so the test can
            // tell which of the two is remembered.
            dialog->setDirectory(korva::testing::tempDir());
            auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(typed, nullptr);
            typed->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    typeWhole(file);
    EXPECT_EQ(suOpenFileDialog("Texts|*.txt", "Open", false, ""), file);
    // Opening and saving share one memory: the file opened from "picked" decides where the save
    // dialog starts, and the file saved to "saved" decides it for the open dialog.
    EXPECT_EQ(shownFolder(false), picked);
    typeWhole(saved + QStringLiteral("/out.txt"));
    EXPECT_EQ(suSaveFileDialog("Texts|*.txt", "Save", "", true), saved + QStringLiteral("/out.txt"));
    EXPECT_EQ(shownFolder(true), saved);
    EXPECT_TRUE(driver::takeProblems().isEmpty());
    resetFileDialog();
}

TEST(WindowServices, TopmostTogglesAndForces)
{
    ui::Form form;
    form.Show();
    // With both arguments false the call toggles, so a window that starts out normal goes on, off
    // and on again.
    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        winSetTopmost(&form, false, false);
        EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    }
    // The window is on top after three toggles; this call takes that away.
    winSetTopmost(&form, true, false);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    winSetTopmost(&form, true, true); // forcing on wins
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a window when its flags change, so the service has to show it again after each
    // change.
    EXPECT_TRUE(form.isVisible());
}

TEST(WindowServices, PopupAtAPointInTheWindowsScale)
{
    ui::Form form;
    form.Move(0, 0, 6000, 6000);
    form.Show();
    QMenu menu;
    menu.addAction("One");
    // Starts at a point that cannot be the expected one, so a menu that never appears fails the
    // check.
    QPoint shownAt(-1, -1);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&] {
        // The signal comes before the menu has its place on the screen. The zero timer waits for
        // the event loop, when the position can be read, and then closes the menu so that the test
        // can go on.
        QTimer::singleShot(0, &menu, [&] {
            shownAt = form.mapFromGlobal(menu.pos()) - ui::clientOriginOf(&form);
            menu.close();
        });
    });
    winPopupAt(&form, &menu, "1500 3000"); // twips
    // 1500 and 3000 twips at 15 to a pixel are 100 and 200, measured from the form's client area.
    EXPECT_EQ(shownAt, QPoint(100, 200));
}

TEST(WindowServices, ProgramIconOnAWindowAndItsOwner)
{
    // Points the program folder at the real one for this test and puts the old value back on
    // leaving the scope, even when an assertion ends the test early.
    const QScopedValueRollback programFolder(gProgram.appPath, findProgramFolder());
    ui::Form owner;
    owner.Show();
    ui::Form form;
    // The icon is set while the form is open over its owner, and hiding the form then ends the
    // modal call below.
    driver::answerNextModal([&](QWidget*) {
        SetIcon(&form, "AAA", true);
        form.Hide();
    });
    form.Show(true, &owner);
    EXPECT_FALSE(form.windowIcon().isNull());
    EXPECT_FALSE(owner.windowIcon().isNull());
    // The native window carries an icon of its own, so it is checked apart from the widget's.
    EXPECT_FALSE(owner.windowHandle()->icon().isNull());

    // A missing icon clears the window's icon; the large and the small size are each reported.
    QStringList messages;
    // Two answers are queued because the one call below reports twice, first for the large icon
    // and then for the small one.
    for (int i = 0; i < 2; ++i) {
        driver::answerNextModal([&](QWidget* w) {
            messages << qobject_cast<QMessageBox*>(w)->text();
            w->close();
        });
    }
    SetIcon(&owner, "no-such-icon", false);
    EXPECT_TRUE(owner.windowIcon().isNull());
    EXPECT_TRUE(owner.windowHandle()->icon().isNull());
    // Stops the test when a message is missing, since the lines below read both entries.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith("Error in SetIcon calling LoadImage for large icon, "));
    EXPECT_TRUE(messages[1].startsWith("Error in SetIcon calling LoadImage for small icon, "));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}
