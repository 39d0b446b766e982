/*
 * Builds a small PAL DVD from generated clips and hands out its folder. folder() has
 * TestEnv::madeOnce run make(), which encodes one clip per title, muxes a subpicture into the
 * second with addSubpicture() and describes the result to dvdauthor in XML. Each step reads files
 * the one before left in the work folder, so the first failure ends the build.
 */
#include "DvdFixture.h"

#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace DvdFixture {

namespace {

// Short GOPs, so that chapter points fall on VOBU boundaries exactly.
bool makeClip(const QString& path, double seconds)
{
    MediaFixtures::Clip clip;
    clip.seconds = seconds;
    clip.width = 352;
    clip.height = 288;
    clip.vcodec = "";
    clip.acodec = "";
    // Five frames at PAL's 25 a second make a GOP of 0.2 s, so the chapter starts at 1.2 s and 2.8
    // s are 6 and 14 whole GOPs in.
    clip.extra = QStringList{"-target", "pal-dvd", "-s",    "352x288", "-aspect", "4:3", "-g",
                             "5",       "-b:v",    "1000k", "-ac",     "2",       "-ar", "48000"};
    return MediaFixtures::makeClip(path, clip);
}

bool make(const QString& dest)
{
    const QString work = TestEnv::newDir("dvd-clips");
    double title2 = 0;
    QStringList points;
    // dvdauthor moves a chapter point onto a VOBU boundary; a point just
    // before the wanted start lands on it.
    for (double c : kTitle2Chapters) {
        // With chapters of 1.2, 1.6 and 1.0 s the points are 0.000, 1.100 and 2.700, and title2
        // ends as the clip's length, 3.8 s.
        points << QString::number(title2 > 0 ? title2 - 0.1 : 0.0, 'f', 3);
        title2 += c;
    }
    if (!makeClip(work + "/t1.mpg", kTitle1Seconds) || !makeClip(work + "/t2-plain.mpg", title2) ||
        !addSubpicture(work, work + "/t2-plain.mpg", work + "/t2.mpg"))
        return false;
    QFile xml(work + "/dvd.xml");
    if (!xml.open(QIODevice::WriteOnly))
        return false;
    // The three texts are put in by one arg call, so a percent sign in a path is not taken for a
    // placeholder.
    xml.write(QString("<dvdauthor dest=\"%1\">\n"
                      " <vmgm><menus><pgc><pre>jump title 1;</pre></pgc></menus></vmgm>\n"
                      " <titleset><titles>\n"
                      "  <audio format=\"ac3\" lang=\"en\"/>\n"
                      "  <subpicture lang=\"fr\"/>\n"
                      "  <pgc><vob file=\"%2/t1.mpg\"/></pgc>\n"
                      "  <pgc><vob file=\"%2/t2.mpg\" chapters=\"%3\"/></pgc>\n"
                      " </titles></titleset>\n"
                      "</dvdauthor>\n")
                  .arg(dest, work, points.join(","))
                  .toUtf8());
    xml.close();
    QString out;
    // Names the video standard, which dvdauthor does not take from the XML here.
    const int rc = TestEnv::run("dvdauthor", {"-x", xml.fileName()}, &out, 60000, {"VIDEO_FORMAT=PAL"});
    if (rc != 0)
        qWarning("dvdauthor failed: %s", qPrintable(out));
    return rc == 0;
}

} // namespace

bool addSubpicture(const QString& work, const QString& in, const QString& out, double from, double to)
{
    if (!MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=white:s=200x40,format=rgba", "-frames:v", "1",
                                "-vf", "drawbox=x=0:y=0:w=100:h=40:color=black@0.0:t=fill",
                                work + "/sub.png"}))
        return false;
    QFile xml(work + "/spu.xml");
    if (!xml.open(QIODevice::WriteOnly))
        return false;
    // The zero before each number is why times must stay below 10: 0.5 becomes 00:00:00.5. The
    // path goes in last, so that no later arg call can replace anything in it.
    xml.write(QString("<subpictures><stream><spu start=\"00:00:0%1\" end=\"00:00:0%2\" image=\"%3/sub.png\"/>"
                      "</stream></subpictures>\n")
                  .arg(from, 0, 'f', 1)
                  .arg(to, 0, 'f', 1)
                  .arg(work)
                  .toUtf8());
    xml.close();
    QProcess spumux;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VIDEO_FORMAT", "PAL");
    spumux.setProcessEnvironment(env);
    // spumux reads the program stream from its standard input and writes the muxed one to its
    // standard output, so both are tied to files.
    spumux.setStandardInputFile(in);
    spumux.setStandardOutputFile(out);
    spumux.start("spumux", {"-s", "0", xml.fileName()});
    return spumux.waitForFinished(60000) && spumux.exitStatus() == QProcess::NormalExit &&
           spumux.exitCode() == 0;
}

QString folder()
{
    // Only a path that was made is remembered; after a failure the next call tries again.
    static QString made;
    if (made.isEmpty())
        made = TestEnv::madeOnce(VC_SOURCE_DIR "/tests/common/DvdFixture.cpp", "dvd", make);
    return made;
}

} // namespace DvdFixture
