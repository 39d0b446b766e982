/*
 * Makes sure that each kind of XML the program reads is refused when its elements nest too deeply
 * and accepted right at the bound. A table of readers takes the same generated text through
 * different ways in: plain and enciphered configuration files, product and affiliate data, the
 * splash layout and a network reply. Each reader prepares what it needs and reports one yes or no,
 * so a single test can run every reader against every depth. The remaining tests call
 * uxBoundedXml::load() directly for its reasons and for nesting that arises from entities.
 */
#include "uxBoundedXml.h"
#include "Framework.h"
#include "GetPopUrl.h"
#include "NestedXml.h"
#include "ServicesTree.h"
#include "TestHttpServer.h"
#include "uxAffiliateInfo.h"
#include "uxSplashScreen.h"

#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A reader of one kind of XML, through the loader the program uses; true
// when it took the text and the value that `first` holds came through.
struct Reader
{
    const char* name;
    // The text under test is built from these two: the outermost element that the reader expects,
    // and the markup that carries the value to look for.
    QByteArray root;
    QByteArray first;
    // False means that the text was refused or that the value did not come through; the two are
    // not told apart.
    std::function<bool(const QString& tree, const QByteArray& xml)> loads;
};

bool loadsProduct(const QString& tree)
{
    // A successful parse alone would not show that the nested text was the one read, so the title
    // from it is compared as well.
    ServicesTree::start(tree, false);
    uxProductInfo* info = uxProductInfo::instance();
    return info->parseProductInfoContent(uxSrcMgr::instance()->productInfoContent()) &&
           info->companyTitle() == "Nested";
}

bool answers(const QByteArray& reply)
{
    TestHttpServer server;
    server.setReply(reply);
    // The address of the local server is slipped in as the query prefix, so that GetPopUrl sends
    // its request there. It sits inside an attribute, hence the escaping.
    const QString extend = QString("<Extend><Param name=\"QueryUrlPrefix\" value=\"%1\"/></Extend>")
                               .arg(server.url("/promo/").toHtmlEscaped());
    if (!uxProductInfo::instance()->parseProductExtendInfoContent(extend))
        return false;
    GetPopUrl pop;
    // The spy is connected before the request goes out, so that the signal cannot be missed.
    // Exactly one request must have arrived, or the preview address would prove nothing about this
    // reply.
    QSignalSpy finished(&pop, &GetPopUrl::ReplyFinished);
    pop.sendRequstUrlMessage();
    if (!TestEnv::waitFor([&] { return !finished.isEmpty(); }) || server.requests.size() != 1)
        return false;
    return pop.getPreviewUrl() == "http://127.0.0.1/nested";
}

const QList<Reader>& readers()
{
    static const QList<Reader> list = {
        {"cfg.xml", "Config", "<Company><Title>Nested</Title></Company>",
         [](const QString& tree, const QByteArray& xml) {
             ServicesTree::writeFile(tree + "/cfg/cfg.xml", xml);
             return loadsProduct(tree);
         }},
        {"cfg.info", "Config", "<Company><Title>Nested</Title></Company>",
         [](const QString& tree, const QByteArray& xml) {
             ServicesTree::writeFile(tree + "/plain.xml", xml);
             // The plain text is first turned into cfg.info by a separate program. Its exit code
             // is checked, because a failed conversion would otherwise look like a refusal by the
             // reader.
             return TestEnv::run(VC_ENCIPHER_PROGRAM, {tree + "/plain.xml", tree + "/cfg/cfg.info"}) == 0 &&
                    loadsProduct(tree);
         }},
        {"product_extend.xml", "Extend", "<Param name=\"Probe\" value=\"Nested\"/>",
         [](const QString& tree, const QByteArray& xml) {
             ServicesTree::writeFile(tree + "/cfg/product_extend.xml", xml);
             ServicesTree::start(tree, false);
             uxProductInfo* info = uxProductInfo::instance();
             return info->parseProductExtendInfoContent(uxSrcMgr::instance()->productExtendInfoContent()) &&
                    info->extendParam("Probe") == "Nested";
         }},
        {"affiliate.xml", "affiliate", "<purchase_code value=\"Nested\"/>",
         [](const QString& tree, const QByteArray& xml) {
             ServicesTree::writeFile(tree + "/cfg/affiliate.xml", xml);
             ServicesTree::start(tree);
             uxAffiliateInfo::release();
             uxProductInfo* info = uxProductInfo::instance();
             info->setAffiliateSource(uxAffiliateInfo::instance());
             // The result is worked out before the clean-up, since it reads the instance that is
             // about to go. The product information then drops its source first, so that it is not
             // left pointing at a released object.
             const bool loaded =
                 info->parseAffiliateInfoContent(uxSrcMgr::instance()->affiliateInfoContent()) &&
                 uxAffiliateInfo::instance()->affiliateID() == "Nested" && info->affiliateID() == "Nested";
             info->setAffiliateSource(nullptr);
             uxAffiliateInfo::release();
             return loaded;
         }},
        {"splashscreen.xml", "Splash", "<Layout><Width>321</Width></Layout>",
         [](const QString&, const QByteArray& xml) {
             uxSplashScreen::Layout layout;
             return uxSplashScreen::parseLayout(xml, &layout) && layout.width == 321;
         }},
        {"a reply from the network", "reply", "<urls><PreviewUrl>http://127.0.0.1/nested</PreviewUrl></urls>",
         [](const QString& tree, const QByteArray& xml) {
             // The services start from the tree as it was made; only the reply carries the nested
             // text.
             ServicesTree::start(tree);
             return answers(xml);
         }},
    };
    return list;
}

