#include "uxSingleInstance.h"

#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

uxSingleInstance* uxSingleInstance::m_pInstance = nullptr;

namespace {

const char kActivateMessage[] = "activate\n";
const char kAcknowledge[] = "ok\n";
// The first instance may be between taking the lock and listening.
const int kHandOverMs = 1500;
const int kRetryPauseMs = 50;
const int kTouchMs = 60 * 1000;
const qint64 kForeignStaleMs = 5 * 60 * 1000;

QString userName()
{
    struct passwd entry;
    struct passwd* found = nullptr;
    char text[4096];
    if (getpwuid_r(geteuid(), &entry, text, sizeof text, &found) == 0 && found && *found->pw_name)
        return QFile::decodeName(found->pw_name);
    return QString::number(geteuid());
}

// A folder of the user's alone: made so, or found so (a mode the user's own
// folder lost is put back, as Qt does). Never a link, never another's.
bool makePrivateFolder(const QString& path, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    if (mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        *why = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    struct stat st;
    if (lstat(name.constData(), &st) != 0) {
        *why = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = "not a folder";
        return false;
    }
    if (st.st_uid != geteuid()) {
        *why = "owned by another user";
        return false;
    }
    if ((st.st_mode & 07777) != 0700 && chmod(name.constData(), 0700) != 0) {
        *why = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    return true;
}

} // namespace

uxSingleInstance::uxSingleInstance(QObject* parent) : QObject(parent)
{
    const QString product = uxProductInfo::instance()->productNativeName();
    const QString lockPath = lockFilePath(product);
    QDir().mkpath(QFileInfo(lockPath).absolutePath());

    m_pLock = new QLockFile(lockPath);
    // Only a live holder counts; a lock of a dead process is taken over.
    m_pLock->setStaleLockTime(0);
    if (!m_pLock->tryLock(0) && lockedOnAnotherHostLongAgo())
        m_pLock->removeStaleLockFile();
    if (m_pLock->isLocked() || m_pLock->tryLock(0)) {
        listen(product);
        // A copy on another machine cannot see whether this one lives; the
        // lock's age tells it.
        m_nTouchTimer = startTimer(kTouchMs);
        return;
    }
    m_bRunnable = false;
    if (m_pLock->error() == QLockFile::LockFailedError) {
        if (notifyRunning(product))
            qInfo("uxSingleInstance: the program already runs for this home (%s); it was brought to the "
                  "front",
                  qUtf8Printable(QFileInfo(lockPath).absolutePath()));
        else
            qWarning("uxSingleInstance: another instance is running but did not answer");
    } else {
        qWarning("uxSingleInstance: cannot create the lock file %s", qUtf8Printable(lockPath));
    }
}

bool uxSingleInstance::lockedOnAnotherHostLongAgo() const
{
    qint64 pid = 0;
    QString host, app;
    if (m_pLock->error() != QLockFile::LockFailedError || !m_pLock->getLockInfo(&pid, &host, &app))
        return false;
    const QDateTime touched =
        QFileInfo(lockFilePath(uxProductInfo::instance()->productNativeName())).lastModified();
    return !host.isEmpty() && host != QSysInfo::machineHostName() && touched.isValid() &&
           touched.msecsTo(QDateTime::currentDateTime()) > kForeignStaleMs;
}

void uxSingleInstance::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTouchTimer)
        return;
    QFile lock(lockFilePath(uxProductInfo::instance()->productNativeName()));
    if (lock.open(QIODevice::ReadOnly))
        lock.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

uxSingleInstance::~uxSingleInstance()
{
    if (m_pServer)
        m_pServer->close();
    delete m_pLock;
}

uxSingleInstance* uxSingleInstance::instance()
{
    if (!m_pInstance)
        m_pInstance = new uxSingleInstance;
    return m_pInstance;
}

void uxSingleInstance::release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

QString uxSingleInstance::baseName(const QString& product)
{
    QString name;
    for (const QChar c : product) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_')
            name += c;
    }
    if (name.isEmpty())
        name = "product";
    // A local socket path is limited to about 100 bytes.
    return name.left(40) + "-" + QString::number(::getuid());
}

