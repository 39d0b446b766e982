/*
 * Feeds the disc check and the video model with damaged copies of discs and with a scripted
 * reader, and checks what the user is told, what is logged and that the list stays as it was. The
 * fixture swaps the message box and Qt's message handler for recorders that fill two file-wide
 * lists, so a test clears them before the step it judges. Damage is done to copies, never to the
 * shared disc folders. The environment variable VC_DISC_READER selects the reader, which lets a
 * shell script stand in for it.
 */
#include "DiscCheck.h"
#include "DiscTestSupport.h"
#include "DvdFixture.h"
#include "FfAddDVDProcessingDlg.h"
#include "FfVideoModelItem.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "uxMessageBox.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// File-wide because the recorders that fill them are plain functions with no object to keep state
// in.
QStringList g_boxTexts;
QStringList g_warnings;

// While this handler is installed, messages below or above warning level are dropped and nothing
// is passed on to the previous handler.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

// The text is taken at once, but the answer is posted with a zero timer, so it arrives when the
// box's event loop runs. With the box as context, the call is dropped if the box is destroyed
// first.
void recordBox(uxMessageBox* box)
{
    g_boxTexts << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

// Copies the files below one folder to another and stops at the first failure, leaving what was
// copied so far. Folders without files are not recreated, and QFile::copy refuses to overwrite an
// existing target.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The cut keeps the leading slash: with from "/a/dvd", "/a/dvd/VIDEO_TS/X.IFO" becomes to
        // + "/VIDEO_TS/X.IFO". So from must come without a trailing slash.
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// Gives each test a fresh catalogue, model and profile, and records boxes and warnings for as long
// as the test lives.
class DiscCheckTest : public testing::Test
{
protected:
    DiscCheckTest() : model(&catalogue)
    {
        DiscTestSupport::loadEngines();
        profile = catalogue.add(TestCatalogue::Spec());
        g_boxTexts.clear();
        g_warnings.clear();
        uxMessageBox::setRunHook(recordBox);
        m_previousHandler = qInstallMessageHandler(recordWarning);
    }
    // The handler and the hook are process-wide; left in place they would go on recording in later
    // tests of the same binary.
    ~DiscCheckTest() override
    {
        qInstallMessageHandler(m_previousHandler);
        uxMessageBox::setRunHook(nullptr);
    }

    // Must stand before the model, which is built with a pointer to it: members are built in this
    // order and destroyed in reverse.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex profile;
    QtMessageHandler m_previousHandler = nullptr;
};

// The box speaks of the disc; how the reader ended goes to the log.
const char kDamaged[] =
    "The disc could not be read.\nThe disc's files are damaged, as a copy that was interrupted leaves them.";
// Ends before the rest of the signal's name, so SIGABRT, SIGSEGV and others all match; damage need
// not end the reader the same way each time.
const char kReaderStopped[] = "was stopped by signal SIG";

// A reader in place of the real one for the life of the object: it counts
// its runs, ends itself with signal while the file "<folder>/signal" is
// there, and reads the disc otherwise.
class FakeReader
{
public:
    FakeReader(const QString& name, const char* signal) : m_work(TestEnv::newDir(name))
    {
        const QString reader = m_work + "/reader";
        // The script notes its run first, so a run that ends by signal is counted too. $$ is the
        // shell's own process ID, and the single quotes keep paths with spaces in one piece. The
        // object is ready only if the script was both written and made executable.
        m_ready =
            TestEnv::writeFile(reader, ("#!/bin/sh\necho run >> '" + m_work + "/runs.txt'\n[ -f '" + m_work +
                                        "/signal' ] && kill -" + signal + " $$\necho 'read: loaded 1'\n")
                                           .toUtf8()) &&
            QFile::setPermissions(reader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("VC_DISC_READER", reader.toUtf8());
    }
    ~FakeReader() { qputenv("VC_DISC_READER", m_saved); }
    bool ready() const { return m_ready; }
    // Only the presence of the file counts, not its content. Switching off fails if the file is
    // not there.
    bool setSignalled(bool on)
    {
        return on ? TestEnv::writeFile(m_work + "/signal", "x") : QFile::remove(m_work + "/signal");
    }
    // Each run appends one line; before the first run there is no file, which counts as 0.
    int runs() const
    {
        QFile file(m_work + "/runs.txt");
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

private:
    QString m_work;
    // Initialised before the constructor's body runs, so it holds the value from before the
    // script's path is set.
    QByteArray m_saved = qgetenv("VC_DISC_READER");
    bool m_ready = false;
};

} // namespace

TEST(DiscCheckReasons, SayHowTheReaderEnded)
{
    const struct
    {
        bool crashed;
        // A signal number when crashed is set, otherwise an exit code.
        int code;
        // Counts only after a normal end with code 0: "read: loaded 1" does not save a reader that
        // crashed afterwards.
        QByteArray output;
        // Empty when the reader gave a proper answer, which includes "read: refused 0": that is an
        // answer about the disc, not a failure of the reader.
        QString reason;
    } cases[] = {
        {true, SIGABRT, "", "The disc's files are damaged, as a copy that was interrupted leaves them."},
        {true, SIGSEGV, "read: loaded 1\n",
         "The disc's files are damaged, as a copy that was interrupted leaves them."},
        {true, SIGBUS, "", "The disc's files are damaged, as a copy that was interrupted leaves them."},
        // Ended from outside: the out-of-memory killer, a user's kill.
        {true, SIGKILL, "read: loaded 1\n",
         "The disc reader was stopped (SIGKILL) before it had read the disc."},
        {true, SIGTERM, "", "The disc reader was stopped (SIGTERM) before it had read the disc."},
        {false, 3, "read: loaded 1\n", "The disc reader ended with exit code 3."},
        {false, 0, "", "The disc reader gave no answer."},
        {false, 0, "read: loaded 2\nreason: Succeed.\n", ""},
        {false, 0, "read: refused 0\nreason: No valid title found.\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiscCheck::refusalReason(c.crashed, c.code, c.output), c.reason) << c.reason.toStdString();
}

// VIDEO_TS.IFO cut short, as an interrupted copy leaves it, makes
// libdvdread free memory twice.
TEST_F(DiscCheckTest, ATruncatedDvdIsRefusedAndTheListKeepsItsEntries)
{
    ASSERT_FALSE(DvdFixture::folder().isEmpty());
    // The Blu-ray loaded first is the entry that must outlive each refused DVD.
    ASSERT_TRUE(model.appendBD(DiscTestSupport::bdFolder() + "/", false, profile, nullptr, 1, true));
    ASSERT_EQ(model.rowCount(), 1);
    FfVideoModelItem* kept = model.rootItem()->item(0);
    // DVD sectors hold 2048 bytes, so the first cut leaves exactly one sector and the others end
    // 252 to 1252 bytes into the second. The file must be longer than 3300 bytes to begin with,
    // because resize() also lengthens.
    for (int size : {2048, 2300, 2600, 2900, 3300}) {
        const QString root = TestEnv::newDir(QString("dvd-cut-%1").arg(size));
        ASSERT_TRUE(copyTree(DvdFixture::folder(), root));
        QFile ifo(root + "/VIDEO_TS/VIDEO_TS.IFO");
        ASSERT_TRUE(ifo.resize(size));
        g_boxTexts.clear();
        g_warnings.clear();
        EXPECT_FALSE(model.appendDVDFolder(root + "/", false, profile, nullptr, false, 1)) << size;
        ASSERT_EQ(g_boxTexts.size(), 1) << size;
        EXPECT_EQ(g_boxTexts[0], kDamaged);
        EXPECT_TRUE(g_warnings.join('\n').contains(kReaderStopped)) << g_warnings.join('\n').toStdString();
        ASSERT_EQ(model.rowCount(), 1) << size;
        // Comparing addresses shows that the entry itself was kept, not removed and loaded anew.
        EXPECT_EQ(model.rootItem()->item(0), kept) << size;
        EXPECT_FALSE(model.dvdBridge()) << size;
    }
}

// One changed byte in a playlist makes libbluray read out of bounds.
TEST_F(DiscCheckTest, ABluRayWithAChangedPlaylistByteIsRefusedAndTheListKeepsItsEntries)
{
    ASSERT_FALSE(DiscTestSupport::bdFolder().isEmpty());
    ASSERT_TRUE(model.appendDVDFolder(DvdFixture::folder() + "/", false, profile, nullptr, false, 1));
    ASSERT_EQ(model.rowCount(), 1);
    FfVideoModelItem* kept = model.rootItem()->item(0);
    // Offsets count from 0 at the start of the file. The casts are needed because 0xff and 0x80 do
    // not fit a signed char inside braces.
    const struct
    {
        const char* file;
        int offset;
        char value;
    } cases[] = {
        {"BDMV/PLAYLIST/00800.mpls", 8, char(0xff)},
        {"BDMV/PLAYLIST/00800.mpls", 10, char(0x80)},
        {"BDMV/PLAYLIST/00800.mpls", 65, char(0x00)},
    };
    for (const auto& c : cases) {
        const QString name = QString("%1 at %2").arg(c.file).arg(c.offset);
        // The offset in the name gives each case its own copy, so the changes never add up.
        const QString root = TestEnv::newDir(QString("bd-changed-%1").arg(c.offset)) + "/MOVIE";
        ASSERT_TRUE(copyTree(DiscTestSupport::bdFolder(), root));
        QFile file(root + "/" + c.file);
        // ReadWrite keeps the content; WriteOnly alone would empty the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(c.offset));
        ASSERT_EQ(file.write(&c.value, 1), 1);
        // Closing writes out the buffered byte before the disc is read.
        file.close();
        g_boxTexts.clear();
        g_warnings.clear();
        EXPECT_FALSE(model.appendBD(root + "/", false, profile, nullptr, 1, true)) << name.toStdString();
        ASSERT_EQ(g_boxTexts.size(), 1) << name.toStdString();
        EXPECT_EQ(g_boxTexts[0], kDamaged);
        EXPECT_TRUE(g_warnings.join('\n').contains(kReaderStopped)) << g_warnings.join('\n').toStdString();
        ASSERT_EQ(model.rowCount(), 1) << name.toStdString();
        EXPECT_EQ(model.rootItem()->item(0), kept) << name.toStdString();
        EXPECT_FALSE(model.bdItemOfMode(1)) << name.toStdString();
    }
}

// The preview and a second load of the same disc ask the session's verdict;
// a disc that changed since is read again.
TEST_F(DiscCheckTest, AVerdictHoldsUntilTheDiscChanges)
{
    const QString root = TestEnv::newDir("dvd-verdict");
    ASSERT_TRUE(copyTree(DvdFixture::folder(), root));
    FakeReader reader("fake-reader", "SEGV");
    ASSERT_TRUE(reader.ready());

    // The first call runs the reader and the second, with a trailing slash, must find the same
    // verdict, so the count stays at 1.
    EXPECT_EQ(DiscCheck::recheck(nullptr, DiscCheck::DVD, root, "Preview"), DiscCheck::Readable);
    EXPECT_EQ(DiscCheck::recheck(nullptr, DiscCheck::DVD, root + "/", "Preview"), DiscCheck::Readable);
    EXPECT_EQ(reader.runs(), 1);

    // From here the reader would crash, but the verdict changes only because the file time below
    // makes the disc look changed.
    ASSERT_TRUE(reader.setSignalled(true));
    QFile ifo(root + "/VIDEO_TS/VTS_01_0.IFO");
    ASSERT_TRUE(ifo.open(QIODevice::ReadWrite));
    // A minute ahead differs from the copy's time even where file times are coarse.
    ASSERT_TRUE(ifo.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    ifo.close();
    EXPECT_EQ(DiscCheck::recheck(nullptr, DiscCheck::DVD, root, "Preview"), DiscCheck::Refused);
    EXPECT_EQ(reader.runs(), 2);
    ASSERT_EQ(g_boxTexts.size(), 1);
    EXPECT_EQ(g_boxTexts[0], kDamaged);
    EXPECT_TRUE(g_warnings.join('\n').contains("was stopped by signal SIGSEGV (Segmentation fault)."))
        << g_warnings.join('\n').toStdString();
    // A refusal for damage is remembered as well: the reader does not run a third time.
    EXPECT_EQ(DiscCheck::recheck(nullptr, DiscCheck::DVD, root, "Preview"), DiscCheck::Refused);
    EXPECT_EQ(reader.runs(), 2);
}

// The out-of-memory killer or a user's kill ends the reader: the box says the
// reader was stopped, not that the disc is damaged, and the next look at the
// disc asks the reader again.
TEST_F(DiscCheckTest, AReaderStoppedFromOutsideIsNoVerdictOnTheDisc)
{
    const QString root = TestEnv::newDir("dvd-reader-killed");
    ASSERT_TRUE(copyTree(DvdFixture::folder(), root));
    FakeReader reader("killed-reader", "KILL");
    ASSERT_TRUE(reader.ready() && reader.setSignalled(true));

    // Refused for now, yet the answer must not be stored, as the second run below proves.
    EXPECT_EQ(DiscCheck::recheck(nullptr, DiscCheck::DVD, root, "Preview"), DiscCheck::Refused);
    ASSERT_EQ(g_boxTexts.size(), 1);
    EXPECT_EQ(
        g_boxTexts[0],
        "The disc could not be read.\nThe disc reader was stopped (SIGKILL) before it had read the disc.");
    // No file of the disc is touched here, so a stored refusal would still hold and the reader
    // would stay at one run.
    ASSERT_TRUE(reader.setSignalled(false));
    EXPECT_EQ(DiscCheck::recheck(nullptr, DiscCheck::DVD, root, "Preview"), DiscCheck::Readable);
    EXPECT_EQ(reader.runs(), 2);
}
