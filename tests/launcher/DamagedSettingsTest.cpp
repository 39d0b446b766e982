/*
 * Starts the real program on homes with damaged settings or profile files and checks that it still
 * shows its window and ends cleanly. Four tables of Damage entries cover window geometry, single
 * values, whole stores and profile files; each test hands one table to startEachAndQuit. For an
 * entry, that function fills a new home with sound profile files, applies the damage, records the
 * files, runs the program under a memory bound, probes the window, ends the program and compares
 * the files. Readability must be settled before the start, because the program may rewrite what it
 * can read.
 */
#include "GeometryBlob.h"
#include "NestedSettingsValue.h"
#include "ProgramSession.h"
#include "SanitizerBuild.h"
#include "TestEnv.h"
#include "XServer.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <sys/resource.h>

using namespace ProgramSession;

namespace {

// One size for the X server, for the area the window must stay within and for the screen width
// stored in geometry blobs, so that the three agree.
const QSize kScreen(1280, 800);
const char kSettingsFile[] = "/.config/VConv Software/Video Converter.conf";
const char kGuidFile[] = "/.config/{CFA7639E-3B94-453C-85D8-55D87713F76A}.conf";
const char kProductKeyFile[] = "/.config/VConv/ProductFiles.conf";
const char kDataDir[] = "/.local/share/VConv Software/Video Converter";
const char kUserProfiles[] = "/user_profile.data";
const char kRecentProfiles[] = "/recent_profile.data";
const char kUserProfileName[] = "My damaged-settings profile";

// A child whose allocations are bounded, so that a size that asks for
// gigabytes fails at once instead of crowding the machine. A sanitized
// program reserves terabytes of address space for its shadow memory as it
// starts: there its own allocator keeps the bound.
const int kBoundMiB = 6 << 10;

class BoundedProcess : public QProcess
{
protected:
    // Qt runs this in the child between fork and exec, so the limit binds the program and leaves
    // the test process alone.
    void setupChildProcess() override
    {
        if (SanitizerBuild::kActive)
            return;
        // The cast comes before the shift: 6144 << 20 is 6442450944, past the range of int.
        const rlim_t limit = rlim_t(kBoundMiB) << 20;
        // Soft and hard limit are equal, so an unprivileged program cannot raise its own bound
        // again.
        struct rlimit bound = {limit, limit};
        ::setrlimit(RLIMIT_AS, &bound);
    }
};

QProcessEnvironment boundedEnvironment(QProcessEnvironment env)
{
    // This replaces an ASAN_OPTIONS already in the environment. It caps a single allocation at
    // 6144 MiB, whereas RLIMIT_AS caps the address space as a whole.
    if (SanitizerBuild::kActive)
        env.insert("ASAN_OPTIONS", QString("max_allocation_size_mb=%1").arg(kBoundMiB));
    return env;
}

// Serves both as the sound starting state and as material for damage. profileDamages swaps quoted
// numbers such as "640" or "2" by their exact text, so each of those must appear only once here if
// just its own field is to change.
QByteArray userProfiles()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n    <Profile>\n"
                      "        <Id value=\"10000\"/>\n        <ProfileName value=\"") +
           kUserProfileName +
           "\"/>\n        <FormatExt value=\"mp4\"/>\n        <FormatName value=\"mp4\"/>\n"
           "        <VideoCodecName value=\"libx264\"/>\n        <Width value=\"640\"/>\n"
           "        <Height value=\"360\"/>\n        <FrameRate value=\"25\"/>\n"
           "        <AudioCodecName value=\"aac\"/>\n        <SampleRate value=\"44100\"/>\n"
           "        <Channel value=\"2\"/>\n    </Profile>\n</UserProfileSet>\n";
}

