// A database of one form ("Stock": Item and Count) with a folder of many of its records for each
// size asked, built once in a temporary file and left open, for the benchmarks that show it in
// the main window.
#pragma once

#include "BenchElements.h"

#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/TableStyleDefaults.h"
#include "BenchMust.h"

#include <QTemporaryDir>

#include <initializer_list>
#include <map>

namespace korva::bench {

constexpr int32_t stockItemField = 11;
constexpr int32_t stockCountField = 12;

struct StockDatabase {
    QTemporaryDir dir;
    std::map<int32_t, int32_t> big; // the folder of each size
    int32_t small = 0; // an empty folder shown between the runs
};

inline void defineStockForm()
{
    defineTextForm(QStringLiteral("Stock"), {{stockItemField, "Item"}, {stockCountField, "Count"}});
    gDbHead.TableStyleCount = 0;
    gDbHead.TableStyleLastId = 1000;
    korva::bench::must(tsAddStyle(-1, QStringLiteral("Standard")), "tsAddStyle");
    korva::bench::must(tsAddStyle(1, QStringLiteral("Stock")), "tsAddStyle");
    QString& style = gDbHead.TableStyles[1];
    ParSet(style, QStringLiteral("ts_col_n"), QStringLiteral("2"));
    ParSet(style, QStringLiteral("ts_col_id0"), QString::number(stockItemField));
    ParSet(style, QStringLiteral("ts_col_id1"), QString::number(stockCountField));
}

// The database with a folder of each of the sizes, made at the first call (later calls answer it
// as it was made).
inline StockDatabase& stockDatabase(std::initializer_list<int32_t> folderSizes)
{
    static StockDatabase db = [folderSizes] {
        StockDatabase out;
        QString path = out.dir.filePath(QStringLiteral("stock.korva"));
        engine::ffCreate(path);
        logInOnlyUser(QStringLiteral("Staff"), 2, QStringLiteral("Ann"));
        defineStockForm();
        engine::Batch batch;
        newElement(); // the head
        newElement(); // the forms
        FolderInfo main = makeFolder(newElement(), -1, QStringLiteral("Main"));
        FolderInfo small = makeFolder(newElement(), main.Id, QStringLiteral("Empty"));
        korva::bench::must(neSaveRoot(small.Id, small, true), "neSaveRoot");
        main.SubFolderIds = {small.Id};
        main.SubFolderCount = 1;
        for (const int32_t recordCount : folderSizes) {
            FolderInfo big = makeFolder(newElement(), main.Id, QStringLiteral("Stock %1").arg(recordCount));
            big.TableStyleId = 1002; // the form's style
            big.RecordIds.clear();
            for (int32_t n = 0; n < recordCount; ++n)
                big.RecordIds.push_back(storeRecord(big.Id,
                    {{stockItemField, QStringLiteral("Item %1").arg(n)}, {stockCountField, QString::number(n % 500)}}));
            big.RecordCount = recordCount;
            big.RecordIds.resize(size_t(recordCount + folderRecordSpare), 0);
            korva::bench::must(neSaveRoot(big.Id, big, true), "neSaveRoot");
            addSubFolder(main, big.Id);
            out.big[recordCount] = big.Id;
        }
        korva::bench::must(neSaveRoot(main.Id, main, true), "neSaveRoot");
        korva::bench::must(batch.commit(), "batch.commit");
        gDbClosed = 0;
        out.small = small.Id;
        return out;
    }();
    return db;
}

} // namespace korva::bench
