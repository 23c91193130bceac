#include "shell/TableViewColumns.h"

#include "shell/FontDialogs.h"

namespace korva {

// Stand-in: the list is empty.
void suListTableViewColumns(const QString&, QStringList& keys, QStringList& captions, QStringList& icons,
    int32_t& count, bool)
{
    keys.clear();
    captions.clear();
    icons.clear();
    count = 0;
}

// Stand-in: the choice counts as cancelled.
QString suChooseTableViewColumns(const QString& style)
{
    gChooserCancelled = true;
    return style;
}

} // namespace korva
