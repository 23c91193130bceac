// A database with one form holding an element of every kind a table style treats apart, for the
// table-style and column-list tests.
#pragma once

#include "support/DatabaseFixture.h"

#include "common/ParamString.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

#include <QStringList>

namespace korva::testing {

inline constexpr int32_t styleForm = 7;

// Field ids of the form, in element order.
enum StyleField : int32_t {
    nameField = 11, // text
    passwordField = 12, // text kept as a password
    formulaField = 13, // text computed by a formula
    lookupField = 14, // value shown from a related record
    folderField = 15, // value chosen through a button ("doing" 5)
    typedField = 16, // value typed beside its button ("doing" 0)
    comboField = 17, // 30 items
    flagField = 18,
    pictureField = 19, // image
    gridField = 20, // relation grid
    richField = 21, // rich text
    labelField = 22, // holds no data
    systemField = 23, // marked as a system field
};

class StyleFixture : public DatabaseFixture {
protected:
    StyleFixture()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        loginAdministrator({}, {});
        silenceMessages();
        QStringList items;
        for (int i = 1; i <= 30; ++i)
            items << QStringLiteral("item %1").arg(i);
        const struct {
            int32_t id;
            ElementKind kind;
            const char* name;
            const char* key;
            QString value;
        } elements[] = {
            { nameField, ElText, "Name", "ttype", QStringLiteral("0") },
            { passwordField, ElText, "Password", "ttype", QStringLiteral("1") },
            { formulaField, ElText, "Total", "ttype", QStringLiteral("2") },
            { lookupField, ElValueButton, "Supplier city", "doing", QStringLiteral("4") },
            { folderField, ElValueButton, "Shelf folder", "doing", QStringLiteral("5") },
            { typedField, ElValueButton, "Code", "doing", QStringLiteral("0") },
            { comboField, ElCombo, "Colour", "liststr", items.join(QStringLiteral("\r\n")) },
            { flagField, ElFlag, "In stock", "", {} },
            { pictureField, ElImage, "Photo", "", {} },
            { gridField, ElRelationGrid, "Parts", "", {} },
            { richField, ElRichText, "Notes", "", {} },
            { labelField, ElLabel, "Caption", "", {} },
            { systemField, ElText, "Import mark", "is_system", QStringLiteral("1") },
        };
        const int16_t index = int16_t(gDatabase.head.FormCount++);
        FormDef& form = formAt(index);
        form = FormDef {};
        form.Id = styleForm;
        form.Name = QStringLiteral("Stock");
        for (const auto& e : elements) {
            ElementDef element;
            element.Id = e.id;
            element.Kind = e.kind;
            element.Name = QString::fromLatin1(e.name);
            if (*e.key)
                ParSet(element.Params, QString::fromLatin1(e.key), e.value);
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
        ieRebuildFieldCache();
    }

    static FormDef& form() { return formAt(frFormIndex(styleForm)); }

    // A style of the form listing the columns in order.
    static QString styleOf(std::initializer_list<int32_t> columns, int32_t formId = styleForm)
    {
        QString style;
        ParSet(style, QStringLiteral("ts_form_id"), QString::number(formId));
        ParSet(style, QStringLiteral("ts_col_n"), QString::number(columns.size()));
        int position = 0;
        for (const int32_t id : columns)
            ParSet(style, QStringLiteral("ts_col_id") + QString::number(position++), QString::number(id));
        return style;
    }

    // The style's column ids in order.
    static QList<int32_t> columnsOf(const QString& style)
    {
        QList<int32_t> ids;
        for (int32_t i = 0; i < ParGetNum(style, QStringLiteral("ts_col_n")); ++i)
            ids << ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(i));
        return ids;
    }
};

} // namespace korva::testing
