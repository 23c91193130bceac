// A database file with forms, folders and records built in code, for the formula tests that
// read records.
#pragma once

#include "store/CompiledFormula.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace korva::formulatest {

class FormulaStore : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A form with text fields of these ids and names; answers its index.
    int16_t addForm(int32_t formId, const QString& name, const std::map<int32_t, QString>& fields);
    // Gives an element of the form a kind and parameters.
    void setElement(int32_t formId, int32_t elementId, int16_t kind, const QString& params);
    int32_t addFolder(const QString& name);
    int32_t addRecord(int32_t folderId, int32_t formId, const std::map<int32_t, QString>& values);
    // A stored formula value of formula code.
    static QString formulaValue(const QString& code);
    void setValue(int32_t recordId, int32_t fieldId, const QString& value);

    QString path;
};

} // namespace korva::formulatest
