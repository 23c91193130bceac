/*
 * Builds an HTML page in one growing string and writes it to disk. structExportText adds the forms
 * first, each under an anchor made from its id, so the links typeCell writes for relational fields
 * reach the right heading whatever the order of the forms. The folder tree follows, walked without
 * recursion. StructExportToFile makes the text only after the file is open, and calls keep() on
 * the output only once all bytes are written and flushed.
 */
#include "dbprops/StructureExport.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OpenFile.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/model/ElementTypes.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/OutputFiles.h"
#include "store/ValueType.h"

#include <QFile>

#include <algorithm>
#include <set>

namespace korva {

namespace {

constexpr int32_t exportMainFolderId = 3;
const QString exportLineEnd = QStringLiteral("\r\n");

// Names come from the database and may hold markup: they are written as text.
QString htmlText(const QString& name) { return name.toHtmlEscaped(); }

QString typeCell(const ElementDef& element, const QString& typeName)
{
    // The type name starts with a digit that gives its class. Classes 1 and 2 show the rest of the
    // name, so "1Abc" gives "Abc"; higher ones become a link to another form.
    const int dataClass = typeName.left(1).toInt();
    if (dataClass == 1 || dataClass == 2)
        return htmlText(typeName.mid(1));
    // The related form is looked up by the id in the field's parameters; a negative index leaves
    // the cell empty instead of linking nowhere.
    const int16_t related = frFormIndex(ParGetNum(element.Params, QStringLiteral("rel_rectype")));
    if (related < 0)
        return {};
    const FormDef& form = formAt(related);
    return QStringLiteral("<a href='#form") + QString::number(form.Id) + QStringLiteral("'>")
        + (dataClass == 4 ? QStringLiteral("Link to '") : QStringLiteral("List of '")) + QStringLiteral("<b>")
        + htmlText(form.Name) + QStringLiteral("</b>'</a>");
}

void appendForm(const FormDef& form, QString& text)
{
    text += QStringLiteral("<a name='form") + QString::number(form.Id) + QStringLiteral("'></a><h2>")
        + htmlText(form.Name) + QStringLiteral("</h2><table><tr><td><b>Field</b><td><b>Type</b>");
    // The stored count may disagree with the vector's size, so the smaller one bounds the loop.
    const int count = std::min<int>(form.ElementCount, int(form.Elements.size()));
    for (int i = 0; i < count; ++i) {
        const ElementDef& element = form.Elements[size_t(i)];
        const QString typeName = glElementTypeName(element);
        // toInt gives 0 for an empty name or a first character that is no digit, so such elements
        // get no row, just like those of class 0.
        if (typeName.left(1).toInt() <= 0)
            continue;
        text += QStringLiteral("<tr><td>") + htmlText(element.Name) + QStringLiteral("<td>")
            + typeCell(element, typeName);
    }
    text += QStringLiteral("</table>");
}

} // namespace

// The lists still open are kept on a list of their own, so a tree of any depth is written. A
// folder reached a second time (a damaged tree that loops) is named but not entered again.
void StructAddSubFolders(int32_t folderId, QString& text)
{
    struct OpenList {
        std::vector<int32_t> subFolders;
        size_t next = 0;
    };
    std::set<int32_t> visited;
    std::vector<OpenList> open;
    const auto name = [&](int32_t id) {
        FolderInfo folder;
        neLoadRoot(id, folder, false);
        text += htmlText(folder.Name) + QStringLiteral("<ul>");
        if (!visited.insert(id).second) {
            text += QStringLiteral("</ul>");
            return;
        }
        const int32_t count = std::clamp(folder.SubFolderCount, 0, maxSubFolders);
        // This push may move the vector's storage, so the loop below must not use its list
        // reference after calling name.
        open.push_back({{folder.SubFolderIds.begin(), folder.SubFolderIds.begin() + count}});
    };
    name(folderId);
    while (!open.empty()) {
        OpenList& list = open.back();
        if (list.next == list.subFolders.size()) {
            text += QStringLiteral("</ul>");
            open.pop_back();
            continue;
        }
        const int32_t sub = list.subFolders[list.next++];
        text += QStringLiteral("<li>");
        name(sub);
    }
}

QString structExportText()
{
    QString text = QStringLiteral("<html><head><meta charset='utf-8'><style>") + exportLineEnd
        + QStringLiteral("TD {border:1px solid #AAAAAA;padding: 2 10 2 10;}") + exportLineEnd
        + QStringLiteral("TABLE {border-collapse: collapse;}") + exportLineEnd
        + QStringLiteral("</style></head><body><h1>Forms</h1>");
    // The second test keeps the index below the last slot even if FormCount is too large.
    for (int32_t i = 0; i < gDatabase.head.FormCount && i + 1 < formSlots; ++i)
        appendForm(formAt(i), text);
    text += QStringLiteral("<h1>Folders</h1>");
    StructAddSubFolders(exportMainFolderId, text);
    text += QStringLiteral("</body></html>");
    return text;
}

bool StructExportToFile(const QString& path)
{
    OutputFile output(path);
    if (!output.ready())
        return false;
    QFile file;
    if (!suOpenFile(file, path, false, QStringLiteral("StructExportToFile")))
        return false;
    // A full disk is said, not shown as a structure cut short.
    const QByteArray bytes = (structExportText() + exportLineEnd).toUtf8();
    // Flushing here brings out an error that buffered data would otherwise hide until close, which
    // returns nothing.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        suMsgBox(glFillPlaceholder(txGetText(523, 0), path), MsgBoxExclamation);
        return false;
    }
    output.keep();
    return true;
}

} // namespace korva
