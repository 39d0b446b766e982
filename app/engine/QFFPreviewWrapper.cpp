/*
 * Drives one preview engine object and hands its frames, sound and position to Qt receivers. Init
 * fills the context, then Play or PauseAfterPlay starts a run. Frames come in through the Output
 * methods, are converted and stored under the lock of their kind, and are announced by a queued
 * signal, after which the receiver fetches a copy with the matching retrieve method. A timer polls
 * the position and notices the end of the run. The counter m_run marks which run a stored frame
 * belongs to, so that a notice still queued when a run is stopped stays silent.
 */
#include "QFFPreviewWrapper.h"

#include "EngineReasons.h"
#include "plug_standard.h"

#include <QDebug>
#include <QFile>
#include <QTimerEvent>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char kPreviewModuleName[] = "FfPreview";
const int kPreviewPollMs = 200;

// Length of a 24-bit row rounded up to a multiple of 4 bytes: width 5 gives 15, rounded to 16,
// while width 4 stays at 12.
int rowBytes(int width)
{
    return (width * 3 + 3) & ~3;
}

} // namespace

QFFPreviewWrapper::QFFPreviewWrapper(QObject* parent) : QObject(parent), m_context(new FfPreviewContext)
{
    memset(m_context.get(), 0, sizeof *m_context);
    m_engine.reset(static_cast<I_FfPreview*>(Plug::PlugCreeateInstance(kPreviewModuleName)));
    if (m_engine)
        m_engine->UseUTF8FilePath(true);
    // Connected before any outside receiver, so the timer and the last position are already
    // updated when others on this thread hear these signals.
    connect(this, &QFFPreviewWrapper::previewStarted, this, &QFFPreviewWrapper::onPreviewStarted);
    connect(this, &QFFPreviewWrapper::previewPaused, this, &QFFPreviewWrapper::onPreviewPaused);
    connect(this, &QFFPreviewWrapper::previewStopped, this, &QFFPreviewWrapper::onPreviewStopped);
}

QFFPreviewWrapper::~QFFPreviewWrapper()
{
    if (m_timerId)
        killTimer(m_timerId);
    // The engine object stops its playback as it goes; no callback follows.
    m_engine.release();
    clear(m_picture);
    clear(m_original);
    clear(m_render);
    delete m_samples;
}

// Sets up a new record, ending the playback of the one before. It does not start anything: frames
// come only after Play or PauseAfterPlay.
bool QFFPreviewWrapper::Init(bool originalOn, QSize originalSize, QSize frameSize, QSize pictureSize,
                             bool audioOn, int windowId, const CIInput* input)
{
    if (!input || !m_engine)
        return false;
    Stop();
    FfPreviewContext& c = *m_context;
    memset(&c, 0, sizeof c);
    c.event = this;
    c.originalOn = originalOn ? 1 : 0;
    c.originalWidth = originalSize.width();
    c.originalHeight = originalSize.height();
    c.pictureWidth = pictureSize.width();
    c.pictureHeight = pictureSize.height();
    c.renderOn = 1;
    snprintf(c.viewId, sizeof c.viewId, "%d", windowId);
    c.frameWidth = frameSize.width();
    c.frameHeight = frameSize.height();
    c.audioOn = audioOn ? 1 : 0;
    // The record is copied into the context, so the caller's structure itself need not outlive
    // this call.
    memcpy(&c.input, input, sizeof c.input);
    // The held picture belonged to the record set up before.
    m_pausedAfterPlay = false;
    // Frames stored before this point now carry an older run number, and their waiting notices are
    // dropped.
    ++m_run;
    if (!m_engine->Init(&c))
        return false;
    m_state = Stopped;
    m_initialised = true;
    m_lastPosition = 0;
    // Where timerEvent ends the playback. A trim from 10 with length 5 gives 15; a length under
    // 0.5 counts as no trim, and the media's duration is used. With neither known, -1 switches the
    // check off.
    if (input->trimLength >= 0.5)
        m_stopPosition = input->trimStart + input->trimLength;
    else if (input->mediaInfo.duration > 0)
        m_stopPosition = input->mediaInfo.duration;
    else
        m_stopPosition = -1;
    return true;
}

