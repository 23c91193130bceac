/*
 * Moves a group's rights between its parameter string and the check list, with the language texts
 * as the table of which rights exist. The first four characters of a category text and of a
 * right's text tie the two together. Initialising comes first, since filling reads its selection
 * from the category list. Saving then reads back just the rows the last filling made, so the
 * rights of other categories keep their values.
 */
#include "dbprops/FeaturesList.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ListBox.h"
#include "tableview/CheckList.h"

#include <QVariantList>

#include <array>

namespace korva {

namespace {

constexpr int16_t rightCategoryTexts = 2768;
constexpr int16_t rightCaptionTexts = 2770;
constexpr int16_t rightCategoryCount = 6;
constexpr int rightCodeLength = 4;     // a text's category code
constexpr int rightCaptionStart = 6;   // a right's caption follows its code and two hidden characters
constexpr std::array<int, 4> hiddenOnThePage { 40, 41, 49, 50 };

QString rightKey(int right) { return QStringLiteral("ability") + QString::number(right); }

// The name of a category: its text after the code and the first blank.
QString categoryName(const QString& text)
{
    // In "abcd Name" the blank is at 4 and the name starts at 5; a text without a blank is itself
    // the name.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return (blank < 0 ? text : text.mid(blank + 1)).trimmed();
}

bool hiddenRight(int right)
{
    // A right past the end of rightEnabled counts as in force, so a short table hides nothing.
    if (right >= 0 && right < int(gProgram.rightEnabled.size()) && gProgram.rightEnabled[size_t(right)] == 0)
        return true;
    for (const int hidden : hiddenOnThePage)
        if (right == hidden)
            return true;
    return false;
}

} // namespace

void elsInitFeaturesList(ui::ListBox& abilitiesList, grid::Grid& featuresList)
{
    abilitiesList.Clear();
    for (int16_t item = 0; item < rightCategoryCount; ++item)
        abilitiesList.AddItem(categoryName(txGetText(rightCategoryTexts, item)));
    tsSetupCheckList(featuresList);
    // Last, because the selection raises Click, which fills the grid set up just above.
    abilitiesList.setListIndex(0);
}

void elsShowFeatures(const ui::ListBox& abilitiesList, grid::Grid& featuresList, const QString& groupParams)
{
    const int category = abilitiesList.ListIndex();
    featuresList.removeAllRows();
    if (category < 0)
        return;
    const QString code = txGetText(rightCategoryTexts, int16_t(category)).left(rightCodeLength);
    for (int right = 0; right < groupRightCount; ++right) {
        const QString text = txGetText(rightCaptionTexts, int16_t(right));
        // This mark ends the table of rights, even before groupRightCount is reached.
        if (text.contains(QLatin1String("***")))
            break;
        if (text.left(rightCodeLength) != code)
            continue;
        // Only "1" grants: a damaged value shows, and is saved, as refused.
        const int granted = ParGetNum(groupParams, rightKey(right)) == 1 ? 1 : 0;
        const int row = featuresList.appendRow(QVariantList { granted, text.mid(rightCaptionStart), right, right });
        if (hiddenRight(right))
            featuresList.setRowHidden(row, true);
    }
    featuresList.refresh();
}

void elsSaveFeatures(const grid::Grid& featuresList, QString& groupParams)
{
    const int first = featuresList.headerRowCount();
    for (int position = first; position < first + featuresList.rowCount(); ++position) {
        const int row = featuresList.rowAtPosition(position);
        // Without this skip a blank key cell would read as 0 and overwrite "ability0".
        if (row <= 0)
            continue;
        const int right = featuresList.cellValue(row, checkListKeyColumn).toInt();
        const int granted = featuresList.cellValue(row, checkListStateColumn).toInt() == 1 ? 1 : 0;
        ParSet(groupParams, rightKey(right), QString::number(granted));
    }
}

} // namespace korva
