/*
 * Runs the resource manager over small resource trees on disk: finding skins and languages,
 * reading plain and enciphered product files, applying a skin or a language, and building per-user
 * paths. The lists of skins and languages are taken when the services start, so tests shape the
 * tree first and start afterwards. File contents are looked up again at each call, so other tests
 * change files under a running manager. Some tests remove a folder after the start on purpose, to
 * make a listed skin or language fail when it is applied. Signals are recorded through lambdas to
 * show which switches are announced.
 */
#include "ServicesTree.h"

#include <QDate>
#include <QFileInfo>
#include <QLibraryInfo>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <unistd.h>

namespace {

// Takes its list by value, so the caller's stays as it is. It serves checks in which the order of
// the scan does not matter.
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Runs the enciphering program with its options ahead of the two file names. The result is
// compared with 0, which means the output was written.
int encipher(const QString& in, const QString& out, const QStringList& extra = QStringList())
{
    return TestEnv::run(VC_ENCIPHER_PROGRAM, extra + QStringList{in, out});
}

class uxSrcMgrTest : public ::testing::Test
{
protected:
    // Only builds the tree. Each test starts the services itself once it has added or removed
    // files, since a scan made earlier would miss them.
    void SetUp() override { tree = ServicesTree::make(); }
    void TearDown() override { ServicesTree::stopServices(); }
    QString tree;
};

} // namespace

TEST_F(uxSrcMgrTest, ScanListsSkinsTwiceAndCompiledLanguagesAlone)
{
    ServicesTree::writeFile(tree + "/uxsk/Blue.rcc", "x");
    ServicesTree::writeFile(tree + "/uxsk/Blue.dark.rcc", "x");
    QDir().mkpath(tree + "/uxsk/Blue");
    uxSrcMgr* mgr = ServicesTree::start(tree, false);
    // Blue is there twice because a Blue.rcc and a Blue folder each give an entry. Only the last
    // suffix is cut from a name, so Blue.dark.rcc becomes "Blue.dark".
    EXPECT_EQ(sorted(mgr->installSkins()), QStringList({"Blue", "Blue", "Blue.dark", "Classical"}));
    EXPECT_EQ(mgr->installLanguages(), QStringList({"de", "en", "fr"}));
    EXPECT_EQ(mgr->productResourceRoot(), tree + "/cfg");
    EXPECT_EQ(mgr->profileFilePath(), tree + "/cfg/profile.data");
    EXPECT_EQ(uxSrcMgr::getZoomDPI(), 1.0);

    ServicesTree::writeFile(tree + "/i18n/en.rcc", "x");
    // The presence of cfg.data alone moves the product root to the compiled resources, even though
    // its content is no resource file. The profile path below still points into the tree.
    ServicesTree::writeFile(tree + "/cfg/cfg.data", "not a resource file");
    mgr = ServicesTree::start(tree, false);
    // A single compiled language hides the language folders altogether: de and fr are still on
    // disk but no longer listed.
    EXPECT_EQ(mgr->installLanguages(), QStringList({"en"}));
    EXPECT_EQ(mgr->productResourceRoot(), ":/product");
    EXPECT_EQ(mgr->profileFilePath(), tree + "/cfg/profile.data");
    ServicesTree::writeFile(tree + "/cfg/affiliate.xml", "<affiliate/>");
    EXPECT_EQ(mgr->affiliateInfoContent(), "<affiliate/>");

    // With nothing to scan, the lists are empty and the preferred skin and language are empty
    // strings, not some fixed default.
    ServicesTree::start(TestEnv::newDir("empty") + "/Resources", false);
    EXPECT_TRUE(uxSrcMgr::instance()->installSkins().isEmpty());
    EXPECT_EQ(uxSrcMgr::instance()->preferedSkin(), "");
    EXPECT_EQ(uxSrcMgr::instance()->preferedLanguage(), "");
}

