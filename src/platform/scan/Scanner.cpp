#include "platform/scan/Scanner.h"

#include "common/WholeFile.h"
#include "platform/scan/PageImage.h"

#include <QBuffer>
#include <QImageWriter>

#include <sane/sane.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace korva::scan {

namespace {

constexpr SANE_Int readChunk = 64 * 1024;
// Backends built on the library's thread helper (its test backend among them) cancel their
// reader thread, asynchronously, in the read that reports the frame's end. A cancel that reaches
// the thread while it still frees its memory on the way out leaves the allocator locked for good,
// and every thread of the program then waits on it. Once every byte of a frame is in, the reader
// is given this long to end before that read is made.
constexpr auto readerEndWait = std::chrono::milliseconds(50);

FrameKind frameKind(SANE_Frame format)
{
    switch (format) {
    case SANE_FRAME_RGB:
        return FrameKind::Rgb;
    case SANE_FRAME_RED:
        return FrameKind::Red;
    case SANE_FRAME_GREEN:
        return FrameKind::Green;
    case SANE_FRAME_BLUE:
        return FrameKind::Blue;
    default:
        return FrameKind::Gray;
    }
}

QString statusText(SANE_Status status) { return QString::fromUtf8(sane_strstatus(status)); }

QString captionOf(const SANE_Device& device)
{
    const QString name = QString::fromUtf8(device.name);
    const QString maker = QString::fromUtf8(device.vendor).trimmed();
    const QString model = QString::fromUtf8(device.model).trimmed();
    const QString shown = QString(maker + QLatin1Char(' ') + model).trimmed();
    return shown.isEmpty() ? name : shown + QStringLiteral(" (") + name + QLatin1Char(')');
}

} // namespace

// What an acquisition's worker and its scanner share. The worker holds it as well, so that a
// worker the scanner stopped waiting for ends safely by itself.
struct Scanner::Job {
    std::mutex mutex;
    std::condition_variable changed;
    std::atomic<bool> cancel{false};
    // Guarded by mutex:
    bool done = false; // the worker is through with the scanner library
    AcquireState state = AcquireState::Running;
    QImage image;
    QString error;
};

namespace {

using Job = Scanner::Job;

// The worker's end: closes the device (every call into the library is made by the worker) and
// sets the outcome; a cancelled acquisition ends idle. The device is cancelled only between
// frames, never while a frame is read: the back ends that read through the library's thread
// helper stop their reader thread at any instruction on a cancel, even inside the memory
// allocator, whose lock then stays taken for the whole process.
void finish(Job& job, SANE_Handle handle, AcquireState state, const QImage& image, const QString& error)
{
    if (handle) {
        sane_cancel(handle);
        sane_close(handle);
    }
    const std::lock_guard lock(job.mutex);
    const bool cancelled = job.cancel;
    job.state = cancelled ? AcquireState::Idle : state;
    job.image = cancelled ? QImage() : image;
    job.error = cancelled ? QString() : error;
    job.done = true;
    job.changed.notify_all();
}

// The worker: opens the device, reads the frames of one page and closes the device again. Once
// cancelled it reads the frame in progress to its end without keeping it (see finish).
void readPage(std::shared_ptr<Job> job, QByteArray device)
{
    SANE_Handle handle = nullptr;
    SANE_Status status = sane_open(device.constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return finish(*job, nullptr, AcquireState::Failed, {}, statusText(status));

    std::vector<Frame> frames;
    std::vector<SANE_Byte> buffer(readChunk);
    for (bool last = false; !last;) {
        if (job->cancel)
            return finish(*job, handle, AcquireState::Idle, {}, {});
        status = sane_start(handle);
        SANE_Parameters p{};
        if (status == SANE_STATUS_GOOD)
            status = sane_get_parameters(handle, &p);
        if (status != SANE_STATUS_GOOD)
            return finish(*job, handle, AcquireState::Failed, {}, statusText(status));
        last = p.last_frame != SANE_FALSE;
        Frame frame{frameKind(p.format), p.depth, p.bytes_per_line, p.pixels_per_line, {}};
        const qsizetype expected = p.lines > 0 ? qsizetype(p.lines) * p.bytes_per_line : -1;
        if (expected > 0)
            frame.data.reserve(expected);
        SANE_Int length = 0;
        qsizetype received = 0;
        bool readerEnded = false;
        for (;;) {
            if (!readerEnded && expected > 0 && received >= expected) {
                std::this_thread::sleep_for(readerEndWait);
                readerEnded = true;
            }
            status = sane_read(handle, buffer.data(), readChunk, &length);
            if (status != SANE_STATUS_GOOD)
                break;
            received += length;
            if (!job->cancel)
                frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
        }
        if (job->cancel)
            return finish(*job, handle, AcquireState::Idle, {}, {});
        if (status != SANE_STATUS_EOF)
            return finish(*job, handle, AcquireState::Failed, {}, statusText(status));
        frames.push_back(std::move(frame));
    }
    const QImage image = pageImage(frames);
    if (image.isNull())
        return finish(*job, handle, AcquireState::Failed, {}, statusText(SANE_STATUS_INVAL));
    finish(*job, handle, AcquireState::Ready, image, {});
}

} // namespace

Scanner::Scanner(QObject* parent)
    : QObject(parent)
{
}

Scanner::~Scanner()
{
    endAcquisition();
    // Under a worker left running the library keeps its state to the end of the process.
    closeLibrary();
}

bool Scanner::leftWorkersEnded()
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(stopWaitMs);
    std::erase_if(m_left, [until](const std::shared_ptr<Job>& job) {
        std::unique_lock lock(job->mutex);
        return job->changed.wait_until(lock, until, [&job] { return job->done; });
    });
    return m_left.empty();
}

