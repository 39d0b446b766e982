/*
 * Checks the stored settings, the version comparison, the forced-update decision and the list of
 * installed copies, often by looking at the raw store files as well as through the getters. The
 * fixture starts the services before a test, hands it the settings object and stops the services
 * afterwards. That pointer is fetched after a start, so a test that restarts the services must
 * fetch it again. The tests of damaged stores depend on this order: stop, write the raw bytes,
 * start, fetch, and only then look at the defaults and at the copies set aside.
 */
#include "NestedSettingsValue.h"
#include "ServicesTree.h"
#include "uxInstallInfo.h"
#include "uxSettingsNesting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {

class uxSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings object is asked for only once the services run over a newly made resource
        // tree.
        ServicesTree::start(ServicesTree::make());
        settings = uxSettings::instance();
    }
    void TearDown() override
    {
        // A QSettings built without arguments takes its file from the organization and application
        // names, so this empties the main store alone. Values in the guid store or the install
        // list need their own cleanup.
        QSettings().clear();
        ServicesTree::stopServices();
    }
    // Read from the environment at each call. An unset variable gives an empty string, and the
    // paths built on it would then start at the root folder, so the first test asserts that it is
    // set.
    QString configHome() const { return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")); }

    // A damaged store is kept whole beside the new one, once; the copy is removed after the look.
    static void expectSetAsideWhole(const QString& file, const QByteArray& bytes)
    {
        const QFileInfo info(file);
        // QDir::Hidden is needed for stores whose own name begins with a dot, since their copies
        // do too.
        const QStringList aside =
            info.dir().entryList({info.fileName() + ".undecodable-*"}, QDir::Files | QDir::Hidden);
        // A fatal assertion returns from this helper only, so the calling test goes on. It also
        // keeps first() below from running on an empty list.
        ASSERT_EQ(aside.size(), 1) << file.toStdString();
        EXPECT_EQ(ServicesTree::readFile(info.dir().filePath(aside.first())), bytes);
        // Without the removal, a test that damages the same store again would count two copies in
        // its next round.
        QFile::remove(info.dir().filePath(aside.first()));
    }
    // Borrowed from the singleton and not deleted here; it must be fetched again after each
    // restart of the services.
    uxSettings* settings = nullptr;
};

} // namespace

TEST_F(uxSettingsTest, ValuesLandInTheStoresNamedByTheProduct)
{
    EXPECT_EQ(QCoreApplication::organizationName(), "VConv Software");
    EXPECT_EQ(QCoreApplication::applicationName(), "Video Converter");
    // The raw files are read further down while the services still run, so both setters must have
    // reached the disk by then, not just a cache.
    settings->setApplicationParam("Preview/volume", 40);
    settings->setValueUnderGuid("appStartPopedUrl", true);
    EXPECT_EQ(settings->applicationParam("Preview/volume", 100).toInt(), 40);
    EXPECT_EQ(settings->applicationParam("Preview/enableVolume", true).toBool(), true);
    EXPECT_TRUE(settings->readValueUnderGuid("appStartPopedUrl", false).toBool());
    EXPECT_EQ(settings->readValueUnderGuid("custom_affiliate_control", 1).toInt(), 1);
    // The guid is also the base name of the second store, which is why that file is looked for as
    // 1234-ABCD-5678.conf below.
    EXPECT_EQ(settings->savePathUserGuid(), "1234-ABCD-5678");

    ASSERT_FALSE(configHome().isEmpty());
    EXPECT_TRUE(
        ServicesTree::readFile(configHome() + "/VConv Software/Video Converter.conf").contains("volume=40"));
    EXPECT_TRUE(
        ServicesTree::readFile(configHome() + "/1234-ABCD-5678.conf").contains("appStartPopedUrl=true"));

    uxInstallInfo::registerInstall();
    EXPECT_TRUE(
        ServicesTree::readFile(configHome() + "/VConv Software/Installed.conf").contains("vconv-video"));
    // Takes the entry out again, because the install list is a third file that the fixture's clear
    // does not touch.
    uxInstallInfo::deregisterInstall();
}

TEST_F(uxSettingsTest, LanguageAndSkinFallBackUnlessInstalled)
{
    EXPECT_EQ(settings->currentLanguage("en"), "en");
    settings->setCurrentLanguage("  de ");
    EXPECT_EQ(settings->currentLanguage("en"), "de");
    // No "it" is installed in the tree, so the getter answers with the caller's fallback while the
    // stored value stays as it was set.
    settings->setCurrentLanguage("it");
    EXPECT_EQ(settings->currentLanguage("en"), "en");
    EXPECT_EQ(settings->applicationParam("Language", QString()).toString(), "it"); // not rewritten
    settings->setCurrentSkin("Classical\t");
    EXPECT_EQ(settings->currentSkin("x"), "Classical");
    settings->setCurrentSkin("Other");
    EXPECT_EQ(settings->currentSkin("x"), "x");
}

