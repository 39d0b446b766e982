/*
 * Drives QFFDVDInfoWrapper against a DVD folder made by DvdFixture. The working order is
 * loadDVD(), optionally set_parse_mode(), then load_ifo(), after which titles, chapters and
 * streams are queried by zero-based index. The cancel flag and the target of menu progress are
 * shared by all bridges through static methods: a cancel outlives the bridge that set it until a
 * new one is constructed or the flag is cleared, and progress goes to the newest bridge. Tests
 * that end cancelled therefore clear the flag.
 */
#include "DvdFixture.h"
#include "QFFDVDInfoWrapper.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The displayDVDMenu signals of one bridge, in order.
struct MenuSpy
{
    // The lambda holds this, so a spy must stay at its address and be alive whenever its bridge
    // emits. With no receiver object given, it runs directly in the emitting thread.
    explicit MenuSpy(QFFDVDInfoWrapper* bridge)
    {
        QObject::connect(bridge, &QFFDVDInfoWrapper::displayDVDMenu,
                         [this](int cur, int total) { calls.emplace_back(cur, total); });
    }
    std::vector<std::pair<int, int>> calls;
};

QString fixture()
{
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    const QString f = DvdFixture::folder();
    EXPECT_FALSE(f.isEmpty()) << "the DVD fixture could not be made";
    return f;
}

} // namespace

TEST(DvdBridge, AnswersTheLoaderAboutTheFixture)
{
    QFFDVDInfoWrapper bridge;
    ASSERT_TRUE(bridge.loadDVD(fixture()));
    EXPECT_EQ(bridge.set_parse_mode(2), 1);
    EXPECT_EQ(bridge.get_parse_mode(), 2);
    ASSERT_TRUE(bridge.load_ifo(1));
    ASSERT_EQ(bridge.get_title_num(), 2);
    // Titles are asked for by index from 0, while the ids they answer with count from 1. Index 1
    // below is therefore title 2, the one kTitle2Chapters describes.
    EXPECT_EQ(bridge.get_title_id(0), 1);
    EXPECT_EQ(bridge.get_title_id(1), 2);
    EXPECT_NEAR(bridge.get_title_time(0), DvdFixture::kTitle1Seconds, 0.1);
    ASSERT_EQ(bridge.get_title_parts_num(1), 3);
    for (int m = 0; m < 3; ++m)
        EXPECT_NEAR(bridge.get_title_part_time(1, m), DvdFixture::kTitle2Chapters[m], 0.1);
    dvd_video_info_s video{};
    EXPECT_TRUE(bridge.get_video_info(&video));
    ASSERT_EQ(bridge.get_audio_stream_cnt(1), 1);
    dvd_audio_info_s audio{};
    ASSERT_TRUE(bridge.get_audio_stream_info(1, 0, &audio));
    EXPECT_EQ(audio.format, 1);
    EXPECT_EQ(audio.streamId, 0x80);
    EXPECT_STREQ(audio.language, "en");
    ASSERT_EQ(bridge.get_subp_stream_cnt(1), 1);
    dvd_subtitle_info_s sub{};
    ASSERT_TRUE(bridge.get_subp_stream_info(1, 0, &sub));
    EXPECT_EQ(sub.streamId, 0x20);
    EXPECT_STREQ(sub.language, "fr");
}

TEST(DvdBridge, WhatIsNotADvdFailsToLoad)
{
    QFFDVDInfoWrapper bridge;
    EXPECT_FALSE(bridge.loadDVD(TestEnv::newDir("not-a-dvd")));
    EXPECT_FALSE(bridge.loadDVD(QString()));
    EXPECT_FALSE(bridge.loadDVD(TestEnv::runDir() + "/missing"));
    EXPECT_EQ(bridge.get_title_num(), 0);
    // Parsing needs a successful loadDVD() first; the three failed ones leave nothing to parse.
    EXPECT_FALSE(bridge.load_ifo(1));
}

TEST(DvdBridge, BackslashesAreSeparatorsOnlyWhereThePathDoesNotExist)
{
    const QString dir = TestEnv::newDir("slashes");
    // The backslash is part of the link's own name here, so turning it into a slash would point to
    // a path that does not exist.
    const QString odd = dir + "/dvd\\copy";
    ASSERT_TRUE(QFile::link(fixture(), odd));
    struct Case
    {
        QString given;
        QString expected;
    };
    const Case cases[] = {
        {odd, odd},
        {dir + "\\missing\\VIDEO_TS", dir + "/missing/VIDEO_TS"},
        {"C:\\Movies\\DVD", "C:/Movies/DVD"},
        {dir, dir},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QFFDVDInfoWrapper::enginePath(c.given), c.expected) << c.given.toStdString();

    QFFDVDInfoWrapper asWritten;
    EXPECT_TRUE(asWritten.loadDVD(odd));
    // No such path exists as written, so it is converted back to the fixture's real path and
    // loads.
    QString backslashed = fixture();
    backslashed.replace('/', '\\');
    QFFDVDInfoWrapper converted;
    ASSERT_TRUE(converted.loadDVD(backslashed));
    ASSERT_TRUE(converted.load_ifo(1));
    EXPECT_EQ(converted.get_title_num(), 2);
}