// These records carry no ProfileName. profileNames still returns one empty string for the record,
// so the file counts as readable.
QByteArray recentProfiles()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecentUsedProfileSet>\n    <Profile>\n"
           "        <GroupID value=\"1\"/>\n        <ProfileID value=\"1\"/>\n    </Profile>\n"
           "</RecentUsedProfileSet>\n";
}

// A fixed seed gives the same bytes on every run, so a failure can be repeated.
QByteArray garbage(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

QByteArray blob(const QRect& rect, bool maximized = false)
{
    return GeometryBlob::make(rect, kScreen.width(), maximized);
}

// The part of a key before the slash becomes its section, and a key without a slash goes to
// [General]. Keys already in the file that are not named here keep their values.
void setValues(const QString& file, const QVariantMap& values)
{
    QDir().mkpath(QFileInfo(file).path());
    QSettings store(file, QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store.setValue(it.key(), it.value());
    store.sync();
}

// Appends raw lines to a section of a settings file.
void appendRaw(const QString& file, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    // A failure marks the test as failed but returns only from this helper; the caller goes on.
    ASSERT_TRUE(out.open(QIODevice::Append));
    out.write(text);
}

// The names of the user profiles a file holds, in order; empty when it does not read.
QStringList profileNames(const QString& file)
{
    QFile in(file);
    QDomDocument document;
    // A file that cannot be opened and XML that is not well formed both give an empty list, which
    // startEachAndQuit takes to mean unreadable.
    if (!in.open(QIODevice::ReadOnly) || !document.setContent(&in))
        return {};
    QStringList names;
    const QDomNodeList records = document.documentElement().elementsByTagName("Profile");
    // A record without the name element gives a null QDomElement, whose attribute is empty, so the
    // record still adds an entry to the list.
    for (int i = 0; i < records.size(); ++i)
        names << records.at(i).firstChildElement("ProfileName").attribute("value");
    return names;
}

struct Damage
{
    // Goes into SCOPED_TRACE, so a failure names its damage.
    const char* what;
    // Gets a home that already holds both profile files, and may add, change or replace files
    // there before the program starts.
    std::function<void(const QString& home)> apply;
};

// A settings file as the program leaves it, with every key it reads at start.
void writeWholeSettings(const QString& home)
{
    // Supplies the sound text that the entry for a cut settings file then shortens.
    setValues(home + kSettingsFile, {{"Application/geometry", blob(QRect(70, 40, 1100, 600))},
                                     {"Language", "en"},
                                     {"Skin", "Default"},
                                     {"Preview/enableVolume", true},
                                     {"Preview/volume", 80},
                                     {"VideoView/showMode", 1},
                                     {"Profile/nGroupID", 1},
                                     {"Profile/nProfileID", 1}});
}

const QList<Damage>& windowDamages()
{
    // Built on the first call and kept until exit, so the returned reference stays valid. The
    // first entry changes nothing: if it fails as well, the cause is not the damage.
    static const QList<Damage> list = {
        {"nothing damaged", [](const QString&) {}},
        {"a window of 40849 x 2139893452",
         [](const QString& h) {
             setValues(h + kSettingsFile,
                       {{"Application/geometry", blob(GeometryBlob::rect(0, 0, 40849, 2139893452))}});
         }},
        {"a window of 40000 x 30000",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"Application/geometry", blob(QRect(0, 0, 40000, 30000))}});
         }},
        {"a huge window behind the maximised state",
         [](const QString& h) {
             setValues(h + kSettingsFile,
                       {{"Application/geometry", blob(GeometryBlob::rect(0, 0, 40849, 2139893452), true)}});
         }},
        {"a window of no size",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"Application/geometry", blob(QRect(200, 200, 0, 0))}});
         }},
        {"a window of negative size",
         [](const QString& h) {
             // The corners are given in reverse order, so the width is 100 - 600 + 1 = -499 and
             // the height 100 - 500 + 1 = -399.
             setValues(h + kSettingsFile,
                       {{"Application/geometry", blob(QRect(QPoint(600, 500), QPoint(100, 100)))}});
         }},
        {"a window off every screen",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"Application/geometry", blob(QRect(90000, -90000, 900, 500))}});
         }},
        {"a window far up and left",
         [](const QString& h) {
             // The position is only 3648 above the smallest 32-bit int, so arithmetic that takes
             // more than that away from it would overflow.
             setValues(h + kSettingsFile,
                       {{"Application/geometry", blob(QRect(-2147480000, -2147480000, 900, 500))}});
         }},
        {"a geometry of the wrong type",
         [](const QString& h) {
             setValues(h + kSettingsFile,
                       {{"Application/geometry", "wide"}, {"Language", 12}, {"Skin", 3.5}});
         }},
        {"a geometry cut short",
         [](const QString& h) {
             // The type is right and the first 30 bytes are genuine; only the end is missing.
             setValues(h + kSettingsFile,
                       {{"Application/geometry", blob(QRect(70, 40, 1100, 600)).left(30)}});
         }},
        {"a geometry of garbage bytes",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"Application/geometry", garbage(300, 1)}});
         }},
    };
    return list;
}