TEST_F(uxSrcMgrTest, EncipheredProductFileDeciphersToThePlainText)
{
    // Trimmed because the reader cuts whatever follows the closing element. A final newline in the
    // expected text would make each comparison below fail.
    const QString plain = QString::fromUtf8(ServicesTree::readFile(tree + "/cfg/cfg.xml")).trimmed();
    ServicesTree::writeFile(tree + "/cfg/cfg.xml", plain.toUtf8());
    ASSERT_EQ(encipher(tree + "/cfg/cfg.xml", tree + "/cfg/cfg.info"), 0);
    uxSrcMgr* mgr = ServicesTree::start(tree, false);
    EXPECT_EQ(mgr->productInfoContent(), plain);

    // The .info file is preferred whenever it exists.
    ServicesTree::writeFile(tree + "/cfg/cfg.xml", "<Config>plain</Config>");
    EXPECT_EQ(mgr->productInfoContent(), plain);

    // Whatever follows the closing element is cut.
    ServicesTree::writeFile(tree + "/extra.xml", plain.toUtf8() + "\ntrailing bytes");
    ASSERT_EQ(encipher(tree + "/extra.xml", tree + "/cfg/cfg.info"), 0);
    EXPECT_EQ(mgr->productInfoContent(), plain);

    // No 64 KiB cut.
    const QByteArray big = "<Config><!--" + QByteArray(100000, 'x') + "--><Product/></Config>";
    ServicesTree::writeFile(tree + "/big.xml", big);
    ASSERT_EQ(encipher(tree + "/big.xml", tree + "/cfg/product_extend.info"), 0);
    // The reader of the extended file ends its text with its own closing element. This text closes
    // with another one, so "</Extend>" is added after it and nothing is cut.
    EXPECT_EQ(mgr->productExtendInfoContent(), QString::fromLatin1(big) + "</Extend>");

    // Empty or unreadable reads as empty, not as a bare closing element.
    ServicesTree::writeFile(tree + "/cfg/cfg.info", "");
    // The plain cfg.xml is still there, so an empty .info file is not a reason to fall back to it.
    EXPECT_EQ(mgr->productInfoContent(), "");
    // Root may read a file whatever its mode, so the unreadable case can only be shown as an
    // ordinary user.
    if (geteuid() != 0) {
        QFile::setPermissions(tree + "/cfg/product_extend.info", QFileDevice::WriteOwner);
        EXPECT_EQ(mgr->productExtendInfoContent(), "");
    }

    QFile::remove(tree + "/cfg/cfg.info");
    QFile::remove(tree + "/cfg/cfg.xml");
    EXPECT_EQ(mgr->productInfoContent(), "");
}

TEST_F(uxSrcMgrTest, TheKeyComesFromTheSettingOrTheBuiltInValue)
{
    const QByteArray plain = "<Config><Company/></Config>";
    ServicesTree::writeFile(tree + "/cfg/cfg.xml", plain);
    ASSERT_EQ(encipher(tree + "/cfg/cfg.xml", tree + "/cfg/cfg.info", {"--key", "Another-Key-1234"}), 0);
    uxSrcMgr* mgr = ServicesTree::start(tree, false);
    // No key is stored yet, so the built-in one is applied to a file enciphered with another, and
    // the plain text cannot come out.
    EXPECT_NE(mgr->productInfoContent(), QString(plain));

    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "VConv", "ProductFiles");
    store.setValue("Product/DESKey", "Another-Key-1234");
    // Writes the key to disk at once, so that the manager, which reads the store through its own
    // object, finds it.
    store.sync();
    // The same manager now opens the file without a restart, so the key is looked up at each read.
    EXPECT_EQ(mgr->productInfoContent(), QString(plain));
    store.setValue("Product/DESKey", "short");
    store.sync();
    EXPECT_NE(mgr->productInfoContent(), QString(plain)); // too short: the built-in key applies
    // Removed before setProductKey() is tried, so that the next success cannot come from the
    // stored key.
    store.remove("Product/DESKey");

    // Seven characters are refused and eight accepted. The eight given next are just the beginning
    // of the sixteen used to encipher the file, and they open it, because DES takes a key of eight
    // bytes.
    EXPECT_FALSE(mgr->setProductKey("1234567"));
    EXPECT_TRUE(mgr->setProductKey("Another-"));
    EXPECT_EQ(mgr->productInfoContent(), QString(plain));
    EXPECT_NE(encipher(tree + "/cfg/cfg.xml", tree + "/x.info", {"--key", "short"}), 0);
    // The reader ends the text at the first zero byte, so the tool refuses one.
    ServicesTree::writeFile(tree + "/zero.xml", QByteArray("<a>\0</a>", 8));
    // The explicit length of 8 in the line before counts three characters, the zero byte and four
    // more. Without it, QByteArray would end the text at the zero byte and the tool would have
    // nothing to refuse.
    EXPECT_NE(encipher(tree + "/zero.xml", tree + "/x.info"), 0);
    EXPECT_NE(encipher(tree + "/missing.xml", tree + "/x.info"), 0);
    // The three refused runs all named this output, so none of them may leave a file behind, not
    // even an empty one.
    EXPECT_FALSE(QFileInfo::exists(tree + "/x.info"));
}

