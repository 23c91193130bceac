// The upgrades of databases with older head versions, each on the model of an open file.
#include "OpenFixture.h"

#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "store/Database.h"
#include "store/FileElements.h"
#include "store/HeadUpgrades.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "support/FormBuilders.h"

#include <QFile>
#include <QImage>

namespace korva::testing {
namespace {

// Each test puts the globals gDatabase, gDbHead and gProgram into the state an old head would
// leave, calls one upgrade and checks what became of the forms, report styles, areas, pictures or
// queries. SetUp opens a freshly made database first, because some of the upgrades also work on
// elements stored in the file. The model is filled by hand, so a test that adds entries to a list
// must set the matching count as well. Three tests also set headVersion before the call.
class HeadUpgrades : public OpenFixture {
protected:
    void SetUp() override
    {
        OpenFixture::SetUp();
        path = makeDatabase(QStringLiteral("old.korva"));
        f2OpenDb(path);
        ASSERT_TRUE(engine::isFileOpen());
        gDbClosed = 0;
    }

    // repInitArea runs first, so members not set here have their initial values. The name carries
    // the id, which lets a test trace a copy to its source: a copy of area 7 has a new Id but is
    // still called "Area 7".
    static ReportArea area(int32_t id, int32_t formId)
    {
        ReportArea a;
        repInitArea(a);
        a.Id = id;
        a.FormId = formId;
        a.Name = QStringLiteral("Area %1").arg(id);
        return a;
    }

