/*
 * Looks up, copies, removes and sorts the text output templates that each form keeps in a list
 * with a separate count. Every operation works on the listed count rather than the size of the
 * list, and reaches templates by form index and position. Adding, removing or sorting changes what
 * a position or a pointer refers to, so look templates up again afterwards.
 */
#include "textout/TemplateListEdit.h"

#include "common/ParamString.h"
#include "common/SortIndex.h"
#include "dialogs/PickList.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "textout/TextOutputTemplates.h"

#include <QStringList>

#include <vector>

namespace korva {

namespace {

bool formExists(int32_t formIndex) { return formIndex >= 0 && formIndex < gDatabase.head.FormCount; }

// A position as a text that orders like the number: a template's former place decides between
// equal sort values, and "10" must not come before "2".
QString positionKey(int32_t position) { return QStringLiteral("%1").arg(position, 6, 10, QLatin1Char('0')); }

void sortFormTextOutputs(FormDef& form, TextOutputSortKey key)
{
    const int32_t count = textOutputCountOf(form);
    if (count < 2)
        return;
    // Two key columns for each template: the chosen value, then its present place, which keeps
    // equal values in their former order.
    std::vector<QStringList> keys(2);
    for (int32_t i = 0; i < count; ++i) {
        keys[0].append(textOutputSortValue(form.TextOutputs[size_t(i)], key));
        keys[1].append(positionKey(i));
    }
    std::vector<int32_t> order;
    txSortIndex(keys, count, order, 2, { false, false });
    std::vector<TextOutput> sorted;
    sorted.reserve(size_t(count));
    // order holds former positions: for the names "b", "a" it is 1, 0, so the second template is
    // copied first. The copies go to a separate list because the original is still being read.
    for (int32_t i = 0; i < count; ++i)
        sorted.push_back(form.TextOutputs[size_t(order[size_t(i)])]);
    // Overwrites just the listed templates; entries beyond the count stay where they are.
    std::move(sorted.begin(), sorted.end(), form.TextOutputs.begin());
}

} // namespace

int32_t textOutputCountOf(const FormDef& form) { return listedCount(form.TextOutputCount, form.TextOutputs.size()); }

TextOutput* textOutputAt(int32_t formIndex, int32_t outputIndex)
{
    if (!formExists(formIndex))
        return nullptr;
    FormDef& form = formAt(formIndex);
    if (outputIndex < 0 || outputIndex >= textOutputCountOf(form))
        return nullptr;
    // The pointer leads into the form's own list and holds only until that list grows or shrinks.
    return &form.TextOutputs[size_t(outputIndex)];
}

int32_t cloneTextOutput(int32_t formIndex, int32_t outputIndex, const QString& name)
{
    const TextOutput* source = textOutputAt(formIndex, outputIndex);
    if (!source)
        return -1;
    // Copied before the list grows: adding may move the templates.
    const TextOutput copy = *source;
    FormDef& form = formAt(formIndex);
    const int32_t before = textOutputCountOf(form);
    // The new template is expected at the end, at index before. Unless the count grew by exactly
    // one, that index cannot be relied on, and nothing is overwritten.
    if (!ieAddTextOutput(formIndex, copy.Kind) || textOutputCountOf(form) != before + 1)
        return -1;
    TextOutput& added = form.TextOutputs[size_t(before)];
    // The whole-template assignment also copies the source's id, so the id given on adding is kept
    // aside and put back; two templates would otherwise share one.
    const int32_t ownId = added.Id;
    added = copy;
    added.Id = ownId;
    added.Name = name;
    return before;
}

bool removeTextOutput(int32_t formIndex, int32_t outputIndex)
{
    if (!textOutputAt(formIndex, outputIndex))
        return false;
    FormDef& form = formAt(formIndex);
    const int32_t count = textOutputCountOf(form);
    form.TextOutputs.erase(form.TextOutputs.begin() + outputIndex);
    // The count is stored apart from the list and has to follow each removal. Later templates move
    // down one place: after removing 1, the former 2 is at 1.
    form.TextOutputCount = int16_t(count - 1);
    return true;
}

QString textOutputSortValue(const TextOutput& output, TextOutputSortKey key)
{
    switch (key) {
    case TextOutputSortKey::Name:
        return output.Name;
    case TextOutputSortKey::Kind:
        return QString::number(output.Kind);
    case TextOutputSortKey::Extension:
        return ParGet(output.Settings, QStringLiteral("ext"));
    case TextOutputSortKey::SmtpServer:
        return ParGet(output.Settings, QStringLiteral("smtp_server"));
    case TextOutputSortKey::SmtpFrom:
        return ParGet(output.Settings, QStringLiteral("smtp_from"));
    case TextOutputSortKey::SmtpLogin:
        return ParGet(output.Settings, QStringLiteral("smtp_login"));
    }
    // Reached only by a key value outside the listed ones.
    return {};
}

void sortTextOutputs(TextOutputSortKey key)
{
    // Each form is sorted by itself; templates never move from one form to another.
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
        sortFormTextOutputs(formAt(i), key);
}

} // namespace korva