TEST_F(uxSrcMgrTest, AStoredKeyThatDoesNotOpenTheProductFilesGivesWayToTheBuiltInOne)
{
    const QByteArray plain = "<Config><Company/></Config>";
    ServicesTree::writeFile(tree + "/cfg/cfg.xml", plain);
    ASSERT_EQ(encipher(tree + "/cfg/cfg.xml", tree + "/cfg/cfg.info"), 0);
    uxSrcMgr* mgr = ServicesTree::start(tree, false);
    // One key has a plausible form but is wrong, the other is 64 bytes that are not text. Both are
    // long enough to be tried, so the fallback must depend on whether the file opens, not on the
    // length of the key.
    for (const QByteArray& damaged : {QByteArray("wrongkey12345678"), QByteArray(64, '\xff')}) {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "VConv", "ProductFiles");
        store.setValue("Product/DESKey", damaged);
        store.sync();
        EXPECT_EQ(mgr->productInfoContent(), QString(plain)) << damaged.toStdString();
        // The store outlives this test, and a wrong key left in it would be met by later ones.
        store.remove("Product/DESKey");
    }
}

TEST_F(uxSrcMgrTest, AffiliateFilesAreFoundInTheirTwoPlaces)
{
    const QString outer = TestEnv::newDir("outer");
    const QString res = ServicesTree::make("", outer + "/a/b/c/d");
    uxSrcMgr* mgr = ServicesTree::start(res, false);
    // Starts as true so that the false expected below must have been written by the call.
    bool found = true;
    QString path;
    EXPECT_EQ(mgr->affiliateInfoExtContent(found, path), "");
    EXPECT_FALSE(found);
    // The path is filled in even when nothing is found, and then names the outer place.
    EXPECT_EQ(path, res + "/../../../../Resources/auto_aff.ini");

    // Four levels up from a/b/c/d/Resources is a/Resources, which does not
    // hold this installation: not read.
    ServicesTree::writeFile(outer + "/a/Resources/auto_aff.ini", "update=1\n");
    EXPECT_EQ(mgr->affiliateInfoExtContent(found, path), "");
    EXPECT_FALSE(found);
    // A file in the resource folder itself needs no check of where it lies, and it is the one that
    // sets found.
    ServicesTree::writeFile(res + "/auto_aff.ini", "inside=1\n");
    EXPECT_EQ(mgr->affiliateInfoExtContent(found, path), "inside=1\n");
    EXPECT_TRUE(found);
    EXPECT_EQ(path, res + "/auto_aff.ini");

    EXPECT_EQ(mgr->affiliateInfoContent(), "");
    ServicesTree::writeFile(res + "/cfg/affiliate.xml", "<affiliate/>");
    EXPECT_EQ(mgr->affiliateInfoContent(), "<affiliate/>");
}

TEST_F(uxSrcMgrTest, OuterAffiliateIniIsReadOnlyFromASuiteThatHoldsThisInstallation)
{
    const QString suite = TestEnv::newDir("suite");
    // The resources end up in suite/Resources/apps/sub/Resources. Four levels up is the suite
    // folder, so the outer file is looked for in suite/Resources, which does contain this
    // installation.
    const QString res = ServicesTree::make("", suite + "/Resources/apps/sub");
    ServicesTree::writeFile(suite + "/Resources/auto_aff.ini", "aff_code=7\n");
    uxSrcMgr* mgr = ServicesTree::start(res, false);
    bool found = true;
    QString path;
    EXPECT_EQ(mgr->affiliateInfoExtContent(found, path), "aff_code=7\n");
    // The text was read, yet found is false: the flag stands for the file in the resource folder,
    // not for having any content.
    EXPECT_FALSE(found);

    // A link that leads out of the suite is not followed.
    const QString elsewhere = TestEnv::newDir("elsewhere");
    ServicesTree::writeFile(elsewhere + "/auto_aff.ini", "aff_code=8\n");
    // QFile::link() fails when the name is taken, so the real file has to go first.
    QFile::remove(suite + "/Resources/auto_aff.ini");
    ASSERT_TRUE(QFile::link(elsewhere + "/auto_aff.ini", suite + "/Resources/auto_aff.ini"));
    EXPECT_EQ(mgr->affiliateInfoExtContent(found, path), "");
}

