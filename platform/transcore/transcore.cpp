/*
 * Gives C callers a flat set of functions over the one process-wide TcRunner. Each looks up that
 * instance and hands its arguments on; no state is kept here.
 */
#include "transcore.h"

#include "TcRunner.h"
#include "ff_records.h"

#include <algorithm>
#include <cstring>

extern "C" {

void fc_set_prog_callback(fc_prog_callback callback)
{
    TcRunner::instance().progressCallback = callback;
}

void fc_set_exit_callback(fc_exit_callback callback)
{
    TcRunner::instance().exitCallback = callback;
}

void fc_set_preview_callback(fc_preview_callback callback)
{
    TcRunner::instance().previewCallback = callback;
}

void fc_set_log_callback(fc_log_callback callback)
{
    TcRunner::instance().logCallback = callback;
}

int fc_start(int argc, char** argv)
{
    return TcRunner::instance().start(argc, argv);
}

int fc_stop(void)
{
    return TcRunner::instance().stop();
}

void fc_toggle_preview(void)
{
    TcRunner::instance().togglePreview();
}

void fc_expect_output(int answer, const char* file, unsigned long long device, unsigned long long inode,
                      long long changed_sec, long long changed_nsec)
{
    // Any other answer, or a null file, hands the runner a null expectation.
    if ((answer != CO_NAME_FREE && answer != CO_NAME_REPLACE) || !file) {
        TcRunner::instance().expectOutput(nullptr);
        return;
    }
    OutputName said;
    said.file = file;
    // Only the replace answer marks the file as existing; the identity fields are filled for both
    // answers.
    said.exists = answer == CO_NAME_REPLACE;
    said.device = static_cast<dev_t>(device);
    said.inode = static_cast<ino_t>(inode);
    said.changed.tv_sec = static_cast<time_t>(changed_sec);
    said.changed.tv_nsec = static_cast<long>(changed_nsec);
    TcRunner::instance().expectOutput(&said);
}

int fc_last_error(char* text, int size)
{
    const std::string error = TcRunner::instance().lastError();
    if (text && size > 0) {
        // One byte is kept for the terminator: with size 8, a 20-byte error gives 7 bytes, and the
        // returned 20 shows the caller it was cut.
        const size_t n = std::min(error.size(), static_cast<size_t>(size - 1));
        memcpy(text, error.data(), n);
        text[n] = 0;
    }
    return static_cast<int>(error.size());
}
}
