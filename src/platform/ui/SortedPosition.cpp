/*
 * Binary search for an insertion index. Equal items send it right: for b in a, b, c it returns 2;
 * an empty list gives 0.
 */
#include "platform/ui/SortedPosition.h"

namespace korva::ui {

int sortedPosition(int count, const std::function<QString(int)>& textAt, const QString& text)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(textAt(mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace korva::ui
