// Taking one page from a scanner: the sources the system offers, and an acquisition that runs in
// a worker thread while its owner polls for the page.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace korva::scan {

enum class AcquireState {
    Idle,    // nothing started, or the last acquisition was ended
    Running, // the worker is reading the page
    Ready,   // a page has arrived
    Failed,  // the source could not give a page; the reason is in Acquisition::error
};

struct Acquisition {
    AcquireState state = AcquireState::Idle;
    QString error;
};

// One scanner for the whole program. Sources are listed anew by sourceCount(); one of them is
// selected and read from. Only one acquisition exists at a time: starting again, listing the
// sources again or destroying the scanner ends the one before (its page is dropped). The scanner
// library has one state per process, so a program has one Scanner at a time.
//
// Only the worker calls into the scanner library while it runs, and no lock is held across such
// a call. Ending an acquisition returns at once: the worker finishes the frame it reads without
// keeping it and closes the device by itself (it shares nothing with the scanner but its job).
// Starting again, listing the sources or destroying the scanner first waits for such workers, at
// most stopWaitMs; a new acquisition fails as busy while one still runs after that, and the
// library is not restarted under it.
class Scanner final : public QObject {
    Q_OBJECT
public:
    explicit Scanner(QObject* parent = nullptr);
    ~Scanner() override;
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    static constexpr int stopWaitMs = 30000;

    // Lists the sources the system offers now; 0 when there are none or the scanner library
    // could not start.
    int sourceCount();
    // The caption of a listed source ("" out of range).
    QString sourceName(int index) const;
    // False when the index is not a listed source.
    bool selectSource(int index);
    int selectedSource() const { return m_selected; }

    // Starts reading one page of the selected source in the worker and returns at once; false
    // when no source is selected, or while a worker left running has not ended (acquisition()
    // then says Failed, the device being busy).
    bool startAcquisition();
    // 1 when a page has arrived, else 0.
    int acquiredCount() const;
    Acquisition acquisition() const;
    // The page that arrived (null before).
    QImage acquiredImage() const;
    // Writes the page to the path followed by "." and the format ("jpg", "png", "bmp"); the
    // file appears only when complete. False when no page has arrived or it could not be written.
    bool saveAcquiredImage(const QString& pathWithoutExtension, const QString& format) const;
    // Stops a running acquisition and drops its page, without waiting for the worker.
    void endAcquisition();

    struct Job;

private:
    void closeLibrary();
    // Waits for the workers of ended acquisitions (at most stopWaitMs in all) and forgets those
    // that ended; true when none is left.
    bool leftWorkersEnded();

    struct Source {
        QByteArray device; // the scanner library's name of the device
        QString caption;
    };
    QList<Source> m_sources;
    int m_selected = -1;
    bool m_libraryOpen = false;

    std::shared_ptr<Job> m_job; // the acquisition's, shared with its worker
    Acquisition m_ended;        // what acquisition() says with no job (a start refused as busy)
    std::vector<std::shared_ptr<Job>> m_left; // jobs of workers left to end by themselves
};

} // namespace korva::scan
