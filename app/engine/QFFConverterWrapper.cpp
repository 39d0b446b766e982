/*
 * Drives one conversion engine object for the Qt side. Init hands the engine a context that names
 * this object as its event receiver, tasks are added while the state is idle, and Start opens a
 * run. From then on two paths lead back: the engine calls the Output methods with pictures and log
 * lines, and a timer polls it for progress and for the end of the run. The atomic m_state ties
 * them together, since calls and callbacks alike test it to decide whether they apply. Every end
 * that is reported goes out through convertStopped, whose two flags tell the cases apart.
 */
#include "QFFConverterWrapper.h"

#include "EngineReasons.h"
#include "FfmpegUtil.h"
#include "plug_standard.h"

#include <QTimerEvent>

#include <cstring>

namespace {

const char kModuleName[] = "FfConverter";
const int kPollMs = 200;

// The field may be full to its last byte without a terminator, so the length is bounded by size:
// eight letters in an 8-byte field give eight letters and no read beyond. Callers must take sizeof
// on the array member itself, because field is only a pointer here.
QString addressOf(const char* field, size_t size)
{
    return QString::fromUtf8(field, static_cast<int>(strnlen(field, size)));
}

QString latin1Of(const char* field, size_t size)
{
    return QString::fromLatin1(field, static_cast<int>(strnlen(field, size)));
}

} // namespace

QFFConverterWrapper::QFFConverterWrapper(QObject* parent) : QObject(parent)
{
    memset(&m_context, 0, sizeof m_context);
    // Creation can fail and leave m_engine null. The bridge still exists then, and the methods
    // that need the engine test for it and refuse.
    m_engine.reset(static_cast<I_FfConverter*>(Plug::PlugCreeateInstance(kModuleName)));
    if (m_engine)
        m_engine->UseUTF8FilePath(true);
    // The bridge's own slots are connected first, and Qt calls slots in the order of connection.
    // When a later receiver on the same thread hears convertStopped, the timer is already gone and
    // the progress is back at 0, so it can start the next run from its slot.
    connect(this, &QFFConverterWrapper::convertStarted, this, &QFFConverterWrapper::onConvertStarted);
    connect(this, &QFFConverterWrapper::convertPaused, this, &QFFConverterWrapper::onConvertPaused);
    connect(this, &QFFConverterWrapper::convertStopped, this, &QFFConverterWrapper::onConvertStopped);
}

QFFConverterWrapper::~QFFConverterWrapper()
{
    // The engine has to go before the picture, because OutputPicture writes into m_picture as long
    // as the engine can still call back.
    releaseEngine();
    delete m_picture;
}

// Ends the engine without emitting convertStopped, so receivers hear nothing of a run cut short
// this way. The timer goes first so that no poll reaches an engine that is going away. It must run
// on the bridge's thread, as killTimer requires.
void QFFConverterWrapper::releaseEngine()
{
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    if (m_engine) {
        m_engine->Stop();
        m_engine.release();
    }
    m_initialised = false;
    m_state = StateIdle;
}

// Ends any run in progress, then builds the context from zero. The outcome is logged either way,
// and only a success marks the bridge as initialised, which AddTask and Start require.
bool QFFConverterWrapper::Init(const QString& presetFolder, bool preview, QSize previewSize, int threads)
{
    if (!m_engine)
        return false;
    Stop();
    memset(&m_context, 0, sizeof m_context);
    const QByteArray folder = presetFolder.toUtf8();
    // Room for the terminator and the '/' the engine may add; a longer path
    // is refused, never cut.
    bool ok = folder.size() < static_cast<int>(sizeof m_context.presetFolder) - 1 && !folder.contains('\0');
    if (ok) {
        // The copy brings no terminator; the zeroed context supplies it. With a 16-byte field the
        // longest folder accepted is 14 bytes, leaving one for the '/' and one for the zero. A
        // folder with an embedded zero was refused above, since it would read as a shorter path.
        memcpy(m_context.presetFolder, folder.constData(), folder.size());
        m_context.preview = preview ? 1 : 0;
        m_context.previewWidth = previewSize.width();
        m_context.previewHeight = previewSize.height();
        // The engine calls back through this pointer, so the bridge must outlive the engine
        // object; releaseEngine in the destructor sees to that.
        m_context.event = this;
        m_context.threads = threads;
        ok = m_engine->Init(&m_context);
    }
    if (ok) {
        m_state = StateIdle;
        m_initialised = true;
        m_lastProgress = 0;
    }
    emitLog(QString("Ffconverter init %1.\nffpreset: %2\nconverter threads: %3\n")
                .arg(QLatin1String(ok ? "ok" : "failed"), presetFolder)
                .arg(threads));
    return ok;
}

