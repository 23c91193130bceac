#include "designer/model/FormsSnapshot.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"

#include <algorithm>
#include <map>

namespace korva {

struct FormsSnapshot::Tables {
    std::vector<FormDef> forms;
    std::array<SavedQuery, savedQuerySlots> savedQueries;
    int16_t savedQueryCount = 0;
    std::array<QString, headListSlots> tableStyles;
    int16_t tableStyleCount = 0;
    std::vector<ReportStyle> reportStyles;
    int32_t reportStyleCount = 0;
    std::vector<ReportArea> reportAreas;
    int32_t reportAreaCount = 0;
};

namespace {

int32_t formCount() { return std::clamp<int32_t>(gDatabase.head.FormCount, 0, formLimit); }

// Settings as they read: the panel writes every key it shows once an object was shown, so an
// entry of "" or "0" reads as the key's absence. An element's place in the tab order does not
// count: building a form numbers the elements that have none, so it changes by merely showing
// the form.
std::map<QString, QString> settingsAsRead(const QString& params)
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(params, keys, values, count);
    std::map<QString, QString> entries;
    for (int32_t i = 0; i < count; ++i)
        if (keys[i] != QLatin1String("tabo") && !values[i].isEmpty() && values[i] != QLatin1String("0"))
            entries.emplace(keys[i], values[i]);
    return entries;
}

bool sameSettings(const QString& a, const QString& b) { return a == b || settingsAsRead(a) == settingsAsRead(b); }

// The settings of an element that the designer edits and the store keeps.
bool sameElement(const ElementDef& a, const ElementDef& b)
{
    return a.Id == b.Id && a.SheetId == b.SheetId && a.Kind == b.Kind && a.Name == b.Name && a.Left == b.Left
        && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height && a.Font == b.Font && a.Border == b.Border
        && a.BackColor == b.BackColor && a.ForeColor == b.ForeColor && a.Transparent == b.Transparent
        && a.TextAlign == b.TextAlign && a.InTable == b.InTable && a.AnchorX == b.AnchorX && a.AnchorY == b.AnchorY
        && sameSettings(a.Params, b.Params);
}

bool sameSheets(const FormDef& a, const FormDef& b)
{
    if (a.SheetCount != b.SheetCount || a.NextSheetId != b.NextSheetId)
        return false;
    const size_t n = size_t(std::max<int16_t>(a.SheetCount, 0));
    if (a.Sheets.size() < n || b.Sheets.size() < n)
        return a.Sheets.size() == b.Sheets.size();
    return std::equal(a.Sheets.begin(), a.Sheets.begin() + ptrdiff_t(n), b.Sheets.begin(),
        [](const FormSheet& x, const FormSheet& y) { return x.Id == y.Id && x.Name == y.Name && x.Extra == y.Extra; });
}

// The title field the form has once it is built on a canvas: a form whose title field holds no
// value (or is unset) gets its first field that holds one, so that change by merely showing the
// form does not count.
int32_t titleOnceShown(const FormDef& form)
{
    int32_t first = 0;
    for (int16_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
        const ElementDef& element = form.Elements[size_t(i)];
        if (!neElementHoldsData(element, false))
            continue;
        if (element.Id == form.MainFieldId)
            return form.MainFieldId;
        if (first == 0)
            first = element.Id;
    }
    return first != 0 ? first : form.MainFieldId;
}

bool sameForm(const FormDef& a, const FormDef& b)
{
    if (a.Id != b.Id || a.NextElementId != b.NextElementId || a.Name != b.Name || a.IconKey != b.IconKey
        || a.Width != b.Width || a.Height != b.Height || a.SizeMode != b.SizeMode || a.BackColor != b.BackColor
        || a.Border != b.Border || a.Transparent != b.Transparent || titleOnceShown(a) != titleOnceShown(b)
        || a.DropShadow != b.DropShadow || a.BackPicture != b.BackPicture || a.DefaultCount != b.DefaultCount
        || a.DefaultFieldIds != b.DefaultFieldIds || a.DefaultTexts != b.DefaultTexts || a.Hidden != b.Hidden
        || !sameSettings(a.Params, b.Params) || a.ElementCount != b.ElementCount || !sameSheets(a, b))
        return false;
    const size_t n = size_t(std::max<int16_t>(a.ElementCount, 0));
    if (a.Elements.size() < n || b.Elements.size() < n)
        return a.Elements.size() == b.Elements.size();
    return std::equal(a.Elements.begin(), a.Elements.begin() + ptrdiff_t(n), b.Elements.begin(), sameElement);
}

} // namespace

FormsSnapshot::FormsSnapshot()
    : m_tables(std::make_unique<Tables>())
{
    Tables& t = *m_tables;
    for (int32_t i = 0; i < formCount(); ++i)
        t.forms.push_back(formAt(i));
    t.savedQueries = gDatabase.head.SavedQueries;
    t.savedQueryCount = gDatabase.head.SavedQueryCount;
    t.tableStyles = gDbHead.TableStyles;
    t.tableStyleCount = gDbHead.TableStyleCount;
    t.reportStyles = gDatabase.reportStyles;
    t.reportStyleCount = gDatabase.reportStyleCount;
    t.reportAreas = gDatabase.reportAreas;
    t.reportAreaCount = gDatabase.reportAreaCount;
}

FormsSnapshot::~FormsSnapshot() = default;

bool FormsSnapshot::formsChanged() const
{
    const std::vector<FormDef>& forms = m_tables->forms;
    if (int32_t(forms.size()) != formCount())
        return true;
    for (int32_t i = 0; i < formCount(); ++i)
        if (!sameForm(forms[size_t(i)], formAt(i)))
            return true;
    return false;
}

void FormsSnapshot::restore() const
{
    const Tables& t = *m_tables;
    for (int32_t i = int32_t(t.forms.size()); i < formCount(); ++i)
        formAt(i) = FormDef {};
    for (size_t i = 0; i < t.forms.size(); ++i)
        formAt(int32_t(i)) = t.forms[i];
    gDatabase.head.FormCount = int32_t(t.forms.size());
    gDatabase.head.SavedQueries = t.savedQueries;
    gDatabase.head.SavedQueryCount = t.savedQueryCount;
    gDbHead.TableStyles = t.tableStyles;
    gDbHead.TableStyleCount = t.tableStyleCount;
    gDatabase.reportStyles = t.reportStyles;
    gDatabase.reportStyleCount = t.reportStyleCount;
    gDatabase.reportAreas = t.reportAreas;
    gDatabase.reportAreaCount = t.reportAreaCount;
}

} // namespace korva
