/*
 * Makes damaged or unsuitable sources in a folder and pairs each with the text a reader should
 * report for it. make() starts with four faults of the file system, then adds media files cut at
 * chosen places, a named pipe and DVD addresses; whatever ffmpeg, mkfifo or the DVD fixture cannot
 * supply is left out, so the list's length varies. PipeGuard runs beside the reader under test on
 * a thread of its own and frees it from an open that blocks on one of the pipes.
 */
#include "SourceFaults.h"

#include "DvdFixture.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "ffxinput.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SourceFaults {

namespace {

// The expected text comes from the system's own message for the error, so it follows the locale
// the test runs in.
QString reasonOf(int err)
{
    return QString::fromLocal8Bit(strerror(err));
}

// Permissions do not stop root; a write-only kernel setting stops everyone.
QString unreadableFile(const QString& dir)
{
    const QString path = dir + "/unreadable.mp4";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("not read");
        f.close();
    }
    f.setPermissions(QFileDevice::WriteOwner);
    // For root this check passes whatever the mode says, and the kernel's file is handed out
    // instead.
    if (access(QFile::encodeName(path).constData(), R_OK) != 0)
        return path;
    return "/proc/sys/vm/drop_caches";
}

QString notRegular()
{
    return QStringLiteral("It is not a regular file.");
}

} // namespace

// Each name gets a root of its own: VTS_01_0.IFO goes into pipe-VTS_01_0. The result is that root,
// the folder above VIDEO_TS.
QString dvdWithPipe(const QString& dir, const QString& name)
{
    const QString fixture = DvdFixture::folder();
    if (fixture.isEmpty())
        return QString();
    const QString root = dir + "/pipe-" + QFileInfo(name).baseName();
    QDir().mkpath(root + "/VIDEO_TS");
    for (const QFileInfo& file : QDir(fixture + "/VIDEO_TS").entryInfoList(QDir::Files)) {
        if (file.fileName() != name)
            QFile::copy(file.absoluteFilePath(), root + "/VIDEO_TS/" + file.fileName());
    }
    // A pipe left by an earlier call with the same dir and name would make mkfifo fail, so it is
    // removed first.
    const QByteArray pipe = QFile::encodeName(root + "/VIDEO_TS/" + name);
    ::unlink(pipe.constData());
    return ::mkfifo(pipe.constData(), 0600) == 0 ? root : QString();
}

