#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// An X server of the test's own (Xvfb), on a display it picks itself.
class XServer
{
public:
    // screen: width x height x depth, as Xvfb takes it. Without -noreset the
    // server resets when its last client leaves, and a client connecting then
    // is refused.
    bool start(const QString& screen = QStringLiteral("1280x800x24"))
    {
        m_process.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
        if (!m_process.waitForStarted(5000))
            return false;
        // It names its display once it is ready for clients: on a loaded
        // machine that can take more than ten seconds.
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running && t.elapsed() < 60000)
            m_process.waitForReadyRead(200);
        m_display = ":" + QString::fromLatin1(m_process.readLine()).trimmed();
        return m_display.size() > 1;
    }
    // A reparenting window manager (openbox) on the display, as users have;
    // true once it manages the screen (it runs its start-up command then).
    bool startWindowManager()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        m_wm.setProcessEnvironment(env);
        m_wm.setProcessChannelMode(QProcess::SeparateChannels);
        m_wm.start("openbox", {"--sm-disable", "--startup", "echo vc-wm-ready"});
        if (!m_wm.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        QByteArray said;
        while (!said.contains("vc-wm-ready") && m_wm.state() == QProcess::Running && t.elapsed() < 20000) {
            m_wm.waitForReadyRead(200);
            said += m_wm.readAllStandardOutput();
        }
        return said.contains("vc-wm-ready");
    }
    ~XServer()
    {
        if (m_wm.state() != QProcess::NotRunning) {
            m_wm.terminate();
            m_wm.waitForFinished(3000);
        }
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QProcess m_wm;
    QString m_display;
};
