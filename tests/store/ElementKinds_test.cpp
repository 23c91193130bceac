/*
 * Tests how an element's kind is found from its stored tag and cached in gDatabase.elementKindMap,
 * and how file contents are read back from disk or from a file element. Elements are written
 * straight through the engine, so each test controls the exact bytes behind an id.
 */
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "store/ElementKinds.h"
#include "store/FileBytes.h"
#include "store/FolderElement.h"
#include "store/IdMaps.h"
#include "store/RecordElement.h"

#include "store/Database.h"
#include "support/DatabaseFixture.h"

#include <QFile>

namespace korva {
namespace {

using ElementKindsTest = testing::DatabaseFixture;

// Stores an element holding nothing but its tag, which is enough for the kind to be recognised,
// and answers the new id.
int32_t storeTagged(int32_t tag)
{
    engine::ffCreateElBegin();
    engine::ffOut4(tag);
    int32_t id = 0;
    engine::ffCreateElEnd(id);
    return id;
}

TEST_F(ElementKindsTest, KindsComeFromTheFileOnceAndFreeIdsAreNothing)
{
    const int32_t record = storeTagged(recordTag);
    const int32_t oldFolder = storeTagged(folderTagWithoutParams);
    // Created and then deleted, to have an id that was once in use.
    const int32_t removed = storeTagged(recordTag);
    ASSERT_TRUE(engine::ffDeleteEl(removed));
    EXPECT_EQ(neElementKind(record), recordTag);
    EXPECT_TRUE(neElementIs(record, recordTag));
    EXPECT_FALSE(neElementIs(record, folderTag));
    // The tag of folders stored without parameters counts as the folder kind too.
    EXPECT_TRUE(neElementIs(oldFolder, folderTag));
    EXPECT_FALSE(neElementIs(oldFolder, recordTag));
    EXPECT_EQ(neElementKind(removed), 0);
    EXPECT_EQ(neElementKind(record + 1000), 0);
    EXPECT_EQ(neElementKind(0), 0);
    EXPECT_EQ(txIntMapGet(gDatabase.elementKindMap, record, false), recordTag);

    // The cached answer stands until the entry is reset.
    txIntMapSet(gDatabase.elementKindMap, record, folderTag);
    // The file still says record, so the folder tag can only come from the map.
    EXPECT_EQ(neElementKind(record), folderTag);
    // An entry of -1 means not known: the next question reads the file again.
    txIntMapSet(gDatabase.elementKindMap, record, -1);
    EXPECT_EQ(neElementKind(record), recordTag);

    // A closed database answers 0 even for a kind already in the map.
    gDbClosed = -1;
    EXPECT_EQ(neElementKind(record), 0);
    gDbClosed = 0;
}

TEST_F(ElementKindsTest, FileValuesGiveTheStoredBytes)
{
    const QString source = korva::testing::tempPath(QStringLiteral("notes.bin"));
    // The length is given because the second byte is zero, which would otherwise end the text
    // after "a".
    const QByteArray bytes("a\0b\xff", 4);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    EXPECT_EQ(neReadFileBytes(source), bytes);
    EXPECT_TRUE(neReadFileBytes(source + QStringLiteral(".missing")).isEmpty());
    int32_t id = 0;
    engine::ffOutFile(id, source);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(neIsFileElement(id));
    QString value;
    ParSet(value, QStringLiteral("file_id"), QString::number(id));
    ParSet(value, QStringLiteral("file_addedfrom"), source);
    EXPECT_EQ(neFileValueBytes(value), bytes);
    EXPECT_TRUE(neFileValueBytes(QStringLiteral("plain text")).isEmpty());
    const int32_t record = storeTagged(recordTag);
    // Only the id changes; the source path stays in the value and its file still exists, so the
    // empty answer shows there is no falling back to that path.
    ParSet(value, QStringLiteral("file_id"), QString::number(record));
    EXPECT_TRUE(neFileValueBytes(value).isEmpty());
}

} // namespace
} // namespace korva
