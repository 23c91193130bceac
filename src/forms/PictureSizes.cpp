/*
 * Works out size choices, a shrink scale and a base name for a picture from the arguments alone,
 * without shared state.
 */
#include "forms/PictureSizes.h"

#include <algorithm>

namespace korva {

PictureSizeList pictureSizeChoices(int width, int height)
{
    PictureSizeList list;
    list.preselected = QStringLiteral("rrrr5");
    for (int percent = 5; percent <= 100; percent += 5) {
        const double w = width * percent / 100.0;
        const double h = height * percent / 100.0;
        // At 640x480, 5 % is 32x24 = 768 pixels and is skipped; 10 % is 64x48 = 3072 and opens the
        // list.
        if (w * h <= 2500)
            continue;
        PictureSizeChoice choice;
        choice.percent = percent;
        choice.key = QStringLiteral("rrrr") + QString::number(percent);
        choice.caption = QStringLiteral("%1x%2 (%3%)").arg(qint64(w)).arg(qint64(h)).arg(percent);
        // A later match replaces an earlier one: at 640 wide, 35 % (224) to 60 % (384) match, so
        // "rrrr60" stays.
        if (w > 200 && w < 400)
            list.preselected = choice.key;
        list.choices.push_back(choice);
        if (w * h > 1000000)
            break;
    }
    return list;
}

double pictureShrinkFactor(int width, int height, double longest)
{
    const int side = width > height ? width : height;
    if (side <= 0 || longest < 1) // no size to shrink to: a damaged setting keeps the size
        return 1;
    // A side of 1600 with longest 800 gives 0.5; a side of 400 gives 2, capped to 1.
    const double factor = longest / side;
    return factor > 1 ? 1 : factor;
}

QString pictureBaseName(const QString& fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')));
    const QString name = fileName.mid(slash + 1);
    const QString base = name.left(std::max<qsizetype>(0, name.size() - 4));
    return base.isEmpty() ? QStringLiteral("image") : base;
}

} // namespace korva
