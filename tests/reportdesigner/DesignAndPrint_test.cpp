// A report style laid out in the designer window, as the user does it (place, move, resize,
// align, set a property, delete, close to save), then printed through the report engine to a PDF
// file whose text is read back.
#include "report/ReportModelFixture.h"
#include "report/ReportPdfPrint.h"
#include "support/InputBoxAnswers.h"

#include "common/ParamString.h"
#include "platform/ui/testing/Driver.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"
#include "reportdesigner/AreaForm.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::stockFormId;
using testing::stockNameField;

class DesignAndPrint : public testing::ReportModelFixture {
protected:
    void TearDown() override
    {
        // An answer that a failed test left queued would otherwise be given to the first dialog of
        // a later test.
        driver::dropAnswers();
        ReportModelFixture::TearDown();
    }
};

TEST_F(DesignAndPrint, AStyleLaidOutInTheDesignerPrintsWhatWasDesigned)
{
    repCreateReportStyle(stockFormId, QStringLiteral("Designed"));
    // The new style is taken to be the last one. Its record area is kept by id, and repAreaIndex
    // turns that id into an index once the designer has closed.
    const int32_t styleIndex = gDatabase.reportStyleCount - 1;
    const int32_t recordAreaId = gDatabase.reportStyles[size_t(styleIndex)].AreaIds[size_t(RepSlot::Record)];
    const int32_t stock = addFolder(mainFolderId, QStringLiteral("Stock"));
    for (const char* name : { "Anvil", "Bellows", "Chisel" })
        addListedRecordOfForm(stock, stockFormId, { { stockNameField, QString::fromUtf8(name) } });

    bool shown = false;
    // Queued before showAreaDesigner, which returns once the window has closed. An ASSERT in the
    // lambda leaves only the lambda, and shown tells afterwards that it ran at all; without that
    // flag, checks inside a lambda that was never called would go unnoticed.
    driver::answerNextModal([&](QWidget* window) {
        shown = true;
        auto* form = qobject_cast<AreaForm*>(window);
        ASSERT_NE(form, nullptr);
        AreaForm& w = *form;
        // Three static texts, placed one after the other.
        for (const char* text : { "Stock item", "To be deleted", "Checked" }) {
            testing::answerInputBox(QString::fromUtf8(text));
            w.AddElBar_ButtonClick(0, 6);
        }
        ASSERT_EQ(w.CurArea.ElementCount, 3);
        // Move the first, resize it, give it a new text.
        w.SelIndex = 0;
        // The selection flags run parallel to the elements, -1 meaning selected. Clearing them
        // first makes sure that element 0 is the one marked.
        gReportDesignerState.areaSelected.fill(0);
        gReportDesignerState.areaSelected[0] = -1;
        w.MoveSelected(200, 0);
        w.SetElementX(0, w.CurArea.Elements[0].Left, 2400);
        w.SetElProp(QStringLiteral("text"), QStringLiteral("Stock item:"));
        EXPECT_EQ(w.CurArea.Elements[0].Width, 2400);
        // Delete the second.
        w.SelIndex = 1;
        // With no flag set, DeleteElements takes the element in SelIndex. Those behind it move up,
        // so "Checked" has index 1 from here on.
        gReportDesignerState.areaSelected.fill(0);
        w.DeleteElements();
        ASSERT_EQ(w.CurArea.ElementCount, 2);
        // Line the third up with the first.
        w.SetElementY(1, w.CurArea.Elements[0].Top, w.CurArea.Elements[1].Height);
        w.SetElementX(1, 3000, w.CurArea.Elements[1].Width);
        w.close();
    });
    showAreaDesigner(recordAreaId);
    ASSERT_TRUE(shown);

    const ReportArea& saved = gDatabase.reportAreas[size_t(repAreaIndex(recordAreaId))];
    ASSERT_EQ(saved.ElementCount, 2) << "closing wrote the area back";
    EXPECT_EQ(ParGet(saved.Elements[0].Props, QStringLiteral("text")), u"Stock item:");
    EXPECT_EQ(saved.Elements[1].Top, saved.Elements[0].Top);

    testing::loginAdministrator({}, {});
    // These steps work through shared report state and not through results handed on here, so
    // their order counts: records, record type, style, values, then printing.
    repResolveRecordSet(QStringLiteral("9 F ") + QString::number(stock), gReportState.repContextRecord);
    repSelectRecordType(stockFormId);
    ASSERT_EQ(gRepRecCount, 3);
    repPrepareStyle(styleIndex);
    repBuildValues(false);
    const QString file = QDir(testing::tempDir()).filePath(QStringLiteral("designed.pdf"));
    ASSERT_EQ(testing::printReportToPdf(file, 300), 1);
    // The skip stands this late so that the layout and the printing are still tested where
    // pdftotext is missing; just the read-back is lost.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "the PDF tools are not installed";
    const QString text = testing::pdfToolOutput(QStringLiteral("pdftotext"), { file, QStringLiteral("-") });
    // The colon tells the edited text from the "Stock item" first typed, so three hits, for Anvil,
    // Bellows and Chisel, also prove that the edit reached the PDF.
    EXPECT_EQ(text.count(QStringLiteral("Stock item:")), 3) << "once for each record";
    EXPECT_EQ(text.count(QStringLiteral("Checked")), 3);
    EXPECT_FALSE(text.contains(QStringLiteral("To be deleted")));
}

} // namespace
} // namespace korva