// The lock lives beside what the program saves, so it holds for every copy
// that shares a home, whatever runtime folder each session has.
QString uxSingleInstance::lockFilePath(const QString& product)
{
    return uxSrcMgr::instance()->productDataDir() + "/" + baseName(product) + ".lock";
}

// Qt gives no folder when neither XDG_RUNTIME_DIR nor its own fallback,
// runtime-<user> in the temporary folder, is the user's alone (another user
// made that one first, say). A folder of that name in the user's cache
// folder serves then: never the root of the file system, where a socket of
// root would outlive a crash and no other user may make one.
QString uxSingleInstance::runtimeFolder(QString* why)
{
    const QString session = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!session.isEmpty())
        return session;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString own = cache + "/runtime-" + userName();
    QString refused = "no cache folder";
    if (!cache.isEmpty() && QDir().mkpath(cache) && makePrivateFolder(own, &refused))
        return own;
    if (why)
        *why = QString("no runtime folder of the user's: neither the session's nor the temporary folder's, "
                       "and %1 cannot be used: %2")
                   .arg(own, refused);
    return QString();
}

// Homes of one user may share a runtime folder (a shared XDG_RUNTIME_DIR, or
// Qt's fallback under /tmp): the socket carries the home it belongs to, so
// copies of different homes never meet.
QString uxSingleInstance::serverPath(const QString& product)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    const QFileInfo lockFolder(QFileInfo(lockFilePath(product)).absolutePath());
    const QString home =
        lockFolder.exists() ? lockFolder.canonicalFilePath() : QDir::cleanPath(lockFolder.absoluteFilePath());
    const QByteArray homeHash =
        QCryptographicHash::hash(QFile::encodeName(home), QCryptographicHash::Sha256).toHex().left(16);
    return folder + "/" + baseName(product) + "-" + QString::fromLatin1(homeHash) + ".sock";
}

bool uxSingleInstance::answersAtPath(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    const bool live = socket.waitForConnected(kRetryPauseMs * 4);
    socket.abort();
    return live;
}

void uxSingleInstance::listen(const QString& product)
{
    const QString path = serverPath(product);
    if (path.isEmpty()) {
        QString why;
        runtimeFolder(&why);
        qWarning("uxSingleInstance: %s; later starts cannot hand over", qUtf8Printable(why));
        return;
    }
    // We hold this home's lock, so a socket file left here should belong to a
    // dead copy; one that still answers is another's and is left alone.
    if (answersAtPath(path)) {
        qWarning("uxSingleInstance: %s belongs to a running program; later starts cannot hand over",
                 qUtf8Printable(path));
        return;
    }
    QLocalServer::removeServer(path);
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(path)) {
        qWarning("uxSingleInstance: cannot listen on %s: %s", qUtf8Printable(path),
                 qUtf8Printable(m_pServer->errorString()));
        return;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, &uxSingleInstance::onNewConnection);
}

bool uxSingleInstance::notifyRunning(const QString& product)
{
    const QString path = serverPath(product);
    if (path.isEmpty())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kHandOverMs) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(kRetryPauseMs * 4)) {
            socket.write(kActivateMessage);
            socket.waitForBytesWritten(kHandOverMs);
            const int left = qMax(1, kHandOverMs - int(timer.elapsed()));
            return socket.waitForReadyRead(left) && socket.readLine(16) == kAcknowledge;
        }
        QThread::msleep(kRetryPauseMs);
    }
    return false;
}

void uxSingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 64)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(64);
            if (line != kActivateMessage) {
                socket->abort();
                return;
            }
            socket->write(kAcknowledge);
            socket->flush();
            qInfo("uxSingleInstance: another start for this home handed over; bringing the window to the "
                  "front");
            bringTopLevelWidgetToFront();
            emit anotherInstanceStarted();
        });
    }
}

bool uxSingleInstance::isAppRunnabled() const
{
    return m_bRunnable;
}

void uxSingleInstance::setTopLevelWidget(QWidget* widget)
{
    m_pTopLevelWidget = widget;
}

QWidget* uxSingleInstance::topLevelWidget() const
{
    return m_pTopLevelWidget.data();
}

void uxSingleInstance::bringTopLevelWidgetToFront() const
{
    QWidget* w = m_pTopLevelWidget.data();
    if (!w || !w->isVisible())
        return;
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}
