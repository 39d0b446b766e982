/*
 * Checks the static readers and writers of OptionDialog against the application's settings,
 * without building a dialog. Each test starts with cleared settings, so a reader gives either its
 * default or what the test has just stored. Values go in through an OptionDialog writer or
 * straight through uxSettings under a literal key, and several are read back by the other route
 * too, which pins the key and the stored form as well as the value.
 */
#include "OptionDialog.h"
#include "uxSettings.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

class OptionDialogTest : public testing::Test
{
protected:
    // A default-built QSettings addresses the store named by the organisation and application set
    // on QCoreApplication, so that whole store is emptied here, before and after each test.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(OptionDialogTest, AFreshStoreGivesTheDefaults)
{
    EXPECT_FALSE(OptionDialog::isShutDownWhenConvertionDone());
    EXPECT_EQ(OptionDialog::CPUAffinity(), 1);
    EXPECT_EQ(OptionDialog::convertThreadsCount(), 1);
    EXPECT_TRUE(OptionDialog::isCUDAAccelerationEnabled());
    EXPECT_TRUE(OptionDialog::isATIAccelerationEnabled());
    EXPECT_TRUE(OptionDialog::isShowATISupportAtStartUp());
    // The seven readers share the signature QString(), which lets their addresses sit in one
    // braced list. QString compares null and empty as equal, so either passes.
    for (auto reader : {&OptionDialog::lastSelectedVideoFilePath, &OptionDialog::lastSelectedVideoFolder,
                        &OptionDialog::lastSelectedDVD, &OptionDialog::lastSelectedDVDFolder,
                        &OptionDialog::lastSelectedDVDIfoPath, &OptionDialog::lastSelectedBDPlaylist,
                        &OptionDialog::lastSelectedBDFolder})
        EXPECT_EQ(reader(), QString());
    EXPECT_EQ(OptionDialog::videoViewShowMode(), -1);
    EXPECT_TRUE(OptionDialog::isShowDVDModeSel());
    EXPECT_EQ(OptionDialog::lastSelectedDVDLoadingMode(), 1);
    EXPECT_FALSE(OptionDialog::isCUDASystemSupported());
    EXPECT_FALSE(OptionDialog::isATISystemSupported());
    EXPECT_FALSE(OptionDialog::isATIHardwareSupported());
}

TEST_F(OptionDialogTest, DoneActionIsStoredAsText)
{
    OptionDialog::setShutDownWhenConvertionDone(true);
    EXPECT_TRUE(OptionDialog::isShutDownWhenConvertionDone());
    // Reading the key directly pins the stored words; a writer and reader that agreed on other
    // words would still pass the boolean checks.
    EXPECT_EQ(uxSettings::instance()->applicationParam("Conversion/DoneAction", QVariant()).toString(),
              "Shut Down");
    OptionDialog::setShutDownWhenConvertionDone(false);
    EXPECT_FALSE(OptionDialog::isShutDownWhenConvertionDone());
    EXPECT_EQ(uxSettings::instance()->applicationParam("Conversion/DoneAction", QVariant()).toString(),
              "No Action");
    uxSettings::instance()->setApplicationParam("Conversion/DoneAction", "shut down");
    EXPECT_FALSE(OptionDialog::isShutDownWhenConvertionDone()) << "the comparison keeps case";
}

TEST_F(OptionDialogTest, ThreadCountLooksAtTheKnownProcessorsOnly)
{
    // With one known processor, bits above the first add no threads: 0xff gives 1, not 8. A mask
    // without a known processor, such as 0 or 2, still gives 1. "many" holds no number, so its
    // QVariant converts to 0.
    const struct
    {
        QVariant stored;
        int affinity;
        int threads;
    } cases[] = {{0, 0, 1}, {-1, -1, 1}, {0xff, 0xff, 1}, {2, 2, 1}, {"many", 0, 1}};
    for (const auto& c : cases) {
        uxSettings::instance()->setApplicationParam("Conversion/CPUAffinity", c.stored);
        EXPECT_EQ(OptionDialog::CPUAffinity(), c.affinity) << c.stored.toString().toStdString();
        EXPECT_EQ(OptionDialog::convertThreadsCount(), c.threads) << c.stored.toString().toStdString();
    }
    EXPECT_EQ(OptionDialog::processorsCount(), 1);
    EXPECT_EQ(OptionDialog::defaultCPUAffinity(), 1);
}

TEST_F(OptionDialogTest, WritersAndReadersMeet)
{
    // The last check of this test expects this 3 again, so nothing in between may write the
    // affinity.
    OptionDialog::setCPUAffinity(3);
    EXPECT_EQ(OptionDialog::CPUAffinity(), 3);
    OptionDialog::setCUDAAccelerationEnabled(false);
    EXPECT_FALSE(OptionDialog::isCUDAAccelerationEnabled());
    OptionDialog::setATIAccelerationEnabled(false);
    EXPECT_FALSE(OptionDialog::isATIAccelerationEnabled());
    OptionDialog::setShowATISupportAtStartUp(false);
    EXPECT_FALSE(OptionDialog::isShowATISupportAtStartUp());
    OptionDialog::setVideoViewShowMode(2);
    EXPECT_EQ(OptionDialog::videoViewShowMode(), 2);
    // The key column catches a writer and reader that agree with each other on a wrong key.
    const struct
    {
        void (*write)(const QString&);
        QString (*read)();
        const char* key;
    } paths[] = {
        {&OptionDialog::setLastSelectedVideoFilePath, &OptionDialog::lastSelectedVideoFilePath,
         "Edit/LastVideoFilePath"},
        {&OptionDialog::setLastSelectedVideoFolder, &OptionDialog::lastSelectedVideoFolder,
         "Edit/LastVideoFolder"},
        {&OptionDialog::setLastSelectedDVD, &OptionDialog::lastSelectedDVD, "Edit/DVD"},
        {&OptionDialog::setLastSelectedDVDFolder, &OptionDialog::lastSelectedDVDFolder, "Edit/LastDVDFolder"},
        {&OptionDialog::setLastSelectedDVDIfoPath, &OptionDialog::lastSelectedDVDIfoPath,
         "Edit/LastDVDIfoPath"},
        {&OptionDialog::setLastSelectedBDPlaylist, &OptionDialog::lastSelectedBDPlaylist,
         "Edit/LastBDPlaylist"},
        {&OptionDialog::setLastSelectedBDFolder, &OptionDialog::lastSelectedBDFolder, "Edit/LastBDFolder"},
    };
    for (const auto& p : paths) {
        // The key is part of the value, as in "/media/Edit/DVD/é", so a reader looking under
        // another row's key finds a different text. The accented letter shows that non-ASCII paths
        // survive.
        const QString value = QString("/media/%1/é").arg(p.key);
        p.write(value);
        EXPECT_EQ(p.read(), value) << p.key;
        EXPECT_EQ(uxSettings::instance()->applicationParam(p.key, QVariant()).toString(), value) << p.key;
    }
    // 0 differs from the stored 3, so applying the mask would show up below if it also stored it.
    OptionDialog::applyCPUAffinity(0);
    OptionDialog::restoreCPUAffinity();
    EXPECT_EQ(OptionDialog::CPUAffinity(), 3) << "affinity calls change no setting";
}

} // namespace
