/*
 * Checks the product's data files as they lie in the resource folder: the two XML files under cfg,
 * the splash screen layout beside the executable, and the help pages. The XML tests go through
 * parse, which reports a broken file and still hands back a document, and then read values by
 * element path or as a table of parameters. Where a file names another one, such as a skin, a
 * language folder, a manual or a link target, the test also checks that it exists.
 */
#include <QColor>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString res(const QString& relative)
{
    return QString(VC_RESOURCES_DIR) + "/" + relative;
}

// A failure is recorded here but does not stop the caller, which goes on with an empty document;
// its lookups then give empty texts.
QDomDocument parse(const QString& path)
{
    QFile file(path);
    QDomDocument doc;
    QString error;
    int line = 0;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(doc.setContent(&file, &error, &line))
        << path.toStdString() << ":" << line << " " << error.toStdString();
    return doc;
}

// Walks down a path such as "Company/Title", taking the first child of that name at each step. A
// step that is not found gives a null element, so a missing element reads as an empty text rather
// than failing here.
QString text(const QDomElement& parent, const QString& path)
{
    QDomElement e = parent;
    for (const QString& name : path.split('/'))
        e = e.firstChildElement(name);
    return e.text();
}

QMap<QString, QString> globalParams(const QDomDocument& doc)
{
    QMap<QString, QString> params;
    for (QDomElement p = doc.documentElement().firstChildElement("Param"); !p.isNull();
         p = p.nextSiblingElement("Param")) {
        // A name given twice is reported, since the table can keep one value only; the later one
        // replaces the earlier.
        EXPECT_FALSE(params.contains(p.attribute("name"))) << p.attribute("name").toStdString();
        params.insert(p.attribute("name"), p.attribute("value"));
    }
    return params;
}

// Gathers text and attribute values at any depth, in document order. Element names and comments
// are not gathered.
void collectValues(const QDomNode& node, QStringList* values)
{
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText())
            values->append(n.nodeValue());
        // Nodes other than elements have no attributes and give a count of zero.
        const QDomNamedNodeMap attributes = n.attributes();
        for (int i = 0; i < attributes.count(); ++i)
            values->append(attributes.item(i).nodeValue());
        collectValues(n, values);
    }
}

} // namespace

TEST(ProductFiles, ProductInformationNamesTheProductAndItsInstalledSkinAndLanguages)
{
    const QDomDocument doc = parse(res("cfg/cfg.xml"));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "Config");
    EXPECT_EQ(text(root, "Company/Title"), "VConv");
    EXPECT_EQ(text(root, "Company/FullName"), "VConv Software");
    EXPECT_EQ(text(root, "Product/Name"), "Video Converter");
    EXPECT_EQ(text(root, "Program/Name"), "Video Converter");
    EXPECT_FALSE(text(root, "Product/Version").isEmpty());
    EXPECT_LE(text(root, "Company/FoundYear").toInt(), text(root, "Company/ToYear").toInt());

    EXPECT_TRUE(QFileInfo(res("uxsk/" + text(root, "Company/DefaultSkin"))).isDir());
    EXPECT_TRUE(QFileInfo(res("i18n/" + text(root, "Company/DefaultLanguage"))).isDir());
    for (const QString& skin : text(root, "Company/AllowedSkins").split(':', Qt::SkipEmptyParts))
        EXPECT_TRUE(QFileInfo(res("uxsk/" + skin)).isDir()) << skin.toStdString();
    const QStringList languages = text(root, "Company/AllowedLanguages").split(':', Qt::SkipEmptyParts);
    // The order counts as well: "de:en" would fail.
    EXPECT_EQ(languages, QStringList({"en", "de"}));

    // Codes are collected in document order and compared with the allowed languages at the end, so
    // a record that is missing, repeated or out of order fails.
    QStringList records;
    for (QDomElement lang = root.firstChildElement("Product").firstChildElement("Language"); !lang.isNull();
         lang = lang.nextSiblingElement("Language")) {
        const QString code = lang.attribute("lang");
        records << code;
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(languages.contains(code));
        EXPECT_FALSE(text(lang, "Name").isEmpty());
        EXPECT_EQ(lang.firstChildElement("LocaleManual").attribute("enable"), "1");
        // The element's text is a path relative to the resource folder.
        EXPECT_TRUE(QFileInfo(res(text(lang, "LocaleManual"))).isFile());
    }
    EXPECT_EQ(records, languages);
}

