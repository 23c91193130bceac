// A database with the record types "Sale" (person, amount, day, kind) and "Refund" (person,
// amount) and a folder of records, the chart clock set to 15 March 2026, and chart definitions
// over that folder with what the tests change on top.
#pragma once

#include "actions/ScriptVars.h"
#include "chart/ChartData.h"
#include "chart/ChartDates.h"
#include "chart/ChartPipeline.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace korva::testing {

// One drawn point of one data set.
struct ChartPoint {
    QString label;
    double value = 0;
    bool operator==(const ChartPoint&) const = default;
};

inline void PrintTo(const ChartPoint& p, std::ostream* os)
{
    *os << '{' << p.label.toStdString() << ", " << p.value << '}';
}

class ChartFixture : public DatabaseFixture {
protected:
    ChartFixture()
        : DatabaseFixture(Start::NewDatabase)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({}, {});
        sale = addForm(QStringLiteral("Sale"), { { "Amount", "" }, { "Day", "3" }, { "Kind", "" } });
        refund = addForm(QStringLiteral("Refund"), { { "Amount", "" } });
        ieRebuildFieldCache();
        ASSERT_TRUE(neSaveHead(gDbHead));
        ASSERT_TRUE(neSaveAllFR());
        folder = addFolder(mainFolderId, QStringLiteral("Sales"));
        setChartClock([] { return QDate(2026, 3, 15); });
    }

    void TearDown() override
    {
        setChartClock({});
        DatabaseFixture::TearDown();
    }

    struct Form {
        int32_t id = 0;
        int32_t person = 0;
        std::vector<int32_t> fields; // the further fields, in the order given
    };

    // A form whose title field is "Person", with further text fields (name, text type).
    static Form addForm(
        const QString& name, std::initializer_list<std::pair<const char*, const char*>> fields)
    {
        const int32_t index = gDatabase.head.FormCount++;
        neInitNewForm(index);
        FormDef& form = formAt(index);
        form.Name = name;
        form.Elements[0].Name = QStringLiteral("Person");
        Form made { form.Id, form.Elements[0].Id, {} };
        for (const auto& [fieldName, textType] : fields) {
            const int16_t at = form.ElementCount++;
            neInitElement(index, at, ElText);
            form.Elements[size_t(at)].Name = QString::fromLatin1(fieldName);
            if (*textType)
                ParSet(
                    form.Elements[size_t(at)].Params, QStringLiteral("ttype"), QString::fromLatin1(textType));
            made.fields.push_back(form.Elements[size_t(at)].Id);
        }
        return made;
    }

    int32_t amountOf(const Form& form) const { return form.fields[0]; }
    int32_t day() const { return sale.fields[1]; }
    int32_t kind() const { return sale.fields[2]; }

    int32_t addSale(
        const QString& person, const QString& amount, const QString& date = {}, const QString& saleKind = {})
    {
        return addListedRecordOfForm(folder, sale.id,
            { { sale.person, person }, { amountOf(sale), amount }, { day(), date }, { kind(), saleKind } });
    }

    int32_t addRefund(const QString& person, const QString& amount)
    {
        return addListedRecordOfForm(
            folder, refund.id, { { refund.person, person }, { amountOf(refund), amount } });
    }

    // One data set over the folder's sales: the person as argument, the amount summed, all points
    // on their own, ordered by argument; then the keys given.
    QString chart(std::initializer_list<std::pair<const char*, QString>> keys = {}) const
    {
        QString par;
        ParSet(par, QStringLiteral("cd_ds_n"), QStringLiteral("1"));
        ParSet(par, QStringLiteral("cd_ds_src0"), QStringLiteral("9 F %1").arg(folder));
        ParSet(par, QStringLiteral("cd_ds_form0"), QString::number(sale.id));
        ParSet(par, QStringLiteral("cd_ds_arg0"), QString::number(sale.person));
        ParSet(par, QStringLiteral("cd_ds_val0"), QString::number(amountOf(sale)));
        ParSet(par, QStringLiteral("cd_maxval"), QStringLiteral("40"));
        ParSet(par, QStringLiteral("cd_arglen"), QStringLiteral("30"));
        ParSet(par, QStringLiteral("cd_order"), QStringLiteral("-1"));
        for (const auto& [key, value] : keys)
            ParSet(par, QString::fromLatin1(key), value);
        return par;
    }

    static ChartData compute(const QString& par)
    {
        ChartData data;
        recompute(par, data, 0);
        return data;
    }

    static void recompute(const QString& par, ChartData& data, int16_t keepUpTo)
    {
        VarStore vars;
        cdComputeChartData(par, data, vars, RecordData {}, keepUpTo);
    }

    // The drawn points of data set s.
    static std::vector<ChartPoint> points(const ChartData& data, int s = 0)
    {
        std::vector<ChartPoint> list;
        for (int32_t j = 0; j < data.PointCount; ++j)
            list.push_back({ data.Labels[size_t(j)], data.Series[size_t(s)].Values[size_t(j)] });
        return list;
    }

    static QString n(int32_t value) { return QString::number(value); }

    Form sale;
    Form refund;
    int32_t folder = 0;
};

} // namespace korva::testing
