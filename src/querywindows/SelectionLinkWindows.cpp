/*
 * Answers the selection link's questions from the open windows: which records a result list shows,
 * which are selected in a form's relation grid, and what a text formula gives for a record. The
 * link object holds no state; it finds the list or grid anew at each call and answers false when
 * there is none.
 */
#include "querywindows/SelectionLinkWindows.h"

#include "actions/TextFormulaVars.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "query/SelectionLink.h"
#include "querywindows/PruneRows.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "store/FormDef.h"
#include "tableview/GridSelection.h"

namespace korva {

namespace {

class SelectionLinkWindows final : public SelectionLink {
public:
    bool resultListIds(ResultListPlace place, std::vector<int32_t>& ids, int32_t& count) override
    {
        // ResultListLatest follows the kind of the last result, where 1 means the large area; any
        // other place than ResultListArea means the pane.
        const bool area
            = place == ResultListLatest ? gQueryWindowsState.lastResultKind == 1 : place == ResultListArea;
        grid::Grid* list = area ? resultPanes().MReportList : resultPanes().ReportList;
        if (!list)
            return false;
        qePruneDeletedRows(*list);
        tsGetListedRecordIds(*list, count, ids, true);
        return true;
    }

    bool relationGridSelection(QWidget* holder, int16_t formIndex, int16_t elementIndex, std::vector<int32_t>& ids,
        int32_t& count) override
    {
        FormHost* host = holder ? formHost(holder) : nullptr;
        // The element index has meaning only within its form, so a window showing another form is
        // refused.
        if (!host || host->Design || formWindowState(holder).FormFormI != formIndex)
            return false;
        const RelationGrid* grid = host->SomeMR2(frCtlIndexOfElement(formIndex, ElRelationGrid, elementIndex));
        if (!grid)
            return false;
        tsGetSelectedRecordIds(*grid, ids, count, true);
        return true;
    }

    QString expandTextFormula(const QString& text, const RecordData& record, const VarStore& vars) override
    {
        return ieExpandTextFormula(text, record, vars);
    }
};

} // namespace

void installSelectionLinkWindows()
{
    // Static, because the link is handed over by address and used after this function returns.
    static SelectionLinkWindows link;
    setSelectionLink(&link);
}

} // namespace korva
