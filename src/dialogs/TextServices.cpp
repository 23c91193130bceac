/*
 * Converts lists of texts to numbers, counts hits in a text, and puts text or a picture into a
 * control.
 */
#include "dialogs/TextServices.h"

#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace korva {

void txStringsToLongs(const QStringList& texts, std::vector<int32_t>& numbers, int32_t first, int32_t count)
{
    if (count == -1)
        count = int32_t(texts.size()) - first;
    // A negative count gives an empty result. Places outside the texts keep the 0 set here, so
    // numbers has count entries even when the texts run out.
    numbers.assign(size_t(std::max(count, 0)), 0);
    for (int32_t i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(first) + i;
        if (at < 0 || at >= texts.size())
            continue;
        // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. The clamp comes before the
        // cast, because casting a double outside the int32_t range is undefined.
        const double v = roundHalfEven(val(texts.at(at)));
        numbers[size_t(i)] = int32_t(std::clamp(v, double(std::numeric_limits<int32_t>::min()),
            double(std::numeric_limits<int32_t>::max())));
    }
}

void txInsertAtCaret(ui::TextBox& box, const QString& text)
{
    box.setSelText(text);
    suSafeSetFocus(&box);
}

int16_t suCountOccurrences(const QString& text, const QString& find)
{
    if (find.isEmpty())
        return 0;
    int count = 0;
    // "aa" is found three times in "aaaa". Counting stops at 32767, the largest value the result
    // can hold.
    for (qsizetype at = text.indexOf(find); at >= 0 && count < std::numeric_limits<int16_t>::max();
         at = text.indexOf(find, at + 1))
        ++count;
    return int16_t(count);
}

bool suLoadPictureFile(ui::PictureBox& target, const QString& path)
{
    const ui::PictureResult loaded = ui::LoadPicture(path);
    // On failure the control keeps the picture it had.
    if (loaded.picture.isNull()) {
        suMsgBox(QStringLiteral("Failed to load picture: ") + path, MsgBoxOkOnly);
        return false;
    }
    target.setPicture(loaded.picture);
    return true;
}

} // namespace korva
