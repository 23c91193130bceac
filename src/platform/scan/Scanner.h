// Taking one page from a scanner: the sources the system offers, and an acquisition that runs in
// a worker thread while its owner polls for the page.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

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
// sources again or destroying the scanner ends the one before (the worker is stopped and waited
// for, and its page dropped). The scanner library has one state per process, so a program has
// one Scanner at a time.
class Scanner final : public QObject {
    Q_OBJECT
public:
    explicit Scanner(QObject* parent = nullptr);
    ~Scanner() override;
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    // Lists the sources the system offers now; 0 when there are none or the scanner library
    // could not start.
    int sourceCount();
    // The caption of a listed source ("" out of range).
    QString sourceName(int index) const;
    // False when the index is not a listed source.
    bool selectSource(int index);
    int selectedSource() const { return m_selected; }

    // Starts reading one page of the selected source in the worker and returns at once; false
    // when no source is selected.
    bool startAcquisition();
    // 1 when a page has arrived, else 0.
    int acquiredCount() const;
    Acquisition acquisition() const;
    // The page that arrived (null before).
    QImage acquiredImage() const;
    // Writes the page to the path followed by "." and the format ("jpg", "png", "bmp"); the
    // file appears only when complete. False when no page has arrived or it could not be written.
    bool saveAcquiredImage(const QString& pathWithoutExtension, const QString& format) const;
    // Stops a running acquisition, waits for the worker and drops its page.
    void endAcquisition();

private:
    void readPage(QByteArray device);
    void finish(AcquireState state, const QImage& image, const QString& error);
    void closeLibrary();

    struct Source {
        QByteArray device; // the scanner library's name of the device
        QString caption;
    };
    QList<Source> m_sources;
    int m_selected = -1;
    bool m_libraryOpen = false;

    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    mutable QMutex m_mutex; // guards the fields below, shared with the worker
    void* m_handle = nullptr; // the open device while the worker reads
    AcquireState m_state = AcquireState::Idle;
    QImage m_image;
    QString m_error;
};

} // namespace korva::scan
