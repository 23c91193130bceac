// A database of one form ("Stock": Item and Count) and a folder of many of its records, built
// once in a temporary file and left open, for the benchmarks that show it in the main window.
#pragma once

#include "BenchElements.h"

#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "shell/ProgramGlobals.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "tableview/TableStyleDefaults.h"

#include <QTemporaryDir>

namespace korva::bench {

constexpr int32_t stockItemField = 11;
constexpr int32_t stockCountField = 12;

struct StockDatabase {
    QTemporaryDir dir;
    int32_t big = 0;   // the folder of many records
    int32_t small = 0; // an empty folder shown between the runs
};

inline void defineStockForm()
{
    gFormCount = 1;
    FormDef& form = formAt(0);
    form = FormDef{};
    form.Id = 1;
    form.Name = QStringLiteral("Stock");
    for (const auto& [id, name] : {std::pair{stockItemField, "Item"}, std::pair{stockCountField, "Count"}}) {
        ElementDef element;
        element.Id = id;
        element.Kind = ElText;
        element.Name = QString::fromLatin1(name);
        form.Elements.push_back(element);
    }
    form.ElementCount = int16_t(form.Elements.size());
    gDbHead.TableStyleCount = 0;
    gDbHead.TableStyleLastId = 1000;
    tsAddStyle(-1, QStringLiteral("Standard"));
    tsAddStyle(1, QStringLiteral("Stock"));
    QString& style = gDbHead.TableStyles[1];
    ParSet(style, QStringLiteral("ts_col_n"), QStringLiteral("2"));
    ParSet(style, QStringLiteral("ts_col_id0"), QString::number(stockItemField));
    ParSet(style, QStringLiteral("ts_col_id1"), QString::number(stockCountField));
}

// The database with recordCount records in its big folder, made at the first call.
inline StockDatabase& stockDatabase(int32_t recordCount)
{
    static StockDatabase db = [recordCount] {
        StockDatabase out;
        QString path = out.dir.filePath(QStringLiteral("stock.korva"));
        engine::ffCreate(path);
        logInOnlyUser(QStringLiteral("Staff"), 2, QStringLiteral("Ann"));
        defineStockForm();
        engine::Batch batch;
        newElement(); // the head
        newElement(); // the forms
        FolderInfo main = makeFolder(newElement(), -1, QStringLiteral("Main"));
        FolderInfo big = makeFolder(newElement(), main.Id, QStringLiteral("Stock"));
        FolderInfo small = makeFolder(newElement(), main.Id, QStringLiteral("Empty"));
        big.TableStyleId = 1002; // the form's style
        big.RecordIds.clear();
        for (int32_t n = 0; n < recordCount; ++n) {
            RecordData record;
            record.Id = newElement();
            record.FolderId = big.Id;
            record.FormId = 1;
            int16_t position = -1;
            qePutData(record, stockItemField, QStringLiteral("Item %1").arg(n), position);
            position = -1;
            qePutData(record, stockCountField, QString::number(n % 500), position);
            neSaveQeRec(record, -1);
            big.RecordIds.push_back(record.Id);
        }
        big.RecordCount = recordCount;
        big.RecordIds.resize(size_t(recordCount + folderRecordSpare), 0);
        neSaveRoot(big.Id, big, true);
        neSaveRoot(small.Id, small, true);
        main.SubFolderIds[0] = big.Id;
        main.SubFolderIds[1] = small.Id;
        main.SubFolderCount = 2;
        neSaveRoot(main.Id, main, true);
        batch.commit();
        gDbClosed = 0;
        out.big = big.Id;
        out.small = small.Id;
        return out;
    }();
    return db;
}

} // namespace korva::bench