// The engine calls back from its own thread as soon as it starts, before the
// start returns; the bridge must already be active then or the first frame
// and the sound format are dropped. A refused start puts the state back.
bool QFFPreviewWrapper::Play()
{
    if (!ready() || m_state == Playing)
        return false;
    const int previous = m_state.exchange(Playing);
    // Playing on from a held picture ends the hold: a later stop is a stop.
    const bool wasHeld = m_pausedAfterPlay.exchange(false);
    if (!m_engine->Play()) {
        m_state = previous;
        m_pausedAfterPlay = wasHeld;
        return false;
    }
    emit previewStarted();
    return true;
}

// Starts the engine to show a picture and hold it. The state stays Stopped and m_pausedAfterPlay
// marks the hold. Both are set before the engine call, because its callbacks may arrive before it
// returns, and both are put back if it refuses.
bool QFFPreviewWrapper::PauseAfterPlay()
{
    if (!ready() || m_state == Playing)
        return false;
    const int previous = m_state.exchange(Stopped);
    const bool wasPausedAfterPlay = m_pausedAfterPlay.exchange(true);
    ++m_run;
    if (!m_engine->PauseAfterPlay()) {
        m_state = previous;
        m_pausedAfterPlay = wasPausedAfterPlay;
        return false;
    }
    // No previewStarted is emitted for a hold, so the timer has to be started here.
    if (!m_timerId)
        m_timerId = startTimer(kPreviewPollMs);
    return true;
}

bool QFFPreviewWrapper::Pause()
{
    if (!ready() || m_state != Playing || !m_engine->Pause())
        return false;
    m_state = Paused;
    emit previewPaused();
    return true;
}

// A held picture has the state Stopped, so for it this returns false without reaching the engine.
bool QFFPreviewWrapper::Stop()
{
    if (!ready() || m_state == Stopped || !m_engine->Stop())
        return false;
    m_state = Stopped;
    // Raised before the signal: a notice queued in run 4 finds run 5 when it is taken, and says
    // nothing.
    ++m_run;
    emit previewStopped(false);
    return true;
}

bool QFFPreviewWrapper::SeekPos(int seconds)
{
    return ready() && active() && m_engine->SeekPos(seconds);
}

bool QFFPreviewWrapper::SeekPosWithCookie(double seconds, void* cookie)
{
    return ready() && active() && m_engine->SeekPosWithCookie(seconds, cookie);
}

bool QFFPreviewWrapper::SeekNext()
{
    if (!ready() || !active() || !m_engine->SeekNext())
        return false;
    // Stepping a frame turns a held picture or a running playback into an ordinary pause, so the
    // hold flag is dropped with it.
    m_state = Paused;
    m_pausedAfterPlay = false;
    emit previewPaused();
    return true;
}

bool QFFPreviewWrapper::Snap()
{
    // A held picture is refused here, since its state is Stopped.
    return ready() && m_state != Stopped && m_engine->Snap();
}

bool QFFPreviewWrapper::SetTrimLength(int seconds)
{
    return ready() && m_engine->SetTrimLength(seconds);
}

// Like the setters after it, this needs a bridge that is ready but not a running preview, so
// settings can be made between Init and Play. A null pointer is refused before the engine sees it.
bool QFFPreviewWrapper::SetCropAndZoom(CICrop* crop, int zoom)
{
    return crop && ready() && m_engine->SetCropAndZoom(crop, zoom);
}

bool QFFPreviewWrapper::SetEffect(CIEffect* effect)
{
    return effect && ready() && m_engine->SetEffect(effect);
}

bool QFFPreviewWrapper::SetWaterMark(AVWaterMark* watermark)
{
    return watermark && ready() && m_engine->SetWaterMark(watermark);
}

bool QFFPreviewWrapper::SetV3D(AVVideo3D* v3d)
{
    return v3d && ready() && m_engine->SetV3D(v3d);
}

