/*
 * Forms the plural of a record-type name and extends a form's design by a relation grid and the
 * label beside it. wzAddRelation puts the grid at the form's old height and then makes the form
 * taller, so relations added one after another stack downwards. The label takes its text and top
 * from the grid, so the grid comes first. The element count goes up after each of the two is
 * filled in.
 */
#include "wizard/RecordTypeRelation.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/FormDef.h"
#include "store/NewObjects.h"
#include "store/NewRecordFolder.h"
#include "store/TableStyleDefaults.h"

namespace korva {

namespace {

// Lengths of the new grid and its label (twips).
constexpr int32_t multipleGridHeight = 2000;
constexpr int32_t singleGridHeight = 350;
constexpr int32_t gridLeft = 1500;
constexpr int32_t gridMargin = 1700; // the form's width less this is the grid's width
constexpr int32_t gridMinWidth = 1000;
constexpr int32_t gridMaxWidth = 10000;
constexpr int32_t gapBelowGrid = 200;
constexpr int32_t labelLeft = 200;
constexpr int32_t labelWidth = 2000;
constexpr int32_t mainFolder = 3; // new records go here when the other type has no folder of its own

} // namespace

QString wzPluralName(const QString& name, const QString& emptyText, const QString& langCode)
{
    // Tested before the language, so an empty name gives emptyText in any language.
    if (name.isEmpty())
        return emptyText;
    if (langCode != QLatin1String("eng"))
        return name;
    if (name.endsWith(QLatin1Char('y')))
        return name.left(name.size() - 1) + QStringLiteral("ies");
    if (name.endsWith(QLatin1Char('s')))
        return name;
    return name + QLatin1Char('s');
}

void wzAddRelation(int32_t formIndex, int32_t otherIndex, bool multiple)
{
    // The id and name are copied out before the form's design is touched; both indexes may name
    // the same form.
    const FormDef& other = formAt(otherIndex);
    const int32_t otherId = other.Id;
    const QString otherName = other.Name;

    FormDef& form = formAt(formIndex);
    const int16_t n = form.ElementCount;
    neInitElement(formIndex, n, ElRelationGrid);
    const int32_t folder = glNewRecordFolder(otherId, mainFolder);
    const QString label = multiple ? wzPluralName(otherName, QString(), gProgram.langCode) : otherName;
    const int32_t height = multiple ? multipleGridHeight : singleGridHeight;

    ElementDef& grid = form.Elements[size_t(n)];
    ParSet(grid.Params, QStringLiteral("rel_root"), QString::number(folder));
    ParSet(grid.Params, QStringLiteral("rel_rectype"), QString::number(otherId));
    ParSet(grid.Params, QStringLiteral("onevent_use3"), QStringLiteral("2"));
    tsSetDefaults(grid.Params, otherId, 0, 1, QStringLiteral("N-N-M"));
    if (!multiple)
        ParSet(grid.Params, QStringLiteral("ts_header"), QStringLiteral("0"));
    grid.Name = label;
    // The old height is the grid's top, so it must be read before the height grows below.
    grid.Top = form.Height;
    grid.Left = gridLeft;
    grid.Height = height;
    // A form 8000 wide gives a grid of 6300; one 2500 wide would give 800 and is raised to 1000.
    grid.Width = int32_t(glClamp(form.Width - gridMargin, gridMinWidth, gridMaxWidth));
    // A form 5000 high becomes 7200 with a multiple relation and 5550 with a single one.
    form.Height += height + gapBelowGrid;
    form.ElementCount = int16_t(n + 1);

    neInitElement(formIndex, int16_t(n + 1), ElLabel);
    ElementDef& caption = form.Elements[size_t(n + 1)];
    caption.Name = label + QLatin1Char(':');
    caption.Top = form.Elements[size_t(n)].Top;
    caption.Left = labelLeft;
    caption.Width = labelWidth;
    form.ElementCount = int16_t(n + 2);
}

} // namespace korva
