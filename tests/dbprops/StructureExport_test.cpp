// The structure export: every form with the fields that hold data and their types, relational
// fields linking to their form, and the folder tree as nested lists; names written as text.
#include "MaintenanceFixture.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dbprops/StructureExport.h"
#include "designer/model/ElementTypes.h"
#include "platform/ui/Button.h"
#include "platform/winapi/WinApi.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QFile>
#include <QScopeGuard>

#include <sys/stat.h>

namespace korva {
namespace {

namespace driver = ui::testing;

// Checks the exported HTML page from the type names of single fields up to the file on disk. SetUp
// builds two forms and a small folder tree that between them hold the special cases: names needing
// escapes, links to an existing and to an absent form, and a form without data fields. The tests
// then go through glElementTypeName, structExportText, the export button and StructExportToFile,
// the button's file being compared with the text function's result.
class StructureExport : public testing::MaintenanceFixture {
protected:
    void SetUp() override
    {
        // Comes first, because it creates the database and the Stock folder that the lines below
        // build on.
        MaintenanceFixture::SetUp();
        FormDef& items = formAt(0);
        items.Name = QStringLiteral("Items");
        // The slot just past the last form; it becomes part of the database only when FormCount is
        // raised below.
        FormDef& shelves = formAt(gDatabase.head.FormCount);
        shelves = FormDef {};
        shelves.Id = 77;
        shelves.Name = QStringLiteral("Shelves <east>");
        gDatabase.head.FormCount += 1;
        // Kept in a named string because the settings below hold only pointers into it.
        const std::string relatedForm = std::to_string(shelves.Id);
        items.Elements = {
            element(11, ElText, "Title", {}),
            element(12, ElLabel, "Heading", {}),
            element(13, ElText, "Price", { { "ttype", "5" } }),
            element(14, ElValueButton, "Shelf", { { "doing", "3" }, { "rel_rectype", relatedForm.c_str() } }),
            element(15, ElRelationGrid, "Neighbours", { { "rel_rectype", relatedForm.c_str() } }),
            element(16, ElValueButton, "Gone", { { "doing", "3" }, { "rel_rectype", "4242" } }),
            element(17, ElButton, "Order", {}),
            element(18, ElValueButton, "Manual", { { "doing", "7" } }),
        };
        // The count is kept apart from the vector and must match it, since loops over a form's
        // elements run up to ElementCount.
        items.ElementCount = int16_t(items.Elements.size());
        shelves.Elements = { element(1, ElLabel, "Only a label", {}), element(2, ElButton, "And a button", {}) };
        shelves.ElementCount = 2;

        // Gives Stock two sub-folders, A with A1 inside it and "B & C", so both nesting and
        // escaping are put to use.
        const int32_t a = addFolder(stock, QStringLiteral("A"));
        addFolder(a, QStringLiteral("A1"));
        addFolder(stock, QStringLiteral("B & C"));
    }