void Scanner::closeLibrary()
{
    // The library is not ended under a worker left running.
    if (m_libraryOpen && leftWorkersEnded()) {
        sane_exit();
        m_libraryOpen = false;
    }
    m_sources.clear();
    m_selected = -1;
}

int Scanner::sourceCount()
{
    endAcquisition();
    // The library is started afresh, so that sources plugged in or configured since are seen.
    closeLibrary();
    if (!m_libraryOpen) {
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
            return 0;
        m_libraryOpen = true;
    }
    const SANE_Device** devices = nullptr;
    if (sane_get_devices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return 0;
    for (const SANE_Device** d = devices; *d; ++d)
        m_sources.append({QByteArray((*d)->name), captionOf(**d)});
    return int(m_sources.size());
}

QString Scanner::sourceName(int index) const
{
    return index >= 0 && index < m_sources.size() ? m_sources[index].caption : QString();
}

bool Scanner::selectSource(int index)
{
    if (index < 0 || index >= m_sources.size())
        return false;
    m_selected = index;
    return true;
}

bool Scanner::startAcquisition()
{
    endAcquisition();
    if (m_selected < 0)
        return false;
    if (!leftWorkersEnded()) {
        m_ended = {AcquireState::Failed, statusText(SANE_STATUS_DEVICE_BUSY)};
        return false;
    }
    m_job = std::make_shared<Job>();
    std::thread(readPage, m_job, m_sources[m_selected].device).detach();
    return true;
}

int Scanner::acquiredCount() const { return acquisition().state == AcquireState::Ready ? 1 : 0; }

Acquisition Scanner::acquisition() const
{
    if (!m_job)
        return m_ended;
    const std::lock_guard lock(m_job->mutex);
    return {m_job->state, m_job->error};
}

QImage Scanner::acquiredImage() const
{
    if (!m_job)
        return {};
    const std::lock_guard lock(m_job->mutex);
    return m_job->state == AcquireState::Ready ? m_job->image : QImage();
}

bool Scanner::saveAcquiredImage(const QString& pathWithoutExtension, const QString& format) const
{
    const QImage image = acquiredImage();
    if (image.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format.toLatin1());
    return writer.write(image) && writeWholeFile(pathWithoutExtension + QLatin1Char('.') + format, bytes);
}

void Scanner::endAcquisition()
{
    m_ended = {};
    if (!m_job)
        return;
    m_job->cancel = true;
    m_left.push_back(std::move(m_job));
}

} // namespace korva::scan