TEST_F(uxSrcMgrTest, PathsArePerUserAndDebugCopiesNeedTheUsersFolder)
{
    uxSrcMgr* mgr = ServicesTree::start(tree);
    const QString home = QDir::homePath();
    EXPECT_TRUE(mgr->productDataDir().startsWith(home));
    EXPECT_TRUE(QFileInfo(mgr->productDataDir()).isDir());
    EXPECT_TRUE(mgr->conversionLogDir().startsWith(mgr->productDataDir()));
    EXPECT_TRUE(QFileInfo(mgr->conversionLogDir()).isDir());
    EXPECT_EQ(mgr->convertOutputLogPath(), mgr->productDataDir() + "/uxlog.txt");

    const QString debug = mgr->testOutputDir();
    EXPECT_FALSE(debug.startsWith("/tmp/vconv_zoom"));
    EXPECT_TRUE(debug.startsWith(home));
    EXPECT_TRUE(debug.endsWith("/vconv_zoom/Video Converter"));
    // Asking for the path does not create the folder. Its parent acts as the switch for debug
    // copies and has to be made by the user.
    EXPECT_FALSE(QFileInfo::exists(debug));

    // Only vconv_zoom is made here. The product's folder inside it must come from the code that
    // writes the copy.
    QDir().mkpath(QFileInfo(debug).absolutePath());
    uxProductInfo::instance()->parseProductExtendInfoContent("<Extend/>");
    EXPECT_EQ(ServicesTree::readFile(debug + "/product_extend.xml"), QByteArray("<Extend/>"));
    // Left in place, the folder would keep debug copies switched on for the tests that follow.
    QDir(QFileInfo(debug).absolutePath()).removeRecursively();

    EXPECT_EQ(uxSrcMgr::splashScreenImagePath("fr"), tree + "/splashscreen.png");
    ServicesTree::writeFile(tree + "/splashscreen_fr.png", "x");
    // The picture of the language wins as soon as it exists; until then the general one is
    // returned.
    EXPECT_EQ(uxSrcMgr::splashScreenImagePath("fr"), tree + "/splashscreen_fr.png");
}

TEST_F(uxSrcMgrTest, ApplyingASkinComposesItsStyleSheetsInOrder)
{
    // Aaa sorts ahead of Framework, and the second folder differs from it only in case. Neither
    // may take the place that Framework has in the order.
    ServicesTree::writeFile(tree + "/uxsk/Classical/Aaa/skin.css", "aaa-marker");
    ServicesTree::writeFile(tree + "/uxsk/Classical/framework/skin.css", "lower-framework-marker");
    uxSrcMgr* mgr = ServicesTree::start(tree);
    EXPECT_EQ(uxSrcMgr::applicationLargeIconPath(), tree + "/appLarge.png");
    QStringList changes;
    QObject::connect(mgr, &uxSrcMgr::skinChanged, [&](const QString& s) { changes << s; });

    mgr->setCurrentSkin("Missing");
    // An unknown name is dropped before anything changes, so nothing is announced.
    EXPECT_TRUE(changes.isEmpty());

    mgr->setCurrentSkin("Classical");
    EXPECT_EQ(changes, QStringList({"Classical"}));
    EXPECT_EQ(mgr->currentSkin(), "Classical");
    const QString css = mgr->styleSheet();
    // The sheets are told apart by a text found in each. A missing text gives -1, so checking the
    // first for 0 or more and each later one for a greater position proves both presence and
    // order.
    const int pub = css.indexOf("font-size: 12px");
    // The picture's address has been turned into a full path inside the skin's folder, since a
    // relative one would depend on the working folder.
    const int own = css.indexOf("url(" + tree + "/uxsk/Classical/images/ok.png); min-width: 40px");
    const int framework = css.indexOf("maskMargin");
    EXPECT_GE(pub, 0);
    EXPECT_GT(own, pub);
    EXPECT_GT(framework, own);
    EXPECT_GT(css.indexOf("aaa-marker"), framework);
    EXPECT_GT(css.indexOf("lower-framework-marker"), framework);
    EXPECT_EQ(uxSrcMgr::applicationLargeIconPath(), tree + "/uxsk/Classical/Framework/appLarge.png");
    EXPECT_EQ(mgr->previewInitPictruePath(), tree + "/cfg/initpreview.png");

    mgr->setCurrentSkin("Classical");
    // Applying the current skin again is announced again, but the sheet is rebuilt rather than
    // appended to itself.
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(mgr->styleSheet(), css);
}

