// A user's whole round: a new database from the File menu, a record type added as the designer
// adds one, a folder from the Add menu set to hold that type, a record added from the folder's
// pop-up menu and filled in on its form, left, edited and left again, the program closed, started
// again and the database opened from the File menu: every value is stored and shown again.
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include "base/Program.h"
#include "common/DateRead.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTree.h"
#include "folderview/FormMenus.h"
#include "forms/ElementControls.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowClose.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/PopupClickTick.h"
#include "options/FolderContentPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <map>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

class FormRoundTrip : public DatabaseFixture {
protected:
    FormRoundTrip()
        : DatabaseFixture(Start::Program)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The blank database that new ones copy is made by the build into its program folder.
        gProgram.appPath = QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        installOptionsDialogWindow();
        setProgramEnd([this] { ++ends; });
        startProgram();
    }
    void TearDown() override
    {
        driver::dropAnswers();
        setProgramEnd({});
        delete MainForm::loaded();
        QLocale::setDefault(QLocale::c());
        DatabaseFixture::TearDown();
    }

    // The main window as start-up leaves it: loaded, set up and shown, with no database.
    void startProgram()
    {
        form = &MainForm::load();
        ui::Load(form);
        suInitMainWindow();
        gProgram.rightEnabled.fill(1);
        form->resize(1100, 760);
        form->Show();
        driver::runEvents();
    }

    // Chooses a menu item as the user does: every menu above it is shown and enabled.
    void choose(ui::Menu* item)
    {
        for (ui::Menu* menu = item; menu; menu = menu->parentMenu()) {
            ASSERT_TRUE(menu->Visible()) << menu->objectName().toStdString();
            ASSERT_TRUE(menu->Enabled()) << menu->objectName().toStdString();
        }
        item->action()->trigger();
        driver::runEvents();
    }

    // A point on the folder's node in the folder tree, in the tree's pixels.
    QPoint onNode(int32_t folderId) const
    {
        QTreeWidgetItem* node = form->MainList->Node(folderNodeKey(folderId));
        EXPECT_NE(node, nullptr);
        if (!node)
            return {};
        form->MainList->scrollToItem(node);
        const QRect row = form->MainList->visualItemRect(node);
        return form->MainList->viewport()->mapTo(form->MainList, QPoint(row.left() + 12, row.center().y()));
    }
    void clickFolder(int32_t folderId)
    {
        driver::click(form->MainList, onNode(folderId));
        driver::runEvents();
    }

    // The record type as the designer leaves it: element i of `kinds`, placed in a column with
    // labels at the left, the forms stored and the menus that list them rebuilt.
    void addRecordType()
    {
        const int32_t index = gDatabase.head.FormCount++;
        neInitNewForm(index);
        FormDef& f = formAt(index);
        f.Name = QStringLiteral("Tool");
        formIndex = int16_t(index);
        formId = f.Id;
        // The new form's own text field is the record's title.
        ElementDef& title = f.Elements[0];
        title.Name = QStringLiteral("Name");
        title.Left = 1700, title.Top = 300, title.Width = 3600, title.Height = 315;
        name = title.Id;
        const auto add = [&f, index](int16_t kind, const QString& elementName, int32_t top,
                             const char* key = nullptr, const char* value = nullptr) {
            const int16_t at = f.ElementCount;
            neInitElement(index, at, kind);
            f.ElementCount = int16_t(at + 1);
            ElementDef& e = f.Elements[size_t(at)];
            e.Name = elementName;
            e.Top = top;
            e.Left = kind == ElLabel ? 200 : 1700;
            e.Width = kind == ElLabel ? 1400 : 3600;
            if (key)
                ParSet(e.Params, QString::fromLatin1(key), QString::fromUtf8(value));
            return e.Id;
        };
        add(ElLabel, QStringLiteral("Name"), 330);
        add(ElLabel, QStringLiteral("Price"), 780);
        price = add(ElText, QStringLiteral("Price"), 750, "ttype", "5");
        add(ElLabel, QStringLiteral("Bought"), 1230);
        bought = add(ElText, QStringLiteral("Bought"), 1200, "ttype", "3");
        add(ElLabel, QStringLiteral("Colour"), 1680);
        colour = add(ElCombo, QStringLiteral("Colour"), 1650, "liststr", "Red\r\nGreen\r\nBlue");
        inStock = add(ElFlag, QStringLiteral("In stock"), 2100);
        add(ElLabel, QStringLiteral("Notes"), 2580);
        notes = add(ElMultiLine, QStringLiteral("Notes"), 2550);
        f.Elements[size_t(f.ElementCount - 1)].Height = 1200;
        ieRebuildFieldCache();
        ASSERT_TRUE(neSaveAllFR());
        frBuildFormMenus();
    }

    int16_t elementIndex(int32_t fieldId) const
    {
        const FormDef& f = formAt(formIndex);
        for (int16_t i = 0; i < f.ElementCount; ++i)
            if (f.Elements[size_t(i)].Id == fieldId)
                return i;
        return -1;
    }
    // The control of the element on the main window's form.
    template <class T> T* control(int32_t fieldId) const
    {
        auto* widget = dynamic_cast<T*>(frGetElementObj(form, elementIndex(fieldId)));
        EXPECT_NE(widget, nullptr) << "no control for field " << fieldId;
        return widget;
    }
    // The first label of the form: clicking it clicks the canvas under it.
    ui::Label* firstLabel() const
    {
        const FormDef& f = formAt(formIndex);
        for (int16_t i = 0; i < f.ElementCount; ++i)
            if (f.Elements[size_t(i)].Kind == ElLabel)
                return dynamic_cast<ui::Label*>(frGetElementObj(form, i));
        return nullptr;
    }

    // Types into a text field as a user: clicks into it, selects what it holds, types.
    static void typeInto(ui::TextBox* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        driver::click(box);
        driver::press(box, Qt::Key_A, Qt::ControlModifier);
        driver::type(box, text);
    }

    // The values of the record as the database file holds them.
    std::map<int32_t, QString> stored(int32_t recordId) const
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        std::map<int32_t, QString> values;
        for (int32_t field : { name, price, bought, colour, inStock, notes })
            values[field] = qeGetData(record, field);
        return values;
    }

    // What the form's controls show for the current record.
    void expectShown(const std::map<int32_t, QString>& values) const
    {
        ASSERT_EQ(gCurFormIndex, formIndex);
        EXPECT_EQ(control<ui::TextBox>(name)->Text(), values.at(name));
        EXPECT_EQ(control<ui::TextBox>(price)->Text(), values.at(price));
        EXPECT_EQ(control<ui::TextBox>(bought)->Text(),
            QLocale().toString(QDate(2026, 3, 15), shortDateForm()))
            << "shown as the locale writes dates, the year whole";
        EXPECT_EQ(control<ui::ComboBox>(colour)->Text(), values.at(colour));
        EXPECT_EQ(control<ui::CheckBox>(inStock)->Value(), values.at(inStock).toInt());
        EXPECT_EQ(control<ui::TextBox>(notes)->Text(), values.at(notes));
    }

    MainForm* form = nullptr;
    int ends = 0;
    int16_t formIndex = -1;
    int32_t formId = 0;
    int32_t name = 0, price = 0, bought = 0, colour = 0, inStock = 0, notes = 0;
};

