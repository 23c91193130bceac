#include "querywindows/SelectionLinkWindows.h"

#include "actions/TextFormulaVars.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "query/SelectionLink.h"
#include "querywindows/QueryWindowsState.h"
#include "querywindows/SavedQueryRun.h"
#include "tableview/GridSelection.h"

namespace korva {

namespace {

class SelectionLinkWindows final : public SelectionLink {
public:
    bool resultListIds(ResultListPlace place, std::vector<int32_t>& ids, int32_t& count) override
    {
        const bool area
            = place == ResultListLatest ? gQueryWindowsState.lastResultKind == 1 : place == ResultListArea;
        const grid::Grid* list = area ? resultPanes().MReportList : resultPanes().ReportList;
        if (!list)
            return false;
        tsGetListedRecordIds(*list, count, ids, true);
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
    static SelectionLinkWindows link;
    setSelectionLink(&link);
}

} // namespace korva