TEST_F(uxSrcMgrTest, SkinWalkSurvivesLinkLoopsAndAFailedSwitchKeepsTheOldSkin)
{
    // The link leads from inside the skin back to its top, so a walk that followed it blindly
    // would not end, or would collect the same sheets repeatedly.
    ASSERT_TRUE(QFile::link(tree + "/uxsk/Classical", tree + "/uxsk/Classical/Framework/loop"));
    // Present during the scan and deleted later, so that the name is in the list but applying it
    // fails.
    QDir().mkpath(tree + "/uxsk/Gone");
    QDir().mkpath(tree + "/uxsk/Bare");
    uxSrcMgr* mgr = ServicesTree::start(tree);
    mgr->setCurrentSkin("Classical");
    const QString css = mgr->styleSheet();
    EXPECT_EQ(css.count("font-size"), 1);

    int changes = 0;
    QObject::connect(mgr, &uxSrcMgr::skinChanged, [&] { ++changes; });
    QDir(tree + "/uxsk/Gone").removeRecursively();
    mgr->setCurrentSkin("Gone");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(mgr->currentSkin(), "Classical");
    // The new skin must be found usable before the old one is taken down, or a failed switch would
    // leave the program without a style.
    EXPECT_EQ(mgr->styleSheet(), css);

    // A skin without style files takes the old look away and is announced.
    mgr->setCurrentSkin("Bare");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(mgr->styleSheet(), "");
}

TEST_F(uxSrcMgrTest, CompiledSkinIsRegisteredUnderItsOwnRoot)
{
    const QString src = TestEnv::newDir("rccsrc");
    // The address starts at the resource root, where the file really lies when packed. Since each
    // compiled skin is registered below a root of its own, the address must be rewritten to match.
    ServicesTree::writeFile(src + "/skin.css", "QLabel { image: url(:/pic.png); }");
    ServicesTree::writeFile(src + "/Framework/about.png", "png");
    ServicesTree::writeFile(src + "/skin.qrc", "<RCC><qresource prefix=\"/\"><file>skin.css</file>"
                                               "<file>Framework/about.png</file></qresource></RCC>");
    QString out;
    ASSERT_EQ(TestEnv::run("rcc", {"-binary", src + "/skin.qrc", "-o", tree + "/uxsk/Packed.rcc"}, &out), 0)
        << out.toStdString();
    uxSrcMgr* mgr = ServicesTree::start(tree);
    mgr->setCurrentSkin("Packed");
    EXPECT_EQ(mgr->currentSkin(), "Packed");
    EXPECT_EQ(mgr->styleSheet(), "QLabel { image: url(:/skin/Packed/pic.png); }");
    EXPECT_EQ(mgr->aboutImagePath(), ":/skin/Packed/Framework/about.png");
    mgr->setCurrentSkin("Classical");
    // Leaving the skin unregisters its resource file, so nothing of it stays reachable. The next
    // line shows the about picture going back to the product's own.
    EXPECT_FALSE(QFileInfo::exists(":/skin/Packed/skin.css"));
    EXPECT_EQ(mgr->aboutImagePath(), tree + "/cfg/about.png");
}

