/*
 * Exercises uxProductInfo, a single shared instance, on top of a service tree that is started
 * before and stopped after each test. The tests pick a language, through the service manager or
 * the settings, and then check which record, page or parameter the lookups settle on. Others feed
 * XML or INI text straight into the parse methods to see what a good document replaces and what a
 * bad one leaves alone. The last one reads parameters from several threads while the main thread
 * keeps changing them.
 */
#include "NestedSettingsValue.h"
#include "ServicesTree.h"
#include "TestEnv.h"
#include "uxAffiliateSource.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// Accepts whatever text it is given, so a refusal seen in a test comes from uxProductInfo itself.
// The fields are public and returned as they stand, which lets a test change them between two
// parses.
class FakeAffiliate : public uxAffiliateSource
{
public:
    QString type, id, version, product, uninstall;
    bool parseAffiliateInfoContent(const QString&) override { return true; }
    QString affiliateType() const override { return type; }
    QString affiliateID() const override { return id; }
    QString customVersion() const override { return version; }
    QString productUrl() const override { return product; }
    QString afterUninstallUrl() const override { return uninstall; }
};

class uxProductInfoTest : public ::testing::Test
{
protected:
    void SetUp() override { mgr = ServicesTree::start(ServicesTree::make()); }
    void TearDown() override
    {
        // QSettings outlives the services, so a language left in it could reach the next test.
        QSettings().remove("Language");
        ServicesTree::stopServices();
    }
    uxProductInfo* info() { return uxProductInfo::instance(); }
    uxSrcMgr* mgr = nullptr;
};

} // namespace

TEST_F(uxProductInfoTest, ReadsCompanyProgramAndProduct)
{
    EXPECT_EQ(info()->companyTitle(), "VConv");
    EXPECT_EQ(info()->companyFullName(), "VConv Software");
    EXPECT_EQ(info()->foundToYear(), "2024-2026");
    EXPECT_EQ(info()->allowedSkins(), QStringList({"Classical", "Other"}));
    EXPECT_EQ(info()->allowedLanguages(), QStringList({"en", "de"}));
    EXPECT_EQ(info()->programName(), "videoconverter");
    EXPECT_EQ(info()->productNativeName(), "Video Converter");
    EXPECT_EQ(info()->GUID(), "1234-ABCD-5678");
    EXPECT_FALSE(info()->isPackage()); // "Package" is not "package"
    EXPECT_EQ(info()->localeType(), "en");
    EXPECT_EQ(info()->productVersion(), "1.5");
    EXPECT_EQ(info()->updateUrl(), "http://127.0.0.1/en/update");
    EXPECT_EQ(info()->defaultSkin(), "Classical");

    // An empty brand is refused and changes nothing; a real one replaces both the short title and
    // the full name.
    EXPECT_FALSE(info()->setCustomBrandName(""));
    EXPECT_EQ(info()->companyTitle(), "VConv");
    EXPECT_TRUE(info()->setCustomBrandName("Partner"));
    EXPECT_EQ(info()->companyTitle(), "Partner");
    EXPECT_EQ(info()->companyFullName(), "Partner");
}

TEST_F(uxProductInfoTest, MissingElementsTakeTheirDefaultsAndBadXmlChangesNothing)
{
    ServicesTree::stopServices();
    uxProductInfo* p = uxProductInfo::instance();
    // Markup that breaks off is refused. Of the accepted documents each replaces the values of the
    // one before: an empty LocaleType gives an empty string, and the next document, which has
    // none, brings back "en". A missing year reads as "0" and not as an empty string.
    EXPECT_FALSE(p->parseProductInfoContent("<Config><Company>"));
    EXPECT_TRUE(p->parseProductInfoContent("<Root><Product><LocaleType/></Product></Root>"));
    EXPECT_EQ(p->companyTitle(), "");
    EXPECT_EQ(p->foundToYear(), "0");
    EXPECT_TRUE(p->allowedSkins().isEmpty());
    EXPECT_EQ(p->localeType(), ""); // present but empty
    EXPECT_TRUE(p->parseProductInfoContent("<Root><Product><Name>X</Name></Product></Root>"));
    EXPECT_EQ(p->localeType(), "en"); // absent
    EXPECT_FALSE(p->parseProductInfoContent("not xml"));
    // The name from the last good document is still there after the refused one.
    EXPECT_EQ(p->productNativeName(), "X");
    EXPECT_FALSE(p->parseProductExtendInfoContent("<Extend><Param"));
}

