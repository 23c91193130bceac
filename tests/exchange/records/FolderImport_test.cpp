// Importing folders from another database of ours: a tree of folders arrives with its shape and
// settings and without records, one folder's settings land on a folder here that keeps its
// contents, and the icons they use come along once.
#include "ImportTestSupport.h"

#include "base/LanguageTexts.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "exchange/ExchangeState.h"
#include "exchange/FolderImport.h"
#include "exchange/ImportIdMaps.h"
#include "folderview/FolderTree.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NetMode.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"
#include "store/ToolbarText.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"
#include "support/RecordPickerAnswers.h"

#include <QImage>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace korva;
using korva::testing::DatabaseFixture;
using korva::testing::chooseFolderIn;
using korva::testing::storedFolder;

namespace {

// Gives the names in the order the folder lists its sub-folders, so the comparisons below check
// the order as well as the names. It goes one level down, and a folder without sub-folders gives
// an empty list.
QStringList subFolderNames(int32_t id)
{
    QStringList names;
    const FolderInfo folder = storedFolder(id);
    for (int32_t i = 0; i < folder.SubFolderCount; ++i)
        names << storedFolder(folder.SubFolderIds[size_t(i)]).Name;
    return names;
}

// A folder toolbar of two buttons with the icons.
QString toolbarWithIcons(const QString& first, const QString& second)
{
    // ButtonCount says how many buttons are in use and must match those filled in below. The
    // packed text is what a folder keeps under "root_toolbar".
    auto bar = std::make_unique<ToolbarDef>();
    bar->ButtonCount = 2;
    bar->Buttons[0].Caption = QStringLiteral("Print");
    bar->Buttons[0].IconKey = first;
    bar->Buttons[1].Caption = QStringLiteral("Mail");
    bar->Buttons[1].IconKey = second;
    return glPackToolbar(*bar);
}

// SetUp builds the source database and leaves it open, so a test can still change its folders.
// openTarget() then saves and closes it and makes the target current, and each test calls it
// before importing. The folder ids stay as plain numbers that are valid in the source file only.
class FolderImport : public DatabaseFixture {
protected:
    FolderImport()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sourcePath = createDatabase(QStringLiteral("source.korva"));
        // Two icons for two ways of use: the folder itself shows the plane and its toolbar the
        // train. An import that looked at only one of these places would miss an icon.
        for (const char* key : {"<ico>plane", "<ico>train"}) {
            QImage picture(16, 16, QImage::Format_RGB32);
            picture.fill(QString::fromUtf8(key).contains(QLatin1String("plane")) ? Qt::blue : Qt::red);
            const QString png = korva::testing::tempPath(QStringLiteral("icon.png"));
            picture.save(png);
            EXPECT_EQ(glAddLibIcon(png, QString::fromUtf8(key)), QString::fromUtf8(key));
        }
        ASSERT_TRUE(neSaveAll());
        // Travel / (Air / (Charter), Rail); Travel has records and a toolbar of its own.
        QString settings = korva::testing::params({{"root_layout", "cards"}, {"!c", "1"}, {"1!g", "3"}});
        ParSet(settings, QStringLiteral("root_toolbar"),
            toolbarWithIcons(QStringLiteral("<ico>train"), QStringLiteral("<ico>root")));
        travel = addFolder(mainFolderId, QStringLiteral("Travel"), settings);
        changeFolder(travel, [](FolderInfo& folder) {
            folder.IconKey = QStringLiteral("<ico>plane");
            folder.Colour = 0x123456;
            folder.TableStyleId = 7;
        });
        air = addFolder(travel, QStringLiteral("Air"));
        charter = addFolder(air, QStringLiteral("Charter"));
        rail = addFolder(travel, QStringLiteral("Rail"));
        // Gives Travel a record, so that a copy with RecordCount 0 shows that records are left
        // behind.
        addListedRecordOfForm(travel, formAt(0).Id, {{formAt(0).MainFieldId, QStringLiteral("Ticket")}});
    }