const QList<Damage>& valueDamages()
{
    static const QList<Damage> list = {
        {"language and skin of the wrong kind",
         [](const QString& h) {
             // A list stands where one name is expected, and the skin name is far longer than any
             // file name may be.
             setValues(h + kSettingsFile,
                       {{"Language", QStringList{"en", "de"}}, {"Skin", QString(100000, QLatin1Char('x'))}});
         }},
        {"language and skin outside the resources",
         [](const QString& h) {
             // Joined to a folder path as they stand, both would lead out of that folder.
             setValues(h + kSettingsFile, {{"Language", "../../../../etc/passwd"}, {"Skin", "../../.."}});
         }},
        {"preview volume huge and its switch not a boolean",
         [](const QString& h) {
             setValues(h + kSettingsFile,
                       {{"Preview/volume", 2147483647}, {"Preview/enableVolume", "perhaps"}});
         }},
        {"preview volume negative and its switch a list",
         [](const QString& h) {
             // Written as a subtraction because 2147483648 does not fit an int: with a plain minus
             // sign the literal would have a wider type.
             setValues(h + kSettingsFile, {{"Preview/volume", -2147483647 - 1},
                                           {"Preview/enableVolume", QStringList{"a", "b"}}});
         }},
        {"list view mode out of range",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"VideoView/showMode", 99999}});
         }},
        {"list view mode negative",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"VideoView/showMode", -99999}});
         }},
        {"remembered profile with huge and negative numbers",
         [](const QString& h) {
             // Mixes the largest int, negative numbers and a frame rate of zero, so multiplying
             // these values unchecked could overflow and dividing by the rate could fail.
             setValues(h + kSettingsFile, {{"Profile/nGroupID", 2147483647},
                                           {"Profile/nProfileID", -1},
                                           {"Profile/nWidth", 2147483647},
                                           {"Profile/nHeight", -5},
                                           {"Profile/nFrameRate", 0},
                                           {"Profile/nChannel", 2147483647}});
         }},
        {"remembered profile id past 16 bits",
         [](const QString& h) {
             // 65537 has 1 in its low 16 bits, so an id cut to 16 bits would pass for profile 1.
             setValues(h + kSettingsFile, {{"Profile/nGroupID", 1}, {"Profile/nProfileID", 65536 + 1}});
         }},
        {"remembered profile of the wrong type",
         [](const QString& h) {
             setValues(h + kSettingsFile, {{"Profile/nGroupID", "abc"},
                                           {"Profile/nProfileID", QStringList{"1", "2"}},
                                           {"Profile/strVideoCodec", 42}});
         }},
        {"output folder that is a file",
         [](const QString& h) {
             // Both keys name a regular file, so no folder can be made at that path or below it.
             TestEnv::writeFile(h + "/a-file", "x");
             setValues(h + kSettingsFile, {{"Output/Video", h + "/a-file"}, {"Output/Root", h + "/a-file"}});
         }},
        {"output folders that cannot be made or are relative",
         [](const QString& h) {
             // A relative path depends on the working directory, and /proc accepts no new folders.
             setValues(h + kSettingsFile,
                       {{"Output/Video", "relative/out"}, {"Output/Root", "/proc/1/none"}});
         }},
        {"output folder of 5000 characters",
         [](const QString& h) {
             // Longer than the 255 bytes Linux file systems usually allow for one name and the
             // 4096 for a whole path, so the folder cannot be made.
             setValues(h + kSettingsFile, {{"Output/Video", h + "/" + QString(5000, QLatin1Char('d'))}});
         }},
    };
    return list;
}

