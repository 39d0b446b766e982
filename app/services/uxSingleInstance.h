#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLockFile;
class QWidget;

// One running copy per home and product. The first start holds a lock file
// (released by the system when the process dies, so a crash leaves nothing
// that blocks the next start) and listens on a local socket beside it; a
// later start finds the lock taken, tells the first through the socket and
// refuses to run, without a box in the way.
class uxSingleInstance : public QObject
{
    Q_OBJECT
public:
    static uxSingleInstance* instance();
    static void release();

    bool isAppRunnabled() const;
    void setTopLevelWidget(QWidget* widget);
    QWidget* topLevelWidget() const;
    void bringTopLevelWidgetToFront() const;

    // Where the lock file and the socket of a product live for this user:
    // the lock in the product's data folder of this home, the socket in the
    // runtime folder; names made of the product and user id, the socket's
    // also of this home's data folder. No socket (an empty path) where the
    // user has no private runtime folder.
    static QString lockFilePath(const QString& product);
    static QString serverPath(const QString& product);
    // The folder of the user's sockets, empty (and *why) when there is none.
    static QString runtimeFolder(QString* why = nullptr);

signals:
    // Another start of the product handed over to this one.
    void anotherInstanceStarted();

private:
    explicit uxSingleInstance(QObject* parent = nullptr);
    ~uxSingleInstance() override;

    static QString baseName(const QString& product);
    void listen(const QString& product);
    static bool notifyRunning(const QString& product);
    static bool answersAtPath(const QString& path);
    void onNewConnection();
    bool lockedOnAnotherHostLongAgo() const;
    void timerEvent(QTimerEvent* event) override;

    static uxSingleInstance* m_pInstance;

    bool m_bRunnable = true;
    QLockFile* m_pLock = nullptr;
    QLocalServer* m_pServer = nullptr;
    int m_nTouchTimer = 0;
    QPointer<QWidget> m_pTopLevelWidget;
};
