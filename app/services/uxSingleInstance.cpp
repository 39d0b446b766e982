#include "uxSingleInstance.h"

#include "uxProductInfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <unistd.h>

uxSingleInstance* uxSingleInstance::m_pInstance = nullptr;

namespace {

const char kActivateMessage[] = "activate\n";
const char kAcknowledge[] = "ok\n";
// The first instance may be between taking the lock and listening.
const int kHandOverMs = 1500;
const int kRetryPauseMs = 50;

} // namespace

uxSingleInstance::uxSingleInstance(QObject* parent) : QObject(parent)
{
    const QString product = uxProductInfo::instance()->productNativeName();
    const QString lockPath = lockFilePath(product);
    QDir().mkpath(QFileInfo(lockPath).absolutePath());

    m_pLock = new QLockFile(lockPath);
    // Only a live holder counts; a lock of a dead process is taken over.
    m_pLock->setStaleLockTime(0);
    if (m_pLock->tryLock(0)) {
        listen(product);
        return;
    }
    m_bRunnable = false;
    if (m_pLock->error() == QLockFile::LockFailedError) {
        if (!notifyRunning(product))
            qWarning("uxSingleInstance: another instance is running but did not answer");
    } else {
        qWarning("uxSingleInstance: cannot create the lock file %s", qUtf8Printable(lockPath));
    }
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

QString uxSingleInstance::lockFilePath(const QString& product)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + baseName(product) +
           ".lock";
}

QString uxSingleInstance::serverPath(const QString& product)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + baseName(product) +
           ".sock";
}

void uxSingleInstance::listen(const QString& product)
{
    const QString path = serverPath(product);
    // We hold the lock, so a socket file left here belongs to a dead process.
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
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kHandOverMs) {
        QLocalSocket socket;
        socket.connectToServer(serverPath(product));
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
