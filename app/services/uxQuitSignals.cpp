/*
 * Carries quit signals from the handler to the event loop: onSignal() writes the number to a pipe,
 * a notifier wakes onPipeReadable(), and that emits quitRequested().
 */
#include "uxQuitSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// SIGHUP: the terminal that started the program was closed; SIGQUIT:
// Ctrl+\ in it, which asks to quit as Ctrl+C does.
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// Global because a handler receives only the signal number; -1 means no object is installed.
int g_pipe[2] = {-1, -1};

void onSignal(int number)
{
    // write() may change errno, which the interrupted code may be about to test.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a pending quit.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

} // namespace

uxQuitSignals::uxQuitSignals(QObject* parent) : QObject(parent)
{
    // Non-blocking, so a full pipe cannot hang the handler and the read loop ends once the pipe is
    // empty.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("uxQuitSignals: cannot watch for SIGTERM, SIGINT, SIGHUP and SIGQUIT");
        return;
    }
    m_pNotifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_pNotifier, &QSocketNotifier::activated, this, &uxQuitSignals::onPipeReadable);
    setHandler(onSignal);
}

uxQuitSignals::~uxQuitSignals()
{
    if (!m_pNotifier)
        return;
    // The handlers go first, before the pipe they write to is closed.
    setHandler(SIG_DFL);
    delete m_pNotifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void uxQuitSignals::onPipeReadable()
{
    unsigned char byte = 0;
    int last = 0;
    // Several waiting signals become one quit, with the last number.
    while (::read(g_pipe[0], &byte, 1) == 1)
        last = byte;
    if (last)
        emit quitRequested(last);
}
