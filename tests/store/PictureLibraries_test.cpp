/*
 * Checks the icon and picture tables kept in gDbHead: adding, removing and looking up entries by
 * key. Adding an icon stores its image as an element, enters its key and number in the tables and
 * saves the head, so a failure can come at either write. The count decides which entries are
 * valid, and lookups ignore what lies beyond it.
 */
#include "support/DatabaseFixture.h"

#include "common/ParamString.h"
#include "store/HeadStream.h"
#include "store/PictureLibraries.h"
#include "support/FileSizeLimit.h"

#include <QImage>

namespace korva {
namespace {

class PictureLibrariesTest : public testing::DatabaseFixture {
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The first element stored gets the head's id, so this placeholder must come before any
        // other; saving the head later replaces its four bytes.
        head = storeBytes(testing::le32(0));
        ASSERT_EQ(head, headElementId);
        icon = testing::tempPath(QStringLiteral("icon.bmp"));
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(icon, "BMP"));
    }
    int32_t head = 0;
    QString icon;
};

TEST_F(PictureLibrariesTest, IconsAreStoredUnderTheirKeyAndTheHeadIsSaved)
{
    EXPECT_TRUE(neAddIcon(icon, QStringLiteral("<ico>box")));
    // A key without the "<ico>" prefix is not used as given: a new one is made, whose last 17
    // characters must lie between codes 32 and 111.
    EXPECT_TRUE(neAddIcon(icon, QStringLiteral("x")));
    ASSERT_EQ(gDbHead.IconCount, 2);
    EXPECT_EQ(gDbHead.IconKeys[0], "<ico>box");
    const QString made = gDbHead.IconKeys[1];
    EXPECT_TRUE(made.startsWith("<ico>"));
    for (const QChar c : made.right(17))
        EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 111);
    EXPECT_GT(suIconElementNo(QStringLiteral("<ico>box")), 0);
    EXPECT_EQ(engine::loadElementImage(suIconElementNo(QStringLiteral("<ico>box"))).pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(elementBytes(head).left(4), testing::le32(headTagNewest)) << "the head was saved";

    // The failed add leaves its key at index 2, but with a count of 2 only indexes 0 and 1 are
    // valid, so the lookup does not find it.
    EXPECT_FALSE(neAddIcon(testing::tempPath(QStringLiteral("missing.bmp")), QStringLiteral("<ico>lost")));
    EXPECT_EQ(gDbHead.IconCount, 2) << "a file that cannot be stored adds no icon";
    EXPECT_EQ(gDbHead.IconKeys[2], "<ico>lost");
    EXPECT_FALSE(suIconExists(QStringLiteral("<ico>lost")));
}

// The head names the icons: when its write is refused, the icon is not added, in memory as in
// the file; a removal whose head is refused is told.
TEST_F(PictureLibrariesTest, AnIconWhoseHeadTheDiskRefusesIsNotAdded)
{
    ASSERT_TRUE(neAddIcon(icon, QStringLiteral("<ico>kept")));
    // Makes the head over 4 million characters long, far more than the 64 KiB of growth allowed
    // below. The small icon still fits, so it is the head's write that is refused.
    ParSet(gDbHead.Params, QStringLiteral("note"), QString(4 << 20, u'n'));
    int64_t size = 0;
    engine::ffProGetFileSize(size);
    takeMessages();
    {
        const testing::FileSizeLimit fullDisk(size + (64 << 10));
        EXPECT_FALSE(neAddIcon(icon, QStringLiteral("<ico>refused")));
        EXPECT_TRUE(takeMessages().isEmpty()) << "the caller tells";
        // The refused add has put the count back to 1, so index 0 is the icon kept from before. It
        // leaves the table in memory even though the head cannot be saved.
        neDeleteIcon(0);
        EXPECT_EQ(takeMessages().size(), 1);
    }
    EXPECT_EQ(gDbHead.IconCount, 0);
    EXPECT_FALSE(suIconExists(QStringLiteral("<ico>refused")));
}

TEST_F(PictureLibrariesTest, The255thIconIsRefused)
{
    // Setting the count alone is enough to fill the table. The refusal comes before the key is
    // entered, so the entry at the limit stays empty, unlike after a failed store.
    gDbHead.IconCount = headIconLimit;
    EXPECT_FALSE(neAddIcon(icon, QStringLiteral("<ico>one too many")));
    EXPECT_EQ(gDbHead.IconCount, headIconLimit);
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(gDbHead.IconKeys[size_t(headIconLimit)], QString());
}

TEST_F(PictureLibrariesTest, KeysAreFoundExactlyAndTheFirstMatchWins)
{
    // The tables are filled in memory only, as these lookups need no stored image. Indexes 1 and 2
    // share a key, and the lower one wins, giving number 71.
    gDbHead.PictureCount = 3;
    gDbHead.PictureIds = {70, 71, 72};
    gDbHead.PictureKeys[0] = QStringLiteral("logo");
    gDbHead.PictureKeys[1] = QStringLiteral("Photo");
    gDbHead.PictureKeys[2] = QStringLiteral("Photo");
    EXPECT_EQ(suPictureIndex(QStringLiteral("Photo")), 1);
    EXPECT_EQ(suPictureIndex(QStringLiteral("photo")), -1);
    EXPECT_TRUE(suPictureExists(QStringLiteral("logo")));
    EXPECT_EQ(nePictureId(QStringLiteral("Photo"), true), 71);
    EXPECT_EQ(nePictureId(QStringLiteral("none"), true), -1);
    EXPECT_EQ(nePictureId(QStringLiteral("none"), false), 70) << "the first picture stands in";
    gDbHead.IconCount = 1;
    gDbHead.IconIds[0] = 9;
    gDbHead.IconKeys[0] = QStringLiteral("<ico>a");
    gDbHead.IconKeys[1] = QStringLiteral("<ico>b"); // beyond the count
    EXPECT_EQ(suIconElementNo(QStringLiteral("<ico>a")), 9);
    EXPECT_EQ(suIconElementNo(QStringLiteral("<ico>b")), -1);
}

} // namespace
} // namespace korva
