#include "ConvertJob.h"
#include "FfxLogTap.h"
#include "HeldName.h"
#include "KernelPath.h"
#include "PlugLoader.h"
#include "WorkFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char kWorkPrefix[] = "vc-convert-";

// As the kernel, the shell and the window walk it: "S/link/../x" is x beside
// the link's target, never S/x.
QString kernelPath(const QString& path)
{
    return QFile::decodeName(KernelPath::Of(QFile::encodeName(path).toStdString()).c_str());
}

// The output as given, made absolute and otherwise untouched: the engine
// walks it as the kernel does, and judges every link on the way, which a
// path resolved here would hide.
QString absolute(const QString& path)
{
    return path.startsWith('/') ? path : QDir::currentPath() + '/' + path;
}

// The tool's log, where the module logs its command lines: "testlog/convert.log"
// in the preset folder, when that folder has one.
void appendToLog(const QString& presets, const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(presets + "/testlog/convert.log");
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const QByteArray text = lines.join('\n').toUtf8() + "\n\n";
    const bool written = write(fd, text.constData(), text.size()) == text.size();
    close(fd);
    if (!written)
        fprintf(stderr, "vc-convert: cannot write the log %s\n", path.constData());
}

QByteArray shown(const char* arg)
{
    QByteArray text;
    for (const char* c = arg; *c; ++c) {
        const unsigned char b = static_cast<unsigned char>(*c);
        text += b < 0x20 || b >= 0x7f || b == '\\'
                    ? QByteArray("\\x") + QByteArray::number(b, 16).rightJustified(2, '0')
                    : QByteArray(1, *c);
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Read with the codec Qt settles on, which it does when the application starts.
    for (int i = 1; i < argc; ++i) {
        if (!HeldName::held(argv[i])) {
            fprintf(
                stderr,
                "vc-convert: the argument \"%s\" holds bytes that are not UTF-8 text; a file of that name "
                "cannot be named exactly, rename it\n",
                shown(argv[i]).constData());
            return 2;
        }
    }
    QCommandLineParser p;
    p.setApplicationDescription("Converts one file through the conversion module and its engine.");
    // ffmpeg's spelling: "-ss 1" and "-vb 800000" are one option each, not
    // runs of one-letter ones.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.addHelpOption();
    p.addPositionalArgument("input", "The file to convert.");
    const QCommandLineOption outOpt({"o", "output"}, "Output file.", "file");
    const QCommandLineOption formatOpt({"f", "format"}, "Container format (default mp4).", "name", "mp4");
    const QCommandLineOption vcodecOpt("vcodec", "Video codec (default libx264).", "name", "libx264");
    const QCommandLineOption acodecOpt("acodec", "Audio codec (default aac).", "name", "aac");
    const QCommandLineOption sizeOpt({"s", "size"}, "Picture size WxH (default the input's).", "WxH");
    const QCommandLineOption rateOpt({"r", "rate"}, "Frame rate (default 25).", "fps", "25");
    const QCommandLineOption vbOpt("vb", "Video bitrate (default 2000000).", "bits", "2000000");
    const QCommandLineOption abOpt("ab", "Audio bitrate (default 128000).", "bits", "128000");
    const QCommandLineOption startOpt("ss", "Trim start in seconds.", "seconds");
    const QCommandLineOption lengthOpt("t", "Trim length in seconds.", "seconds");
    const QCommandLineOption presetOpt("preset-folder", "Folder with ffpresets/ and testlog/.", "folder");
    const QCommandLineOption extraOpt("extra", "Extra engine options of the profile.", "options");
    const QCommandLineOption quietOpt({"q", "quiet"}, "No progress lines.");
    const QCommandLineOption soundOpt("sound-only", "Sound alone, as a sound profile writes it.");
    p.addOptions({outOpt, formatOpt, vcodecOpt, acodecOpt, sizeOpt, rateOpt, vbOpt, abOpt, startOpt,
                  lengthOpt, presetOpt, extraOpt, quietOpt, soundOpt});
    p.process(app);
    if (p.positionalArguments().size() != 1 || !p.isSet(outOpt)) {
        fprintf(stderr, "usage: vc-convert [options] -o output input\n");
        return 2;
    }

    ConvertJob job;
    job.input = kernelPath(p.positionalArguments().first());
    job.output = absolute(p.value(outOpt));
    job.format = p.value(formatOpt);
    job.vcodec = p.value(vcodecOpt);
    job.acodec = p.value(acodecOpt);
    job.extra = p.value(extraOpt);
    if (p.isSet(sizeOpt)) {
        const QStringList wh = p.value(sizeOpt).split('x');
        job.size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }
    job.rate = p.value(rateOpt).toDouble();
    job.vbitrate = p.value(vbOpt).toInt();
    job.abitrate = p.value(abOpt).toInt();
    job.soundOnly = p.isSet(soundOpt);
    job.trim = p.isSet(startOpt) || p.isSet(lengthOpt);
    job.trimStart = p.value(startOpt).toDouble();
    if (p.isSet(lengthOpt))
        job.trimLength = p.value(lengthOpt).toDouble();

    CIInput in;
    COOutput out;
    QString error;
    // With -q, what FFmpeg says of the input while it is read ("Estimating
    // duration from bitrate") is the log's alone.
    const bool quiet = p.isSet(quietOpt);
    QStringList heard;
    ConvertJob::Described described;
    {
        FfxLogTap tap([&](int, const std::string& line) { heard << job.input + ": " + line.c_str(); },
                      !quiet);
        described = job.describe(&in, &out, &error);
    }
    if (described != ConvertJob::Ready) {
        fprintf(stderr, "vc-convert: %s\n", qPrintable(error));
        return described == ConvertJob::OptionRefused ? 2 : 1;
    }

    // The tool's own empty folder, named as the preset folder: nothing in
    // it, so no preset file and no command-line log.
    const std::string temp = QFile::encodeName(QDir::tempPath()).toStdString();
    WorkFolder scratch(temp, kWorkPrefix, WorkFolder::EmptyOnly);
    std::string cannot;
    if (p.isSet(presetOpt)) {
        WorkFolder::RemoveStale(temp, kWorkPrefix, WorkFolder::EmptyOnly);
    } else if (!scratch.make(&cannot)) {
        fprintf(stderr, "vc-convert: the conversion could not start: %s\n", cannot.c_str());
        return 1;
    }
    const QString presets = p.isSet(presetOpt) ? p.value(presetOpt)
                                               : QFile::decodeName(QByteArray::fromStdString(scratch.path()));
    appendToLog(presets, heard);
    PlugLoader::startProcessRegistry(QFile::encodeName(QCoreApplication::applicationDirPath() + "/myLib/"));
    QString why;
    const int exitCode = runConvertJob(presets, out, in, quiet, &why);
    if (exitCode > 128) {
        fprintf(stderr, "vc-convert: the conversion was stopped (%s)\n", strsignal(exitCode - 128));
    } else if (exitCode != 0) {
        // The reason names the file it is about when it knows it: the engine
        // quotes a path or starts with the source's name. Else both are named.
        const bool named = why.contains('"') || why.startsWith(QFileInfo(job.input).fileName() + ": ");
        const QString files = QString("converting \"%1\" to \"%2\"").arg(job.input, job.output);
        if (why.isEmpty())
            fprintf(stderr, "vc-convert: the conversion failed (%s)\n", qPrintable(files));
        else if (!named)
            fprintf(stderr, "vc-convert: the conversion failed: %s (%s)\n", qPrintable(why),
                    qPrintable(files));
        else
            fprintf(stderr, "vc-convert: the conversion failed: %s\n", qPrintable(why));
    }
    return exitCode;
}