TEST_F(uxSrcMgrTest, SizePlaceholdersScaleAndStrayBracesStay)
{
    // The number is multiplied by the zoom and cut, not rounded up: 7 at 1.5 is 10.5 and gives 10.
    // Content that is no number counts as 0. An opening pair without its own closing pair stays as
    // text, so in the row with two openings only the inner {{3}} is replaced.
    const struct
    {
        const char* in;
        double zoom;
        const char* out;
    } cases[] = {{"{{12}}px", 1.0, "12px"},
                 {"{{7}}", 1.5, "10"},
                 {"{{abc}}", 1.0, "0"},
                 {"a {{1}} b {{2}}", 2.0, "a 2 b 4"},
                 {"a }} b {{5}}", 1.0, "a }} b 5"},
                 {"x {{ y", 1.0, "x {{ y"},
                 {"{{ a {{3}}", 1.0, "{{ a 3"},
                 {"", 1.0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(uxSrcMgr::fitUserScreen(c.in, c.zoom), QString(c.out)) << c.in;
}

TEST_F(uxSrcMgrTest, ProductListsNarrowTheInstalledSkinsAndLanguages)
{
    QDir().mkpath(tree + "/uxsk/Other");
    QDir().mkpath(tree + "/uxsk/Third");
    uxSrcMgr* mgr = ServicesTree::start(tree);
    // Both filters run after the scan and can only shorten its lists: Third and fr are on disk but
    // not among those the product allows.
    mgr->filterUnallowedSkins();
    mgr->filterUnallowedLanguages();
    EXPECT_EQ(mgr->installSkins(), QStringList({"Classical", "Other"}));
    EXPECT_EQ(mgr->installLanguages(), QStringList({"de", "en"}));
}

TEST_F(uxSrcMgrTest, ApplyingALanguageInstallsItsTranslators)
{
    uxSrcMgr* mgr = ServicesTree::start(tree);
    QStringList changes;
    QObject::connect(mgr, &uxSrcMgr::languageChanged, [&](const QString& l) { changes << l; });
    mgr->setCurrentLanguage("it");
    EXPECT_TRUE(changes.isEmpty());
    // No language has been applied so far, and the refused one leaves the name empty.
    EXPECT_EQ(mgr->currentLanguage(), "");

    mgr->setCurrentLanguage("de");
    EXPECT_EQ(changes, QStringList({"de"}));
    EXPECT_EQ(QCoreApplication::translate("VideoConverter_Main", "Loading..."), "Wird geladen...");
    // This name comes through the translators too, so it is only German after the switch.
    EXPECT_EQ(mgr->nativeSkinName("Classical"), "Klassisch");
    EXPECT_EQ(uxSrcMgr::longLanguage("ger"), "Deutsch");
    // A blank code stands for an unspecified language, and that text is translated as well.
    EXPECT_EQ(uxSrcMgr::longLanguage("  "), "Nicht angegeben");

    mgr->setCurrentLanguage("en"); // a folder without translations
    EXPECT_EQ(changes, QStringList({"de", "en"}));
    // The German translators have to be removed even though English brings none of its own, or the
    // old text would still be found.
    EXPECT_EQ(QCoreApplication::translate("VideoConverter_Main", "Loading..."), "Loading...");

    // The language was listed at the start, so the switch is tried, fails on the missing folder
    // and leaves English in force without a signal.
    QDir(tree + "/i18n/fr").removeRecursively();
    mgr->setCurrentLanguage("fr");
    EXPECT_EQ(mgr->currentLanguage(), "en");
    EXPECT_EQ(changes.size(), 2);
}

// Qt's own texts (the file chooser's columns, stock buttons) and the
// formats of sizes and dates follow the chosen language, and go back with it.
TEST_F(uxSrcMgrTest, ALanguageBringsQtsOwnTextsAndFormats)
{
    if (!QFileInfo::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"))
        GTEST_SKIP() << "Qt's German translations are not installed";
    uxSrcMgr* mgr = ServicesTree::start(tree);
    mgr->setCurrentLanguage("de");
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
              QString::fromUtf8("Änderungsdatum"));
    EXPECT_EQ(QCoreApplication::translate("QShortcut", "Ctrl"), "Strg");
    // A QLocale built without arguments is a copy of the program's default, so this shows that the
    // switch replaced the default itself.
    EXPECT_EQ(QLocale().formattedDataSize(19), "19 Bytes");
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 15), QLocale::ShortFormat), "15.12.26");
    // The program's own translations stay in front of Qt's.
    EXPECT_EQ(QCoreApplication::translate("VideoConverter_Main", "Loading..."), "Wird geladen...");

    mgr->setCurrentLanguage("en");
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"), "Date Modified");
    EXPECT_EQ(QLocale().formattedDataSize(19), "19 bytes");
}