class BoundedXml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServicesTree::clearStores();
        // Requests need a manager, and each test gets its own, which is withdrawn again before the
        // services stop.
        Framework::setNetworkAccessManager(new QNetworkAccessManager);
    }
    void TearDown() override
    {
        Framework::setNetworkAccessManager(nullptr);
        ServicesTree::stopServices();
    }
};

} // namespace

TEST_F(BoundedXml, EveryReaderRefusesATextNestedDeeperThanTheBoundAndTakesOneAtIt)
{
    // The two depths around the bound pin it exactly: kMostNesting itself is accepted and one
    // level more is refused.
    const struct
    {
        int depth;
        bool loads;
    } depths[] = {{NestedXml::kHandedDepth, false},
                  {uxBoundedXml::kMostNesting + 1, false},
                  {uxBoundedXml::kMostNesting, true}};
    for (const Reader& reader : readers()) {
        for (const auto& d : depths) {
            // The tree is made anew for each pass, because most readers write their text into it.
            const QString tree = ServicesTree::make("nested");
            EXPECT_EQ(reader.loads(tree, NestedXml::document(reader.root, reader.first, d.depth)), d.loads)
                << reader.name << " nested " << d.depth << " deep";
        }
    }
}

TEST_F(BoundedXml, TheReasonSaysWhy)
{
    QDomDocument document;
    QString reason;
    EXPECT_FALSE(
        uxBoundedXml::load(&document, NestedXml::document("r", "<a/>", NestedXml::kHandedDepth), &reason));
    // A text that is too deep is reported with its line alone, while the ill-formed one below is
    // reported with line and column.
    EXPECT_EQ(reason,
              QString("line 2: its elements nest deeper than %1 levels").arg(uxBoundedXml::kMostNesting));
    // A refusal must leave no half-built tree behind. The same document object is then used again
    // and has to take a good text.
    EXPECT_TRUE(document.documentElement().isNull());

    EXPECT_FALSE(uxBoundedXml::load(&document, QString("<r><a></r>"), &reason));
    EXPECT_TRUE(reason.startsWith("line 1, column ")) << reason.toStdString();
    EXPECT_TRUE(uxBoundedXml::load(&document, QString("<r><a/></r>"), &reason));
    EXPECT_EQ(document.documentElement().firstChildElement().tagName(), "a");
}

TEST_F(BoundedXml, NestingBuiltByEntitiesIsMeasuredToo)
{
    // Each entity holds one element and the next entity: the DOM parser
    // expands them into a chain as deep as there are entities.
    const auto chain = [](int entities) {
        // With two entities, e0 is <n>&e1;</n> and e1 is <n>x</n>, so the body grows to
        // <r><n><n>x</n></n></r>: three levels from two entities.
        QByteArray dtd = "<!DOCTYPE r [\n";
        for (int i = 0; i < entities; ++i) {
            const QByteArray next =
                i + 1 < entities ? "&e" + QByteArray::number(i + 1) + ";" : QByteArray("x");
            dtd += "<!ENTITY e" + QByteArray::number(i) + " \"<n>" + next + "</n>\">\n";
        }
        return dtd + "]>\n<r>&e0;</r>\n";
    };
    QDomDocument document;
    QString reason;
    // The root adds one level, so kMostNesting - 1 entities land exactly on the bound and one more
    // goes past it.
    EXPECT_TRUE(uxBoundedXml::load(&document, chain(uxBoundedXml::kMostNesting - 1), &reason))
        << reason.toStdString();
    EXPECT_FALSE(uxBoundedXml::load(&document, chain(uxBoundedXml::kMostNesting), &reason));
    EXPECT_TRUE(reason.contains("nest deeper than")) << reason.toStdString();
    // Past the stream reader's expansion limit the DOM parser would still
    // go on; what nothing has measured is refused.
    EXPECT_FALSE(uxBoundedXml::load(&document, chain(5000), &reason));
    EXPECT_TRUE(document.documentElement().isNull());
}
