/*
 * Runs the shared chart form on a chart's settings and copies what it then holds into an answer,
 * so the caller does not depend on the form afterwards.
 */
#include "dialogs/ChartDialogLaunch.h"

#include "chart/ChartForm.h"
#include "chart/ChartFormKeys.h"
#include "common/ParamString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

#include <QApplication>

namespace korva {

ChartDialogAnswer cdEditChart(const QString& params)
{
    cdForm& form = sharedChartForm();
    const bool newChart = cdIsNewChart(params);
    form.Init(params);
    ChartDialogAnswer answer;
    answer.params = params;
    answer.hasDataSource = !ParGet(form.cdParSS, QStringLiteral("cd_ds_src0")).isEmpty();
    // A new chart whose first source the user did not choose is abandoned unseen.
    if (newChart && !answer.hasDataSource)
        return answer;
    form.Show(true, QApplication::activeWindow());
    answer.cancelled = form.CancelButt->Tag() == QLatin1String("1");
    if (answer.cancelled)
        return answer;
    answer.params = form.cdParSS;
    answer.hasDataSource = !ParGet(form.cdParSS, QStringLiteral("cd_ds_src0")).isEmpty();
    // ListIndex is negative when nothing is selected, and the answer is then an empty text.
    answer.chartType = form.cdTypeList->ListIndex() >= 0 ? form.cdTypeList->List(form.cdTypeList->ListIndex()) : QString();
    answer.argument = form.cdArgCombo->ListIndex() >= 0 ? form.cdArgCombo->List(form.cdArgCombo->ListIndex()) : QString();
    return answer;
}

} // namespace korva
