// State that outlives its database: two databases made fresh one after the other in one run, so
// that their element ids and keys are the same, and what the second shows must come from it.
// Covered: the menu image list (icons keyed by name, loaded from the database's elements); the
// formula fields noted as using a record's fields (keyed by record id); the temporary copies of
// stored files, named after their element id; the flags of values found twice in a unique field
// (keyed by record id and field). The next cache is one more case in this file; the
// windows' state has its sibling in tests/shell/TwoDatabasesWalk_test.cpp.
#include "support/DatabaseFixture.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/ElementEvents.h"
#include "store/FieldCache.h"
#include "store/FolderInfo.h"
#include "store/FieldDependencies.h"
#include "store/FileElements.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/PictureLibraries.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/UniqueValues.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <utility>

using namespace korva;

namespace {

class TwoDatabases : public korva::testing::DatabaseFixture {
protected:
    TwoDatabases()
        : DatabaseFixture(Start::Program)
    {
    }

    // A new database whose icon "<ico>mark" is a square of the colour.
    void createWithMark(const QString& name, QColor colour)
    {
        createDatabase(name);
        QImage square(16, 16, QImage::Format_ARGB32);
        square.fill(colour);
        const QString picture = korva::testing::tempPath(name + QStringLiteral(".png"));
        ASSERT_TRUE(square.save(picture));
        ASSERT_TRUE(neAddIcon(picture, QStringLiteral("<ico>mark")));
    }
};

TEST_F(TwoDatabases, TheSecondShowsItsOwnIconsUnderKeysTheFirstUsed)
{
    createWithMark(QStringLiteral("first.korva"), Qt::red);
    suEnsureMenuIcon(QStringLiteral("<ico>mark"));
    ASSERT_EQ(QColor(menuImage(QStringLiteral("<ico>mark")).pixel(8, 8)), QColor(Qt::red));
    ASSERT_TRUE(neCloseDb());

    createWithMark(QStringLiteral("second.korva"), Qt::blue);
    suEnsureMenuIcon(QStringLiteral("<ico>mark"));
    EXPECT_EQ(QColor(menuImage(QStringLiteral("<ico>mark")).pixel(8, 8)), QColor(Qt::blue));
    EXPECT_TRUE(menuImageExists(QStringLiteral("down"))) << "the program's own images stay";
}

TEST_F(TwoDatabases, FormulaFieldsOfTheFirstAreNotRecomputedInTheSecond)
{
    createDatabase(QStringLiteral("first.korva"));
    RecordData record;
    record.Id = 5;
    ASSERT_TRUE(noteFieldUse(record, 2, 7));
    ASSERT_EQ(fieldDependencies(5).size(), 1U);
    ASSERT_TRUE(neCloseDb());

    createDatabase(QStringLiteral("second.korva"));
    EXPECT_TRUE(fieldDependencies(5).empty());
}

TEST_F(TwoDatabases, AStoredFileOfTheSecondIsCopiedFromTheSecond)
{
    // The copy a picture box or an opened attachment shows, of the file stored under the same id.
    const auto storeAndCopy = [](const QString& name, const QByteArray& bytes) {
        const QString source = korva::testing::tempPath(name);
        QFile file(source);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        int32_t id = 0;
        EXPECT_TRUE(neFileElementOp(1, source, id, false));
        QFile copy(neExtractFile(id, source, QString(), QString()));
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly)) << copy.fileName().toStdString();
        return std::pair { id, copy.readAll() };
    };
    createDatabase(QStringLiteral("first.korva"));
    const auto [firstId, firstCopy] = storeAndCopy(QStringLiteral("first.png"), "picture of the first");
    ASSERT_EQ(firstCopy, QByteArray("picture of the first"));
    ASSERT_TRUE(neCloseDb());

    createDatabase(QStringLiteral("second.korva"));
    const auto [secondId, secondCopy] = storeAndCopy(QStringLiteral("second.png"), "picture of the second");
    ASSERT_EQ(secondId, firstId) << "both databases give the file the same id";
    EXPECT_EQ(secondCopy, QByteArray("picture of the second"));
}

TEST_F(TwoDatabases, AValueFoundTwiceInTheFirstDoesNotFlagTheSecondsRecord)
{
    // Form 1's field 2 takes a value no other record of its folder holds; two records of a new
    // folder hold the values. Answers the second record.
    constexpr int32_t codeField = 2;
    const auto twoRecords = [&](const char* first, const char* second) {
        gDatabase.head.FormCount = 1;
        FormDef& form = formAt(0);
        form = FormDef{};
        form.Id = 1;
        ElementDef code;
        code.Id = codeField;
        code.Kind = ElText;
        code.Name = QStringLiteral("Code");
        ParSet(code.Params, QStringLiteral("sys_unique"), QStringLiteral("1"));
        form.Elements = {code};
        form.ElementCount = 1;
        ieRebuildFieldCache();
        const int32_t folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        addListedRecordOfForm(folder, 1, {{codeField, QString::fromLatin1(first)}});
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(addListedRecordOfForm(folder, 1, {{codeField, QString::fromLatin1(second)}}), record,
            false, false));
        return record;
    };
    createDatabase(QStringLiteral("first.korva"));
    RecordData twice = twoRecords("A-1", "A-1");
    qeFieldChanged(nullptr, twice, codeField, false);
    ASSERT_EQ(ParGet(gDatabase.uniqueFlags, uniqueFlagKey(twice.Id, codeField)), QStringLiteral("1"));
    ASSERT_TRUE(neCloseDb());

    createDatabase(QStringLiteral("second.korva"));
    const RecordData own = twoRecords("A-1", "B-2");
    ASSERT_EQ(own.Id, twice.Id) << "both databases give the record the same id";
    EXPECT_EQ(ParGet(gDatabase.uniqueFlags, uniqueFlagKey(own.Id, codeField)), QString())
        << "its value was never found twice";
}

} // namespace
