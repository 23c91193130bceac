// The wizard's export page: the records, record types and templates it offers as the choices
// change, the output file that follows the template's extension and changes only through the
// save dialog, Finish exporting (asking before it replaces a file) with the page left open,
// and the offer to make a template when there is none.
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "platform/winapi/WinApi.h"
#include "store/CurrentFolder.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/HomeWithoutDocuments.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

class ExportPage : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        installWizardWindow();
        // Messages are shown, so that the tests answer them.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        addTemplate(
            0, QStringLiteral("Web"), 0, params({ { "ext", "html" } }), { "<ul>", "<li>row</li>", "</ul>" });
        addTemplate(0, QStringLiteral("Text"), 0, params({ { "ext", "txt" } }), { "", "row;", "" });
        winapi::setShellOpenHandler([this](const QString& path) {
            opened << path;
            return 33;
        });
        gDatabase.curRecord = RecordData {};
        // The main window shows the folder "Stock".
        neLoadRoot(stock, gDatabase.curFolder, false);
        gDatabase.curFolderRecs.assign(gDatabase.curFolder.RecordIds.begin(),
            gDatabase.curFolder.RecordIds.begin() + gDatabase.curFolder.RecordCount);
        gCurFolderRecCount = gDatabase.curFolder.RecordCount;
        folder = tempPath(QStringLiteral("export")) + u'/';
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        setTextOutputEditorWindow({});
        winapi::setShellOpenHandler({});
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        PickerFixture::TearDown();
    }

    static void addTemplate(int32_t formIndex, const QString& name, int16_t kind, const QString& settings,
        std::initializer_list<const char*> parts)
    {
        FormDef& form = formAt(formIndex);
        TextOutput output;
        output.Name = name;
        output.Id = ++form.NextTextOutputId;
        output.Kind = kind;
        output.Settings = settings;
        size_t i = 0;
        for (const char* part : parts)
            output.Parts[i++] = QString::fromUtf8(part);
        form.TextOutputs.push_back(output);
        form.TextOutputCount = int16_t(form.TextOutputs.size());
    }

    // Opens the page of the group; `work` runs in the shown wizard, which Cancel then closes.
    static bool open(const std::function<void(WizardForm&)>& work, int16_t group = 0)
    {
        driver::answerNextModal([&](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            driver::click(wizard->CancelButt);
        });
        QString input;
        QString tag = QString::number(group);
        return suOpenWizardPage(wizardExportPage, input, tag);
    }

    // Types a character into the output path: the save dialog opens and chooses the file.
    static void choosePath(WizardForm& wizard, const QString& path)
    {
        answerFileDialog(path);
        driver::type(wizard.toText, QStringLiteral("x"));
    }

    static QString fileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }

    static QStringList entries(const ui::ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i)
            texts << list.List(i);
        return texts;
    }

    QString folder;
    QStringList opened;
};

} // namespace

TEST_F(ExportPage, TheChoicesFollowEachOtherAndTheTemplatesExtension)
{
    const QString itemName = formAt(0).Name;
    EXPECT_FALSE(open([&](WizardForm& wizard) {
        EXPECT_TRUE(wizard.toFrame->isVisible());
        EXPECT_EQ(wizard.Caption(), txGetText(3650, 0));
        EXPECT_EQ(wizard.toCombo(0)->Text(), txGetText(3990, 2) + QStringLiteral(" Stock"));
        EXPECT_EQ(entries(*wizard.toCombo(1)), (QStringList { itemName, QStringLiteral("Supplier") }));
        EXPECT_EQ(wizard.toLabel(2)->Caption(), txGetText(340, 5) + QStringLiteral("3"));
        EXPECT_EQ(entries(*wizard.toCombo(2)),
            (QStringList { itemName + QStringLiteral("::Web"), itemName + QStringLiteral("::Text") }));
        EXPECT_TRUE(wizard.FinButt->isEnabled());
        EXPECT_TRUE(wizard.toText->Tag().endsWith(QStringLiteral("out.html")))
            << wizard.toText->Tag().toStdString();
        driver::screenshot(&wizard, QStringLiteral(KORVA_SCREENSHOT_DIR "/export-page.png"));

        // Another extension keeps the folder and the name.
        choosePath(wizard, folder + QStringLiteral("list.html"));
        driver::choose(wizard.toCombo(2), 1);
        EXPECT_EQ(wizard.toText->Tag(), folder + QStringLiteral("list.txt"));
        EXPECT_EQ(wizard.toText->Text(), glPathForDisplay(folder + QStringLiteral("list.txt"), 30));

        // A record type without templates: the hint for administrators, no Finish.
        driver::choose(wizard.toCombo(1), 1);
        EXPECT_EQ(wizard.toLabel(2)->Caption(), txGetText(340, 5) + QStringLiteral("1"));
        EXPECT_FALSE(wizard.toCombo(2)->isVisible());
        EXPECT_TRUE(wizard.toLabel(4)->isVisible());
        EXPECT_FALSE(wizard.FinButt->isEnabled());
        driver::screenshot(&wizard, QStringLiteral(KORVA_SCREENSHOT_DIR "/export-page-no-template.png"));

        // Back to the first record type: its templates are listed again, the first chosen.
        driver::choose(wizard.toCombo(1), 0);
        EXPECT_EQ(wizard.toCombo(2)->ListIndex(), 0);
        EXPECT_TRUE(wizard.FinButt->isEnabled());
    })) << "a page closed with Cancel answers false";
}

