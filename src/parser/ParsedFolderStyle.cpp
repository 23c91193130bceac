/*
 * Makes sure that a folder filled by a parser run shows at least one of the fields the run wrote.
 * The ids of those fields are read from the parser string and compared with the column ids in the
 * style strings of gDbHead. The folder's present style is tried first, then the other styles of
 * the record type, and only then is a new style made. The folder is stored again only when its
 * style id has to change.
 */
#include "parser/ParsedFolderStyle.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/FormStream.h"
#include "store/NetMode.h"
#include "store/Parsers.h"
#include "store/TableStyleList.h"
#include "store/ValueType.h"
#include "store/WriteFailure.h"
#include "tableview/TableStyleForms.h"

#include <QList>

#include <algorithm>

namespace korva {

namespace {

// Keeps the stored count within the array, so that an index below it needs no further check on
// TableStyles.
int32_t styleCount()
{
    return std::clamp<int32_t>(gDbHead.TableStyleCount, 0, int32_t(gDbHead.TableStyles.size()));
}

// The fields the parser's rules write into.
QList<int32_t> filledFields(const QString& parser)
{
    QList<int32_t> fields;
    for (int32_t i = 0; i < parserFieldCount(parser); ++i) {
        const int32_t id = ParGetNum(parser, QStringLiteral("field_id") + QString::number(i));
        // Passes over a definition whose field id is not positive, and lists a field only once
        // when two definitions write into it.
        if (id > 0 && !fields.contains(id))
            fields.append(id);
    }
    return fields;
}

bool showsAny(const QString& style, const QList<int32_t>& fields)
{
    const int32_t columns = ParGetNum(style, QStringLiteral("ts_col_n"));
    for (int32_t i = 0; i < columns; ++i)
        if (fields.contains(ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(i))))
            return true;
    return false;
}

// The id of the form's first style that shows one of the fields; 0 when none does.
int32_t formStyleShowing(int32_t formId, const QList<int32_t>& fields)
{
    for (int32_t i = 0; i < styleCount(); ++i) {
        const QString& style = gDbHead.TableStyles[size_t(i)];
        if (ParGetNum(style, QStringLiteral("ts_form_id")) == formId && showsAny(style, fields))
            return ParGetNum(style, QStringLiteral("ts_id"));
    }
    return 0;
}

} // namespace

void ieShowParsedFields(int32_t folderId, int32_t formId, const QString& parser)
{
    const QList<int32_t> fields = filledFields(parser);
    if (fields.isEmpty() || gNetMode == 2)
        return;
    if (!neIsFolder(folderId))
        return;
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    if (folder.RecordCount == 0)
        return;
    const int32_t current = tsFindStyleById(gDbHead.TableStyles.data(), styleCount(), folder.TableStyleId);
    if (current >= 0 && showsAny(gDbHead.TableStyles[size_t(current)], fields))
        return;
    int32_t styleId = formStyleShowing(formId, fields);
    if (styleId == 0) {
        if (!tsMakeFormStyle(frFormIndex(formId), -1))
            return;
        // The new style is taken from the end of the list, with the count read again because it
        // has grown.
        styleId = ParGetNum(gDbHead.TableStyles[size_t(styleCount() - 1)], QStringLiteral("ts_id"));
        // The style goes to the store before the folder does, so a failed save leaves the folder
        // with its old style id.
        if (!neStoredOrTold(neSaveAllFR()))
            return;
    }
    folder.TableStyleId = styleId;
    // curFolder holds its own style id, which would stay the old one if only the loaded folder
    // were changed.
    if (gDatabase.curFolder.Id == folderId)
        gDatabase.curFolder.TableStyleId = styleId;
    neStoredOrTold(neSaveRoot(folderId, folder, false));
}

} // namespace korva