    static ElementDef element(int32_t id, int16_t kind, const char* name,
        std::initializer_list<std::pair<const char*, const char*>> settings)
    {
        ElementDef e;
        e.Id = id;
        e.Kind = kind;
        e.Name = QString::fromUtf8(name);
        e.Params = testing::params(settings);
        return e;
    }
};

TEST_F(StructureExport, TypeNamesFollowKindAndSubtype)
{
    // The first character of a type name marks whether the field holds data and the rest is the
    // name. The subtype comes from "ttype" for a text and from "doing" for a value button. An
    // unreadable "x" falls back to Text, while "6z" still gives folder.
    const struct {
        int16_t kind;
        const char* key;
        const char* value;
        const char* name;
    } cases[] = { { ElText, "ttype", "3", "1Date" }, { ElText, "ttype", "9", "b0" }, { ElText, "ttype", "x", "1Text" },
        { ElValueButton, "doing", "2", "1Url" }, { ElValueButton, "doing", "4", "0Relational Lookup" },
        { ElValueButton, "doing", "6z", "1folder" }, { ElRichText, "", "", "2RTF" }, { ElShape, "", "", "0Image" },
        { 15, "", "", "b0" } };
    for (const auto& c : cases) {
        ElementDef e;
        e.Kind = c.kind;
        // An empty key stands for an element without settings.
        if (*c.key)
            e.Params = testing::params({ { c.key, c.value } });
        EXPECT_EQ(glElementTypeName(e), QString::fromUtf8(c.name)) << c.kind << " " << c.value;
    }
}

TEST_F(StructureExport, ThePageNamesEveryFormFieldAndFolder)
{
    const QString html = structExportText();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html><head>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>")));
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
        const FormDef& form = formAt(i);
        EXPECT_TRUE(html.contains(QStringLiteral("<a name='form%1'></a><h2>%2</h2>").arg(form.Id).arg(form.Name.toHtmlEscaped())))
            << form.Name;
        for (int e = 0; e < form.ElementCount; ++e) {
            const ElementDef& field = form.Elements[size_t(e)];
            // "1Date" gives 1 and counts as data. "0Image" gives 0, and "b0" gives 0 as well
            // because its first character is no digit, so both are left out.
            const bool holdsData = glElementTypeName(field).left(1).toInt() > 0;
            // Compared in both directions: a field with data must have its row, and one without
            // must not.
            EXPECT_EQ(html.contains(QStringLiteral("<tr><td>") + field.Name.toHtmlEscaped() + QStringLiteral("<td>")),
                holdsData)
                << field.Name;
        }
    }
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Price<td>Number")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Manual<td>File")));
    // The target is the form's Id, 77, matching the form77 anchor. A value button is worded as a
    // link to one form, the relation grid below as a list of it.
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><td>Shelf<td><a href='#form77'>Link to '<b>Shelves &lt;east&gt;</b>'</a>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<tr><td>Neighbours<td><a href='#form77'>List of '<b>Shelves &lt;east&gt;</b>'</a>")));
    // No form has the Id 4242, so the row stays but its type cell is empty and the next row
    // follows at once.
    EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Gone<td><tr>")));
    // A form of labels and buttons only: the header row alone.
    EXPECT_TRUE(html.contains(QStringLiteral("Shelves &lt;east&gt;</h2><table><tr><td><b>Field</b><td><b>Type</b></table>")));
    // The folder tree in order, each folder's sub-folders nested under it.
    EXPECT_TRUE(html.contains(QStringLiteral("<li>Stock<ul><li>A<ul><li>A1<ul></ul></ul><li>B &amp; C<ul></ul></ul>")))
        << html;
    const FolderInfo main = folderOnFile(mainFolderId);
    // The top folder stands as plain text under the heading; only the folders below it become list
    // items.
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>Folders</h1>") + main.Name.toHtmlEscaped() + QStringLiteral("<ul><li>")));
    for (int32_t i = 0; i < main.SubFolderCount; ++i)
        EXPECT_TRUE(html.contains(QStringLiteral("<li>") + folderOnFile(main.SubFolderIds[size_t(i)]).Name.toHtmlEscaped()));
}

TEST_F(StructureExport, TheButtonWritesTheChosenFileAndOpensItCancelWritesNothing)
{
    DBProps window;
    openPage(window, QStringLiteral("stat"));
    QStringList opened;
    // Takes the place of opening the file in another program and records what would have been
    // opened.
    winapi::setShellOpenHandler([&](const QString& file) {
        opened << file;
        return 42;
    });
    const QString target = testing::tempPath(QStringLiteral("structure.html"));

    // An empty name stands for a cancelled dialog. The answer has to be set before the click that
    // asks for it.
    testing::answerFileDialog(QString());
    driver::click(driver::find<ui::Button>(QStringLiteral("DBProps.StatExportButt")));
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(opened.isEmpty());

    testing::answerFileDialog(target);
    driver::click(driver::find<ui::Button>(QStringLiteral("DBProps.StatExportButt")));
    // Removed before the test ends, because the handler refers to the local list opened.
    winapi::setShellOpenHandler({});
    EXPECT_EQ(opened, QStringList { target });
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the page text followed by one line end.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), structExportText() + QStringLiteral("\r\n"));
    EXPECT_EQ(driver::takeProblems(), QStringList());
}

// The structure of an owner-only database is owner-only on disk too, also written over a file
// that others could read.
TEST_F(StructureExport, TheFileKeepsTheDatabasesOwnerOnlyMode)
{
    // With a umask of 022, new files are readable by group and others, so an owner-only result
    // must come from the export itself. The guard puts the former mask back however the test ends.
    const auto restoreUmask = qScopeGuard([before = ::umask(022)] { ::umask(before); });
    ASSERT_TRUE(QFile::setPermissions(gDatabase.head.FilePath, QFile::ReadOwner | QFile::WriteOwner));
    const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    const QString target = testing::tempPath(QStringLiteral("structure.html"));
    // The first pass creates the file. It is then made readable for others, so the second pass has
    // to tighten an existing file.
    for (const char* run : { "new", "over a readable file" }) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(StructExportToFile(target));
        EXPECT_EQ(QFile::permissions(target) & others, QFileDevice::Permissions());
        ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOther));
    }
}

// A full disk was answered as a written structure, which was then opened cut short.
TEST_F(StructureExport, AFullDiskIsSaidAndLeavesNoFile)
{
    const QString target = testing::tempPath(QStringLiteral("full.html"));
    bool written = true;
    {
        // With a limit of 0 bytes nothing can be written. The inner block lifts the limit again
        // before the results are checked.
        const testing::FileSizeLimit fullDisk(0);
        written = StructExportToFile(target);
    }
    EXPECT_FALSE(written);
    // Exactly one message is expected, naming the target file.
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(523, 0), target) });
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
} // namespace korva