TEST_F(uxProductInfoTest, LocalisedPagesFollowTheDisplayChain)
{
    mgr->setCurrentLanguage("de");
    EXPECT_EQ(info()->productName(), "Videokonverter");
    // The German record has no product page, so its home page is skipped.
    EXPECT_EQ(info()->homePage(), "http://127.0.0.1/en/home");
    EXPECT_EQ(info()->productUrl(), "http://127.0.0.1/en/product");
    EXPECT_EQ(info()->description(), ""); // the record exists, even empty
    EXPECT_FALSE(info()->isOnlineManual());

    // "fr" is nested deeper than directly under Product: no record.
    mgr->setCurrentLanguage("fr");
    // The language itself is accepted and reported back; only the lookups of the texts fall back,
    // here to the English ones.
    EXPECT_EQ(mgr->currentLanguage(), "fr");
    EXPECT_EQ(info()->productName(), "Video Converter");
    EXPECT_EQ(info()->description(), "Converts video");

    mgr->setCurrentLanguage("en");
    EXPECT_TRUE(info()->isOnlineManual());
    EXPECT_EQ(info()->manualUrl(), "http://127.0.0.1/en/manual");
}

TEST_F(uxProductInfoTest, UninstallAndInstallPagesFollowTheParameterChain)
{
    uxSettings::instance()->setCurrentLanguage("de");
    // The version is added to the page as a parameter v. The German page already has a query, so
    // it is joined with an ampersand; the page used for "fr" has none and gets a question mark.
    EXPECT_EQ(info()->afterUninstallUrl(), "http://127.0.0.1/de/bye?x=1&v=1.5");
    uxSettings::instance()->setCurrentLanguage("fr");
    EXPECT_EQ(info()->afterUninstallUrl(), "http://127.0.0.1/bye?v=1.5");

    // An enable attribute of any block turns the switch on, even with no URL.
    EXPECT_TRUE(info()->isPopAfterinstallUrl());
    EXPECT_TRUE(info()->isPopAfterUninstallUrl());
    EXPECT_EQ(info()->afterInstallUrl(), "http://127.0.0.1/en/welcome");

    // An ini without the key turns it off again.
    EXPECT_TRUE(info()->parseAffiliateInfoExtContent("[General]\nother=1\n", QString(), true, false));
    EXPECT_FALSE(info()->isPopAfterinstallUrl());
    EXPECT_EQ(info()->afterInstallUrl(), info()->productUrl());
    EXPECT_FALSE(info()->isUpdateVersion());
    // These keys stand under no section header and are read all the same.
    EXPECT_TRUE(info()->parseAffiliateInfoExtContent("update=1\npopup_url_after_install=true\n", QString(),
                                                     true, false));
    EXPECT_TRUE(info()->isUpdateVersion());
    EXPECT_TRUE(info()->isPopAfterinstallUrl());

    // Searches for the exact text update=1, so a comment line that contains it counts, while
    // blanks around the equals sign make it miss.
    EXPECT_TRUE(uxProductInfo::trytoSureUpdateVersion("; note: update=1 later\n"));
    EXPECT_FALSE(uxProductInfo::trytoSureUpdateVersion("update = 1"));
}

// The affiliate settings come from the installation or from the copy kept
// in the user's settings; a value nested too deep for Qt's reader would end
// the program as it starts. Such settings are not read, and nothing of them
// is taken.
TEST_F(uxProductInfoTest, AffiliateSettingsNestedTooDeepAreNotRead)
{
    // Turns the update flag on first. The deep text begins with update=0, so if any part of it
    // were taken, the flag would drop and the checks below would fail.
    EXPECT_TRUE(info()->parseAffiliateInfoExtContent("update=1\n", QString(), true, false));
    const QByteArray deep = "update=0\npopup_url_after_install=" +
                            NestedSettingsValue::value(NestedSettingsValue::forms().first(), 100000) + "\n";
    EXPECT_FALSE(info()->parseAffiliateInfoExtContent(QString::fromLatin1(deep), QString(), true, false));
    EXPECT_TRUE(info()->isUpdateVersion());
    const QString file = TestEnv::newDir("affiliate-deep") + "/affiliate.ini";
    ASSERT_TRUE(TestEnv::writeFile(file, deep));
    // With no text given, the settings come from the file, which has to be refused in the same
    // way.
    EXPECT_FALSE(info()->parseAffiliateInfoExtContent(QString(), file, true, false));
    EXPECT_TRUE(info()->isUpdateVersion());
}

