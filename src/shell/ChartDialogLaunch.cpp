#include "shell/ChartDialogLaunch.h"

#include "common/ParamString.h"

namespace korva {

ChartDialogAnswer cdEditChart(const QString& params)
{
    // Stand-in: the chart dialog is not built yet; it answers as cancelled, with the settings
    // unchanged.
    ChartDialogAnswer answer;
    answer.params = params;
    answer.hasDataSource = !ParGet(params, QStringLiteral("cd_ds_src0")).isEmpty();
    return answer;
}

} // namespace korva
