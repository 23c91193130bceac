// The main window's table of a new folder that a parser's run filled: it lists the parsed
// fields as columns, so the parsed rows show their values.
#include "mainwindow/OpenWindowFixture.h"

#include "base/CurrentUser.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "forms/FormBuild.h"
#include "forms/MainRecord.h"
#include "parser/ParseText.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/NewFolder.h"
#include "store/NewObjects.h"
#include "store/VarStore.h"

#include <QDir>

using namespace korva;
using namespace korva::testing;

namespace {

// Follows a parsed text through to the grid of the open main window. Two text fields are added to
// the first form and saved, a new folder is made, and a hand-built parser string fills it with one
// record per line. The folder is then shown, and the grid's captions and row count are read.
class ParsedFolderView : public OpenWindowFixture {
protected:
    int32_t addField(const char* fieldName)
    {
        FormDef& f = formAt(0);
        // The old count is the index of the next free element. The element is set up there before
        // the count is raised, and its name is set afterwards. The id returned is the one found in
        // the element, so callers can use it as a field id.
        const int16_t index = f.ElementCount;
        neInitElement(0, index, ElText);
        f.ElementCount = int16_t(index + 1);
        f.Elements[size_t(index)].Name = QString::fromUtf8(fieldName);
        return f.Elements[size_t(index)].Id;
    }
};

TEST_F(ParsedFolderView, ANewFolderFilledByAParserListsTheParsedFieldsAsColumns)
{
    form->show();
    const int32_t product = addField("Product");
    const int32_t amount = addField("Amount");
    // Runs after both fields are added, because the cache has to know them before the parser
    // refers to their ids.
    ieRebuildFieldCache();
    ASSERT_TRUE(neSaveAllFR());
    gCurFormIndex = 0;
    gMainFormBuiltId = formAt(0).Id;
    QString folderName = QStringLiteral("Parsed");
    const int32_t target = qeNewFolder(mainFolderId, gCurUser, 0, folderName, true, QStringLiteral("<ico>root"));
    ASSERT_GT(target, 0);

    QString parser;
    // The two definitions share the ";": the first takes what stands before it, the second what
    // follows up to the end of the line. "Bolts;40" gives Bolts and 40.
    const std::pair<const char*, QString> keys[] = { { "form_id", QString::number(formAt(0).Id) }, { "new_rec", "1" },
        { "sep", "1" }, { "sep_text", "[BR]" }, { "root_set", "1" }, { "root_id", QString::number(target) },
        { "field_n", "2" }, { "field_id0", QString::number(product) }, { "field_bl0", "" }, { "field_br0", ";" },
        { "field_id1", QString::number(amount) }, { "field_bl1", ";" }, { "field_br1", "" } };
    for (const auto& [key, value] : keys)
        ParSet(parser, QLatin1String(key), value);
    QString text = QStringLiteral("Bolts;40\r\nNuts;75");
    VarStore vars;
    ASSERT_TRUE(ieParseText(text, gDatabase.curRecord, parser, vars));
    frLeaveMainRecord(false);

    frSetRoot(target, 0, false);
    // Lets the window handle its pending events before the grid is read.
    ui::testing::runEvents();
    QStringList captions;
    // Grid columns count from 1, so the last one equals columnCount().
    for (int column = 1; column <= form->MainGrid->columnCount(); ++column)
        captions << form->MainGrid->columnCaption(column);
    EXPECT_TRUE(captions.contains(QStringLiteral("Product")) && captions.contains(QStringLiteral("Amount")))
        << captions.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(form->MainGrid->rowCount(), 2);
    QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
    ui::testing::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/parsed-new-folder.png"));
}

} // namespace
