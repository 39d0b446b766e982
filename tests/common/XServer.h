#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb), on a display it picks itself.
class XServer
{
public:
    // screen: width x height x depth, as Xvfb takes it.
    bool start(const QString& screen = QStringLiteral("1280x800x24"))
    {
        m_process.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
        if (!m_process.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine() && t.elapsed() < 10000)
            m_process.waitForReadyRead(200);
        m_display = ":" + QString::fromLatin1(m_process.readLine()).trimmed();
        return m_display.size() > 1;
    }
    ~XServer()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};
