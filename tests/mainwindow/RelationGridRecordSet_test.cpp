// A record set of the rows selected in a relation grid of the form the main window shows.
#include "ElementMenuFixture.h"

#include "query/CurrentFormWindow.h"
#include "query/RecordSets.h"
#include "store/VarStore.h"
#include "support/RecordGridRows.h"

namespace korva::testing {
namespace {

using RelationGridRecordSet = ElementMenuFixture;

TEST_F(RelationGridRecordSet, TheSelectedRowsOfTheShownGridAreTheSet)
{
    const int32_t formId = formAt(0).Id;
    const int32_t a = addListedRecordOfForm(folder, formId, {});
    const int32_t b = addListedRecordOfForm(folder, formId, {});
    const int32_t c = addListedRecordOfForm(folder, formId, {});
    showRecordRows(*grid, {a, b, c}, {c, a});
    QWidget* const before = gCurFormWindow;
    gCurFormWindow = form;
    const QString selected = QStringLiteral("8 - REL_FORM%1 REL_FIELD%2 REL_RECSsel").arg(formId).arg(gridField);
    std::vector<int32_t> ids;
    int32_t count = 0;
    VarStore vars;
    pvResolveRecSet(selected, gDatabase.curRecord, vars, ids, count);
    ids.resize(size_t(count));
    EXPECT_EQ(ids, (std::vector<int32_t>{a, c}));

    // A window that shows no form has no such grid.
    gCurFormWindow = nullptr;
    pvResolveRecSet(selected, gDatabase.curRecord, vars, ids, count);
    EXPECT_EQ(count, 0);
    gCurFormWindow = before;
}

} // namespace
} // namespace korva::testing
