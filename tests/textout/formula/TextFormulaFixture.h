// A database with one record type of named fields (text, number, date, image, file, block of
// text) and one record of it, with a stored file, for the text-formula tests.
#pragma once

#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "platform/engine/Engine.h"
#include "store/FieldCache.h"
#include "store/SortFixture.h"
#include "store/TypedValues.h"
#include "support/TestSupport.h"

#include <QFile>

namespace korva::testing {

// Sets up, before each test, record type 7 with seven named fields and one filled record in a
// fresh sort database. The steps depend on each other: elements are named before the field cache
// is rebuilt, and the file is stored before the record whose attachment value carries its id.
// Tests then work on the loaded record, its id, the file's id and an emptied variable store.
class TextFormulaFixture : public SortFixture {
protected:
    static constexpr int32_t orders = 7;
    enum Field : int32_t { customer = 1, price, when, picture, attachment, notes, code };

    void SetUp() override
    {
        SortFixture::SetUp();
        FormDef& form = addForm(orders, {{customer, ElText, "ttype=0"}, {price, ElText, "ttype=5"},
                                            {when, ElText, "ttype=3"}, {picture, ElImage, ""},
                                            {attachment, ElValueButton, "doing=7"}, {notes, ElMultiLine, ""},
                                            {code, ElText, "ttype=0"}});
        const char* names[] = {"Customer", "Price", "When", "Picture", "Attachment", "Notes", "Code"};
        // Elements count from 0 while field ids start at 1, so Elements[1] is Price with id 2. The
        // names must keep the order of the field list above.
        for (size_t i = 0; i < std::size(names); ++i)
            form.Elements[i].Name = QString::fromLatin1(names[i]);
        ieRebuildFieldCache();
        suInitGlobals();
        initBuiltinVars();
        fileId = storeFile("plan bytes");
        // The values carry the characters the tests depend on: a < to escape, a line break, and
        // :': which expansion turns into a semicolon. Picture gets no value.
        recordId = addRecordOf(orders, mainFolderId,
            {{customer, QStringLiteral("a<b")}, {price, QStringLiteral("12")}, {when, QStringLiteral("2024-03-05")},
                {attachment, neMakeFileValue(QStringLiteral("C:\\docs\\plan.pdf"), fileId)},
                {notes, QStringLiteral("line one\r\nline two")}, {code, QStringLiteral("a:':b")}});
        record = loaded(recordId);
        pvClearVarStore(vars);
    }

    // A stored file element holding the bytes; answers its id.
    static int32_t storeFile(const QByteArray& bytes)
    {
        const QString path = tempPath(QStringLiteral("stored.bin"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Starting from 0 makes the check below fail if no id is assigned.
        int32_t id = 0;
        engine::ffOutFile(id, path);
        EXPECT_GT(id, 0);
        return id;
    }

    RecordData record;
    VarStore vars;
    int32_t fileId = 0;
    int32_t recordId = 0;
};

} // namespace korva::testing
