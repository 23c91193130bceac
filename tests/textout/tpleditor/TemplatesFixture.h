// A new database with two record types, "People" (index 0) and "Orders" (index 1), a table of
// template kinds the tests know, and helpers that add templates and find the groups of kinds.
#pragma once

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordsFixture.h"
#include "textout/TemplateListEdit.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace korva::testing {

// Kinds 0 to 8, each with three parts; kind 1 repeats part 1 per record, the others none.
inline std::vector<TextOutputKind> testKinds()
{
    std::vector<TextOutputKind> kinds(9);
    for (int32_t k = 0; k < 9; ++k) {
        kinds[size_t(k)].Name = QStringLiteral("Kind %1").arg(k);
        kinds[size_t(k)].PartCaptions
            = { QStringLiteral("Head %1").arg(k), QStringLiteral("Body %1").arg(k), QStringLiteral("Foot %1").arg(k) };
    }
    kinds[1].RepeatedPart = 1;
    return kinds;
}

class TemplatesFixture : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        m_kinds = gTextOutState.textOutputKinds;
        gTextOutState.textOutputKinds = testKinds();
        formAt(0).Name = QStringLiteral("People");
        FormDef orders;
        orders.Id = 2;
        orders.Name = QStringLiteral("Orders");
        orders.NextTextOutputId = 1;
        formAt(1) = orders;
        gDatabase.head.FormCount = 2;
    }

    void TearDown() override
    {
        gTextOutState.textOutputKinds = m_kinds;
        RecordsFixture::TearDown();
    }

    // Appends a template; answers its index in the form's list.
    static int32_t addTemplate(int32_t formIndex, const QString& name, int16_t kind,
        std::initializer_list<std::pair<const char*, const char*>> settings = {}, QStringList parts = {})
    {
        FormDef& form = formAt(formIndex);
        const int32_t index = textOutputCountOf(form);
        TextOutput output;
        output.Id = form.NextTextOutputId++;
        output.Name = name;
        output.Kind = kind;
        for (const auto& [key, value] : settings)
            ParSet(output.Settings, QString::fromUtf8(key), QString::fromUtf8(value));
        for (int i = 0; i < parts.size() && i < textOutputParts; ++i)
            output.Parts[size_t(i)] = parts[i];
        form.TextOutputs.resize(size_t(index));
        form.TextOutputs.push_back(output);
        form.TextOutputCount = int16_t(index + 1);
        return index;
    }

    static const TextOutput& templateAt(int32_t formIndex, int32_t index)
    {
        return formAt(formIndex).TextOutputs[size_t(index)];
    }

    // The names of the form's templates in list order.
    static QStringList names(int32_t formIndex)
    {
        QStringList list;
        for (int32_t i = 0; i < textOutputCountOf(formAt(formIndex)); ++i)
            list << templateAt(formIndex, i).Name;
        return list;
    }

    // Whether the group lists templates of the kind (its number occurs in the group's filter text).
    static bool inGroup(int16_t group, int16_t kind)
    {
        return txGetText(3655, group).contains(QString::number(kind));
    }
    // A kind of the group, and a group and kind that do not meet.
    static int16_t kindIn(int16_t group)
    {
        for (int16_t kind = 0; kind < 9; ++kind)
            if (inGroup(group, kind))
                return kind;
        return -1;
    }
    static int16_t kindOutside(int16_t group)
    {
        for (int16_t kind = 0; kind < 9; ++kind)
            if (!inGroup(group, kind))
                return kind;
        return -1;
    }

private:
    std::vector<TextOutputKind> m_kinds;
};

} // namespace korva::testing