    void openTarget()
    {
        // The import reads the source from its file, so what the test changed there must be saved
        // before it is closed.
        ASSERT_TRUE(neSaveAll());
        ASSERT_TRUE(neCloseDb());
        targetPath = createDatabase(QStringLiteral("target.korva"));
        // Taken from the fresh target, so later counts show only what an import added. Messages
        // from before are taken away too, so the tests see those of the import alone.
        iconsBefore = gDatabase.head.IconCount;
        takeMessages();
    }

    QString sourcePath, targetPath;
    int32_t travel = 0, air = 0, charter = 0, rail = 0;
    int32_t iconsBefore = 0;
};

TEST_F(FolderImport, ATreeArrivesWithItsShapeAndSettingsAndWithoutRecords)
{
    openTarget();
    int32_t sourceId = -1;
    int32_t parentId = -1;
    // With -1 for both ids the import asks twice, first for the source folder and then for the
    // parent here. The answers are queued in that order.
    chooseFolderIn(travel, QStringLiteral("tree-source-picker.png"));
    chooseFolderIn(4);
    ieImportFolderTree(sourcePath, sourceId, parentId);
    EXPECT_EQ(ui::testing::takeProblems(), QStringList{});
    EXPECT_EQ(sourceId, travel) << "the chosen ids are written back";
    EXPECT_EQ(parentId, 4);

    ASSERT_EQ(subFolderNames(4), QStringList{"Travel"});
    // The copy has an id of its own, so it is found through its new parent and not by the source's
    // id.
    const FolderInfo copy = storedFolder(storedFolder(4).SubFolderIds[0]);
    EXPECT_EQ(copy.RecordCount, 0);
    EXPECT_EQ(copy.ParentId, 4);
    EXPECT_EQ(copy.IconKey, QStringLiteral("<ico>plane"));
    EXPECT_EQ(copy.Colour, 0x123456);
    EXPECT_EQ(copy.TableStyleId, 7);
    EXPECT_EQ(ParGet(copy.Params, QStringLiteral("root_layout")), QStringLiteral("cards"));
    EXPECT_EQ(ParGet(copy.Params, QStringLiteral("1!g")), QStringLiteral("3"));
    EXPECT_EQ(subFolderNames(copy.Id), (QStringList{"Air", "Rail"}));
    const int32_t airCopy = storedFolder(copy.Id).SubFolderIds[0];
    EXPECT_EQ(subFolderNames(airCopy), QStringList{"Charter"});

    // The map leads from each source folder to its copy. All four are checked, the nested ones
    // too, because an entry is needed at every depth.
    EXPECT_EQ(txIntMapGet(gExchangeState.importFolderIdMap, travel, false), copy.Id);
    EXPECT_EQ(txIntMapGet(gExchangeState.importFolderIdMap, air, false), airCopy);
    EXPECT_EQ(
        txIntMapGet(gExchangeState.importFolderIdMap, charter, false), storedFolder(airCopy).SubFolderIds[0]);
    EXPECT_EQ(
        txIntMapGet(gExchangeState.importFolderIdMap, rail, false), storedFolder(copy.Id).SubFolderIds[1]);

    // The folder's icon and its toolbar's icon came; "<ico>root", here already, not twice.
    EXPECT_TRUE(suIconExists(QStringLiteral("<ico>plane")));
    EXPECT_TRUE(suIconExists(QStringLiteral("<ico>train")));
    EXPECT_EQ(gDatabase.head.IconCount, iconsBefore + 2);

    // A leaf given by id, under a parent given by id: exactly one new folder, nothing asked.
    ieImportFolderTree(sourcePath, charter, parentId);
    EXPECT_EQ(ui::testing::takeProblems(), QStringList{});
    EXPECT_EQ(subFolderNames(4), (QStringList{"Travel", "Charter"}));
    EXPECT_EQ(storedFolder(storedFolder(4).SubFolderIds[1]).SubFolderCount, 0);
    EXPECT_EQ(gDatabase.head.IconCount, iconsBefore + 2);

    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(subFolderNames(4), (QStringList{"Travel", "Charter"}));
    EXPECT_TRUE(suIconExists(QStringLiteral("<ico>train")));
}

