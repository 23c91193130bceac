#include "store/PictureLibraries.h"

#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "mainwindow/MenuImages.h"
#include "platform/engine/Engine.h"
#include "platform/winapi/WinApi.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "store/DbHead.h"
#include "store/FileElements.h"

#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTime>

namespace korva {

int32_t gPictureCount = 0;
QList<int32_t> gPictureIds;
QStringList gPictureKeys;
QStringList gPictureNames;

int32_t gIconCount = 0;
std::array<int32_t, iconSlots> gIconIds{};
std::array<QString, iconSlots> gIconKeys;

namespace {

constexpr int32_t iconLimit = 254;
constexpr qint64 minimumFreeBytes = 50000000;

} // namespace

void neAddIcon(const QString& path, const QString& key)
{
    if (gIconCount == iconLimit) {
        suMsgBox(txGetText(1011, 1), MsgBoxCritical);
        return;
    }
    if (gIconCount >= iconSlots)
        return;
    QString newKey = key;
    if (newKey.size() < 2) {
        newKey = QStringLiteral("<ico>") + cstr(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
        for (int i = 0; i < 17; ++i)
            newKey += QChar(char16_t(32 + QRandomGenerator::global()->bounded(80)));
    }
    gIconKeys[size_t(gIconCount)] = newKey;
    int32_t id = 0;
    if (neFileElementOp(1, path, id, false)) {
        gIconIds[size_t(gIconCount)] = id;
        ++gIconCount;
    }
}

void suAddMenuIcon(const QString& key)
{
    const auto iconImage = [](const QString& wanted) {
        for (int32_t i = 0; i < gIconCount; ++i) {
            if (gIconKeys[size_t(i)] == wanted)
                return engine::ffLoadElImage(gIconIds[size_t(i)]);
        }
        return QImage();
    };
    QImage image = iconImage(key);
    if (image.isNull())
        image = iconImage(QStringLiteral("<ico>noico"));
    if (image.isNull()) {
        image = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    addMenuImage(key, image);
}

bool frCheckDiskSpace(bool)
{
    const QString folder = gDbPath.isEmpty() ? QString() : QFileInfo(gDbPath).absolutePath();
    const qint64 free = winapi::freeDiskSpace(folder);
    if (free < 0 || free >= minimumFreeBytes)
        return true;
    const QString prompt = glFillPlaceholder(txGetText(525, 1), free / 1000000);
    return suMsgBox(prompt, MsgBoxYesNo | MsgBoxQuestion) == AnswerYes;
}

void neResetPictureLibraries()
{
    gPictureCount = 0;
    gPictureIds.clear();
    gPictureKeys.clear();
    gPictureNames.clear();
    gIconCount = 0;
    gIconIds.fill(0);
    gIconKeys.fill(QString());
}

} // namespace korva
