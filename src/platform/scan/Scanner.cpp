#include "platform/scan/Scanner.h"

#include "platform/scan/PageImage.h"

#include <QImageWriter>
#include <QSaveFile>

#include <sane/sane.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace korva::scan {

namespace {

constexpr SANE_Int readChunk = 64 * 1024;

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

// A cancelled read stops only this far or more from the frame's end. Some back ends stop their
// reader thread from under it (even inside the memory allocator, which then stays locked for
// the whole process) when the read is cancelled: not while it starts (no bytes came yet) nor
// while it ends (its last bytes may already wait in the pipe between us) is it stopped.
constexpr qsizetype cancelMargin = 256 * 1024;

// The worker's end: closes the device (every call into the library is made by the worker) and
// sets the outcome; a cancelled acquisition ends idle.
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

// The worker: opens the device, reads the frames of one page and closes the device again.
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
        while ((status = sane_read(handle, buffer.data(), readChunk, &length)) == SANE_STATUS_GOOD) {
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
            if (job->cancel && (expected < 0 || expected - frame.data.size() >= cancelMargin))
                return finish(*job, handle, AcquireState::Idle, {}, {});
        }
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
    std::erase_if(m_left, [](const std::shared_ptr<Job>& job) {
        const std::lock_guard lock(job->mutex);
        return job->done;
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
    m_worker = std::thread(readPage, m_job, m_sources[m_selected].device);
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
    QSaveFile file(pathWithoutExtension + QLatin1Char('.') + format);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format.toLatin1());
    return writer.write(image) && file.commit();
}

void Scanner::endAcquisition()
{
    m_ended = {};
    if (!m_job)
        return;
    std::shared_ptr<Job> job = std::move(m_job);
    job->cancel = true;
    bool done = false;
    {
        std::unique_lock lock(job->mutex);
        done = job->changed.wait_for(lock, std::chrono::milliseconds(stopWaitMs), [&job] { return job->done; });
    }
    if (done) {
        m_worker.join();
    } else {
        m_worker.detach();
        m_left.push_back(std::move(job));
    }
}

} // namespace korva::scan