const QList<Damage>& storeDamages()
{
    static const QList<Damage> list = {
        {"stored values whose lengths say two giga-entries",
         [](const QString& h) {
             // A string list, a byte array and, in the affiliate store, a variant list.
             appendRaw(h + kSettingsFile,
                       "[Preview]\nvolume=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"
                       "[Application]\ngeometry=@Variant(\\0\\0\\0\\f\\x7f\\xff\\xff\\xff)\n");
             // Such values are appended as text because setValue would write a length that matches
             // its data. The doubled backslashes reach the file as single ones, which QSettings
             // turns into bytes on reading. No entries follow the claimed 2147483647, so a reader
             // that reserves memory on the length alone runs into the bound.
             appendRaw(h + kGuidFile, "[General]\naffini=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n");
         }},
        {"a stored list nested 100,000 deep",
         [](const QString& h) {
             // The same nested form goes into three stores, so each of their readers can meet it.
             // One that recurses once per level could use up its stack.
             const NestedSettingsValue::Form nested = NestedSettingsValue::forms().first();
             appendRaw(h + kSettingsFile,
                       "[Preview]\nvolume=" + NestedSettingsValue::value(nested, 100000) + "\n");
             appendRaw(h + kGuidFile,
                       "[General]\naffini=" + NestedSettingsValue::value(nested, 100000) + "\n");
             appendRaw(h + kProductKeyFile,
                       "[Product]\nDESKey=" + NestedSettingsValue::value(nested, 100000) + "\n");
         }},
        {"a product key store whose value says two giga-entries",
         [](const QString& h) {
             // The entry with oversized lengths above leaves this store alone. Here it is the only
             // damaged one, so a failure points to it.
             appendRaw(h + kProductKeyFile, "[Product]\nDESKey=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n");
         }},
        {"affiliate and update records of the wrong kind",
         [](const QString& h) {
             // The date has more digits than a 64-bit integer can hold, and the XML never closes
             // its tags.
             setValues(h + kGuidFile, {{"custom_affiliate_control", "x"},
                                       {"request_affiliate_control_date", "99999999999999999999999"},
                                       {"affiliatexml", "<a><b"},
                                       {"affini", garbage(200, 2)},
                                       {"affini_top", QStringList{"x"}}});
             // Split at its semicolons, the version text would give 10001 empty parts.
             setValues(h + kSettingsFile, {{"Urls/PreviewUrl", "javascript:alert(1)"},
                                           {"Update/ExcludeVersion", QString(10000, QLatin1Char(';'))}});
         }},
        {"a product key that does not open the product files",
         [](const QString& h) {
             // The value is a proper byte array of 16 bytes, so nothing in its form shows that it
             // is the wrong key.
             setValues(h + kProductKeyFile, {{"Product/DESKey", QByteArray("wrongkey12345678")}});
         }},
        {"a settings file cut in a value",
         [](const QString& h) {
             writeWholeSettings(h);
             const QByteArray whole = TestEnv::readFile(h + kSettingsFile);
             // The name and equals sign take 9 of the 30 characters, so 21 characters of the value
             // remain and the file ends in the middle of it.
             const int cut = whole.indexOf("geometry=") + 30;
             TestEnv::writeFile(h + kSettingsFile, whole.left(cut));
         }},
        {"a settings file of garbage bytes",
         [](const QString& h) {
             // The home is new and has no settings folder yet. Other entries get theirs through
             // setValues or appendRaw, which make it themselves.
             QDir().mkpath(QFileInfo(h + kSettingsFile).path());
             TestEnv::writeFile(h + kSettingsFile, garbage(4096, 3));
         }},
        {"an empty settings file",
         [](const QString& h) {
             QDir().mkpath(QFileInfo(h + kSettingsFile).path());
             TestEnv::writeFile(h + kSettingsFile, QByteArray());
         }},
        {"a settings file that is a folder", [](const QString& h) { QDir().mkpath(h + kSettingsFile); }},
    };
    return list;
}

