#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList kLanguages{"en", "de"};

QString languageDir(const QString& code)
{
    return QString(VC_RESOURCES_DIR) + "/i18n/" + code;
}

struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

QList<Message> readTs(const QString& path)
{
    QFile file(path);
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
        return {};
    QList<Message> messages;
    for (QDomElement ctx = doc.documentElement().firstChildElement("context"); !ctx.isNull();
         ctx = ctx.nextSiblingElement("context")) {
        const QString name = ctx.firstChildElement("name").text();
        for (QDomElement msg = ctx.firstChildElement("message"); !msg.isNull();
             msg = msg.nextSiblingElement("message")) {
            const QDomElement tr = msg.firstChildElement("translation");
            messages.append({name, msg.firstChildElement("source").text(), tr.text(),
                             tr.attribute("type") != "unfinished"});
        }
    }
    return messages;
}

int mnemonics(const QString& text)
{
    QString t = text;
    return t.remove("&&").count('&');
}

// Installs the language's translators for the lifetime of the object, the
// way the resource manager does.
class Installed
{
public:
    explicit Installed(const QString& code)
    {
        const QDir dir(languageDir(code));
        for (const QString& name : dir.entryList({"*_" + code + ".qm"}, QDir::Files)) {
            auto translator = std::make_unique<QTranslator>();
            loaded &= translator->load(dir.absoluteFilePath(name));
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }
    ~Installed()
    {
        for (auto& t : translators)
            QCoreApplication::removeTranslator(t.get());
    }
    bool loaded = true;
    std::vector<std::unique_ptr<QTranslator>> translators;
};

} // namespace

TEST(Languages, EveryLanguageFolderHoldsTranslationsThatLoad)
{
    for (const QString& code : kLanguages) {
        SCOPED_TRACE(code.toStdString());
        Installed installed(code);
        EXPECT_FALSE(installed.translators.empty());
        EXPECT_TRUE(installed.loaded);
        for (const auto& t : installed.translators)
            EXPECT_FALSE(t->isEmpty());
    }
}

TEST(Languages, GermanTranslatesTheTextsOfEachContextAndEnglishKeepsThem)
{
    struct Case
    {
        const char* context;
        const char* source;
        const char* german;
    };
    const Case cases[] = {
        {"VideoConverter_Main", "Loading skin...", "Skin wird geladen..."},
        {"VideoConverter_Main", "Version:", "Version:"},
        {"Framework_String", "Update", "Aktualisierung"},
        {"uxMainWindowBase", "&Language", "S&prache"},
        {"uxAboutDlg", "Version: %1", "Version: %1"},
        {"uxSrcMgr", "Default", "Standard"},
        {"Framework_LanguageName_String", "German", "Deutsch"},
        {"MainWindow", "Convert", "Umwandeln"},
        {"MainWindow", "Merge checked files into one file ",
         "Angehakte Dateien zu einer Datei zusammenfügen "},
        {"MainWindowBase", "Are you sure to quit?", "Möchten Sie das Programm wirklich beenden?"},
        {"QPlatformTheme", "Cancel", "Abbrechen"},
    };
    {
        Installed german("de");
        for (const Case& c : cases)
            EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.german))
                << c.context << " / " << c.source;
    }
    Installed english("en");
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.source));
}

TEST(Languages, SourcesAgreeAndEveryTranslationKeepsItsMarkers)
{
    const QString dir = QString(VC_RESOURCES_SOURCE_DIR) + "/i18n";
    QSet<QString> keys[2];
    for (int i = 0; i < kLanguages.size(); ++i) {
        const QString code = kLanguages.at(i);
        const QList<Message> messages = readTs(dir + "/videoconverter_" + code + ".ts");
        ASSERT_FALSE(messages.isEmpty()) << code.toStdString();
        for (const Message& m : messages) {
            SCOPED_TRACE((code + " " + m.context + " / " + m.source).toStdString());
            EXPECT_FALSE(keys[i].contains(m.context + '\n' + m.source)) << "twice";
            keys[i].insert(m.context + '\n' + m.source);
            EXPECT_TRUE(m.finished);
            ASSERT_FALSE(m.translation.isEmpty());
            EXPECT_EQ(mnemonics(m.translation), mnemonics(m.source));
            EXPECT_EQ(m.translation.count("%1"), m.source.count("%1"));
            EXPECT_EQ(m.translation.endsWith(' '), m.source.endsWith(' '));
        }
    }
    EXPECT_EQ(keys[0], keys[1]);
}