TEST_F(uxSettingsTest, FolderGettersCreateTheirFoldersAndSettersWriteOnlyChanges)
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(settings->defaultOutputRootDir(), docs + "/VConv Software");
    EXPECT_EQ(settings->outputVideoDir(), docs + "/VConv Software/Video");
    EXPECT_TRUE(QFileInfo(docs + "/VConv Software/Video").isDir());
    // Asking for the folder created it on disk but stored nothing, so the default can still move
    // when the root changes.
    EXPECT_FALSE(QSettings().contains("Output/Video"));
    EXPECT_EQ(settings->snapshotDir(), docs + "/VConv Software/Snapshot");
    EXPECT_EQ(settings->snapshotFormat(), "JPEG");

    const QString root = TestEnv::newDir("outroot");
    settings->setOutputRootDir(root);
    // No audio folder is stored, so it is derived from the new root at once.
    EXPECT_EQ(settings->outputAudioDir(), root + "/Audio");
    EXPECT_TRUE(QFileInfo(root + "/Audio").isDir());
    // Snapshots stay under the default root.
    EXPECT_EQ(settings->snapshotDir(), docs + "/VConv Software/Snapshot");

    // Setting the default while nothing is stored writes it.
    settings->setOutputVideoDir(root + "/Video");
    EXPECT_EQ(QSettings().value("Output/Video").toString(), root + "/Video");
    QSettings().setValue("Output/Video", root + "/Video");
    // The same call as above, but now a value equal to the default is already stored. This time it
    // ends with outputVideoDirData() empty, where the first call left the path in the store.
    settings->setOutputVideoDir(root + "/Video");
    EXPECT_TRUE(settings->outputVideoDirData().isEmpty());

    // The work folder is the user's own and closed to others.
    const QString temp = settings->outputTempDir();
    EXPECT_TRUE(temp.endsWith("/VConv/Video Converter"));
    EXPECT_TRUE(temp.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/"));
    // The two path() calls climb from "Video Converter" over "VConv" to the folder that holds
    // both. Qt's permission flags use one hex digit per class, so 0x0077 covers group and others
    // and leaves the owner's digits out.
    EXPECT_EQ(QFileInfo(QFileInfo(QFileInfo(temp).path()).path()).permissions() & 0x0077, 0);
    EXPECT_TRUE(QFileInfo(temp).isDir());
    EXPECT_EQ(settings->ffpresetDir(), uxSrcMgr::resourcesPath());
}

TEST_F(uxSettingsTest, UpdateKeysAndRememberedProfile)
{
    EXPECT_TRUE(settings->appAutoUpdateEnabled());
    EXPECT_EQ(settings->appUpdateCheckInterval(), 7);
    EXPECT_EQ(settings->appUpdateLastCheckTime(), 0u);
    // Above 2147483647, so the time would come back negative if it passed through a signed 32-bit
    // integer on the way.
    settings->setAppUpdateLastCheckTime(4000000000u);
    EXPECT_EQ(settings->appUpdateLastCheckTime(), 4000000000u);

    int v[11];
    // Each slot gets its own value, -1 to -11, so a slot that is written or swapped shows up. With
    // no profile remembered, registerProfile() must leave its arguments alone.
    for (int i = 0; i < 11; ++i)
        v[i] = -1 - i;
    QString video = "keep", audio = "keep";
    settings->registerProfile(v[0], v[1], video, v[2], v[3], v[4], v[5], v[6], v[7], audio, v[8], v[9],
                              v[10]);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(v[i], -1 - i);
    EXPECT_EQ(video, "keep");

    settings->setRegisterProfile(3, 7, "h264", 1280, 720, 25, 2000, 16, 9, "aac", 48000, 128, 2);
    settings->registerProfile(v[0], v[1], video, v[2], v[3], v[4], v[5], v[6], v[7], audio, v[8], v[9],
                              v[10]);
    // The numbers in argument order with the two strings left out: v[2] is the 1280 that follows
    // "h264", and v[8] the 48000 that follows "aac".
    const int expected[11] = {3, 7, 1280, 720, 25, 2000, 16, 9, 48000, 128, 2};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(v[i], expected[i]) << i;
    EXPECT_EQ(video, "h264");
    EXPECT_EQ(audio, "aac");
}