TEST_F(uxProductInfoTest, AffiliateValuesWinWhereTheyAreGiven)
{
    FakeAffiliate aff;
    // The pointer is kept and not copied from, and the object lives on this test's stack. It
    // therefore has to be taken back before the test returns; the checks in between are EXPECTs,
    // which do not leave early.
    info()->setAffiliateSource(&aff);
    aff.id = "Affiliate=ref=123";
    aff.version = "2.0.1";
    aff.product = "http://127.0.0.1/partner";
    aff.uninstall = "http://127.0.0.1/partner-bye";
    // The unclosed element is refused although the fake source would accept it, and the affiliate
    // state stays off.
    EXPECT_FALSE(info()->parseAffiliateInfoContent("<aff>"));
    EXPECT_FALSE(info()->isAffiliate());
    EXPECT_TRUE(info()->parseAffiliateInfoContent("<aff/>"));
    EXPECT_TRUE(info()->isAffiliate());
    EXPECT_EQ(info()->productVersion(), "2.0.1");
    // Both prefixes are stripped, so "Affiliate=ref=123" gives 123; an id without an equals sign
    // is used whole.
    EXPECT_EQ(info()->pureAffiliateID(), "123");
    EXPECT_EQ(info()->productUrl(), "http://127.0.0.1/partner");
    EXPECT_EQ(info()->afterUninstallUrl(), "http://127.0.0.1/partner-bye");
    aff.id = "plain-id";
    EXPECT_TRUE(info()->parseAffiliateInfoContent("<aff/>"));
    EXPECT_EQ(info()->pureAffiliateID(), "plain-id");
    // With the source gone, the page comes from the product's own data again.
    info()->setAffiliateSource(nullptr);
    EXPECT_EQ(info()->productUrl(), "http://127.0.0.1/en/product");
}

TEST_F(uxProductInfoTest, ParametersOfTheCurrentLanguageBlockWin)
{
    // A value in the block of the language wins, even an empty one: emptyInGerman is "" for "de"
    // but "1" for "en". Where the language has no entry the common value answers, as with
    // enableVideoInput.
    const struct
    {
        const char* lang;
        const char* name;
        const char* value;
    } cases[] = {{"de", "notEnableEdit", "0"},    {"en", "notEnableEdit", "1"}, {"de", "onlyGerman", "1"},
                 {"en", "onlyGerman", "0"},       {"de", "emptyInGerman", ""},  {"en", "emptyInGerman", "1"},
                 {"de", "enableVideoInput", "1"}, {"en", "missing", ""}};
    for (const auto& c : cases) {
        mgr->setCurrentLanguage(c.lang);
        EXPECT_EQ(info()->extendParam(c.name), QString(c.value)) << c.lang << " " << c.name;
        // Naming the language must give the same answer as having it as the current one.
        EXPECT_EQ(info()->extendParam(c.name, c.lang), QString(c.value)) << c.lang << " " << c.name;
    }
    // A null and an empty QString compare equal, so the table cannot tell a missing parameter from
    // one set to nothing. Only isNull() can.
    EXPECT_TRUE(info()->extendParam("missing").isNull());
    EXPECT_TRUE(info()->filterProductResources());
    EXPECT_FALSE(info()->isSupportAutoUpdate());

    // The value is read as a number that has to be 1: "01" is on, while "2" and words such as
    // "true" are off.
    const struct
    {
        const char* value;
        bool on;
    } switches[] = {{"1", true}, {"01", true}, {"yes", false}, {"true", false}, {"2", false}, {"", false}};
    for (const auto& s : switches)
        EXPECT_EQ(uxProductInfo::isSwitchOn(s.value), s.on) << s.value;
}

TEST_F(uxProductInfoTest, WorkerThreadsReadParametersWhileTheGuiThreadChangesThem)
{
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            while (!stop) {
                const QString v = uxProductInfo::instance()->extendParam("notEnableEdit");
                // Both "0" and "1" are valid whichever language or document is current at that
                // moment. An empty string would mean that a reader saw the parameters between
                // being cleared and being filled again.
                if (v != "0" && v != "1")
                    ++bad;
            }
        });
    }
    for (int i = 0; i < 300; ++i) {
        // Language and value change together: odd rounds set "de" and 1, even rounds "en" and 0.
        mgr->setCurrentLanguage(i % 2 ? "de" : "en");
        info()->parseProductExtendInfoContent(
            QString("<Extend><Param name=\"notEnableEdit\" value=\"%1\"/></Extend>").arg(i % 2));
    }
    // The readers use the local variables by reference and loop until this flag is set, so they
    // must be stopped and joined before the function ends. Destroying a thread that is still
    // joinable would also end the program.
    stop = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(bad, 0);
}
