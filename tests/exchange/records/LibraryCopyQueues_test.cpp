// Pictures and icons of the source's libraries reach the open database's libraries by their
// keys: what is here already is not added again, and a key the source lacks is passed over.
#include "exchange/LibraryCopyQueues.h"
#include "exchange/SourceDatabase.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Fills a source and a target database with overlapping library keys, queues keys while the source
// is open, and adds what was queued once the target is back. The order matters: the source is
// saved and closed, the target created, the source opened for queueing and closed again, and only
// then are the queues added. Results are read from the counts and names of the open database.
class LibraryCopyQueues : public korva::testing::DatabaseFixture {
protected:
    LibraryCopyQueues()
        : DatabaseFixture(Start::Program)
    {
    }

    // Each call overwrites the same temp file, so a picture has to be added to a library before
    // the next one is made; the calls below do both in one expression.
    static QString picture(Qt::GlobalColor colour)
    {
        QImage image(24, 24, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = korva::testing::tempPath(QStringLiteral("picture.png"));
        image.save(path);
        return path;
    }
};

TEST_F(LibraryCopyQueues, OnlyWhatTheLibraryHereLacksIsAdded)
{
    const QString source = createDatabase(QStringLiteral("source.korva"));
    EXPECT_TRUE(glAddLibPicture(picture(Qt::blue), QStringLiteral("pp-logo"), QStringLiteral("Logo")));
    EXPECT_TRUE(glAddLibPicture(picture(Qt::red), QStringLiteral("pp-both"), QStringLiteral("The source's")));
    EXPECT_EQ(glAddLibIcon(picture(Qt::green), QStringLiteral("<ico>both")), QStringLiteral("<ico>both"));
    ASSERT_TRUE(neSaveAll());
    ASSERT_TRUE(neCloseDb());
    createDatabase(QStringLiteral("target.korva"));
    EXPECT_TRUE(glAddLibPicture(picture(Qt::yellow), QStringLiteral("pp-both"), QStringLiteral("Ours")));
    EXPECT_EQ(glAddLibIcon(picture(Qt::cyan), QStringLiteral("<ico>both")), QStringLiteral("<ico>both"));
    // Counted after the target's own "pp-both" and "<ico>both" went in, so a difference later
    // comes from the queues alone.
    const int32_t pictures = gDatabase.head.PictureCount;
    const int32_t icons = gDatabase.head.IconCount;

    ASSERT_TRUE(ieSourceDbOpen(source));
    for (const char* key : {"pp-logo", "pp-both", "pp-nowhere", ""})
        ieQueueLibPicture(QString::fromUtf8(key));
    for (const char* key : {"<ico>both", "<ico>nowhere"})
        ieQueueLibIcon(QString::fromUtf8(key));
    ieSourceDbClose();
    ieAddQueuedPictures();

    EXPECT_EQ(gDatabase.head.PictureCount, pictures + 1);
    const int32_t logo = suPictureIndex(QStringLiteral("pp-logo"));
    // Stops the test before a negative index is cast to size_t and used in the arrays below.
    ASSERT_GE(logo, 0);
    EXPECT_EQ(gDbHead.PictureNames[size_t(logo)], QStringLiteral("Logo"));
    EXPECT_FALSE(engine::loadElementImage(gDbHead.PictureIds[size_t(logo)]).isNull());
    // The source calls this key "The source's", so the name "Ours" shows that the entry here was
    // not overwritten.
    EXPECT_EQ(gDbHead.PictureNames[size_t(suPictureIndex(QStringLiteral("pp-both")))], QStringLiteral("Ours"));
    EXPECT_EQ(gDatabase.head.IconCount, icons);

    // The queues were emptied: adding again adds nothing.
    ieAddQueuedPictures();
    ieAddQueuedIcons();
    EXPECT_EQ(gDatabase.head.PictureCount, pictures + 1);
}

} // namespace
