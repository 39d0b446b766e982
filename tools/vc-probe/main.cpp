/*
 * Probes the files named on the command line in turn, printing records to standard output and
 * errors to standard error. A file that fails is counted and the run goes on with the next. Only
 * after such a failure is the source opened a second time, to find a reason to print.
 */
#include "MediaInfoText.h"
#include "QFFPreviewWrapper.h"

#include "ffxinput.h"
#include "udvd.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

// The probe answers only yes or no: opening the source again here gives the
// reason, as the engines would meet it.
QString reasonOf(const QString& path)
{
    // The file: prefix keeps FFmpeg from taking a local name with a colon, such as a:b.mp4, for a
    // protocol.
    const QByteArray url =
        udvd_is_address(path.toUtf8().constData()) ? path.toUtf8() : "file:" + QFile::encodeName(path);
    AVFormatContext* fmt = nullptr;
    int rc = ffx_open_input(&fmt, url.constData(), nullptr);
    // Each step runs only if the one before succeeded, so rc ends up holding the first error.
    if (rc >= 0)
        rc = avformat_find_stream_info(fmt, nullptr);
    if (rc >= 0)
        rc = ffx_check_complete(fmt, url.constData());
    ffx_close_input(&fmt);
    if (rc >= 0)
        return "the preview engine refused it";
    char text[AV_ERROR_MAX_STRING_SIZE + 32] = {};
    ffx_error_text(rc, url.constData(), text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace

// vc-probe [--thumbnail picture.png] file...
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString thumbnail;
    const int at = args.indexOf("--thumbnail");
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            err << "vc-probe: --thumbnail needs a file name\n";
            return 2;
        }
        thumbnail = args.at(at + 1);
        // Drops the option and its value, leaving only the files to probe.
        args.erase(args.begin() + at, args.begin() + at + 2);
    }
    if (args.isEmpty()) {
        err << "usage: vc-probe [--thumbnail picture.png] file...\n";
        return 2;
    }
    int failed = 0;
    for (const QString& path : args) {
        // A new record for each file, so no values carry over from the last one.
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
        bool ok;
        if (thumbnail.isEmpty()) {
            ok = QFFPreviewWrapper::GetFileInfo(path, info.get());
        } else {
            QImage image;
            bool got = false;
            ok = QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info.get(), QSize(160, 120), image, got);
            // A file that yields no picture is no failure. A picture that cannot be saved counts
            // as one, yet the record is still printed.
            if (ok && got && !image.save(thumbnail)) {
                err << "vc-probe: cannot write " << thumbnail << "\n";
                ++failed;
            }
        }
        if (!ok) {
            err << "vc-probe: cannot read " << path << ": " << reasonOf(path) << "\n";
            ++failed;
            continue;
        }
        out << MediaInfoText::format(path, *info);
        out.flush();
    }
    // The count itself would not do as exit status: only its low 8 bits survive, so 256 failures
    // would read as success.
    return failed ? 1 : 0;
}
