#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct Job
{
    QString input;
    QString output;
    int width = 0;
    int height = 0;
    int frames = 1;
    double rotateStep = 0.0;
    double shiftStep = 0.0;
    QString background;
    QString overlay;
    QString colour;
};

int usage()
{
    std::fprintf(stderr, "usage: vc_svgrender IN.svg OUT.png WIDTH HEIGHT [--frames N] [--rotate DEG] "
                         "[--shift PX] [--background COLOR] [--overlay OVER.svg] [--colour COLOR]\n"
                         "       vc_svgrender --jobs LIST\n"
                         "with --frames, OUT names a pattern holding %%02d; with --colour, the "
                         "picture's currentColor is drawn in COLOR; with --jobs, each line of LIST holds "
                         "the arguments of one picture, separated by tabs\n");
    return 2;
}

// args: IN OUT WIDTH HEIGHT and the options.
bool parse(const QStringList& args, Job* job)
{
    if (args.size() < 4)
        return false;
    job->input = args.at(0);
    job->output = args.at(1);
    bool okW = false;
    bool okH = false;
    job->width = args.at(2).toInt(&okW);
    job->height = args.at(3).toInt(&okH);
    if (!okW || !okH || job->width <= 0 || job->height <= 0)
        return false;
    for (int i = 4; i + 1 < args.size(); i += 2) {
        const QString& key = args.at(i);
        const QString& value = args.at(i + 1);
        bool ok = false;
        if (key == "--frames")
            job->frames = value.toInt(&ok);
        else if (key == "--rotate")
            job->rotateStep = value.toDouble(&ok);
        else if (key == "--shift")
            job->shiftStep = value.toDouble(&ok);
        else if (key == "--background") {
            job->background = value;
            ok = QColor::isValidColor(value);
        } else if (key == "--overlay") {
            job->overlay = value;
            ok = !value.isEmpty();
        } else if (key == "--colour") {
            job->colour = value;
            ok = QColor::isValidColor(value);
        }
        if (!ok)
            return false;
    }
    return (args.size() - 4) % 2 == 0 && job->frames >= 1 && job->frames <= 100 &&
           (job->frames == 1 || job->output.contains("%02d"));
}

// Frames of an animation turn the picture about its centre or slide it
// sideways; a slid picture is drawn twice so that it wraps around. The
// overlay stays still on top of the moving part.
QImage renderFrame(QSvgRenderer& svg, QSvgRenderer* overlay, const Job& job, int frame)
{
    QImage image(job.width, job.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(job.background.isEmpty() ? QColor(Qt::transparent) : QColor(job.background));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, job.width, job.height);
    if (job.rotateStep != 0.0) {
        painter.translate(area.center());
        painter.rotate(job.rotateStep * frame);
        painter.translate(-area.center());
    }
    if (job.shiftStep != 0.0) {
        const double offset = std::fmod(job.shiftStep * frame, double(job.width));
        painter.translate(offset, 0);
        svg.render(&painter, area);
        painter.translate(offset > 0 ? -job.width : job.width, 0);
    }
    svg.render(&painter, area);
    if (overlay) {
        painter.resetTransform();
        overlay->render(&painter, area);
    }
    painter.end();
    return image;
}

// Build steps have no session; Qt's notice about the missing runtime folder
// would only add noise to every rendered picture.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg || text.contains("XDG_RUNTIME_DIR"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

qint64 modified(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

// A picture newer than its drawings, the job list and the renderer itself is
// left as it is; its time is brought forward, so that the build finds it newer
// than what it was made from.
bool upToDate(const Job& job, qint64 since)
{
    if (job.frames > 1)
        return false;
    const qint64 made = modified(job.output);
    if (made < 0 || made <= since || made <= modified(job.input) ||
        (!job.overlay.isEmpty() && made <= modified(job.overlay)))
        return false;
    return utimensat(AT_FDCWD, QFile::encodeName(job.output).constData(), nullptr, 0) == 0;
}

bool render(const Job& job)
{
    // One drawing serves every state of a button: its currentColor takes the
    // state's colour.
    QFile input(job.input);
    QByteArray text;
    if (input.open(QIODevice::ReadOnly))
        text = input.readAll();
    if (!job.colour.isEmpty())
        text.replace("currentColor", QColor(job.colour).name().toLatin1());
    QSvgRenderer svg(text);
    if (!svg.isValid()) {
        std::fprintf(stderr, "vc_svgrender: cannot read %s\n", qPrintable(job.input));
        return false;
    }
    QSvgRenderer overlay;
    if (!job.overlay.isEmpty() && !overlay.load(job.overlay)) {
        std::fprintf(stderr, "vc_svgrender: cannot read %s\n", qPrintable(job.overlay));
        return false;
    }
    QDir().mkpath(QFileInfo(job.output).path());
    for (int frame = 0; frame < job.frames; ++frame) {
        QString path = job.output;
        if (job.frames > 1)
            path.replace("%02d", QString("%1").arg(frame, 2, 10, QChar('0')));
        if (!renderFrame(svg, job.overlay.isEmpty() ? nullptr : &overlay, job, frame).save(path, "PNG")) {
            std::fprintf(stderr, "vc_svgrender: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// Every picture of the build in one process: a process a picture spent most
// of a fresh build's steps starting Qt.
int renderList(const QString& listPath)
{
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "vc_svgrender: cannot read %s\n", qPrintable(listPath));
        return 1;
    }
    const qint64 since = std::max(modified(listPath), modified(QCoreApplication::applicationFilePath()));
    QVector<Job> jobs;
    int lineNumber = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        ++lineNumber;
        if (line.isEmpty())
            continue;
        Job job;
        if (!parse(line.split('\t'), &job)) {
            std::fprintf(stderr, "vc_svgrender: %s:%d: not a picture: %s\n", qPrintable(listPath), lineNumber,
                         qPrintable(line));
            return 2;
        }
        jobs.append(job);
    }
    for (const Job& job : jobs) {
        if (!upToDate(job, since) && !render(job))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args.at(0) == "--jobs")
        return renderList(args.at(1));
    Job job;
    if (!parse(args, &job))
        return usage();
    return render(job) ? 0 : 1;
}