std::vector<Fault> make(const QString& dir)
{
    QDir(dir).mkpath("folder.mp4");
    // Each link names the other, so following either never reaches a file. The first is made while
    // its target does not exist yet, which a symbolic link allows.
    QFile::link(dir + "/loop-b.mp4", dir + "/loop-a.mp4");
    QFile::link(dir + "/loop-a.mp4", dir + "/loop-b.mp4");
    std::vector<Fault> faults = {
        {"missing file", dir + "/missing.mp4", reasonOf(ENOENT)},
        {"folder", dir + "/folder.mp4", reasonOf(EISDIR)},
        {"symbolic link loop", dir + "/loop-a.mp4", reasonOf(ELOOP)},
        {"unreadable file", unreadableFile(dir), reasonOf(EACCES)},
    };
    // Written with the index last, as a camera or a download writes them, and
    // cut before it.
    const struct
    {
        const char* what;
        const char* name;
        // Whether a video stream goes in beside the sound; the M4A file has sound only.
        bool picture;
    } cut[] = {{"MP4 cut before its index", "cut-index.mp4", true},
               {"QuickTime file cut before its index", "cut-index.mov", true},
               {"M4A cut before its index", "cut-index.m4a", false}};
    for (const auto& c : cut) {
        const QString whole = dir + "/whole-" + c.name;
        QStringList args{"-f", "lavfi", "-i", "sine=d=2"};
        if (c.picture)
            args << "-f"
                 << "lavfi"
                 << "-i"
                 << "testsrc=s=64x48:d=2"
                 << "-c:v"
                 << "mpeg4";
        args << "-c:a"
             << "aac" << whole;
        // A failed ffmpeg run gives an empty array, which the size test below drops along with
        // files too small to cut.
        const QByteArray bytes = MediaFixtures::ffmpeg(args) ? TestEnv::readFile(whole) : QByteArray();
        // Keeps the first two thirds: of 9000 bytes, 6000. The index stands at the end, so it
        // falls into the part that is lost.
        if (bytes.size() > 4096 && TestEnv::writeFile(dir + "/" + c.name, bytes.left(bytes.size() * 2 / 3)))
            faults.push_back({c.what, dir + "/" + c.name, QString::fromUtf8(FFX_INCOMPLETE_TEXT)});
    }
    // Cut inside the index it ends with, wherever the cut falls in the
    // boxes that describe the media.
    const QString indexLast = dir + "/whole-index-last.mov";
    const QByteArray mov =
        MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=2", "-f", "lavfi", "-i", "testsrc=s=64x48:d=2",
                               "-c:v", "mpeg4", "-c:a", "aac", indexLast})
            ? TestEnv::readFile(indexLast)
            : QByteArray();
    // A box starts with its four-byte size, just before the type. When "moov" is not found, -1
    // becomes -5 and the test for index > 0 below leaves these entries out.
    const int index = mov.lastIndexOf("moov") - 4;
    const struct
    {
        const char* what;
        // How much of the stretch from the start of the index to the end of the file is kept.
        int percent;
    } intoIndex[] = {{"QuickTime file cut in its first track's index", 10},
                     {"QuickTime file cut at the end of its first track's index", 35},
                     {"QuickTime file cut in its second track's index", 55},
                     {"QuickTime file cut at the end of its second track's index", 75}};
    for (const auto& c : intoIndex) {
        const QString name = dir + QString("/cut-in-index-%1.mov").arg(c.percent);
        // With the index at 50000 in a file of 54000 bytes, 35 percent keeps 50000 + 1400 = 51400
        // bytes: all the media data and the first part of the index.
        if (index > 0 && TestEnv::writeFile(name, mov.left(index + (mov.size() - index) * c.percent / 100)))
            faults.push_back({c.what, name, QString::fromUtf8(FFX_INDEX_CUT_TEXT)});
    }
    // A FLAC file's frames follow its metadata blocks, the last of them
    // padding.
    const QString flac = dir + "/whole.flac";
    const QByteArray sound = MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=2", flac})
                                 ? TestEnv::readFile(flac)
                                 : QByteArray();
    const int padding = sound.indexOf(QByteArray::fromHex("810020")); // the last block, 8 KiB
    // The block is a header of 4 bytes and 8192 of padding. With it at 500 the metadata ends at
    // 8696 and the cuts fall at 4500 and 8700; asking for more than 8796 bytes makes sure that
    // both shorten the file.
    if (padding > 0 && sound.size() > padding + 4 + 8192 + 100) {
        const struct
        {
            const char* what;
            const char* name;
            // The number of bytes kept from the start. The second cut leaves four bytes after the
            // metadata.
            int size;
        } flacs[] = {
            {"FLAC file cut inside its padding", "cut-in-padding.flac", padding + 4000},
            {"FLAC file cut right after its metadata", "cut-after-metadata.flac", padding + 4 + 8192 + 4}};
        for (const auto& f : flacs) {
            if (TestEnv::writeFile(dir + "/" + f.name, sound.left(f.size)))
                faults.push_back({f.what, dir + "/" + f.name, QString::fromUtf8(FFX_HEADERS_CUT_TEXT)});
        }
    }
    // Nothing is removed first here, so a pipe.mp4 already in dir makes mkfifo fail and leaves
    // this entry out.
    const QByteArray pipe = QFile::encodeName(dir + "/pipe.mp4");
    if (::mkfifo(pipe.constData(), 0600) == 0)
        faults.push_back({"named pipe", dir + "/pipe.mp4", notRegular()});
    const QString dvd = DvdFixture::folder();
    if (!dvd.isEmpty()) {
        // These three rest on what the fixture holds: no third title, fewer than four chapters in
        // title 2 and a single one in title 1. A change to the fixture has to be matched here.
        faults.push_back({"title not on the disc", "udvd:" + dvd + "/3", "no title 3"});
        faults.push_back({"chapter not in the title", "udvd:" + dvd + "/2:4", "no chapter 4 of title 2"});
        faults.push_back(
            {"chapter of a one-chapter title", "udvd:" + dvd + "/1:2", "no chapter 2 of title 1"});
        const struct
        {
            const char* ifo;
            const char* what;
        } pipes[] = {{"VIDEO_TS.IFO", "DVD whose VIDEO_TS.IFO is a named pipe"},
                     {"VTS_01_0.IFO", "DVD whose title IFO is a named pipe"}};
        for (const auto& p : pipes) {
            const QString piped = dvdWithPipe(dir, p.ifo);
            if (!piped.isEmpty())
                faults.push_back({p.what, "udvd:" + piped + "/1", notRegular()});
        }
    }
    return faults;
}

// The thread starts in the initializer list and uses the lock, the condition and the flag at once;
// m_thread has to stay the last member declared, so that they exist by then.
PipeGuard::PipeGuard(const QString& dir, int waitMs) : m_thread(&PipeGuard::run, this, dir, waitMs)
{
}

// The flag is set under the lock, so the thread cannot miss the wake-up between testing it and
// going to sleep. The join lets a sweep in progress finish.
PipeGuard::~PipeGuard()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PipeGuard::run(const QString& dir, int waitMs)
{
    std::unique_lock<std::mutex> hold(m_lock);
    // Waiting gives the lock up, while a sweep holds it. A guard destroyed within waitMs returns
    // here and has touched no pipe.
    if (m_wake.wait_for(hold, std::chrono::milliseconds(waitMs), [this] { return m_stop; }))
        return;
    do {
        // QDir::System is what makes the iterator list named pipes.
        QDirIterator it(dir, QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QByteArray path = QFile::encodeName(it.next());
            struct stat st;
            if (::stat(path.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                continue;
            // Succeeds only while a reader waits in its open.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // The open has already released the reader; closing without a write gives it the end
            // of file.
            if (fd >= 0)
                ::close(fd);
        }
    } while (!m_wake.wait_for(hold, std::chrono::milliseconds(100), [this] { return m_stop; }));
}

} // namespace SourceFaults