TEST_F(ExportPage, FinishExportsTheRecordsOfTheTypeAndAsksBeforeReplacingTheFile)
{
    const QString path = folder + QStringLiteral("list.html");
    open([&](WizardForm& wizard) {
        choosePath(wizard, path);
        driver::click(wizard.FinButt);
        EXPECT_EQ(fileText(path), QStringLiteral("<ul><li>row</li><li>row</li><li>row</li></ul>"));
        EXPECT_EQ(opened, QStringList { path });
        EXPECT_TRUE(wizard.isVisible()) << "the page stays open for the next export";

        QString asked;
        answerMessage(&asked, QMessageBox::Cancel);
        QFile(path).resize(0);
        driver::click(wizard.FinButt);
        EXPECT_EQ(asked, glFillPlaceholder(txGetText(515, 0), path));
        EXPECT_EQ(fileText(path), QString()) << "Cancel exports nothing";

        answerMessage(&asked, QMessageBox::No);
        answerFileDialog(folder + QStringLiteral("other.html"));
        driver::click(wizard.FinButt);
        EXPECT_EQ(fileText(folder + QStringLiteral("other.html")).size(), 45) << "No chooses another file";

        answerMessage(&asked, QMessageBox::Yes);
        driver::click(wizard.FinButt);
        EXPECT_EQ(fileText(folder + QStringLiteral("other.html")).size(), 45);
        EXPECT_EQ(fileText(path), QString());
    });
}

// The first output file is proposed in a folder that is there: the home folder when the account
// has no documents folder. The shared window stays loaded between uses, so the test unloads it
// for the page to load again.
TEST_F(ExportPage, TheFirstOutputFileIsProposedInAFolderThatExists)
{
    const HomeWithoutDocuments home;
    sharedWizard().unload();
    open([&](WizardForm& wizard) {
        EXPECT_EQ(QFileInfo(wizard.toText->Tag()).path() + u'/', home.path()) << wizard.toText->Tag();
    });
}

TEST_F(ExportPage, TemplatesThatWriteNoFileHideThePath)
{
    addTemplate(0, QStringLiteral("Letters"), 5, {}, { "", "Dear customer" });
    addTemplate(0, QStringLiteral("Catalogue"), 4, {}, { "Catalogue" });
    open(
        [&](WizardForm& wizard) {
            driver::choose(wizard.toCombo(2), QStringLiteral("%1::Letters").arg(formAt(0).Name));
            EXPECT_TRUE(wizard.toText->isVisible());
            EXPECT_TRUE(wizard.toText->Tag().endsWith(QStringLiteral(".docx")))
                << "documents are written as .docx";
            choosePath(wizard, folder + QStringLiteral("letter.docx"));
            // One document left open in the word processor writes no file at the path.
            driver::choose(wizard.toCombo(2), QStringLiteral("%1::Catalogue").arg(formAt(0).Name));
            EXPECT_FALSE(wizard.toText->isVisible());
            EXPECT_FALSE(wizard.toButton(2)->isVisible());
            EXPECT_EQ(wizard.toText->Tag(), folder + QStringLiteral("letter.docx"));
        },
        2);
}

TEST_F(ExportPage, EditingOrMakingATemplateListsTheTemplatesAgain)
{
    int16_t editedForm = -1;
    int16_t editedTemplate = -1;
    setTextOutputEditorWindow({ [&](int16_t, int16_t& form, int16_t& output) {
                                   editedForm = form;
                                   editedTemplate = output;
                                   return formAt(0).TextOutputCount;
                               },
        [] {
            // The user renames the template and adds one.
            formAt(0).TextOutputs[1].Name = QStringLiteral("Plain text");
            addTemplate(0, QStringLiteral("Extra"), 0, {}, { "" });
            return int(formAt(0).TextOutputCount);
        } });
    const QString item = formAt(0).Name + QStringLiteral("::");
    open([&](WizardForm& wizard) {
        driver::choose(wizard.toCombo(2), 1);
        driver::click(wizard.toButton(0));
        EXPECT_EQ(editedForm, 0);
        EXPECT_EQ(editedTemplate, 1);
        EXPECT_EQ(entries(*wizard.toCombo(2)),
            (QStringList { item + QStringLiteral("Web"), item + QStringLiteral("Plain text"),
                item + QStringLiteral("Extra") }));
        EXPECT_EQ(wizard.toCombo(2)->ListIndex(), 1) << "the edited template stays chosen";

        // A new template made in the wizard is the last of its record type; here the user
        // cancels, and the last one is chosen all the same.
        driver::answerNextModal([](QWidget* window) {
            auto* nested = qobject_cast<WizardForm*>(window);
            ASSERT_NE(nested, nullptr);
            EXPECT_EQ(nested->WizMode, wizardNewTemplatePage);
            driver::click(nested->CancelButt);
        });
        driver::click(wizard.toButton(1));
        EXPECT_EQ(wizard.toCombo(2)->ListIndex(), 2);
    });
}

TEST_F(ExportPage, WithoutATemplateThePageIsNotShownButATemplateIsOffered)
{
    formAt(0).TextOutputs.clear();
    formAt(0).TextOutputCount = 0;
    QString asked;
    answerMessage(&asked, QMessageBox::No);
    QString input;
    QString tag = QStringLiteral("4");
    EXPECT_FALSE(suOpenWizardPage(wizardExportPage, input, tag));
    EXPECT_EQ(asked, glFillPlaceholder(txGetText(3600, 3), txGetText(3650, 4)));
    EXPECT_FALSE(sharedWizard().isVisible());
}