bool QFFPreviewWrapper::SetOriginalSize(QSize size)
{
    return size.width() > 0 && size.height() > 0 && ready() &&
           m_engine->SetOriginalSize(size.width(), size.height());
}

// Stopped alone also describes a preview that has not started, so the flag is needed to recognise
// a hold. The engine is asked last, once the cheaper tests have passed.
bool QFFPreviewWrapper::held() const
{
    // A hold whose engine run has ended (another preview took the engine)
    // has nothing left to play on from.
    return m_state == Stopped && m_pausedAfterPlay && ready() && m_engine->GetProgress(nullptr) == 0;
}

// Returns the state and, when position is given, the whole second the timer last stored.
int QFFPreviewWrapper::GetProgress(int* position)
{
    if (position)
        *position = m_lastPosition;
    return m_state;
}

// Converts an engine frame into an RGB888 image, which is reallocated only when the size changes.
// The caller must hold the lock of the frame that owns the picture.
void QFFPreviewWrapper::storeFrame(QImage*& picture, const unsigned char* data, int width, int height,
                                   bool flip)
{
    if (!picture || picture->width() != width || picture->height() != height) {
        delete picture;
        picture = new QImage(width, height, QImage::Format_RGB888);
    }
    const int row = rowBytes(width);
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = data + size_t(flip ? height - 1 - y : y) * row;
        unsigned char* dst = picture->scanLine(y);
        for (int x = 0; x < width; ++x) {
            // The source holds blue, green, red; the first and third bytes change places.
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
}

// The engine keeps its pace whatever the window's: a notice a frame would
// pile up in the window's queue where the window draws slower than the frame
// rate, its clock and input waiting behind pictures long replaced. So one
// notice of each kind waits at a time, and tells of the newest frame when the
// window takes it.
void QFFPreviewWrapper::deliver(Frame& frame, const unsigned char* data, int width, int height,
                                double seconds, bool flip, FrameSignal notice)
{
    if (!active() || !data || width <= 0 || height <= 0)
        return;
    {
        QMutexLocker lock(&frame.lock);
        storeFrame(frame.picture, data, width, height, flip);
        frame.seconds = seconds;
        frame.run = m_run;
        // The waiting notice will report this frame instead. If frames for 1.00, 1.04 and 1.08
        // arrive before the window gets to it, a single signal goes out with 1.08.
        if (frame.noticeQueued)
            return;
        frame.noticeQueued = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this, &frame, notice] {
            double newest;
            {
                QMutexLocker lock(&frame.lock);
                // Cleared before the run is compared. If the early return left it set, no notice
                // would be queued for this kind of frame again.
                frame.noticeQueued = false;
                // A run ended since: its picture is not news any more.
                if (frame.run != m_run)
                    return;
                newest = frame.seconds;
            }
            // Emitted outside the lock, because receivers answer by calling a retrieve method that
            // takes the same lock, and the engine's next frame should not wait for them.
            emit(this->*notice)(newest);
        },
        Qt::QueuedConnection);
}

void QFFPreviewWrapper::OutputPicture(unsigned char* data, int width, int height, double seconds)
{
    // This kind arrives with its bottom row first and is flipped; the other two arrive top row
    // first.
    deliver(m_picture, data, width, height, seconds, true, &QFFPreviewWrapper::gotOutputPicture);
}

void QFFPreviewWrapper::OutputOriginal(unsigned char* data, int width, int height, double seconds)
{
    deliver(m_original, data, width, height, seconds, false, &QFFPreviewWrapper::gotOutputOriginal);
}

void QFFPreviewWrapper::OutputRender(unsigned char* data, int width, int height, double seconds)
{
    deliver(m_render, data, width, height, seconds, false, &QFFPreviewWrapper::gotOutputRender);
}

void QFFPreviewWrapper::OutputLog(char* text)
{
    if (!active() || !text)
        return;
    m_log = QString::fromUtf8(text);
    emit gotOutputLog(m_log);
}

void QFFPreviewWrapper::OutputAudioInfo(int sampleRate, int channels, int bitsPerSample)
{
    if (active())
        emit gotOutputAudioInfo(sampleRate, channels, bitsPerSample);
}

