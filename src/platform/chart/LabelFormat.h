// Label formats: "{value}", "{value|n}" (n decimals), "{label}", "{percent}", "{percent|n}" and
// "{dataSetName}" in a text are replaced by the point's values; other text stays as it is.
#pragma once

#include <QString>

namespace korva::chart {

struct LabelFields {
    bool hasValue = false; // without a value (a category axis) "{value}" gives the label
    double value = 0;
    QString label;
    QString dataSetName;
    double percent = 0;
};

QString expandLabel(const QString& format, const LabelFields& fields);

// The number with that many decimals; -1: as many as it needs, at most 10. "." is the decimal point.
QString formatNumber(double value, int decimals);

} // namespace korva::chart
