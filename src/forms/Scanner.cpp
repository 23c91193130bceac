#include "forms/Scanner.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "dialogs/ListPicker.h"
#include "dialogs/SmallServices.h"
#include "forms/ElementControls.h"
#include "forms/ImageElements.h"
#include "mainwindow/MainForm.h"
#include "platform/scan/Scanner.h"
#include "platform/ui/Screen.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace korva {

namespace {

constexpr int16_t scanTexts = 503;
constexpr int32_t white = 0xFFFFFF;
constexpr int32_t black = 0;
constexpr int16_t hourglass = 11;

// The one scan of the program; nothing of it is saved.
struct ScanState {
    bool pending = false; // started, and its picture not stored yet
    int16_t controlIndex = 0;
    QPointer<QWidget> window;
    int32_t recordId = 0;
    int32_t sourceIndex = 0;
    QString sourceName;
    int32_t rememberedSource = 0; // 0 none, else the source index + 1, for the rest of the run
    int32_t asked = 0;            // 1 once the question about remembering the source was asked
};

ScanState& scanState()
{
    static ScanState state;
    return state;
}

// The scanner control Scanner1, a child of the main window made on the first scan, so that it
// lives as long as the window and closing the window ends its acquisition.
scan::Scanner* findScanner(MainForm* main)
{
    return main ? main->findChild<scan::Scanner*>(QStringLiteral("Scanner1"), Qt::FindDirectChildrenOnly) : nullptr;
}

scan::Scanner* scanner(MainForm* main)
{
    scan::Scanner* device = findScanner(main);
    if (main && !device) {
        device = new scan::Scanner(main);
        device->setObjectName(QStringLiteral("Scanner1"));
    }
    return device;
}

// The hourglass while the system looks for scanners, which may take a moment.
class BusyPointer {
public:
    BusyPointer()
        : m_before(ui::Screen::MousePointer())
    {
        ui::Screen::setMousePointer(hourglass);
    }
    ~BusyPointer() { ui::Screen::setMousePointer(m_before); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    int16_t m_before;
};

// The source to use: the remembered one (while the system still lists it), the only one, or the
// user's choice; -1 when the choice was cancelled.
int32_t chooseSource(scan::Scanner& device, int count)
{
    ScanState& s = scanState();
    if (s.rememberedSource > 0 && s.rememberedSource <= count)
        return s.rememberedSource - 1;
    if (count == 1)
        return 0;
    QStringList captions, keys, icons;
    int32_t listed = 0;
    for (int i = 0; i < count; ++i)
        suAddListItem(keys, captions, icons, listed, QStringLiteral("ffff") + QString::number(i), device.sourceName(i),
            QStringLiteral("dbnext"));
    const QString key = suPickFromList(captions, keys, icons, int16_t(listed), false, QStringLiteral("ffff-1"),
        txGetText(scanTexts, 3), QString());
    return suKeyNumber(key);
}

// The strip at the main window's bottom left: "Acquire: " and the source's name, right of the
// scanner control, which has no face of its own here.
void showStrip(MainForm& main, const QString& sourceName)
{
    ui::PictureBox& strip = *main.scanPic;
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const QString text = QStringLiteral("Acquire: ") + sourceName;
    strip.setBorderStyle(0);
    strip.setAutoRedraw(true);
    strip.setBackColor(white);
    strip.setForeColor(black);
    strip.setFontSize(6);
    // Whole pixels, so that the strip sits exactly one pixel above the window's bottom.
    const double width = (std::ceil(strip.TextWidth(text) / px) + 7) * px;
    const double height = (std::ceil(strip.TextHeight(text) / py) + 2) * py;
    strip.Move(px, main.ScaleHeight() - height - py, width, height);
    strip.Cls();
    strip.setCurrentX(3 * px);
    strip.setCurrentY(py);
    strip.Print(text);
    strip.raise();
    strip.setVisible(true);
}

// "scan", the whole seconds since midnight, "_" and a random number below 30000, in the
// temporary folder; without the extension.
QString scanFileBase()
{
    const int seconds = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    const int number = int(QRandomGenerator::global()->bounded(30000));
    return suGetTempFolder() + QStringLiteral("scan%1_%2").arg(seconds).arg(number);
}

// The main window holds its own copy of the record it shows; it takes the stored picture too, so
// that saving that copy later keeps the page.
void keepInShownRecord(const RecordData& stored, int16_t controlIndex, const QWidget* window)
{
    const int16_t formIndex = frFormIndex(stored.FormId);
    if (window != MainForm::loaded() || gDatabase.curRecord.Id != stored.Id || formIndex < 0)
        return;
    const int16_t elementIndex = elementIndexOfControl(formIndex, ElImage, controlIndex);
    if (elementIndex < 0)
        return;
    const int32_t fieldId = formAt(formIndex).Elements[size_t(elementIndex)].Id;
    // The file holds the page already; a refusal (told) leaves only the shown copy without it.
    (void)qeSetData(gDatabase.curRecord, fieldId, qeGetData(stored, fieldId), true, QString());
}

void storeScannedFile(const QString& path)
{
    ScanState& s = scanState();
    RecordData record;
    if (!neLoadQeRec(s.recordId, record, false, false) || record.Id <= 0)
        return;
    // The picture goes into the record by its id, also when the window that asked has been
    // closed meanwhile (the window is then null and nothing is shown).
    elsStoreImage(s.controlIndex, s.window, record, path, QString());
    // A refusal was told to the user by the commit, which frees the record: this copy goes here.
    if (neCommitOrDropRecord(record, false, false))
        keepInShownRecord(record, s.controlIndex, s.window);
}

void askToRememberSource()
{
    ScanState& s = scanState();
    if (s.rememberedSource != 0 || s.asked != 0)
        return;
    s.asked = 1;
    if (suMsgBox(glFillPlaceholder(txGetText(scanTexts, 5), s.sourceName), MsgBoxYesNoCancel | MsgBoxQuestion)
        == AnswerYes)
        s.rememberedSource = s.sourceIndex + 1;
}

// A scan whose source gave no page ends with the reason, instead of waiting for ever.
void endFailedScan(MainForm& main, scan::Scanner& device)
{
    ScanState& s = scanState();
    const QString reason = device.acquisition().error;
    device.endAcquisition();
    s.pending = false;
    main.scanPic->setVisible(false);
    suMsgBox(glFillPlaceholder(txGetText(scanTexts, 6), reason), MsgBoxExclamation);
}

} // namespace

void scanBegin(int16_t controlIndex, QWidget* window, RecordData& record)
{
    ScanState& s = scanState();
    s.controlIndex = controlIndex;
    s.window = window;
    s.recordId = record.Id;
    s.pending = false;
    scanStart();
}

void scanStart()
{
    ScanState& s = scanState();
    s.pending = false;
    MainForm* main = MainForm::loaded();
    scan::Scanner* device = scanner(main);
    if (!device)
        return;
    device->endAcquisition();
    int count = 0;
    {
        BusyPointer busy;
        count = device->sourceCount();
    }
    if (count == 0) {
        suMsgBox(txGetText(scanTexts, 2), MsgBoxExclamation);
        return;
    }
    const int32_t source = chooseSource(*device, count);
    if (!device->selectSource(source))
        return;
    s.sourceIndex = source;
    s.sourceName = device->sourceName(source);
    s.pending = true;
    showStrip(*main, s.sourceName);
    device->startAcquisition();
}

void scanPoll()
{
    ScanState& s = scanState();
    MainForm* main = MainForm::loaded();
    scan::Scanner* device = scanner(main);
    if (!device || !s.pending || gDbClosed != 0 || !main->scanPic->isVisible())
        return;
    if (device->acquisition().state == scan::AcquireState::Failed)
        return endFailedScan(*main, *device);
    if (device->acquiredCount() <= 0)
        return;

    const QString base = scanFileBase();
    const bool saved = device->saveAcquiredImage(base, QStringLiteral("jpg"));
    device->endAcquisition();
    s.pending = false;
    const QString path = base + QStringLiteral(".jpg");
    if (saved)
        storeScannedFile(path);
    else
        suMsgBox(glFillPlaceholder(txGetText(scanTexts, 7), path), MsgBoxExclamation);
    askToRememberSource();
    main->scanPic->setVisible(false);
}

void scanDatabaseClosed()
{
    scanState().pending = false;
    if (scan::Scanner* device = findScanner(MainForm::loaded()))
        device->endAcquisition();
}

void resetScanState() { scanState() = ScanState{}; }

} // namespace korva