const QList<Damage>& profileDamages()
{
    static const QList<Damage> list = {
        {"a user profile file cut in half",
         [](const QString& h) {
             // Half of the text leaves tags open, so it does not parse, and the run must leave
             // these bytes as they are.
             TestEnv::writeFile(h + kDataDir + kUserProfiles, userProfiles().left(userProfiles().size() / 2));
         }},
        {"a user profile file of garbage bytes",
         [](const QString& h) { TestEnv::writeFile(h + kDataDir + kUserProfiles, garbage(2048, 4)); }},
        {"a user profile with huge and negative values",
         [](const QString& h) {
             // The XML stays well formed, so the file counts as readable and the profile name must
             // survive. The new width is past 32 bits, and the channel count is the smallest int.
             QByteArray text = userProfiles();
             text.replace("\"10000\"", "\"2147483647\"")
                 .replace("\"640\"", "\"99999999999\"")
                 .replace("\"360\"", "\"-360\"")
                 .replace("\"2\"", "\"-2147483648\"");
             TestEnv::writeFile(h + kDataDir + kUserProfiles, text);
         }},
        {"a recent profile file of garbage bytes",
         [](const QString& h) { TestEnv::writeFile(h + kDataDir + kRecentProfiles, garbage(2048, 5)); }},
        {"a recent profile file of ten thousand huge ids",
         [](const QString& h) {
             // Group ids run from 2147483647 down to 2147473648 and profile ids from 0 to -9999,
             // so no two records are equal and a reader cannot merge them as duplicates.
             QByteArray text = "<RecentUsedProfileSet>";
             for (int i = 0; i < 10000; ++i)
                 text += "<Profile><GroupID value=\"" + QByteArray::number(2147483647 - i) +
                         "\"/><ProfileID value=\"" + QByteArray::number(-i) + "\"/></Profile>";
             TestEnv::writeFile(h + kDataDir + kRecentProfiles, text + "</RecentUsedProfileSet>");
         }},
        {"a user profile file that is a folder",
         [](const QString& h) {
             // The sound file written earlier must go first, because mkpath cannot make a folder
             // where a file stands.
             QFile::remove(h + kDataDir + kUserProfiles);
             QDir().mkpath(h + kDataDir + kUserProfiles);
         }},
    };
    return list;
}

