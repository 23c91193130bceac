// A database with records for the text-output runs: a form with a name field, records in the
// first folder, a template of any kind, the desktop's "open" caught and the results read back.
#pragma once

#include "actions/ScriptVars.h"
#include "formula/OutputRunState.h"
#include "platform/winapi/WinApi.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "textout/TextOutputRun.h"

#include "../../store/RecordsFixture.h"

#include <QDir>
#include <QFile>

namespace korva::testing {

class RunFixture : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        nameField = addElement(ElText, params({ { "ttype", "0" } }));
        element(nameField).Name = QStringLiteral("Customer");
        photoField = addElement(ElImage, {});
        element(photoField).Name = QStringLiteral("Photo");
        ieRebuildFieldCache();
        winapi::setShellOpenHandler([this](const QString& path) {
            opened << path;
            return 33;
        });
        folder = tempPath(QStringLiteral("out")) + u'/';
        QDir().mkpath(folder);
    }

    void TearDown() override
    {
        winapi::setShellOpenHandler({});
        RecordsFixture::TearDown();
    }

    // Records of the form with the names, as the callers of a run hand them over.
    std::vector<RecordData> records(std::initializer_list<const char*> names)
    {
        std::vector<RecordData> list;
        for (const char* name : names)
            list.push_back(storedRecord(storeRecord(firstFolder, formAt(0).Id,
                std::map<int32_t, QString> { { nameField, QString::fromUtf8(name) } })));
        return list;
    }

    static TextOutput output(
        int16_t kind, std::initializer_list<const char*> parts, const QString& settings = {})
    {
        TextOutput tpl;
        tpl.Kind = kind;
        size_t i = 0;
        for (const char* part : parts)
            tpl.Parts[i++] = QString::fromUtf8(part);
        tpl.Settings = settings;
        return tpl;
    }

    void run(const QString& path, std::vector<RecordData> list, TextOutput& tpl, bool test = false)
    {
        const int32_t count = int32_t(list.size());
        ieRunTextOutput(path, list, count, tpl, vars, test);
    }

    static QString fileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<missing>");
    }

    // The files of a folder, by name.
    static QStringList filesIn(const QString& path) { return QDir(path).entryList(QDir::Files, QDir::Name); }

    int32_t nameField = 0;
    int32_t photoField = 0;
    QString folder; // an empty folder for the outputs, ending in "/"
    QStringList opened;
    VarStore vars;
};

} // namespace korva::testing
