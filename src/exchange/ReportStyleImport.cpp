#include "exchange/ReportStyleImport.h"

#include "common/ParamString.h"
#include "exchange/SourceDatabase.h"
#include "platform/engine/Engine.h"
#include "report/ReportAreas.h"
#include "report/ReportModel.h"
#include "shell/FormPick.h"
#include "shell/LanguageTexts.h"
#include "shell/ListPicker.h"
#include "shell/MsgBox.h"
#include "shell/ProgramFolders.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace korva {

namespace {

struct LibraryPicture {
    QString key;
    QString name;
    QImage image;
};

// What the import takes from the source while it is open.
struct SourceStyle {
    ReportStyle style;
    std::array<std::optional<ReportArea>, reportStyleSlots> areas;
    std::vector<LibraryPicture> pictures;
};

// The source's style to import: the one with the id, or the one the user picks; -1 for none.
int32_t chosenStyleIndex(int32_t& styleId)
{
    if (styleId != -1)
        return repStyleIndex(styleId, true);
    QStringList captions;
    QStringList keys;
    QStringList icons;
    for (int32_t i = 0; i < gReportStyleCount; ++i) {
        captions << gReportStyles[size_t(i)].Name;
        keys << QStringLiteral("ffff") + QString::number(i);
        icons << QString();
    }
    const QString key = suPickFromList(
        captions, keys, icons, int16_t(captions.size()), false, QString(), QString(), QString());
    const qsizetype index = keys.indexOf(key);
    if (index < 0)
        return -1;
    styleId = gReportStyles[size_t(index)].Id;
    return int32_t(index);
}

// The library pictures the areas' elements show, each key once.
std::vector<LibraryPicture> usedPictures(const SourceStyle& source)
{
    std::vector<LibraryPicture> pictures;
    for (const auto& area : source.areas) {
        if (!area)
            continue;
        for (int32_t e = 0; e < repElementsInUse(*area); ++e) {
            for (const char* property : { "pic", "static_image" }) {
                const QString key = ParGet(area->Elements[size_t(e)].Props, QString::fromLatin1(property));
                const bool listed = std::any_of(pictures.begin(), pictures.end(),
                    [&key](const LibraryPicture& picture) { return picture.key == key; });
                if (key.isEmpty() || listed)
                    continue;
                for (int32_t p = 0; p < std::min<int32_t>(gPictureCount, headListSlots); ++p) {
                    if (gDbHead.PictureKeys[size_t(p)] != key)
                        continue;
                    const QImage image = engine::loadElementImage(gDbHead.PictureIds[size_t(p)]);
                    if (!image.isNull())
                        pictures.push_back({ key, gDbHead.PictureNames[size_t(p)], image });
                    break;
                }
            }
        }
    }
    return pictures;
}

std::optional<SourceStyle> readSourceStyle(const QString& path, int32_t& styleId)
{
    if (!ieSourceDbOpen(path))
        return std::nullopt;
    std::optional<SourceStyle> source;
    const int32_t index = chosenStyleIndex(styleId);
    if (index >= 0) {
        source.emplace();
        source->style = gReportStyles[size_t(index)];
        for (int slot = 0; slot < reportStyleSlots; ++slot) {
            const int32_t area = repAreaIndex(source->style.AreaIds[size_t(slot)]);
            if (area >= 0)
                source->areas[size_t(slot)] = gReportAreas[size_t(area)];
        }
        source->pictures = usedPictures(*source);
    }
    ieSourceDbClose();
    return source;
}

void addMissingPictures(const std::vector<LibraryPicture>& pictures)
{
    QTemporaryDir folder(suGetTempFolder() + QStringLiteral("pictures-XXXXXX"));
    if (!folder.isValid())
        return;
    for (const LibraryPicture& picture : pictures) {
        if (nePictureId(picture.key, true) != -1)
            continue;
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        if (picture.image.save(file, "PNG"))
            glAddLibPicture(file, picture.key, picture.name);
    }
}

} // namespace

bool ieImportReportStyle(const QString& path, int32_t& styleId, int16_t keepRecordType, int16_t noQuestions)
{
    // Stand-in: a style of the same id here is never offered for overwriting; the import always
    // appends, which is also what it does without questions.
    Q_UNUSED(noQuestions);
    std::optional<SourceStyle> source = readSourceStyle(path, styleId);
    if (!source)
        return false;

    int32_t formId = 0;
    if (keepRecordType != -1) {
        if (gFormCount == 0) {
            suMsgBox(txGetText(1830, 0), MsgBoxExclamation);
            return false;
        }
        formId = suPickForm(formIdAt(0), QString(), QString());
    }

    repCreateReportStyle(formId, source->style.Name);
    ReportStyle& style = gReportStyles[size_t(gReportStyleCount - 1)];
    style.Name = source->style.Name;
    style.Options = source->style.Options;
    ParSet(style.Options, QStringLiteral("formid"), QString::number(formId));
    for (int slot = 0; slot < reportStyleSlots; ++slot) {
        const auto& from = source->areas[size_t(slot)];
        const int32_t index = repAreaIndex(style.AreaIds[size_t(slot)]);
        if (!from || index < 0)
            continue;
        ReportArea& area = gReportAreas[size_t(index)];
        const int32_t id = area.Id;
        area = *from;
        area.Id = id;
        area.FormId = formId;
        if (keepRecordType == -1)
            continue;
        for (int32_t e = 0; e < repElementsInUse(area); ++e) {
            QString& props = area.Elements[size_t(e)].Props;
            if (!ParGet(props, QStringLiteral("ts_form_id")).isEmpty())
                ParSet(props, QStringLiteral("ts_form_id"), QString::number(formId));
        }
    }
    addMissingPictures(source->pictures);
    return true;
}

} // namespace korva