void QFFPreviewWrapper::OutputAudioSamples(unsigned char* data, int length)
{
    if (!active() || !data || length <= 0)
        return;
    if (!m_samples)
        m_samples = new QByteArray;
    // The block is reused as long as the length stays the same, and receivers get an implicitly
    // shared copy of it.
    if (m_samples->size() != length)
        m_samples->resize(length);
    // data() detaches from a block still held by a queued receiver.
    memcpy(m_samples->data(), data, size_t(length));
    emit gotOutputAudioSamples(*m_samples);
}

void QFFPreviewWrapper::SeekDone(void* cookie)
{
    if (!active() || !cookie)
        return;
    emit seekDone(cookie);
    // The frame that answers the seek comes next, and its notice must follow
    // the answer: one queued before it would show that frame first.
    for (Frame* frame : {&m_original, &m_render}) {
        QMutexLocker lock(&frame->lock);
        // The older notice may still be in the queue, so two can wait for a moment. Both read the
        // newest time when they run, so the second does no harm.
        frame->noticeQueued = false;
    }
}

// With wait the caller blocks until the engine has finished writing. Without it, a busy frame
// gives false and leaves image alone, and the caller can try again at the next notice. The copy is
// deep, so later frames do not change it.
bool QFFPreviewWrapper::copyOut(Frame& frame, QImage& image, bool wait)
{
    if (wait)
        frame.lock.lock();
    else if (!frame.lock.tryLock())
        return false;
    const bool ok = frame.picture != nullptr;
    if (ok)
        image = frame.picture->copy();
    frame.lock.unlock();
    return ok;
}

void QFFPreviewWrapper::clear(Frame& frame)
{
    QMutexLocker lock(&frame.lock);
    delete frame.picture;
    frame.picture = nullptr;
}

bool QFFPreviewWrapper::retrieveOutputPicture(QImage& image)
{
    return copyOut(m_picture, image, true);
}

bool QFFPreviewWrapper::retrieveOutputOriginal(QImage& image)
{
    return copyOut(m_original, image, false);
}

bool QFFPreviewWrapper::retrieveOutputRender(QImage& image)
{
    return copyOut(m_render, image, false);
}

// Frees the stored frames and the sound block but leaves the engine and the state alone. A notice
// already queued may still arrive; retrieving then returns false until the next frame is stored.
void QFFPreviewWrapper::reset()
{
    clear(m_picture);
    clear(m_original);
    clear(m_render);
    delete m_samples;
    m_samples = nullptr;
}

void QFFPreviewWrapper::onPreviewStarted()
{
    if (!m_timerId)
        m_timerId = startTimer(kPreviewPollMs);
}

// The timer goes on during a pause, so a position moved by a seek still reaches the clock.
void QFFPreviewWrapper::onPreviewPaused()
{
}

void QFFPreviewWrapper::onPreviewStopped(bool)
{
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_lastPosition = 0;
}

// Rounds to milliseconds before cutting, so that a value just short of a second through
// floating-point error counts as that second: 2.9999996 gives 3, while 2.9994 still gives 2.
int QFFPreviewWrapper::clockSeconds(double position)
{
    return static_cast<int>(std::floor(std::round(position * 1000) / 1000));
}

void QFFPreviewWrapper::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || !ready() || !active()) {
        QObject::timerEvent(event);
        return;
    }
    double position = 0;
    const int r = m_engine->GetProgress(&position);
    if (r == 0) {
        const int s = clockSeconds(position);
        if (s != m_lastPosition) {
            m_lastPosition = s;
            // Unlike previewStopped below, this signal is followed by more work on the object, so
            // a receiver must not delete the bridge directly.
            emit progressChanged(s);
            // Tested only when the whole second changes: with a stop position of 14.6 this ends
            // the playback once the clock reaches 15, unless the engine ends it first. A held
            // picture is left out because its state is already Stopped. m_run is not raised, so
            // the notice of the last frame still goes out.
            if (position >= m_stopPosition && m_stopPosition > 0 && m_state != Stopped) {
                m_state = Stopped;
                emit previewStopped(false);
                return;
            }
        }
    } else if (m_state != Stopped) {
        m_state = Stopped;
        // A receiver may delete the bridge: nothing of it is touched after.
        emit previewStopped(r != -2);
        return;
    } else {
        // The held picture's run ended under it: nothing is left to poll.
        m_pausedAfterPlay = false;
        killTimer(m_timerId);
        m_timerId = 0;
        return;
    }
    QObject::timerEvent(event);
}

