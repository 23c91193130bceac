#include "platform/scan/Scanner.h"

#include "common/WholeFile.h"
#include "platform/scan/PageImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QMutexLocker>

#include <sane/sane.h>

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

Scanner::Scanner(QObject* parent)
    : QObject(parent)
{
}

Scanner::~Scanner()
{
    endAcquisition();
    closeLibrary();
}

void Scanner::closeLibrary()
{
    if (m_libraryOpen)
        sane_exit();
    m_libraryOpen = false;
    m_sources.clear();
    m_selected = -1;
}

int Scanner::sourceCount()
{
    endAcquisition();
    // The library is started afresh, so that sources plugged in or configured since are seen.
    closeLibrary();
    SANE_Int version = 0;
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
        return 0;
    m_libraryOpen = true;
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
    {
        QMutexLocker lock(&m_mutex);
        m_state = AcquireState::Running;
    }
    m_cancel = false;
    m_worker = std::thread(&Scanner::readPage, this, m_sources[m_selected].device);
    return true;
}

int Scanner::acquiredCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_state == AcquireState::Ready ? 1 : 0;
}

Acquisition Scanner::acquisition() const
{
    QMutexLocker lock(&m_mutex);
    return {m_state, m_error};
}

QImage Scanner::acquiredImage() const
{
    QMutexLocker lock(&m_mutex);
    return m_state == AcquireState::Ready ? m_image : QImage();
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
    if (m_worker.joinable()) {
        m_cancel = true;
        {
            // The scanner library lets a read in progress be cancelled from another thread.
            QMutexLocker lock(&m_mutex);
            if (m_handle)
                sane_cancel(m_handle);
        }
        m_worker.join();
    }
    QMutexLocker lock(&m_mutex);
    m_state = AcquireState::Idle;
    m_image = QImage();
    m_error.clear();
}

void Scanner::finish(AcquireState state, const QImage& image, const QString& error)
{
    QMutexLocker lock(&m_mutex);
    if (m_handle) {
        SANE_Handle handle = m_handle;
        m_handle = nullptr;
        sane_cancel(handle);
        sane_close(handle);
    }
    m_state = state;
    m_image = image;
    m_error = error;
}

// The worker: opens the device, reads the frames of one page and closes the device again.
void Scanner::readPage(QByteArray device)
{
    SANE_Handle handle = nullptr;
    SANE_Status status = sane_open(device.constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        return finish(AcquireState::Failed, {}, statusText(status));
    {
        QMutexLocker lock(&m_mutex);
        m_handle = handle;
    }

    std::vector<Frame> frames;
    std::vector<SANE_Byte> buffer(readChunk);
    for (bool last = false; !last;) {
        if (m_cancel)
            return finish(AcquireState::Idle, {}, {});
        status = sane_start(handle);
        SANE_Parameters p{};
        if (status == SANE_STATUS_GOOD)
            status = sane_get_parameters(handle, &p);
        if (status != SANE_STATUS_GOOD)
            return finish(m_cancel ? AcquireState::Idle : AcquireState::Failed, {}, statusText(status));
        last = p.last_frame != SANE_FALSE;
        Frame frame{frameKind(p.format), p.depth, p.bytes_per_line, p.pixels_per_line, {}};
        if (p.lines > 0)
            frame.data.reserve(qsizetype(p.lines) * p.bytes_per_line);
        SANE_Int length = 0;
        while ((status = sane_read(handle, buffer.data(), readChunk, &length)) == SANE_STATUS_GOOD)
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
        if (status != SANE_STATUS_EOF)
            return finish(m_cancel ? AcquireState::Idle : AcquireState::Failed, {}, statusText(status));
        frames.push_back(std::move(frame));
    }
    const QImage image = pageImage(frames);
    if (image.isNull())
        return finish(AcquireState::Failed, {}, statusText(SANE_STATUS_INVAL));
    finish(AcquireState::Ready, image, {});
}

} // namespace korva::scan