QString QFFConverterWrapper::profileText(const COOutput* o) const
{
    // Two separate format strings are joined here. Each fills its own markers before the '+', so
    // the numbering starts again at %1 in the second.
    return QString("profile:\nformat %1 outputControl %2\nvideo %3 width %4 height %5 framerate %6 "
                   "videobitrate %7 "
                   "display_ratio_w %8 display_ratio_h %9\n")
               .arg(latin1Of(o->format, sizeof o->format))
               .arg(o->outputControl)
               .arg(latin1Of(o->vcodec, sizeof o->vcodec))
               .arg(o->width)
               .arg(o->height)
               .arg(o->fps)
               .arg(o->vbitrate)
               .arg(o->ratioW)
               .arg(o->ratioH) +
           QString("audio %1 samplerate %2 channels %3 audiobitrate %4\nextra %5\n")
               .arg(latin1Of(o->acodec, sizeof o->acodec))
               .arg(o->samplerate)
               .arg(o->channels)
               .arg(o->abitrate)
               .arg(latin1Of(o->extra, sizeof o->extra));
}

// Tasks are taken only between Init and Start or after a run has ended. The engine decides first;
// a refused task is neither logged nor counted.
bool QFFConverterWrapper::AddTask(const COOutput* output, CIInput* input)
{
    if (!output || !input || !m_engine || !m_initialised || m_state != StateIdle)
        return false;
    if (!m_engine->AddTask(output, input))
        return false;
    // Both addresses go through a single arg call, which replaces the markers in one pass, so a
    // file name containing "%2" stays as it is. The profile is appended afterwards for the same
    // reason.
    emitLog(
        QString("AddTask:\ninput file:\n%1\noutput file:\n%2\n")
            .arg(addressOf(input->file, sizeof input->file), addressOf(output->file, sizeof output->file)) +
        profileText(output));
    ++m_taskCount;
    return true;
}

bool QFFConverterWrapper::AddMergeTask(const COOutput* output, int count, CIInput* inputs)
{
    if (!output || !inputs || count <= 0 || !m_engine || !m_initialised || m_state != StateIdle)
        return false;
    if (!m_engine->AddMergeTask(output, count, inputs))
        return false;
    QString log = "AddMergeTask:\ninput file:\n";
    for (int i = 0; i < count; ++i)
        log += QString("%1\n").arg(addressOf(inputs[i].file, sizeof inputs[i].file));
    emitLog(log + QString("output file:\n%1\n").arg(addressOf(output->file, sizeof output->file)) +
            profileText(output));
    // A merge counts as one task however many inputs it joins, because poll compares the engine's
    // task index with this count.
    ++m_taskCount;
    return true;
}

bool QFFConverterWrapper::SetOutputAnswer(const COOutputAnswer* answer)
{
    return answer && m_engine && m_state == StateIdle && m_engine->SetOutputAnswer(answer);
}

bool QFFConverterWrapper::Start()
{
    if (!m_engine || !m_initialised || m_state != StateIdle)
        return false;
    // The engine's worker may refuse the first task, and say why, before Start returns.
    m_errorText.clear();
    m_engineReason.clear();
    // The state changes before the engine starts, because OutputPicture and OutputLog drop
    // whatever comes while it is idle, and the engine may call them before Start returns. A
    // refused start puts it back.
    m_state = StateConverting;
    if (!m_engine->Start()) {
        m_state = StateIdle;
        return false;
    }
    emit convertStarted();
    return true;
}

