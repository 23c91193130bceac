// The statistics page: the map of the database file with its counts and verdict, the export
// of the database's structure, and the defragmenting with its progress and stop button.
#include "base/DesktopOpen.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dbprops/DBProps.h"
#include "dbprops/DatabaseOptimize.h"
#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"
#include "dbprops/FileStatistics.h"
#include "dbprops/StructureExport.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/OptimizeControls.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/HeadLists.h"

#include <cmath>
#include <memory>
#include <vector>

namespace korva {

namespace {

// Bounds the slots held at once: an element number of 10000 is read as 1 to 4096, 4097 to 8192 and
// 8193 to 9999.
constexpr int32_t mapSlotsPerPass = 4096;
// The map gets a new band once the position moved this far (in the strip's twips).
constexpr double bandStep = 20;
// Window events and the percentage every this many elements, at 10, 260, 510 ...
constexpr int32_t eventsEvery = 250;
constexpr int32_t eventsAt = 10;

int32_t usedColour() { return ui::rgb(50, 50, 255); }

int32_t slotColour(SlotClass slot)
{
    switch (slot) {
    case SlotClass::FreeA:
        return ui::rgb(255, 255, 50);
    case SlotClass::FreeB:
        return ui::rgb(255, 50, 50);
    // Covers used slots; slots not allocated are never drawn, so they do not get here.
    default:
        return usedColour();
    }
}

// The defragmenting's progress on the page; the stop button is heard between two steps of the
// engine, so window events are let through each time the engine asks whether to stop.
class StatDisplay final : public OptimizeDisplay {
public:
    StatDisplay(ui::PictureBox* statInfo, ui::Label* statLab2, ui::Control* statButt2)
        : m_controls(statInfo, statLab2, statButt2)
    {
    }
    void showProgress(int32_t percent, const QString& text) const override { m_controls.showProgress(percent, text); }
    std::optional<int32_t> stopControl() const override
    {
        // Events go first, so that a click already waiting counts in the answer given by this same
        // call.
        ui::DoEvents();
        return m_controls.stopControl();
    }

private:
    OptimizeControls m_controls;
};

// Analyses the file, defragments it and exports its structure. The state of a defragmenting run
// lives in StatButt2 itself: its caption tells whether work is running and its tag whether a stop
// was asked for, so changing either text elsewhere changes the page's behaviour.
class StatPage final : public QObject, public DbPropsPage {
public:
    explicit StatPage(DBProps& window);

    ui::PictureBox* panel() const override { return StatFrame; }
    void setUp(int16_t mode) override;
    // Compares with the caption setBusy puts on, so that text must differ from the button's
    // resting caption or the page would seem busy all the time.
    bool busy() const override { return StatButt2->Caption() == txGetText(434, 0); }
    // Only leaves the mark and returns; the work goes on until it next asks stopControl.
    void requestStop() override { StatButt2->setTag(QStringLiteral("1")); }

    void StatButt1_Click() { analyse(); }
    void StatButt2_Click();
    void StatExportButt_Click();

private:
    void analyse();
    void fillStrip(int32_t colour);
    void setBusy(bool on);

