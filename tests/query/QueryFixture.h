// A database with two forms, folders and records, an administrator and a read-only guest, for
// the rule-set and record-set tests.
#pragma once

#include "support/DatabaseFixture.h"

#include "actions/ScriptVars.h"
#include "query/RuleTest.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"

#include <map>
#include <vector>

namespace korva::testing {

// Fields of the item form.
constexpr int32_t itemForm = 1;
constexpr int32_t fName = 10;   // text
constexpr int32_t fPrice = 11;  // number
constexpr int32_t fBought = 12; // date
constexpr int32_t fCity = 13;   // text
constexpr int32_t fLabel = 14;  // a label: holds no value
constexpr int32_t shopForm = 2;
constexpr int32_t fTitle = 20;

// Users by index.
constexpr int32_t adminUser = 0;
constexpr int32_t guestUser = 1;

inline Rule rule(int32_t field, int16_t op, const QString& right, const QString& ruleParams = {})
{
    Rule r;
    r.Field = field;
    r.Operator = op;
    r.Right = right;
    r.Params = ruleParams;
    return r;
}

class QueryFixture : public DatabaseFixture {
protected:
    QueryFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({{7, "Guests", 1, {}, {}}}, {{2, "Guest", 7}});
        addForm(itemForm, QStringLiteral("Item"),
            {{fName, {ElText, {}}}, {fPrice, {ElText, params({{"ttype", "5"}})}},
                {fBought, {ElText, params({{"ttype", "3"}})}}, {fCity, {ElText, {}}}, {fLabel, {ElLabel, {}}}});
        formAt(0).MainFieldId = fName;
        addForm(shopForm, QStringLiteral("Shop"), {{fTitle, {ElText, {}}}});
        formAt(1).MainFieldId = fTitle;
    }
    struct FieldSpec {
        int16_t kind;
        QString params;
    };
    static void addForm(int32_t formId, const QString& name, const std::map<int32_t, FieldSpec>& fields)
    {
        FormDef& form = formAt(gDatabase.head.FormCount++);
        form = FormDef{};
        form.Id = formId;
        form.Name = name;
        for (const auto& [id, spec] : fields) {
            ElementDef element;
            element.Id = id;
            element.Kind = spec.kind;
            element.Params = spec.params;
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
    }

    static RecordData load(int32_t recordId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, false, true));
        return record;
    }

    // A set of the form: the head rule (with the brackets opening before the first rule) and
    // the rules.
    static RuleSet ruleSet(int32_t formId, const std::vector<Rule>& rules, const QString& headParams = {})
    {
        RuleSet set;
        frInitRuleSet(set, formId, -1);
        set.Rules.push_back(rule(0, 0, QString(), headParams));
        ParSet(set.Rules[0].Params, QStringLiteral("comment"), QStringLiteral("1"));
        set.Rules.insert(set.Rules.end(), rules.begin(), rules.end());
        set.RuleCount = int16_t(set.Rules.size());
        return set;
    }
};

} // namespace korva::testing
