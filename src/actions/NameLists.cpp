/*
 * Cleans and checks typed names, renames duplicates and keeps lists of unique names. Cleaning and
 * checking share one set of forbidden characters, so they agree on what a clean name is. The lists
 * are governed by their Count and not by the size of Items.
 */
#include "actions/NameLists.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

constexpr QStringView forbiddenNameChars = u";,[]^#$%";

QString randomSuffix() { return QString::number(QRandomGenerator::global()->bounded(100)); }

} // namespace

QString pvCleanName(const QString& name)
{
    QString result = trimBlanks(name);
    QString reason;
    if (result.isEmpty()) {
        // The generated name is not compared with names in use; a caller that needs it unique must
        // check.
        result = txGetText(2674, 0) + randomSuffix();
        reason = txGetText(2675, 0);
    }
    bool forbidden = false;
    for (const QChar c : forbiddenNameChars) {
        if (name.contains(c)) {
            result.replace(c, u'_');
            forbidden = true;
        }
    }
    if (forbidden)
        reason = txGetText(2675, 1);
    if (!reason.isEmpty())
        suMsgBox(reason + QStringLiteral("\r\n\r\n") + glFillPlaceholder(txGetText(2677, 0), name) + result
            + QStringLiteral("\"."));
    return result;
}

bool pvNameIsClean(const QString& name)
{
    if (name.isEmpty() || trimBlanks(name) != name)
        return false;
    return std::none_of(forbiddenNameChars.begin(), forbiddenNameChars.end(), [&](QChar c) { return name.contains(c); });
}

// The comparison with the taken names heeds case. If "A0" to "A99" are all taken, the base
// becomes, say, "A57" and the next draw is among "A570" to "A5799".
QString pvRenameDuplicate(const QString& name, const QStringList& takenNames)
{
    // Draw among the free suffixes; when all 100 are taken, lengthen the name and draw again.
    QString base = name;
    QString newName;
    for (;;) {
        std::vector<int> free;
        for (int n = 0; n < 100; ++n) {
            if (!takenNames.contains(base + QString::number(n)))
                free.push_back(n);
        }
        if (!free.empty()) {
            const auto pick = QRandomGenerator::global()->bounded(static_cast<quint32>(free.size()));
            newName = base + QString::number(free[pick]);
            break;
        }
        base += randomSuffix();
    }
    suMsgBox(glFillPlaceholder(txGetText(2666, 0), name) + newName + u'"', MsgBoxExclamation);
    return newName;
}

void pvAddUniqueName(StringList& list, const QString& name)
{
    // Entries are stored in this same form, so a plain comparison finds duplicates whatever the
    // case typed.
    const QString entry = trimBlanks(name).toLower();
    for (int32_t i = 0; i < list.Count && i < list.Items.size(); ++i) {
        if (list.Items.at(i) == entry)
            return;
    }
    // Grows the list to keep at least one element past the counted entries.
    if (list.Items.size() < list.Count + 2)
        list.Items.resize(list.Count + 2);
    list.Items[list.Count] = entry;
    ++list.Count;
}

void pvClearVarLists(VarNameLists& lists)
{
    // Only the counts are reset; the old entries stay in Items and are overwritten by later
    // additions.
    lists.Globals.Count = 0;
    lists.Locals.Count = 0;
    lists.Defined.Count = 0;
}

} // namespace korva