    DBProps& m_window;
    ui::PictureBox* StatFrame {};
    ui::Button* StatButt1 {};
    ui::Button* StatButt2 {};
    ui::Button* StatExportButt {};
    ui::PictureBox* StatInfo {};
    ui::Label* StatLab2 {};
    ui::TextBox* StatText {};
    ui::ControlArray<ui::Shape> StatShape;
    ui::ControlArray<ui::Label> StatL;
    std::unique_ptr<StatDisplay> m_display;
};

// StatFrame has to stay declared before StatShape and StatL, which are built with it as their
// parent.
StatPage::StatPage(DBProps& window)
    : m_window(window)
    , StatFrame(ui::placeControl<ui::PictureBox>(&window, "StatFrame", 150, 450, 8910, 5605))
    , StatShape(StatFrame, QStringLiteral("StatShape"))
    , StatL(StatFrame, QStringLiteral("StatL"))
{
    setObjectName(QStringLiteral("StatPage"));
    StatFrame->setBorderStyle(0);
    StatFrame->hide();
    StatButt1 = ui::placeControl<ui::Button>(StatFrame, "StatButt1", 120, 120, 2100, 405);
    StatButt2 = ui::placeControl<ui::Button>(StatFrame, "StatButt2", 2340, 120, 2100, 405);
    StatExportButt = ui::placeControl<ui::Button>(StatFrame, "StatExportButt", 6360, 120, 2400, 405);
    StatInfo = ui::placeControl<ui::PictureBox>(StatFrame, "StatInfo", 120, 660, 8640, 420);
    StatInfo->setAutoRedraw(true);
    StatLab2 = ui::placeControl<ui::Label>(StatFrame, "StatLab2", 120, 1140, 8640, 255);
    const int16_t legendLeft[] { 120, 3000, 5880 };
    for (int16_t i = 0; i < 3; ++i) {
        ui::Shape* square = ui::placeMember(StatShape, i, StatFrame, legendLeft[i], 1530, 195, 195);
        square->setFillStyle(0);
        ui::placeMember(StatL, i, StatFrame, legendLeft[i] + 285, 1500, 2550, 255)->setBackStyle(0);
    }
    // The legend takes its colours from the functions that colour the map, so the two cannot drift
    // apart.
    StatShape(0)->setFillColor(usedColour());
    StatShape(1)->setFillColor(slotColour(SlotClass::FreeA));
    StatShape(2)->setFillColor(slotColour(SlotClass::FreeB));
    StatText = ui::placeControl<ui::TextBox>(StatFrame, "StatText", 120, 1920, 8640, 3540);
    StatText->setMultiLine(true);
    StatText->setScrollBars(2);
    StatText->setLocked(true);
    StatLab2->setBackStyle(0);
    for (QWidget* control : std::initializer_list<QWidget*> { StatButt1, StatButt2, StatExportButt, StatInfo,
             StatLab2, StatText })
        control->show();
    // Made after the strip, label and button, because the display is handed their pointers as they
    // are now.
    m_display = std::make_unique<StatDisplay>(StatInfo, StatLab2, StatButt2);

    StatButt1->setCaption(txGetText(430, 1));
    StatButt2->setCaption(txGetText(430, 2));
    StatExportButt->setCaption(txGetText(6400, 1));
    // Items 3 to 5 name used, first-kind and second-kind free slots, in the order of the squares;
    // the report uses items 4 and 5 again for its free counts.
    for (int16_t i = 0; i < 3; ++i)
        StatL(i)->setCaption(txGetText(430, int16_t(3 + i)));

    ui::on(StatButt1, &ui::Button::Click, this, &StatPage::StatButt1_Click);
    ui::on(StatButt2, &ui::Button::Click, this, &StatPage::StatButt2_Click);
    ui::on(StatExportButt, &ui::Button::Click, this, &StatPage::StatExportButt_Click);
}

// Clears what an earlier opening left; the file is not read until a button is clicked.
void StatPage::setUp(int16_t)
{
    StatInfo->Cls();
    StatText->setText(QString());
    StatLab2->setCaption(QString());
}

void StatPage::fillStrip(int32_t colour)
{
    StatInfo->Line(StatInfo->ScaleLeft(), StatInfo->ScaleTop(), StatInfo->ScaleLeft() + StatInfo->ScaleWidth(),
        StatInfo->ScaleTop() + StatInfo->ScaleHeight(), colour, ui::LineKind::FilledBox);
}

// Walks the ids from 1 to the element number minus 1, counting each slot and painting the strip on
// the way, and writes the report at the end. Window events are let through during the walk, so
// both buttons are disabled first; otherwise a click could start a second walk or a defragmenting
// inside this one.
void StatPage::analyse()
{
    FileStatistics stats;
    stats.fileBytes = frDbFileSize();
    StatButt1->setEnabled(false);
    StatButt2->setEnabled(false);
    StatInfo->Cls();
    // The whole strip starts in the used colour, so stretches that get no band of their own read
    // as used.
    fillStrip(usedColour());
    StatText->setText(QString());
    engine::ffProGetElN(stats.elementNumber);
    const int32_t n = stats.elementNumber;
    const double width = StatInfo->ScaleWidth();
    double drawnTo = 0;
    std::vector<engine::ElementSlot> slots;
    // With an element number of 0 or 1 the loop does not run and the report shows zero counts;
    // inside it n - 1 is at least 1, so the division below is sound.
    for (int32_t first = 1; first < n; first += mapSlotsPerPass) {
        const int32_t last = std::min(first + mapSlotsPerPass - 1, n - 1);
        engine::ffProGetLayoutRange(first, last, slots);
        // An empty answer skips the run. Otherwise slots must hold an entry for each id asked for,
        // since it is indexed from first.
        for (int32_t e = first; e <= last && !slots.empty(); ++e) {
            const SlotClass slot = countSlot(stats, slots[size_t(e - first)]);
            if (slot != SlotClass::NotAllocated) {
                const double f = double(e) / double(n - 1);
                const double x = std::floor(f * width);
                // On a strip 8640 wide with n = 1001, each id moves x by 8.64. Ids 1 and 2 reach 8
                // and 17 and draw nothing; id 3 reaches 25 and fills 0 to 25 in its own colour,
                // and id 6 fills 25 to 51. A band thus shows the slot that completes it, while the
                // slots passed over are only counted.
                if (x - drawnTo > bandStep) {
                    StatInfo->Line(StatInfo->ScaleLeft() + drawnTo, StatInfo->ScaleTop(), StatInfo->ScaleLeft() + x,
                        StatInfo->ScaleTop() + StatInfo->ScaleHeight(), slotColour(slot), ui::LineKind::FilledBox);
                    drawnTo = x;
                }
                if (e % eventsEvery == eventsAt) {
                    ui::DoEvents();
                    StatLab2->setCaption(QString::number(int(f * 100)) + QStringLiteral("% ") + txGetText(431, 1));
                }
            }
            // The events let through above may have hidden the page. The walk is then given up
            // without a report, and the buttons are enabled again for the next try.
            if (!StatFrame->isVisible()) {
                suMsgBox(txGetText(431, 2), MsgBoxOkOnly | MsgBoxExclamation);
                StatInfo->Cls();
                StatButt1->setEnabled(true);
                StatButt2->setEnabled(true);
                StatLab2->setCaption(QString());
                return;
            }
        }
    }
    StatLab2->setCaption(QString());
    StatButt1->setEnabled(true);
    StatButt2->setEnabled(true);
    StatText->setText(statisticsReport(stats));
}

// Switches the page between rest and defragmenting. During the work the result box, the analyse
// button and the window's tabs, OK, Apply and Help are hidden, while StatButt2 stays visible to
// take the stop.
void StatPage::setBusy(bool on)
{
    if (on) {
        // Wipes a stop asked for in an earlier run, which would otherwise still be standing when
        // this one begins.
        StatButt2->setTag(QStringLiteral("0"));
        StatButt2->setCaption(txGetText(434, 0));
    } else {
        StatLab2->setCaption(QString());
        // Paints over the progress drawn on the strip.
        fillStrip(usedColour());
        StatButt2->setCaption(txGetText(430, 2));
    }
    StatButt1->setVisible(!on);
    StatText->setVisible(!on);
    for (QWidget* control : std::initializer_list<QWidget*> { m_window.TabStrip1, m_window.OkButt, m_window.ApplyButt,
             m_window.HelpButt })
        if (control)
            control->setVisible(!on);
}

// One button both starts and stops. A click during the work arrives while the first call is still
// inside optimizeDatabase, so it only leaves the stop request and returns, and the first call
// carries on from there.
void StatPage::StatButt2_Click()
{
    if (busy()) {
        requestStop();
        return;
    }
    optimizeDatabase(false, m_display.get(), [this](bool on) { setBusy(on); });
    // Runs whatever became of the defragmenting, so the map and the report describe the file as it
    // now is.
    analyse();
}

void StatPage::StatExportButt_Click()
{
    const QString path = suSaveFileDialog(QStringLiteral("*.html|*.html"), txGetText(6400, 0),
        QStringLiteral("stat.html"), false);
    // The dialog's answer "cancel" and an empty path both end the export before anything is
    // written.
    if (path == QLatin1String("cancel") || path.isEmpty())
        return;
    // The file is opened only when the export reports success.
    if (StructExportToFile(path))
        suOpenSavedFile(path);
}

} // namespace

std::unique_ptr<DbPropsPage> createStatPage(DBProps& window) { return std::make_unique<StatPage>(window); }

} // namespace korva