    QString path;
};

// Slots 0 and 1 keep areas 9 and 7. The repeated 7 and 9s in slots 2, 4 and 5 and the empty slot 3
// each need an area of their own. Three areas, less the unused 8, plus four new ones make the six
// expected below.
TEST_F(HeadUpgrades, EveryReportStyleGetsSixAreasOfItsOwn)
{
    gDatabase.headVersion = headTagReportSlots;
    gDatabase.reportAreas = {area(7, 1), area(8, 1), area(9, 1)};
    gDatabase.reportAreaCount = 3;
    // Above the highest id in use, 9, so that new areas cannot take the id of an existing one.
    gDatabase.nextReportAreaId = 10;
    // Area 7 stands first in reportAreas and 8000 stands first here. The style's own width of 5000
    // has to give way to it.
    gDatabase.areaLegacyWidths = {8000, 0, 0, 0};
    ReportStyle style;
    repInitReportStyle(style);
    style.AreaIds = {9, 7, 7, -1, 9, 9};
    // The areas were built for form 1. The style says form 3, and the loop below expects that on
    // all six areas, kept and new.
    ParSet(style.Options, QStringLiteral("formid"), QStringLiteral("3"));
    ParSet(style.Options, QStringLiteral("width"), QStringLiteral("5000"));
    gDatabase.reportStyles = {style};
    gDatabase.reportStyleCount = 1;

    neUpgradeReportStyles();

    const ReportStyle& upgraded = gDatabase.reportStyles[0];
    EXPECT_EQ(upgraded.AreaIds[0], 9);
    EXPECT_EQ(upgraded.AreaIds[1], 7);
    EXPECT_NE(upgraded.AreaIds[2], 7) << "the second slot naming area 7 gets a copy";
    // A set drops duplicates, so a size of 6 proves that no two slots share an area.
    QSet<int32_t> ids(upgraded.AreaIds.begin(), upgraded.AreaIds.end());
    EXPECT_EQ(ids.size(), 6);
    EXPECT_EQ(gDatabase.reportAreaCount, 6) << "area 8, which no slot names, is deleted";
    EXPECT_LT(repAreaIndex(8), 0);
    const ReportArea& copy = gDatabase.reportAreas[size_t(repAreaIndex(upgraded.AreaIds[2]))];
    EXPECT_EQ(copy.Name, QStringLiteral("Area 7"));
    for (int32_t id : upgraded.AreaIds)
        EXPECT_EQ(gDatabase.reportAreas[size_t(repAreaIndex(id))].FormId, 3);
    EXPECT_EQ(ParGet(upgraded.Options, QStringLiteral("width")), QStringLiteral("8000")) << "the legacy width of area 7";

    gDatabase.headVersion = headTagReportSlots + 1;
    // Slot 1 already names area 7, so this is again a duplicate that the upgrade would replace if
    // it ran. Only the head version, one higher than before, keeps it in place.
    gDatabase.reportStyles[0].AreaIds[5] = 7;
    neUpgradeReportStyles();
    EXPECT_EQ(gDatabase.reportStyles[0].AreaIds[5], 7) << "newer heads are left alone";
}

TEST_F(HeadUpgrades, FormDefaultsMoveFromTheirElementIntoTheForm)
{
    RecordData defaults;
    // The element is created only to obtain an id: ffCreateElEnd puts it in defaults.Id, and the
    // form needs that id to point at the record.
    engine::ffCreateElBegin();
    engine::ffOut4(0);
    engine::ffCreateElEnd(defaults.Id);
    defaults.FormId = 1;
    // The field ids leave a gap at 2, so the checks can tell a field id from a position: the
    // second default must name field 3.
    for (const auto& [field, value] : {std::pair{1, "first"}, std::pair{3, "third"}}) {
        int16_t position = -1;
        qePutData(defaults, field, QString::fromUtf8(value), position);
    }
    ASSERT_TRUE(neSaveQeRec(defaults, -1));
    gDatabase.head.FormCount = 1;
    formAt(0).Id = 1;
    formAt(0).LegacyDefaultsRecordId = defaults.Id;

    neUpgradeFormDefaults();

    const FormDef& form = formAt(0);
    ASSERT_EQ(form.DefaultCount, 2);
    EXPECT_EQ(form.DefaultFieldIds[1], 3);
    EXPECT_EQ(form.DefaultTexts[0], QStringLiteral("first"));
    EXPECT_EQ(form.DefaultTexts[1], QStringLiteral("third"));
    // Starts at -1 so that the 0 expected below has to come from the call and not from the initial
    // value.
    int32_t kind = -1;
    engine::ffProGetElType(defaults.Id, kind);
    EXPECT_EQ(kind, 0) << "the old element is deleted";
}

// The id comes from the stored form: when it names no readable record, the element it names
// is someone else's (here a stored file) and stays.
TEST_F(HeadUpgrades, ALegacyDefaultsIdThatNamesNoRecordDeletesNothing)
{
    const QString file = tempPath(QStringLiteral("picture.bin"));
    ASSERT_TRUE(writeTestFile(file, "not a record"));
    int32_t fileId = 0;
    ASSERT_TRUE(neFileElementOp(1, file, fileId, false));
    RecordData probe;
    ASSERT_FALSE(neLoadQeRec(fileId, probe, true, true)) << "the fixture needs an element that is no record";
    gDatabase.head.FormCount = 1;
    formAt(0).Id = 1;
    formAt(0).LegacyDefaultsRecordId = fileId;

    neUpgradeFormDefaults();

    EXPECT_EQ(formAt(0).DefaultCount, 0);
    // Starts at 0, the value that stands for a deleted element in the test above, so a call that
    // set nothing would fail the check.
    int32_t kind = 0;
    engine::ffProGetElType(fileId, kind);
    EXPECT_NE(kind, 0) << "the stored file is still there";
}

TEST_F(HeadUpgrades, FirstVersionIconsBackgroundsAndReportForms)
{
    gDatabase.headVersion = headTagFirst;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(qRgb(10, 20, 30));
    // These pixels probe the limit for turning light colours into magenta, 255, 0, 255. 190, 195,
    // 199 has all channels above 187 and is replaced, as is white. 187, 190, 190 stays because its
    // red only equals the limit. The dark fill stays too.
    icon.setPixel(0, 0, qRgb(190, 195, 199));
    icon.setPixel(1, 0, qRgb(187, 190, 190));
    icon.setPixel(2, 0, qRgb(255, 255, 255));
    // BMP stores the pixels without loss, which the exact colour comparisons below depend on.
    const QString iconFile = tempPath(QStringLiteral("icon.bmp"));
    ASSERT_TRUE(icon.save(iconFile, "BMP"));
    int32_t iconId = 0;
    ASSERT_TRUE(neFileElementOp(1, iconFile, iconId, false));
    gDbHead.IconCount = 1;
    gDbHead.IconIds[0] = iconId;
    gDbHead.IconKeys[0] = QStringLiteral("<ico>old");
    gDbHead.PictureCount = 0;

    gDatabase.head.FormCount = 2;
    formAt(0).Id = 1;
    formAt(0).Name = QStringLiteral("Items");
    formAt(0).Height = 3000;
    // The number after fileid is what counts: 12 becomes the id of the new picture entry, and the
    // form then refers to that entry by its key instead of this path.
    formAt(0).BackPicture = QStringLiteral("c:\\old\\back.bmp*fileid:12*");
    formAt(1).Id = 2;
    formAt(1).Name = QStringLiteral("Item report");
    formAt(1).Hidden = 1; // lays out a report of form 1
    formAt(1).Height = 2000;
    repResetReportModel();

    neUpgradeFirstVersion();

    const QImage upgraded = engine::loadElementImage(iconId);
    ASSERT_FALSE(upgraded.isNull());
    EXPECT_EQ(upgraded.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(upgraded.pixel(1, 0), qRgb(187, 190, 190)) << "187 is not strictly above 187";
    EXPECT_EQ(upgraded.pixel(2, 0), qRgb(255, 0, 255));
    EXPECT_EQ(upgraded.pixel(5, 5), qRgb(10, 20, 30));

    ASSERT_EQ(gDbHead.PictureCount, 1);
    EXPECT_EQ(gDbHead.PictureIds[0], 12);
    EXPECT_EQ(gDbHead.PictureNames[0], QStringLiteral("Form Back 0"));
    EXPECT_TRUE(gDbHead.PictureKeys[0].startsWith(QStringLiteral("pp")));
    EXPECT_TRUE(gDbHead.PictureKeys[0].endsWith(QLatin1Char('0')));

    ASSERT_EQ(gDatabase.head.FormCount, 1) << "the report layout form is gone";
    EXPECT_EQ(formAt(0).Name, QStringLiteral("Items"));
    EXPECT_EQ(formAt(0).BackPicture, gDbHead.PictureKeys[0]);
    ASSERT_EQ(gDatabase.reportStyleCount, 2);
    EXPECT_EQ(gDatabase.reportStyles[0].Name, QStringLiteral("Tmp1")) << "the last form first";
    EXPECT_EQ(gDatabase.reportStyles[1].Name, QStringLiteral("Tmp0"));
    // Both styles must name form 1. The second came from form 2, which the upgrade removes, so a
    // style still naming 2 would point at a form that is gone.
    for (const ReportStyle& style : {gDatabase.reportStyles[0], gDatabase.reportStyles[1]}) {
        const ReportArea& record = gDatabase.reportAreas[size_t(repAreaIndex(style.AreaIds[0]))];
        EXPECT_EQ(record.FormId, 1);
        EXPECT_EQ(ParGet(style.Options, QStringLiteral("formid")), QStringLiteral("1"));
    }
    // 2000 is the height of the hidden form, not the 3000 of Items, which shows that Tmp1 took its
    // layout from the form that was removed.
    EXPECT_EQ(gDatabase.reportAreas[size_t(repAreaIndex(gDatabase.reportStyles[0].AreaIds[0]))].Height, 2000);
}

TEST_F(HeadUpgrades, GridsAndQueriesGetTheirSortAndTableStyle)
{
    gDatabase.headVersion = 0x10000008;
    gProgram.buttonBarFont = QStringLiteral("Liberation Sans|9");
    gDatabase.head.FormCount = 1;
    formAt(0) = korva::testing::form(1, "Orders",
        {korva::testing::field(5, "Items", ElRelationGrid), korva::testing::field(6, "Note", ElText)});
    ReportArea a = area(1, 1);
    ReportElement grid;
    grid.Id = 1;
    grid.Kind = 1;
    ParSet(grid.Props, QStringLiteral("field"), QStringLiteral("5"));
    // The three keys fold into one: form 12, field 4 and a descending flag of -1 become "12;4z".
    ParSet(grid.Props, QStringLiteral("ts_form_id"), QStringLiteral("12"));
    ParSet(grid.Props, QStringLiteral("ts_sort_id"), QStringLiteral("4"));
    ParSet(grid.Props, QStringLiteral("ts_sort_za"), QStringLiteral("-1"));
    ReportElement sorted = grid;
    ParSet(sorted.Props, QStringLiteral("ts_sort"), QStringLiteral("12;9"));
    // A field that is no multi-relational grid takes no sort, whatever its keys say (issue 74).
    ReportElement note = grid;
    note.Id = 3;
    ParSet(note.Props, QStringLiteral("field"), QStringLiteral("6"));
    a.Elements = {grid, sorted, note};
    a.ElementCount = 3;
    gDatabase.reportAreas = {a};
    gDatabase.reportAreaCount = 1;

    gDbHead.SavedQueryCount = 3;
    // Builds a query with only the old keys. The upgrade joins form and sort field, so form 1
    // sorted by 12 with flag 1 gives "1;12z", and flag 0 leaves out the z.
    auto query = [](int32_t formId, const char* show, const char* sort, const char* za) {
        SavedQuery q;
        q.FormId = formId;
        ParSet(q.Params, QStringLiteral("show_by_id"), QString::fromLatin1(show));
        ParSet(q.Params, QStringLiteral("sort_by_id"), QString::fromLatin1(sort));
        ParSet(q.Params, QStringLiteral("sort_za"), QString::fromLatin1(za));
        return q;
    };
    gDatabase.head.SavedQueries[0] = query(1, "11", "12", "1");
    // Shown field and sort field are the same here, so only one column results. ts_col_n is one
    // more than the last column number: 2 here, and 3 for the first query with its columns 11 and
    // 12.
    gDatabase.head.SavedQueries[1] = query(2, "5", "5", "0");
    gDatabase.head.SavedQueries[2] = query(3, "6", "7", "0");
    // The table style key is already present, which must keep the upgrade from building columns
    // for this query.
    ParSet(gDatabase.head.SavedQueries[2].Params, QStringLiteral("ts_form_id"), QStringLiteral("3"));

    upgradeSortSpecs();

    EXPECT_EQ(ParGet(gDatabase.reportAreas[0].Elements[0].Props, QStringLiteral("ts_sort")),
        QStringLiteral("12;4z"));
    EXPECT_EQ(
        ParGet(gDatabase.reportAreas[0].Elements[1].Props, QStringLiteral("ts_sort")), QStringLiteral("12;9"))
        << "a sort already there stays";
    EXPECT_EQ(ParGet(gDatabase.reportAreas[0].Elements[2].Props, QStringLiteral("ts_sort")), QString());
    const QString& first = gDatabase.head.SavedQueries[0].Params;
    EXPECT_EQ(ParGet(first, QStringLiteral("sort")), QStringLiteral("1;12z"));
    EXPECT_EQ(ParGet(first, QStringLiteral("ts_col_n")), QStringLiteral("3"));
    EXPECT_EQ(ParGet(first, QStringLiteral("ts_col_id1")), QStringLiteral("11"));
    EXPECT_EQ(ParGet(first, QStringLiteral("ts_col_id2")), QStringLiteral("12"));
    EXPECT_EQ(ParGet(first, QStringLiteral("ts_col_font12")), gProgram.buttonBarFont);
    EXPECT_EQ(ParGet(first, QStringLiteral("ts_form_id")), QStringLiteral("1"));
    const QString& second = gDatabase.head.SavedQueries[1].Params;
    EXPECT_EQ(ParGet(second, QStringLiteral("sort")), QStringLiteral("2;5"));
    EXPECT_EQ(ParGet(second, QStringLiteral("ts_col_n")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(second, QStringLiteral("ts_col_id1")), QStringLiteral("5"));
    EXPECT_TRUE(ParGet(gDatabase.head.SavedQueries[2].Params, QStringLiteral("ts_col_n")).isEmpty())
        << "its own table style stays";
    // gProgram outlives the test, so the font must not stay set for the tests that follow.
    gProgram.buttonBarFont.clear();
}

} // namespace
} // namespace korva::testing