TEST(ProductFiles, ExtendParametersSwitchOnFileDvdAndBlurayInput)
{
    const QDomDocument doc = parse(res("cfg/product_extend.xml"));
    EXPECT_EQ(doc.documentElement().tagName(), "Extend");
    const QMap<QString, QString> params = globalParams(doc);
    for (const char* name : {"enableVideoInput", "enableDVDInput", "enableBDInput"})
        EXPECT_EQ(params.value(name).toInt(), 1) << name;
    // A parameter that is absent also reads as 0, so leaving one of these out is as good as
    // switching it off.
    for (const char* name :
         {"isOnlyAudioOutput", "notEnableEdit", "isCUEFileUnsupported", "isMustHaveVideoStream"})
        EXPECT_EQ(params.value(name).toInt(), 0) << name;
    // Four numbers parted by single spaces; a doubled space would add an empty part and make five.
    EXPECT_EQ(params.value("gettingStartedBorder").split(' ').size(), 4);
}

// The program must start and work with no network, and nothing it ships may
// send the user anywhere.
TEST(ProductFiles, NoProductFileHoldsANetworkAddress)
{
    for (const char* file : {"cfg/cfg.xml", "cfg/product_extend.xml"}) {
        QStringList values;
        collectValues(parse(res(file)), &values);
        // An empty list means the file could not be parsed, and the loop below would then pass
        // without looking at anything.
        ASSERT_FALSE(values.isEmpty());
        for (const QString& value : values) {
            EXPECT_FALSE(value.contains("://")) << file << ": " << value.toStdString();
            EXPECT_FALSE(value.contains("www.", Qt::CaseInsensitive)) << file << ": " << value.toStdString();
            EXPECT_FALSE(value.contains('@')) << file << ": " << value.toStdString();
        }
    }
}

TEST(ProductFiles, SplashLayoutBesideTheExecutableFitsItsPicture)
{
    const QDomDocument doc = parse(QString(VC_BIN_DIR) + "/splashscreen.xml");
    // The layout has to be the very first node under the root; a comment placed before it would
    // fail the next check.
    const QDomNode first = doc.documentElement().firstChild();
    ASSERT_TRUE(first.isElement());
    const QDomElement layout = first.toElement();
    const QImage picture(res("splashscreen.png"));
    ASSERT_FALSE(picture.isNull());
    const QSize size(layout.firstChildElement("Width").text().toInt(),
                     layout.firstChildElement("Height").text().toInt());
    EXPECT_EQ(size, picture.size());

    for (const char* line : {"Message", "Version", "CopyRight"}) {
        SCOPED_TRACE(line);
        const QDomElement e = layout.firstChildElement(line);
        ASSERT_FALSE(e.isNull());
        const QRect rect(e.attribute("x").toInt(), e.attribute("y").toInt(), e.attribute("width").toInt(),
                         e.attribute("height").toInt());
        // Missing attributes read as 0, so a line without width or height is caught as an empty
        // rectangle.
        EXPECT_FALSE(rect.isEmpty());
        // The line must lie wholly inside the picture: in a width of 513, x 500 with width 13 fits
        // and width 14 does not.
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(rect));
        EXPECT_TRUE(QColor::isValidColor(e.attribute("color")));
        EXPECT_TRUE(QStringList({"left", "center", "right"}).contains(e.attribute("halign")));
        EXPECT_TRUE(QStringList({"top", "center", "bottom"}).contains(e.attribute("valign")));
    }
}

TEST(ProductFiles, HelpPagesLinkOnlyTheirOwnFiles)
{
    // Group 1 is the value between double quotes; a value in single quotes is not matched.
    static const QRegularExpression link("(?:href|src)=\"([^\"]*)\"");
    for (const char* page : {"help/help.html", "help_de/help.html"}) {
        QFile file(res(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(html.contains("://")) << page;
        auto it = link.globalMatch(html);
        ASSERT_TRUE(it.hasNext()) << page;
        while (it.hasNext()) {
            const QString target = it.next().captured(1);
            // Targets are resolved from the folder of the page. Each must be a file by its full
            // text, so a link with a "#" part would fail.
            EXPECT_TRUE(QFileInfo(QFileInfo(res(page)).dir(), target).isFile())
                << page << " -> " << target.toStdString();
        }
    }
}