TEST(DvdBridge, ACancelStopsTheParseUntilANewBridge)
{
    {
        // The inner scope destroys the bridge, so the checks after it show that the cancel
        // survives both releaseSrc() and the destructor.
        QFFDVDInfoWrapper bridge;
        ASSERT_TRUE(bridge.loadDVD(fixture()));
        bridge.setUserCanceled(true);
        EXPECT_EQ(QFFDVDInfoWrapper::isUserCancelAddDVD(), 1);
        EXPECT_FALSE(bridge.load_ifo(1));
        EXPECT_EQ(bridge.get_title_num(), 0);
        bridge.releaseSrc();
    }
    EXPECT_EQ(QFFDVDInfoWrapper::isUserCancelAddDVD(), 1);
    EXPECT_EQ(QFFDVDInfoWrapper::paserDVDMenu(1, 2), 0);

    // Constructing a bridge clears the cancel left by the one before.
    QFFDVDInfoWrapper next;
    EXPECT_EQ(QFFDVDInfoWrapper::isUserCancelAddDVD(), 0);
    ASSERT_TRUE(next.loadDVD(fixture()));
    EXPECT_TRUE(next.load_ifo(1));
    EXPECT_EQ(next.get_title_num(), 2);
    next.userCanceled();
    EXPECT_EQ(QFFDVDInfoWrapper::isUserCancelAddDVD(), 1);
    // Clears the shared flag so that the cancel is not left behind for later tests.
    next.setUserCanceled(false);
}

TEST(DvdBridge, MenuProgressBecomesASignalAndACancelStopsIt)
{
    QFFDVDInfoWrapper bridge;
    MenuSpy spy(&bridge);
    ASSERT_TRUE(bridge.loadDVD(fixture()));
    // Mode 3 is set before load_ifo() so that the parse reports menu progress, which counts from 1
    // up to the total.
    ASSERT_EQ(bridge.set_parse_mode(3), 1);
    ASSERT_TRUE(bridge.load_ifo(1));
    ASSERT_GE(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls.front().first, 1);
    EXPECT_EQ(spy.calls.back().first, spy.calls.back().second);

    // The menu callback answers 0 once cancelled, whoever receives progress.
    bridge.setUserCanceled(true);
    spy.calls.clear();
    // The return value tells the parser whether to go on: 0 stops it, 1 continues. A cancelled
    // bridge still emits the signal, but once released it receives nothing, as the second call
    // shows.
    EXPECT_EQ(QFFDVDInfoWrapper::paserDVDMenu(2, 5), 0);
    ASSERT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(spy.calls.front().first, 2);
    EXPECT_EQ(spy.calls.front().second, 5);
    bridge.releaseSrc();
    spy.calls.clear();
    EXPECT_EQ(QFFDVDInfoWrapper::paserDVDMenu(3, 5), 0);
    EXPECT_TRUE(spy.calls.empty());
    bridge.setUserCanceled(false);
}

TEST(DvdBridge, TheNewestBridgeKeepsTheProgressWhenAnOlderOneGoes)
{
    auto older = std::make_unique<QFFDVDInfoWrapper>();
    QFFDVDInfoWrapper newer;
    MenuSpy spy(&newer);
    // The older bridge goes after the newer one has taken over progress, so its destructor must
    // not clear a registration that is no longer its own.
    older.reset();
    EXPECT_EQ(QFFDVDInfoWrapper::paserDVDMenu(1, 1), 1);
    EXPECT_EQ(spy.calls.size(), 1u);
}

TEST(DvdBridge, AReleasedBridgeAnswersNeutrallyAndIsReleasedOnce)
{
    auto bridge = std::make_unique<QFFDVDInfoWrapper>();
    ASSERT_TRUE(bridge->loadDVD(fixture()));
    ASSERT_TRUE(bridge->load_ifo(1));
    bridge->releaseSrc();
    EXPECT_EQ(bridge->get_title_num(), 0);
    // After the release the parse mode reads as 1, and loadDVD() refuses to start again.
    EXPECT_EQ(bridge->get_parse_mode(), 1);
    EXPECT_FALSE(bridge->loadDVD(fixture()));
    // Both this second call and the destructor run by reset() must find the source already
    // released and leave it alone.
    bridge->releaseSrc();
    bridge.reset();
}

TEST(DvdBridge, ProgressFromTheLoaderThreadArrivesQueued)
{
    QFFDVDInfoWrapper bridge;
    ASSERT_TRUE(bridge.loadDVD(fixture()));
    ASSERT_EQ(bridge.set_parse_mode(3), 1);
    // Lives in the test's thread, so the queued connection delivers there although load_ifo()
    // emits from the loader thread.
    QObject receiver;
    std::vector<std::pair<int, int>> received;
    QObject::connect(
        &bridge, &QFFDVDInfoWrapper::displayDVDMenu, &receiver,
        [&](int cur, int total) {
            EXPECT_EQ(QThread::currentThread(), receiver.thread());
            received.emplace_back(cur, total);
        },
        Qt::QueuedConnection);
    bool loaded = false;
    int titles = 0;
    std::thread loader([&] {
        loaded = bridge.load_ifo(1);
        titles = bridge.get_title_num();
    });
    // loaded and titles are plain variables; the join makes the loader's writes visible before
    // they are read.
    loader.join();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(titles, 2);
    // The signals are still waiting as events in this thread's queue, and processEvents() is what
    // delivers them.
    EXPECT_TRUE(received.empty());
    QCoreApplication::processEvents();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().first, received.back().second);
}