TEST(uxSrcMgrFormats, TheFormatsOfALanguageAreTheSystemsWhenItSpeaksIt)
{
    const QLocale austrian(QLocale::German, QLocale::Austria);
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    // The system's locale is kept when its language is the chosen one, so an Austrian system keeps
    // its own formats for "de". Otherwise the language's own locale is used: "de" on a British
    // system gives Germany's formats. English on a system that speaks something else gets the C
    // locale.
    const struct
    {
        const char* code;
        QLocale system;
        QLocale formats;
    } cases[] = {
        {"de", QLocale::c(), QLocale(QLocale::German, QLocale::Germany)},
        {"de", austrian, austrian},
        {"de", british, QLocale(QLocale::German, QLocale::Germany)},
        {"en", QLocale::c(), QLocale::c()},
        {"en", british, british},
        {"en", austrian, QLocale::c()},
        {"zh_CN", QLocale::c(), QLocale(QLocale::Chinese, QLocale::China)},
    };
    // Compared by name, which holds language and country, so an Austrian result cannot pass for a
    // German one.
    for (const auto& c : cases)
        EXPECT_EQ(uxSrcMgr::formatsFor(c.code, c.system).name(), c.formats.name())
            << c.code << " on " << c.system.name().toStdString();
}

TEST_F(uxSrcMgrTest, LanguageNamesAndCodes)
{
    // Chinese is the one language here whose country matters: Taiwan and Hong Kong share zh_TW,
    // China has zh_CN. For the others the country is dropped, and a language that is not
    // supported, such as Vietnamese, gives "en".
    const struct
    {
        QLocale locale;
        const char* code;
    } systems[] = {{QLocale(QLocale::Chinese, QLocale::China), "zh_CN"},
                   {QLocale(QLocale::Chinese, QLocale::Taiwan), "zh_TW"},
                   {QLocale(QLocale::Chinese, QLocale::HongKong), "zh_TW"},
                   {QLocale(QLocale::Romanian, QLocale::Romania), "ro"},
                   {QLocale(QLocale::German, QLocale::Austria), "de"},
                   {QLocale(QLocale::English, QLocale::UnitedStates), "en"},
                   {QLocale(QLocale::Vietnamese, QLocale::Vietnam), "en"}};
    for (const auto& s : systems)
        EXPECT_EQ(uxSrcMgr::languageCodeFor(s.locale), QString(s.code)) << s.code;

    EXPECT_EQ(uxSrcMgr::nativeLanguageName("zh_HK"), QString::fromUtf8("繁體中文(HK)"));
    EXPECT_EQ(uxSrcMgr::nativeLanguageName("ro"), QString::fromUtf8("română"));
    EXPECT_EQ(uxSrcMgr::nativeLanguageName("pt_BR"), "Portuguese");

    // Two-letter codes and both three-letter forms are known, so "ces" and "cze" are the same
    // language. An unknown code comes back unchanged, and case counts: "EN" is not "en". Blanks
    // read as not specified, while an empty string stays empty.
    const struct
    {
        const char* code;
        const char* name;
    } iso[] = {{"en", "English"},      {"eng", "English"},  {"ces", "Czech"},        {"cze", "Czech"},
               {"rum", "Romanian"},    {"ron", "Romanian"}, {"vol", "Volapük"},      {"zu", "Zulu"},
               {"english", "english"}, {"EN", "EN"},        {"  ", "Not Specified"}, {"", ""}};
    for (const auto& c : iso)
        EXPECT_EQ(uxSrcMgr::longLanguage(c.code), QString::fromUtf8(c.name)) << c.code;
}

TEST_F(uxSrcMgrTest, PreferredLanguageFollowsTheLocaleType)
{
    // With English gone, the fallback at the end cannot be "en" and has to come from the languages
    // that are left.
    QDir(tree + "/i18n/en").removeRecursively();
    uxSrcMgr* mgr = ServicesTree::start(tree, false);
    uxProductInfo::instance()->parseProductInfoContent(
        "<C><Product><LocaleType>fr</LocaleType></Product></C>");
    EXPECT_EQ(mgr->preferedLanguage(), "fr");
    uxProductInfo::instance()->parseProductInfoContent(
        "<C><Product><LocaleType>it</LocaleType></Product></C>");
    // "it" is not installed, so the product's wish is passed over and the answer is "de" out of
    // the remaining de and fr.
    EXPECT_EQ(mgr->preferedLanguage(), "de");
}
