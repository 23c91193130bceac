#include "designer/window/PaletteKeys.h"

#include "dialogs/SmallServices.h"
#include "store/FormDef.h"

namespace korva {

namespace {

// The elements of "elma" + n: text fields of each subtype.
constexpr int16_t textSubtypes[] = { 0, 1, 5, 2, 3, 4 };
// The elements of "elmc" + n: value fields with a button, and the multi-relational grid.
constexpr PaletteTool valueTools[] = { { ElValueButton, 0, false }, { ElValueButton, 1, false },
    { ElValueButton, 3, false }, { ElValueButton, 4, false }, { ElValueButton, 6, false },
    { ElRelationGrid, -1, false } };
// The elements of "elmb" + n; numbers 8 to 10 place nothing.
constexpr std::optional<PaletteTool> otherTools[] = { PaletteTool { ElLabel, -1, false },
    PaletteTool { ElCombo, -1, false }, PaletteTool { ElMultiLine, -1, false }, PaletteTool { ElImage, -1, false },
    PaletteTool { ElFlag, -1, false }, PaletteTool { ElList, -1, false }, PaletteTool { ElButton, -1, false },
    PaletteTool { ElActionText, -1, false }, std::nullopt, std::nullopt, std::nullopt,
    PaletteTool { ElShape, -1, true }, PaletteTool { ElStaticImage, -1, false },
    PaletteTool { ElValueButton, 5, false }, PaletteTool { ElRichText, -1, false },
    PaletteTool { ElValueButton, 7, false }, PaletteTool { ElHtml, -1, false } };

} // namespace

std::optional<PaletteTool> decodePaletteKey(const QString& key)
{
    if (!key.startsWith(QLatin1String("elm")) || key.size() < 5)
        return std::nullopt;
    const int32_t n = suKeyNumber(key);
    switch (key.at(3).unicode()) {
    case 'a':
        if (n >= 0 && n < int32_t(std::size(textSubtypes)))
            return PaletteTool { ElText, textSubtypes[n], false };
        break;
    case 'b':
        if (n >= 0 && n < int32_t(std::size(otherTools)))
            return otherTools[n];
        break;
    case 'c':
        if (n >= 0 && n < int32_t(std::size(valueTools)))
            return valueTools[n];
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace korva