bool QFFConverterWrapper::Stop()
{
    if (!m_engine || !m_initialised || m_state == StateIdle)
        return false;
    // When the engine refuses to stop, the state and the timer stay as they are and polling goes
    // on.
    if (!m_engine->Stop())
        return false;
    m_state = StateIdle;
    emit convertStopped(false, true);
    return true;
}

bool QFFConverterWrapper::Pause()
{
    if (!m_engine || m_state != StateConverting)
        return false;
    if (!m_engine->Pause())
        return false;
    m_state = StatePaused;
    emit convertPaused();
    return true;
}

bool QFFConverterWrapper::Continue()
{
    if (!m_engine || m_state != StatePaused)
        return false;
    if (!m_engine->Continue())
        return false;
    m_state = StateConverting;
    // Resuming uses the same signal as starting. The timer was never stopped by the pause, and
    // onConvertStarted does not start a second one.
    emit convertStarted();
    return true;
}

bool QFFConverterWrapper::TogglePreview()
{
    return m_engine && m_initialised && m_engine->TogglePreview();
}

void QFFConverterWrapper::TaskResults(int count, int* results)
{
    if (m_engine && m_initialised)
        m_engine->TaskResults(count, results);
}

// Answers from what the last poll stored, without asking the engine. The return value is the
// state, not a success flag, and progress may be null.
int QFFConverterWrapper::GetProgress(int* progress)
{
    if (progress)
        *progress = m_lastProgress;
    return m_state;
}

bool QFFConverterWrapper::retrieveOutputPicture(QImage& image)
{
    // Never waits: if a frame is being written the caller gets false and its image is left
    // untouched.
    if (!m_pictureLock.tryLock())
        return false;
    if (!m_picture) {
        m_pictureLock.unlock();
        return false;
    }
    // The pixels are copied by hand rather than by assigning the QImage. A shared image would
    // leave m_pictureBits pointing into the caller's copy, and the next frame would be written
    // there.
    QImage copy(m_picture->size(), QImage::Format_RGB888);
    memcpy(copy.bits(), m_picture->constBits(), static_cast<size_t>(m_picture->sizeInBytes()));
    m_pictureLock.unlock();
    image = copy;
    return true;
}

