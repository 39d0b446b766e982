#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT, SIGHUP and SIGQUIT (a session logout, kill, Ctrl+C,
// the terminal closed, Ctrl+\) into a signal
// on the GUI thread, so the program quits through its normal shut-down and
// saves what a normal quit saves. The handler only writes a byte to a pipe
// that the event loop watches. One object at a time; the default actions
// return when it goes.
class uxQuitSignals : public QObject
{
    Q_OBJECT
public:
    explicit uxQuitSignals(QObject* parent = nullptr);
    ~uxQuitSignals() override;

    bool isInstalled() const { return m_pNotifier != nullptr; }

signals:
    void quitRequested(int signalNumber);

private:
    void onPipeReadable();

    QSocketNotifier* m_pNotifier = nullptr;
};
