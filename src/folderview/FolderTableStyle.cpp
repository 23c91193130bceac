/*
 * Resolves the folder's stored TableStyleId to one entry of the database's style list and writes
 * the resolved id back into the folder. Form id, default and client's choice are settled first and
 * the lookup comes last, so a choice naming an unknown style also ends at the default.
 */
#include "folderview/FolderTableStyle.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/NetMode.h"
#include "store/TableStyleDefaults.h"
#include "store/TableStyleList.h"
#include "tableview/TableStyleForms.h"

#include <algorithm>

namespace korva {

namespace {
constexpr int32_t defaultStyleId = 1001;
constexpr int32_t lastFormId = 999;
} // namespace

QString frFolderTableStyle(FolderInfo& folder)
{
    const QString* styles = gDbHead.TableStyles.data();
    const int32_t count = gDbHead.TableStyleCount;
    int32_t& styleId = folder.TableStyleId;
    if (styleId >= 1 && styleId <= lastFormId) {
        const int32_t index = tsFindStyleByForm(styles, count, styleId);
        styleId = count > 0 ? ParGetNum(styles[index], QStringLiteral("ts_id")) : defaultStyleId;
    }
    if (styleId < 1)
        styleId = defaultStyleId;
    if (gNetMode == 2) {
        const QString own = ParGet(gClientFolderViews, QStringLiteral("root_vs") + QString::number(folder.Id));
        if (!own.isEmpty())
            styleId = int32_t(mathSafeVal(own, true));
    }
    int32_t index = tsFindStyleById(styles, count, styleId);
    if (index < 0) {
        styleId = defaultStyleId;
        // The default can be missing from the list as well: the first style is then returned while
        // TableStyleId stays 1001. An empty list gives index 0 too, but the count test below
        // returns before it is used.
        index = std::max(tsFindStyleById(styles, count, styleId), 0);
    }
    if (count < 1) {
        // A database without styles lists with the built-in simple list.
        QString simpleList;
        tsSetDefaults(simpleList, -1, defaultStyleId, 2, QStringLiteral("N-N-M"));
        return simpleList;
    }
    return styles[index];
}

} // namespace korva