TEST(uxSettingsVersionTest, VersionsCompareByNumberedParts)
{
    // Parts compare as numbers, so 1.10 is above 1.9. Empty or non-numeric parts count as 0, which
    // makes "1..2" equal to "1.0.2". When the shared parts tie, the version with more parts is
    // higher: "2" is below "2.0".
    const struct
    {
        const char* a;
        const char* b;
        int result;
    } cases[] = {{"1.10", "1.9", 1}, {"2", "2.0", -1},    {"1.0", "1.0", 0},
                 {"", "0", 0},       {"1.2.0", "1.2", 1}, {"1..2", "1.0.2", 0},
                 {"1.a", "1.0", 0},  {"0.9", "1", -1},    {"10", "9.99", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(uxSettings::versionCompareResult(c.a, c.b), c.result) << c.a << " vs " << c.b;
        // The swapped pair must give the opposite sign, so each row checks both directions.
        EXPECT_EQ(uxSettings::versionCompareResult(c.b, c.a), -c.result) << c.b << " vs " << c.a;
    }
}

TEST(uxSettingsVersionTest, ForcedUpdateTable)
{
    // An empty minimum forces nothing. A version below the minimum is due unless the excluded list
    // names it exactly: 1.5 against 2.0 is spared by "1.0;1.5" but not by "1.0;1.4". A version
    // equal to the minimum is due only when self is true. A lone ";" excludes nothing.
    const struct
    {
        const char* min;
        const char* excluded;
        bool self;
        const char* version;
        bool due;
    } cases[] = {{"", "", true, "1.0", false},
                 {"2.0", "", false, "1.5", true},
                 {"2.0", "1.0;1.5", false, "1.5", false},
                 {"2.0", "1.0;1.4", false, "1.5", true},
                 {"1.5", "", false, "1.5", false},
                 {"1.5", "", true, "1.5", true},
                 {"1.5", "", true, "1.6", false},
                 {"2.0", ";", false, "1.5", true}};
    for (const auto& c : cases)
        EXPECT_EQ(uxSettings::isForceUpdateDue(c.min, c.excluded, c.self, c.version), c.due)
            << c.min << " / " << c.excluded << " / " << c.version;
}

TEST_F(uxSettingsTest, ForcedUpdateReadsTheStoreAndTheProductVersion)
{
    EXPECT_FALSE(settings->isRealForceAppUpdate());
    settings->setAppForceMinVersion("2.0");
    EXPECT_TRUE(settings->isRealForceAppUpdate());
    // The product version in the tree is 1.5, so this list exempts the running copy although it is
    // still below 2.0.
    settings->setExcludeVersion("1.0;1.5");
    EXPECT_FALSE(settings->isRealForceAppUpdate());
}

TEST_F(uxSettingsTest, InstallationRegistryKeepsOneEntryPerCopy)
{
    const QString id = "vconv-video";
    uxInstallInfo::registerInstall();
    // Entries are keyed by the path of the program, so a second registration replaces the first
    // instead of adding one.
    uxInstallInfo::registerInstall();
    QVariantMap map = uxInstallInfo::installedVersions();
    ASSERT_EQ(map.size(), 1);
    EXPECT_EQ(map.value(QCoreApplication::applicationFilePath()).toString(), "1.5");

    // An entry of another copy, which deregistering this one must leave in place.
    map.insert("/elsewhere/videoconverter", "1.0");
    uxInstallInfo::setting()->setValue(id, map);
    uxInstallInfo::deregisterInstall();
    EXPECT_EQ(uxInstallInfo::installedVersions(id).keys(), QStringList({"/elsewhere/videoconverter"}));
    uxInstallInfo::setting()->remove(id);
    uxInstallInfo::registerInstall();
    uxInstallInfo::deregisterInstall();
    // When the last entry goes, the key itself goes too, rather than staying behind with an empty
    // map.
    EXPECT_FALSE(uxInstallInfo::setting()->contains(id));
}

TEST_F(uxSettingsTest, LatestVersionIsTheNewestCopyThatStillExists)
{
    const QString dir = TestEnv::newDir("copies");
    for (const char* name : {"a", "b", "c", "zero"})
        ServicesTree::writeFile(dir + "/" + name, "x");
    QVariantMap map;
    map.insert(dir + "/a", "1.2");
    map.insert(dir + "/b", "1.10");
    map.insert(dir + "/c", "1.10");
    map.insert(dir + "/gone", "9.0");
    uxInstallInfo::setting()->setValue("other-product", map);
    // The missing file rules out 9.0, and 1.10 beats 1.2 as a number. The copies b and c tie, and
    // b comes first in the sorted map, so an equal version does not displace an earlier one.
    EXPECT_EQ(uxInstallInfo::latestVersion("other-product"), dir + "/b");

    QVariantMap zero;
    zero.insert(dir + "/zero", "0");
    uxInstallInfo::setting()->setValue("zero-product", zero);
    // The file exists, but version "0" is not enough to be chosen, so the answer is the same as
    // for an unknown product.
    EXPECT_EQ(uxInstallInfo::latestVersion("zero-product"), "");
    EXPECT_EQ(uxInstallInfo::latestVersion("absent"), "");
    uxInstallInfo::setting()->remove("other-product");
    uxInstallInfo::setting()->remove("zero-product");
}

TEST_F(uxSettingsTest, AStoreWithAValueThatCannotBeDecodedIsSetAsideAndTheDefaultsServe)
{
    // Stored lengths of two giga-entries: a string list and a variant list.
    const QByteArray mainBytes = "[Preview]\nvolume=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"
                                 "[Language]\n\n[General]\nSkin=Classical\n";
    const QByteArray guidBytes = "[General]\naffini=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n";
    const QString mainFile = configHome() + "/VConv Software/Video Converter.conf";
    const QString guidFile = configHome() + "/1234-ABCD-5678.conf";
    // The files are replaced only while no service runs, so that the next start meets the planted
    // bytes.
    ServicesTree::stopServices();
    ServicesTree::writeFile(mainFile, mainBytes);
    ServicesTree::writeFile(guidFile, guidBytes);
    ServicesTree::start(ServicesTree::make());
    settings = uxSettings::instance();

    EXPECT_EQ(settings->applicationParam("Preview/volume", 100).toInt(), 100);
    EXPECT_EQ(settings->readValueUnderGuid("affini", "none").toString(), "none");
    // Writing after the damage shows that a working store has taken the place of the one set
    // aside.
    settings->setApplicationParam("Preview/volume", 30);
    settings->setValueUnderGuid("affini", "x");
    EXPECT_EQ(settings->applicationParam("Preview/volume", 100).toInt(), 30);

    expectSetAsideWhole(mainFile, mainBytes);
    expectSetAsideWhole(guidFile, guidBytes);
    EXPECT_TRUE(uxSettings::setAsideIfUndecodable("VConv Software", "Video Converter"));
    // The guid store holds a value now as well, which the fixture's clear of the main store would
    // leave behind.
    ServicesTree::clearStores();
}

// Decoding a variant nested 100,000 deep would overflow the stack: measured
// first, such a store is set aside as any undecodable one. So is the store
// Qt's own file dialog reads as it opens.
TEST_F(uxSettingsTest, AStoreWithAValueNestedTooDeepIsSetAsideAndTheDefaultsServe)
{
    const QString mainFile = configHome() + "/VConv Software/Video Converter.conf";
    const QString guidFile = configHome() + "/1234-ABCD-5678.conf";
    const QString qtFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
    for (const NestedSettingsValue::Form& form : NestedSettingsValue::forms()) {
        SCOPED_TRACE(form.name);
        const QByteArray mainBytes =
            "[General]\nSkin=Classical\n[Preview]\nvolume=" + NestedSettingsValue::value(form, 100000) + "\n";
        // The leading "a, " makes the entry a list with the deep value as its second element, so
        // measuring only the start of an entry would miss it.
        const QByteArray guidBytes =
            "[General]\naffini=a, " + NestedSettingsValue::value(form, 100000) + "\n";
        const QByteArray qtBytes = "[FileDialog]\nhistory=" + NestedSettingsValue::value(form, 100000) + "\n";
        ServicesTree::stopServices();
        ServicesTree::writeFile(mainFile, mainBytes);
        ServicesTree::writeFile(guidFile, guidBytes);
        ServicesTree::writeFile(qtFile, qtBytes);
        ServicesTree::start(ServicesTree::make());
        settings = uxSettings::instance();

        EXPECT_EQ(settings->applicationParam("Preview/volume", 100).toInt(), 100);
        EXPECT_EQ(settings->readValueUnderGuid("affini", "none").toString(), "none");
        settings->setApplicationParam("Preview/volume", 30);
        EXPECT_EQ(settings->applicationParam("Preview/volume", 100).toInt(), 30);
        expectSetAsideWhole(mainFile, mainBytes);
        expectSetAsideWhole(guidFile, guidBytes);
        expectSetAsideWhole(qtFile, qtBytes);
        // Nothing has written to Qt's store since, so no new file stands in its place, unlike the
        // main store.
        EXPECT_FALSE(QFile::exists(qtFile));
        QSettings().clear();
    }
    // As deep as a stored value may be, the store stays.
    ServicesTree::stopServices();
    ServicesTree::writeFile(mainFile, "[Preview]\nvolume=" +
                                          NestedSettingsValue::value(NestedSettingsValue::forms().first(),
                                                                     uxSettingsNesting::kMostNesting) +
                                          "\n");
    ServicesTree::start(ServicesTree::make());
    settings = uxSettings::instance();
    // The type tells a decoded value from the default: the fallback 100 would be an int, not a
    // list.
    EXPECT_EQ(settings->applicationParam("Preview/volume", 100).type(), QVariant::List);
    EXPECT_TRUE(uxSettings::setAsideIfUndecodable("VConv Software", "Video Converter"));
    ServicesTree::clearStores();
}