// On a client the server makes each new folder later, so no tree can be copied there: the user
// is told, and nothing is made.
TEST_F(FolderImport, ATreeIsNotCopiedOnASharingClient)
{
    openTarget();
    int32_t parentId = 4;
    // The mode is global. It is switched on just for the call and put back before the checks, so
    // nothing after it runs as a client.
    gNetMode = 2;
    ieImportFolderTree(sourcePath, travel, parentId);
    gNetMode = 0;
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1850, 2)});
    EXPECT_EQ(subFolderNames(4), QStringList{});
}

// A tree the file refuses is rolled back from the file; its nodes in the folder tree went with
// it only once the tree was rebuilt, and stood there pointing at no folder until then.
TEST_F(FolderImport, ATreeTheFileRefusesLeavesNoNodeInTheFolderTree)
{
    openTarget();
    const int32_t trips = addFolder(mainFolderId, QStringLiteral("Trips"));
    // The main window's tree must be loaded and show "Trips" before the import, or there would be
    // no node to look at afterwards.
    MainForm::load();
    lstUpdateList();
    ASSERT_TRUE(qeTreeShowFolder(trips));
    std::optional<korva::testing::FileSizeLimit> fullDisk;
    // The source folder is given by id, so the parent picker is the only one to open.
    korva::testing::answerPicker([&fullDisk, trips](SelectRootForm& picker) {
        // The source is closed now; the copy is written and committed with the disk full.
        fullDisk.emplace(0);
        korva::testing::chooseFolder(picker, trips);
    });
    int32_t parentId = -1;
    ieImportFolderTree(sourcePath, travel, parentId);
    fullDisk.reset();
    EXPECT_EQ(subFolderNames(trips), QStringList{});
    const FolderInfo shown = storedFolder(trips);
    EXPECT_EQ(shown.SubFolderCount, 0);
    // The stored folder can be right while the window still shows a stale node, so the tree itself
    // is read as well.
    QTreeWidgetItem* node = MainForm::loaded()->MainList->Node(folderNodeKey(trips));
    ASSERT_NE(node, nullptr);
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << node->child(i)->text(0);
    EXPECT_EQ(children, QStringList{}) << "no node of a folder the file does not hold";
}

// A source whose folders nest past the limit once made a recursion as deep as the file said.
TEST_F(FolderImport, ATreeNestedPastTheLimitIsRefusedWhole)
{
    // Rail is level 1 and the loop adds levels 2 up to the limit. With a limit of 5 that would be
    // four new folders and a tree of exactly five levels. Travel lies above Rail, so its tree is
    // one level too deep. The folders have to be made before openTarget() closes the source.
    int32_t deepest = rail;
    for (int32_t level = 2; level <= folderTreeImportDepth; ++level)
        deepest = addFolder(deepest, QStringLiteral("Level %1").arg(level));
    openTarget();
    int32_t parentId = 4;
    ieImportFolderTree(sourcePath, rail, parentId);
    EXPECT_EQ(takeMessages(), QStringList{}) << "a tree of the deepest nesting allowed is copied";
    ASSERT_EQ(subFolderNames(4), QStringList{"Rail"});

    ieImportFolderTree(sourcePath, travel, parentId);
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(6762, 0), folderTreeImportDepth)});
    // Travel and Air lie within the limit but are not copied either: the tree comes whole or not
    // at all.
    EXPECT_EQ(subFolderNames(4), QStringList{"Rail"}) << "nothing of the deeper tree";
}

TEST_F(FolderImport, AFolderListedBelowItselfIsCopiedOnce)
{
    // A damaged source: Charter lists Travel as its sub-folder.
    changeFolder(charter, [this](FolderInfo& folder) { addSubFolder(folder, travel); });
    openTarget();
    int32_t parentId = 4;
    ieImportFolderTree(sourcePath, travel, parentId);
    ASSERT_EQ(subFolderNames(4), QStringList{"Travel"});
    const int32_t travelCopy = storedFolder(4).SubFolderIds[0];
    const int32_t airCopy = storedFolder(travelCopy).SubFolderIds[0];
    const int32_t charterCopy = storedFolder(airCopy).SubFolderIds[0];
    EXPECT_EQ(storedFolder(charterCopy).Name, QStringLiteral("Charter"));
    // The copy of Charter drops the link back to Travel, so the target gets a plain tree.
    EXPECT_EQ(subFolderNames(charterCopy), QStringList{});
}