bool QFFConverterWrapper::GetFileInfo(const QString& path, AVFileMediaInfo* info)
{
    if (!info)
        return false;
    // An address that already carries a known prefix is passed on as it stands, in the local
    // encoding or in UTF-8 depending on the prefix. Anything else is taken for a file: "D:/a.mp4"
    // becomes "ufile:D:/a.mp4".
    QByteArray address;
    static const char* const kLocal[] = {"dvd:", "bd:", "bf:"};
    static const char* const kUtf8[] = {"udvd:", "ubd:", "ubf:", "apple:"};
    for (const char* p : kLocal) {
        if (address.isEmpty() && path.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            address = path.toLocal8Bit();
    }
    for (const char* p : kUtf8) {
        if (address.isEmpty() && path.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            address = path.toUtf8();
    }
    if (address.isEmpty())
        address = "ufile:" + path.toUtf8();
    // A temporary bridge with its own engine object does the probing, so no Init is needed and a
    // running conversion keeps its state.
    QFFConverterWrapper probe;
    return probe.m_engine && probe.m_engine->GetFileInfo(address.constData(), info);
}

void QFFConverterWrapper::OutputPicture(unsigned char* data, int width, int height, double)
{
    if (!data || width <= 0 || height <= 0 || m_state == StateIdle)
        return;
    // If a reader holds the lock this frame is dropped, without a signal, rather than making the
    // engine wait.
    if (!m_pictureLock.tryLock())
        return;
    if (!m_picture || m_picture->width() != width || m_picture->height() != height) {
        delete m_picture;
        m_picture = new QImage(width, height, QImage::Format_RGB888);
        m_pictureBits = m_picture->bits();
    }
    // The size includes the padding of QImage rows to 4 bytes, so data must be laid out the same
    // way: at width 5 a row is 16 bytes, not 15.
    const int size = static_cast<int>(m_picture->sizeInBytes());
    memcpy(m_pictureBits, data, static_cast<size_t>(size));
    FfmpegUtil::BGR2RGB(m_pictureBits, size, width, height);
    m_pictureLock.unlock();
    // Emitted after the unlock, so that a directly connected receiver can call
    // retrieveOutputPicture, whose tryLock would otherwise fail.
    emit gotOutputPicture();
}

void QFFConverterWrapper::OutputLog(char* text)
{
    // Lines that come while idle are dropped here. The bridge's own lines from Init and AddTask
    // are written in that state, which is why they call emitLog directly.
    if (!text || m_state == StateIdle)
        return;
    // The engine's lines come without their end; the log keeps one a line.
    QString line = QString::fromUtf8(text);
    if (!line.endsWith(QLatin1Char('\n')))
        line += QLatin1Char('\n');
    emitLog(line);
}

// The engine's reasons arrive on its own threads.
void QFFConverterWrapper::emitLog(const QString& text)
{
    {
        // The lock covers only the assignment. It is released before the signal, so a slot that
        // causes another log line does not block on it.
        QMutexLocker lock(&m_logLock);
        m_log = text;
    }
    emit gotOutputLog(text);
}

// The poll reads how the run ended, on the bridge's own thread. A poll
// that comes after a stop, or after the next run started, finds nothing
// new.
void QFFConverterWrapper::RunEnded()
{
    // The call is queued to this object, so Qt discards it if the bridge is deleted before it
    // runs.
    QMetaObject::invokeMethod(
        this, [this] { poll(); }, Qt::QueuedConnection);
}

void QFFConverterWrapper::onConvertStarted()
{
    if (!m_timerId)
        m_timerId = startTimer(kPollMs);
}

// The timer is left running during a pause, so a run that ends meanwhile is still noticed.
void QFFConverterWrapper::onConvertPaused()
{
}

void QFFConverterWrapper::onConvertStopped(bool, bool)
{
    if (m_timerId) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
    m_lastProgress = 0;
}

void QFFConverterWrapper::timerEvent(QTimerEvent* event)
{
    // A receiver of convertStopped must use deleteLater rather than delete, because this object is
    // still used after poll returns.
    if (event->timerId() == m_timerId)
        poll();
    QObject::timerEvent(event);
}

// Turns the engine's progress code into signals. In each case that ends the run the state becomes
// idle before convertStopped goes out, so a receiver may add tasks and call Start at once, and a
// second poll for the same end returns early.
void QFFConverterWrapper::poll()
{
    if (!m_engine || !m_initialised || m_state == StateIdle)
        return;
    double seconds = 0;
    int taskIndex = -1;
    const int r = m_engine->GetProgress(&seconds, &taskIndex);
    switch (r) {
    case FF_PROGRESS_RUNNING:
        // The index starts at -1, so an engine that sets none reports no progress. The value is
        // cut to its whole part: 12.2 and 12.9 both give 12, and only the first of them is
        // signalled.
        if (taskIndex >= 0 && taskIndex < m_taskCount) {
            const int p = static_cast<int>(seconds);
            if (p != m_lastProgress) {
                m_lastProgress = p;
                emit progressChanged(p);
            }
        }
        break;
    case FF_PROGRESS_DONE:
        m_state = StateIdle;
        emit convertStopped(false, false);
        break;
    case FF_PROGRESS_ERROR: {
        // The reasons are stored before convertStopped is emitted, so that its receivers can
        // already read errorText and engineReason.
        char text[1024] = {};
        m_engine->LastError(text, sizeof text);
        m_engineReason = QString::fromUtf8(text);
        m_errorText = EngineReasons::userText(m_engineReason);
        // The window shows a sentence in the user's language; the engine's
        // words, FFmpeg's among them, stay in the log.
        emitLog(QStringLiteral("the output failed: %1\n").arg(m_engineReason));
        m_state = StateIdle;
        emit convertStopped(true, false);
        break;
    }
    case FF_PROGRESS_STOPPED:
        m_state = StateIdle;
        emit convertStopped(true, true);
        break;
    default:
        break;
    }
}