// Starts the real program on a home whose settings or profile files carry
// one damaged value each, and quits it as a session logout does: the window
// shows whole on the screen, the program ends cleanly and no profile is lost.
void startEachAndQuit(const QList<Damage>& damages)
{
    // Skipping returns from this function, and the test ends with it because the call is its only
    // statement. GTEST_SKIP and ASSERT_TRUE both need a function that returns void.
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    // One display serves the whole table, while each entry gets its own home, so no damage carries
    // over to the next.
    XServer x;
    ASSERT_TRUE(x.start(QString("%1x%2x24").arg(kScreen.width()).arg(kScreen.height())));
    const QString program = QString(VC_BIN_DIR) + "/videoconverter";
    const QRect screen(QPoint(0, 0), kScreen);

    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        const QString home = TestEnv::newDir("damaged");
        const QString userFile = home + kDataDir + kUserProfiles;
        const QString recentFile = home + kDataDir + kRecentProfiles;
        QDir().mkpath(home + kDataDir);
        // The sound files go in first, so entries that touch only the settings also show that the
        // profiles survive a run.
        TestEnv::writeFile(userFile, userProfiles());
        TestEnv::writeFile(recentFile, recentProfiles());
        damage.apply(home);
        // Recorded after the damage and before the start: the damaged bytes are what must be kept,
        // not the sound ones.
        const QByteArray userBefore = TestEnv::readFile(userFile);
        const QByteArray recentBefore = TestEnv::readFile(recentFile);
        const bool userReadable = !profileNames(userFile).isEmpty();
        const bool recentReadable = !profileNames(recentFile).isEmpty();

        BoundedProcess run;
        const QJsonObject shown =
            startAndProbe(run, program, boundedEnvironment(sessionEnvironment(x.display(), home)),
                          home + "/probe.json", QProcess::MergedChannels);
        // An expectation and not an assertion, so that the process is still ended and the files
        // are still compared when no window came up.
        EXPECT_FALSE(shown.isEmpty()) << "the main window never showed";
        if (!shown.isEmpty()) {
            const QRect window(shown["x"].toInt(), shown["y"].toInt(), shown["width"].toInt(),
                               shown["height"].toInt());
            EXPECT_TRUE(screen.contains(window)) << "window at " << window.x() << "," << window.y() << " "
                                                 << window.width() << "x" << window.height();
            // A window shrunk to almost nothing would also lie inside the screen, so it needs a
            // lower limit too.
            EXPECT_GE(window.width(), 400);
            EXPECT_GE(window.height(), 300);
            EXPECT_TRUE(shown["visible"].toBool());
            EXPECT_EQ(shown["title"].toString(), "Video Converter");
        }
        if (run.state() == QProcess::Running) {
            EXPECT_TRUE(terminate(run)) << "SIGTERM did not end the program";
        }
        // Last resort for a process that has not ended, so that it does not stay on the display
        // for the next entry. A killed process reports CrashExit, so the exit status check below
        // fails as well.
        if (run.state() != QProcess::NotRunning) {
            run.kill();
            run.waitForFinished(5000);
        }
        const QString output = QString::fromLocal8Bit(run.readAll());
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        // These are pieces of the warnings Qt prints when a painter is used on something it cannot
        // paint, such as a null pixmap.
        EXPECT_FALSE(output.contains("engine == 0") || output.contains("QPainter::")) << output.toStdString();

        // value(0) gives an empty string for an empty list, so a lost profile fails the comparison
        // instead of indexing past the end. The program may rewrite a readable file, so only the
        // name is compared, not the bytes.
        if (userReadable) {
            EXPECT_EQ(profileNames(userFile).value(0), QString(kUserProfileName));
        } else {
            EXPECT_EQ(TestEnv::readFile(userFile), userBefore)
                << "an unreadable user profile file was replaced";
        }
        // A readable recent file is not compared, as its contents may change during a run.
        if (!recentReadable) {
            EXPECT_EQ(TestEnv::readFile(recentFile), recentBefore)
                << "an unreadable recent file was replaced";
        }
    }
}

} // namespace

TEST(DamagedSettings, NoSavedWindowGeometryStopsTheStartOrPutsTheWindowOffTheScreen)
{
    startEachAndQuit(windowDamages());
}

TEST(DamagedSettings, NoValueReadAtStartStopsIt)
{
    startEachAndQuit(valueDamages());
}

TEST(DamagedSettings, NoDamagedSettingsFileStopsTheStart)
{
    startEachAndQuit(storeDamages());
}

TEST(DamagedSettings, NoDamagedProfileFileStopsTheStartOrIsOverwritten)
{
    startEachAndQuit(profileDamages());
}