TEST_F(FolderImport, SettingsLandOnAFolderThatKeepsItsRecordsAndSubFolders)
{
    openTarget();
    // The folder gets a sub-folder and a record of its own, which must both still be there after
    // the import.
    const int32_t here = addFolder(4, QStringLiteral("Trips"));
    const int32_t below = addFolder(here, QStringLiteral("Below"));
    const int32_t record = addListedRecordOfForm(here, formAt(0).Id, {{formAt(0).MainFieldId, QStringLiteral("Mine")}});

    chooseFolderIn(travel);
    chooseFolderIn(here, QStringLiteral("props-target-picker.png"));
    ieImportFolderProps(sourcePath);
    EXPECT_EQ(ui::testing::takeProblems(), QStringList{});

    const FolderInfo folder = storedFolder(here);
    EXPECT_EQ(folder.Name, QStringLiteral("Travel"));
    EXPECT_EQ(folder.IconKey, QStringLiteral("<ico>plane"));
    EXPECT_EQ(folder.Colour, 0x123456);
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("root_layout")), QStringLiteral("cards"));
    // Parent, sub-folders and records say where the folder stands and what it holds. They stay as
    // they were here, while the name, icon, colour and parameters come from the source.
    EXPECT_EQ(folder.ParentId, 4);
    ASSERT_EQ(folder.SubFolderCount, 1);
    EXPECT_EQ(folder.SubFolderIds[0], below);
    ASSERT_EQ(folder.RecordCount, 1);
    EXPECT_EQ(folder.RecordIds[0], record);
    EXPECT_TRUE(suIconExists(QStringLiteral("<ico>train")));
    EXPECT_EQ(txIntMapGet(gExchangeState.importFolderIdMap, travel, false), here)
        << "the restore fixes the scripts it took";

    // A cancelled target chooser changes nothing.
    const int32_t icons = gDatabase.head.IconCount;
    // The first import renamed the folder to "Travel". With "Trips" put back, a wrongly applied
    // import of Rail would show in the name.
    changeFolder(here, [](FolderInfo& f) { f.Name = QStringLiteral("Trips"); });
    chooseFolderIn(rail);
    korva::testing::answerPicker([](SelectRootForm& picker) { korva::testing::cancel(picker); });
    ieImportFolderProps(sourcePath);
    EXPECT_EQ(storedFolder(here).Name, QStringLiteral("Trips"));
    EXPECT_EQ(gDatabase.head.IconCount, icons);
}

TEST_F(FolderImport, SettingsNeedFullRightsOnTheFolderHere)
{
    openTarget();
    // The folder's own parameters give group 2 the value 2, and the user who logs in below belongs
    // to that group.
    const int32_t here = addFolder(4, QStringLiteral("Trips"), korva::testing::params({{"!c", "1"}, {"2!g", "2"}}));
    korva::testing::setGroups({{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Staff"), 2, {}, {}}});
    korva::testing::addUser(2, QStringLiteral("Clerk"), 2);
    // loginAs takes a position in the user list, and the user just added is the last one.
    korva::testing::loginAs(int32_t(gDatabase.users.size()) - 1);

    chooseFolderIn(travel);
    chooseFolderIn(here);
    ieImportFolderProps(sourcePath);
    EXPECT_EQ(storedFolder(here).Name, QStringLiteral("Trips"));
    // Travel's parameters have "1!g" but no "2!g", so this value would be missing if the source's
    // parameters had replaced those of the folder.
    EXPECT_EQ(ParGet(storedFolder(here).Params, QStringLiteral("2!g")), QStringLiteral("2"));
}

} // namespace
