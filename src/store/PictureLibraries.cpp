/*
 * Looks up, adds and deletes entries in the head's icon and picture lists. Keys and element ids
 * sit in parallel arrays, so an index found by key also gives the id. Adding an icon stores the
 * element first and then saves the head, undoing both when the save is refused. Menu icons are
 * loaded through the same lookup, with a substitute picture when that fails.
 */
#include "store/PictureLibraries.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FileElements.h"
#include "store/HeadStream.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTime>

namespace korva {

namespace {

const QString noIconKey = QStringLiteral("<ico>noico");

// The search stops at the smaller of count and array size, so a count that is too large cannot
// read past the end. Of duplicate keys the first wins.
template <class Keys>
int32_t keyIndex(const Keys& keys, int32_t count, const QString& key)
{
    const int32_t listed = std::min<int32_t>(count, int32_t(keys.size()));
    for (int32_t i = 0; i < listed; ++i) {
        if (keys[size_t(i)] == key)
            return i;
    }
    return -1;
}

// "<ico>", the seconds since midnight and 17 random characters of the codes 32..111.
QString newIconKey()
{
    QString key = QStringLiteral("<ico>") + cstr(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
    for (int i = 0; i < 17; ++i)
        key += QChar(char16_t(32 + QRandomGenerator::global()->bounded(80)));
    return key;
}

} // namespace

bool neAddIcon(const QString& path, const QString& key)
{
    DbHead& head = gDbHead;
    if (head.IconCount >= headIconLimit) {
        suMsgBox(txGetText(1011, 1), MsgBoxCritical);
        return false;
    }
    const auto slot = size_t(std::max(head.IconCount, 0));
    head.IconKeys[slot] = key.size() < 2 ? newIconKey() : key;
    // On failure the count has not been raised yet, so the key already written to the slot belongs
    // to no listed icon.
    if (!neFileElementOp(1, path, head.IconIds[slot], false))
        return false;
    // Raised before saving, so that the saved head includes the new icon.
    ++head.IconCount;
    if (neSaveHead(head))
        return true;
    // The head that would name the icon was refused: the icon goes again, as the file has it.
    --head.IconCount;
    (void)neFileElementOp(3, QString(), head.IconIds[slot], false); // left behind, it is named by nothing
    return false;
}

void neDeleteIcon(int32_t index)
{
    DbHead& head = gDbHead;
    if (index < 0 || index >= head.IconCount)
        return;
    // Must come before the shift, which overwrites this entry's id.
    f2DeleteEl(head.IconIds[size_t(index)]);
    // Keys and ids move together to keep the pairs: deleting index 1 of 4 moves 2 to 1 and 3 to 2,
    // and the count becomes 3.
    for (int32_t i = index + 1; i < head.IconCount; ++i) {
        head.IconKeys[size_t(i - 1)] = head.IconKeys[size_t(i)];
        head.IconIds[size_t(i - 1)] = head.IconIds[size_t(i)];
    }
    --head.IconCount;
    (void)neSaveHeadOrTell(); // a refusal is told; the head stays in memory for the next save
}

int32_t nePictureId(const QString& key, bool missingGivesMinus1)
{
    const int32_t index = suPictureIndex(key);
    if (index >= 0)
        return gDbHead.PictureIds[size_t(index)];
    return missingGivesMinus1 ? -1 : gDbHead.PictureIds[0];
}

int32_t suIconElementNo(const QString& key)
{
    const int32_t index = keyIndex(gDbHead.IconKeys, gDbHead.IconCount, key);
    return index < 0 ? -1 : gDbHead.IconIds[size_t(index)];
}

int32_t suPictureIndex(const QString& key) { return keyIndex(gDbHead.PictureKeys, gDbHead.PictureCount, key); }

bool suIconExists(const QString& key) { return keyIndex(gDbHead.IconKeys, gDbHead.IconCount, key) >= 0; }

bool suPictureExists(const QString& key) { return suPictureIndex(key) >= 0; }

void suAddMenuIcon(const QString& key)
{
    const int32_t element = suIconElementNo(key);
    // An unknown key gives -1, so the test for a positive id keeps it from being loaded.
    const QImage image = element > 0 ? engine::loadElementImage(element) : QImage();
    if (!image.isNull()) {
        addMenuImage(key, image);
        return;
    }
    // The test keeps the substitute's own key from asking for itself.
    if (key != noIconKey)
        suEnsureMenuIcon(noIconKey);
    QImage blank = menuImage(noIconKey);
    // The last resort is a transparent square, so the key gets an image even when the database has
    // no substitute icon.
    if (blank.isNull()) {
        blank = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
    }
    addMenuImage(key, blank);
}

} // namespace korva