// Gives the engine an address with a prefix. The first group is passed in the file system's
// encoding, the second in UTF-8, and a plain path gets "ufile:", so "D:/clip.mp4" becomes
// "ufile:D:/clip.mp4". A drive letter matches none of the prefixes.
QByteArray QFFPreviewWrapper::checkFilePath(const QString& path)
{
    for (const char* prefix : {"dvd:", "bd:", "bf:", "file:"}) {
        if (path.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return QFile::encodeName(path);
    }
    for (const char* prefix : {"udvd:", "ubd:", "ubf:", "ufile:", "apple:"}) {
        if (path.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return path.toUtf8();
    }
    return "ufile:" + path.toUtf8();
}

bool QFFPreviewWrapper::GetFileInfo(const QString& path, AVFileMediaInfo* info)
{
    if (!info)
        return false;
    // A temporary bridge with its own engine object answers, so a preview that is playing is not
    // touched.
    QFFPreviewWrapper probe;
    return probe.m_engine && probe.m_engine->GetFileInfo(checkFilePath(path).constData(), info);
}

// Reads the media information and a picture in one call. The image is black at the requested size
// until a picture is copied in, so a file without one still returns true, with gotPicture false.
bool QFFPreviewWrapper::GetFileInfoAndThumbnail(const QString& path, AVFileMediaInfo* info, QSize size,
                                                QImage& image, bool& gotPicture, QString* why)
{
    gotPicture = false;
    QFFPreviewWrapper probe;
    if (!probe.m_engine || !info)
        return false;
    // Must run while probe exists, because the reason is asked of its engine. It returns false so
    // that callers can return its result directly.
    const auto failed = [&probe, &path, why] {
        if (why) {
            char text[512] = {};
            probe.m_engine->ProbeError(text, sizeof text);
            // The window says it in the user's words; the engine's own stay here.
            qWarning().noquote() << "Cannot load" << path << "-" << QString::fromUtf8(text);
            *why = EngineReasons::probeText(QString::fromUtf8(text));
        }
        return false;
    };
    image = QImage(size, QImage::Format_RGB888);
    image.fill(Qt::black);
    // An empty size gives a null image; the information is then read without asking for a picture.
    if (image.isNull())
        return probe.m_engine->GetFileInfo(checkFilePath(path).constData(), info) || failed();
    // The engine writes packed rows; the picture's rows are 4-byte aligned.
    QByteArray pixels(size.width() * size.height() * 3, '\0');
    AVFileThumbnail thumbnail;
    thumbnail.gotPicture = 0;
    thumbnail.width = size.width();
    thumbnail.height = size.height();
    thumbnail.byteLength = pixels.size();
    thumbnail.pixels = reinterpret_cast<unsigned char*>(pixels.data());
    const bool ok =
        probe.m_engine->GetFileInfoAndThumbnail(checkFilePath(path).constData(), info, &thumbnail);
    if (!ok)
        return failed();
    gotPicture = thumbnail.gotPicture > 0;
    if (gotPicture) {
        const int row = size.width() * 3;
        // Copied row by row because the strides differ: at width 5 the engine's row is 15 bytes
        // and the image's is 16, so one block copy would slant the picture.
        for (int y = 0; y < size.height(); ++y)
            memcpy(image.scanLine(y), pixels.constData() + size_t(y) * row, size_t(row));
    }
    return ok;
}

bool QFFPreviewWrapper::GetPicInfo(const QString& path, int* width, int* height)
{
    if (!width || !height)
        return false;
    QFFPreviewWrapper probe;
    return probe.m_engine && probe.m_engine->GetPicInfo(checkFilePath(path).constData(), width, height);
}
