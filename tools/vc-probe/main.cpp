#include "MediaInfoText.h"
#include "QFFPreviewWrapper.h"

#include <QCoreApplication>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <memory>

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
        args.erase(args.begin() + at, args.begin() + at + 2);
    }
    if (args.isEmpty()) {
        err << "usage: vc-probe [--thumbnail picture.png] file...\n";
        return 2;
    }
    int failed = 0;
    for (const QString& path : args) {
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
        bool ok;
        if (thumbnail.isEmpty()) {
            ok = QFFPreviewWrapper::GetFileInfo(path, info.get());
        } else {
            QImage image;
            bool got = false;
            ok = QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info.get(), QSize(160, 120), image, got);
            if (ok && got && !image.save(thumbnail)) {
                err << "vc-probe: cannot write " << thumbnail << "\n";
                ++failed;
            }
        }
        if (!ok) {
            err << "vc-probe: cannot read " << path << "\n";
            ++failed;
            continue;
        }
        out << MediaInfoText::format(path, *info);
        out.flush();
    }
    return failed ? 1 : 0;
}