TEST_F(FormRoundTrip, ARecordAddedAndEditedOnItsFormIsThereAfterTheProgramIsStartedAgain)
{
    // File > New Database, answered with a file in the test's folder.
    const QString file = tempPath(QStringLiteral("Workshop.korva"));
    answerFileDialog(file);
    choose(form->mnuFile2(0));
    ASSERT_EQ(gDbClosed, 0);
    ASSERT_EQ(gDatabase.head.FilePath, file);
    silenceMessages();

    addRecordType();

    // Add > Folder beside the shown one, named in the input box, then made to hold tools only
    // in its properties.
    const int32_t firstShown = gDatabase.curFolder.Id;
    ASSERT_GT(firstShown, 0);
    answerInputBox(QStringLiteral("Tools"));
    choose(form->mnuAddFolder(0));
    const int32_t tools = gDatabase.curFolder.Id;
    ASSERT_EQ(gDatabase.curFolder.Name, QStringLiteral("Tools"));
    driver::answerNextModal([this](QWidget* w) {
        auto* dialog = qobject_cast<OptionsForm*>(w);
        ASSERT_NE(dialog, nullptr);
        driver::click(dialog->MainTab,
            dialog->MainTab->tabRect(dialog->MainTab->TabIndex(QStringLiteral("rootp3")) - 1).center());
        ui::ComboBox* type = dialog->folderContent->RootRecTypeCombo;
        driver::choose(type, QStringLiteral("Tool"));
        EXPECT_EQ(type->ItemData(type->ListIndex()), formId);
        driver::click(dialog->OkButt);
    });
    choose(form->mnuRootAct(4));
    popupClickTick(form->PopupClickTimerAct);
    {
        FolderInfo folder;
        neLoadRoot(tools, folder, true);
        ASSERT_EQ(ParGetNum(folder.Params, QStringLiteral("root_rectype")), formId);
    }

    // The folder's pop-up menu: Add > Tool makes the record and shows it on its form.
    lstUpdateList();
    driver::runEvents();
    driver::answerNextPopup(form->mnuAdd->Caption() + QStringLiteral(">Tool"));
    const QPoint node = onNode(tools);
    driver::mouseDown(form->MainList, node, Qt::RightButton);
    driver::mouseUp(form->MainList, node, Qt::RightButton);
    driver::runEvents();
    ASSERT_EQ(driver::takeProblems(), QStringList());
    ASSERT_GT(gDatabase.curRecord.Id, 0);
    ASSERT_EQ(gDatabase.curRecord.FormId, formId);
    ASSERT_EQ(gDatabase.curFolder.Id, tools);
    const int32_t record = gDatabase.curRecord.Id;

    // The user fills in the form and clicks a label, which saves the record.
    typeInto(control<ui::TextBox>(name), QStringLiteral("Mitre saw"));
    typeInto(control<ui::TextBox>(price), QStringLiteral("249.5"));
    typeInto(control<ui::TextBox>(bought), QStringLiteral("2026-03-15"));
    driver::choose(control<ui::ComboBox>(colour), QStringLiteral("Green"));
    ui::CheckBox* flag = control<ui::CheckBox>(inStock);
    driver::click(flag, QPoint(8, flag->height() / 2)); // on its box
    ui::TextBox* noteBox = control<ui::TextBox>(notes);
    driver::click(noteBox);
    driver::type(noteBox, QStringLiteral("Blade 254 mm"));
    driver::click(firstLabel());
    std::map<int32_t, QString> expected { { name, QStringLiteral("Mitre saw") },
        { price, QStringLiteral("249.5") }, { bought, QStringLiteral("2026-03-15") },
        { colour, QStringLiteral("Green") }, { inStock, QStringLiteral("1") },
        { notes, QStringLiteral("Blade 254 mm") } };
    EXPECT_EQ(stored(record), expected);

    // Edited again: a new price, and the notes get a second line; left by showing another folder.
    typeInto(control<ui::TextBox>(price), QStringLiteral("199"));
    driver::click(noteBox);
    driver::press(noteBox, Qt::Key_End, Qt::ControlModifier);
    driver::press(noteBox, Qt::Key_Return);
    driver::type(noteBox, QStringLiteral("Spare blade"));
    clickFolder(firstShown);
    ASSERT_EQ(gDatabase.curFolder.Id, firstShown);
    expected[price] = QStringLiteral("199");
    expected[notes] = QStringLiteral("Blade 254 mm\r\nSpare blade");
    EXPECT_EQ(stored(record), expected);
    EXPECT_EQ(takeMessages(), QStringList());

    // The program is closed by its close box and started again; File > Open opens the database.
    form->close();
    ASSERT_EQ(ends, 1);
    ASSERT_NE(gDbClosed, 0);
    delete MainForm::loaded();
    startProgram();
    answerFileDialog(file);
    choose(form->mnuFile2(1));
    ASSERT_EQ(gDbClosed, 0);
    ASSERT_EQ(gDatabase.head.FilePath, file);
    silenceMessages();

    EXPECT_EQ(stored(record), expected);
    clickFolder(tools);
    ASSERT_EQ(gDatabase.curRecord.Id, record) << "the folder shows its one record";
    driver::runEvents();
    expectShown(expected);
    // Folder > Layout > Form Only, to see the whole form.
    choose(form->mnuFolderLayout2(5));
    ASSERT_EQ(gDatabase.curRecord.Id, record);
    expectShown(expected);
    driver::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/form_round_trip.png"));
    EXPECT_EQ(driver::takeProblems(), QStringList());
    EXPECT_EQ(takeMessages(), QStringList());
}

} // namespace
