/*
 * Loads the DVD module with dlopen and tries the I_FfDVDInfo object that its exported function
 * creates, first without a DVD and then with the fixture's. The object lives between the module's
 * own create and delete functions and must be gone before the library is closed. A DVD has to be
 * opened before modes and callbacks can be set, and a title set loaded before titles can be asked
 * for.
 */
#include "DvdFixture.h"
#include "I_FfDVDInfo.h"
#include "dvdinfo.h"

#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

// The DVD module's own create and delete functions, without a registry.
class DvdModule : public testing::Test
{
protected:
    void SetUp() override
    {
        module = dlopen((std::string(VC_MODULE_DIR) + "/libdiscplug.so").c_str(), RTLD_LAZY);
        ASSERT_NE(module, nullptr) << dlerror();
        create = reinterpret_cast<void* (*)()>(dlsym(module, "NewFfDVDInfo"));
        destroy = reinterpret_cast<void (*)(void*)>(dlsym(module, "DeleteFfDVDInfo"));
        ASSERT_TRUE(create && destroy);
        // The void pointer is turned into I_Plug first and only then into the derived type, so
        // that the compiler can adjust the address. TearDown hands back an I_Plug for the same
        // reason.
        dvd = static_cast<I_FfDVDInfo*>(static_cast<I_Plug*>(create()));
    }
    void TearDown() override
    {
        // Must come before dlclose, because the object's code is in the module. The pointer is
        // null when SetUp stopped early.
        if (dvd)
            destroy(static_cast<I_Plug*>(dvd));
        dlclose(module);
    }

    void* module = nullptr;
    void* (*create)() = nullptr;
    void (*destroy)(void*) = nullptr;
    I_FfDVDInfo* dvd = nullptr;
};

// For this callback 0 means go on, while keepGoing says the same with 1.
int neverCancel()
{
    return 0;
}

int keepGoing(int, int)
{
    return 1;
}

} // namespace

TEST_F(DvdModule, AnswersNeutrallyWithoutADvd)
{
    EXPECT_EQ(dvd->get_title_num(), 0);
    EXPECT_EQ(dvd->get_parse_mode(), 1);
    // The setters answer 0, as there is no DVD to take the setting.
    EXPECT_EQ(dvd->set_parse_mode(2), 0);
    EXPECT_EQ(dvd->set_cancel_callback(neverCancel), 0);
    EXPECT_EQ(dvd->set_menu_parse_callback(keepGoing), 0);
    EXPECT_FALSE(dvd->load_ifo(1));
    EXPECT_EQ(dvd->get_title_id(0), 0);
    EXPECT_EQ(dvd->get_title_time(0), 0.0);
    EXPECT_EQ(dvd->get_title_parts_num(0), 0);
    EXPECT_EQ(dvd->get_title_part_time(0, 0), 0.0);
    dvd_video_info_s video{};
    dvd_audio_info_s audio{};
    dvd_subtitle_info_s sub{};
    EXPECT_FALSE(dvd->get_video_info(&video));
    EXPECT_EQ(dvd->get_audio_stream_cnt(0), 0);
    EXPECT_FALSE(dvd->get_audio_stream_info(0, 0, &audio));
    EXPECT_EQ(dvd->get_subp_stream_cnt(0), 0);
    EXPECT_FALSE(dvd->get_subp_stream_info(0, 0, &sub));
    EXPECT_FALSE(dvd->load_dvd(QFile::encodeName(DvdFixture::folder() + "/no-such").constData()));
    // The failed load leaves the object as it was, without a DVD.
    EXPECT_EQ(dvd->get_parse_mode(), 1);
    EXPECT_EQ(dvd->test(), 1);
}

TEST_F(DvdModule, ForwardsToTheDvdItOpened)
{
    ASSERT_TRUE(dvd->load_dvd(QFile::encodeName(DvdFixture::folder()).constData()));
    // The same calls gave 0 without a DVD; now they reach the opened one and give 1.
    EXPECT_EQ(dvd->set_cancel_callback(neverCancel), 1);
    EXPECT_EQ(dvd->set_menu_parse_callback(keepGoing), 1);
    EXPECT_EQ(dvd->set_parse_mode(2), 1);
    EXPECT_EQ(dvd->get_parse_mode(), 2);
    ASSERT_TRUE(dvd->load_ifo(1));
    ASSERT_EQ(dvd->get_title_num(), 2);
    EXPECT_EQ(dvd->get_title_id(1), 2);
    EXPECT_NEAR(dvd->get_title_time(0), DvdFixture::kTitle1Seconds, 0.1);
    ASSERT_EQ(dvd->get_title_parts_num(1), 3);
    EXPECT_NEAR(dvd->get_title_part_time(1, 2), DvdFixture::kTitle2Chapters[2], 0.1);
    dvd_video_info_s video{};
    EXPECT_TRUE(dvd->get_video_info(&video));
    dvd_audio_info_s audio{};
    ASSERT_TRUE(dvd->get_audio_stream_info(1, 0, &audio));
    EXPECT_EQ(audio.streamId, 0x80);
    EXPECT_STREQ(audio.language, "en");

    // Starting over closes the DVD and answers as a fresh object.
    EXPECT_TRUE(dvd->InitInstance());
    EXPECT_EQ(dvd->get_title_num(), 0);
    // Mode 2 was set above, so the 1 shows that the setting went with the DVD.
    EXPECT_EQ(dvd->get_parse_mode(), 1);
}
