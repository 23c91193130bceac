// State that outlives its database: two databases made fresh one after the other in one run, so
// that their element ids and keys are the same, and what the second shows must come from it.
// Covered: the menu image list (icons keyed by name, loaded from the database's elements); the
// formula fields noted as using a record's fields (keyed by record id).
#include "support/DatabaseFixture.h"

#include "store/DatabaseClose.h"
#include "store/FieldDependencies.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/PictureLibraries.h"
#include "store/RecordData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
