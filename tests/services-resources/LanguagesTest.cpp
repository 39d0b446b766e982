/*
 * Checks the translations from several sides: the .ts sources are read as XML, the compiled .qm
 * files are installed as Qt translators, and texts from elsewhere are held against the German
 * messages. Those texts come from an lupdate scan of the sources, from the SQLite profile
 * catalogue and from the words inside SVG drawings. The scan and the catalogue share one path:
 * germanMessages builds a lookup table, untranslated names the reason a text fails, and the test
 * lists the failures together. Translators are global to the application, so the tests that
 * install them tie them to a scope.
 */
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QStringList kLanguages{"en", "de"};

QString languageDir(const QString& code)
{
    return QString(VC_RESOURCES_DIR) + "/i18n/" + code;
}

// One message element of a .ts file with the name of the context around it. The same source text
// may occur in several contexts, so neither field identifies a message alone.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

// Returns an empty list when the file cannot be opened or is not well-formed XML, which looks the
// same as a file without messages. Callers that need messages must check for that themselves.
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
            // A message without a translation element gives a null element here: its text is
            // empty, yet it counts as finished because it has no type "unfinished". That is why
            // the checks look at the text as well as at the flag.
            const QDomElement tr = msg.firstChildElement("translation");
            messages.append({name, msg.firstChildElement("source").text(), tr.text(),
                             tr.attribute("type") != "unfinished"});
        }
    }
    return messages;
}

QString sourcesDir()
{
    return QString(VC_RESOURCES_SOURCE_DIR) + "/i18n";
}

// Serves both as the lookup key and as the wording in failure lists, for example "MainWindow /
// Convert".
QString key(const QString& context, const QString& source)
{
    return context + " / " + source;
}

// The committed German messages by context and source.
QHash<QString, Message> germanMessages()
{
    QHash<QString, Message> messages;
    // An unreadable file leaves the table empty, and each text looked up in it is then reported as
    // missing. Of two messages with the same key the later one stays.
    for (const Message& m : readTs(sourcesDir() + "/videoconverter_de.ts"))
        messages.insert(key(m.context, m.source), m);
    return messages;
}

// Why a text shown to users is not German yet, or an empty text when it is.
QString untranslated(const QHash<QString, Message>& german, const QString& context, const QString& source)
{
    const auto it = german.constFind(key(context, source));
    if (it == german.cend())
        return "missing";
    // A translation of nothing but spaces counts as unfinished too, whatever its flag says.
    if (!it->finished || it->translation.trimmed().isEmpty())
        return "unfinished";
    return QString();
}

// Counts the shortcut markers of a text. Qt writes a literal ampersand as "&&", so those pairs are
// taken out first: "Save && &Quit" has one marker, not three.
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
            // The &= keeps a failure once it has happened while the remaining files are still
            // loaded, so one bad file makes the whole set count as not loaded.
            loaded &= translator->load(dir.absoluteFilePath(name));
            // Qt keeps just the pointer and does not take ownership; the translator stays alive
            // because the vector below holds it.
            QCoreApplication::installTranslator(translator.get());
            translators.push_back(std::move(translator));
        }
    }
    // Takes the translators out of the application while they still exist; the vector frees them
    // after this body has run. Texts looked up later no longer see this language.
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
        // A folder without matching files leaves loaded at true, so an empty set has to be caught
        // separately.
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
    // Contexts and sources must match the messages to the letter, including the space at the end
    // of "Merge checked files into one file ". "Version:" is the same word in both languages, so
    // an equal result is right there.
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
        // The block removes German before English is installed. Otherwise the German translators
        // would stay behind the English ones and could answer for a text English does not have.
        Installed german("de");
        for (const Case& c : cases)
            EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.german))
                << c.context << " / " << c.source;
    }
    Installed english("en");
    // The English result must equal the source text, which is also what Qt returns when no
    // translator knows the text.
    for (const Case& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.source), QString::fromUtf8(c.source));
}

TEST(Languages, SourcesAgreeAndEveryTranslationKeepsItsMarkers)
{
    const QString dir = QString(VC_RESOURCES_SOURCE_DIR) + "/i18n";
    // One set for each entry of kLanguages, by the same index: 0 is English, 1 is German. A longer
    // language list needs a larger array.
    QSet<QString> keys[2];
    for (int i = 0; i < kLanguages.size(); ++i) {
        const QString code = kLanguages.at(i);
        const QList<Message> messages = readTs(dir + "/videoconverter_" + code + ".ts");
        ASSERT_FALSE(messages.isEmpty()) << code.toStdString();
        for (const Message& m : messages) {
            SCOPED_TRACE((code + " " + m.context + " / " + m.source).toStdString());
            // A repeated pair of context and source is an error, since a lookup by that pair could
            // not tell the two messages apart.
            EXPECT_FALSE(keys[i].contains(m.context + '\n' + m.source)) << "twice";
            keys[i].insert(m.context + '\n' + m.source);
            EXPECT_TRUE(m.finished);
            // Stops the whole test at the first empty translation; the marker counts below would
            // mean nothing for it.
            ASSERT_FALSE(m.translation.isEmpty());
            // The shortcut may move to another letter but must not vanish or double: "&Language"
            // and "S&prache" both count one.
            EXPECT_EQ(mnemonics(m.translation), mnemonics(m.source));
            EXPECT_EQ(m.translation.count("%1"), m.source.count("%1"));
            // Some sources end in a space, and the translation has to carry it over; a space added
            // by the translation fails as well.
            EXPECT_EQ(m.translation.endsWith(' '), m.source.endsWith(' '));
        }
    }
    EXPECT_EQ(keys[0], keys[1]);
}

TEST(Languages, GermanTranslatesEveryTextTheSourcesOffer)
{
    const QString lupdate = QStringLiteral(VC_LUPDATE);
    // A machine without the tool skips this test instead of failing it.
    if (lupdate.isEmpty() || !QFileInfo(lupdate).isExecutable())
        GTEST_SKIP() << "lupdate is not installed (qttools5-dev-tools)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scanned = dir.filePath("sources.ts");
    QProcess run;
    // Puts error output into the same stream, so that the message of a failed run shows it.
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The list of sources is one string split at "|", and each part becomes an argument of its
    // own, so a path with spaces needs no quoting.
    run.start(lupdate, QStringList{"-silent", "-locations", "none"}
                           << QString(VC_TRANSLATED_SOURCES).split('|', Qt::SkipEmptyParts)
                           << QStringList{"-ts", scanned});
    // Waits without a time limit. The result is false when the program could not be started.
    ASSERT_TRUE(run.waitForFinished(-1));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    const QList<Message> offered = readTs(scanned);
    // Guards the loop below: a scan that found nothing, or a result that could not be read, would
    // otherwise pass with no faults.
    ASSERT_GT(offered.size(), 500);

    const QHash<QString, Message> german = germanMessages();
    // Faults are gathered rather than reported one by one, so a single failure shows the complete
    // list to work through.
    QStringList faults;
    for (const Message& m : offered) {
        const QString why = untranslated(german, m.context, m.source);
        if (!why.isEmpty())
            faults << why + ": " + key(m.context, m.source);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " source texts lack a German translation in "
                                  << "resources/i18n/videoconverter_de.ts:\n"
                                  << faults.join('\n').toStdString();
}

TEST(Languages, GermanTranslatesTheNamesOfTheProfileCatalogue)
{
    const QHash<QString, Message> german = germanMessages();
    QStringList faults;
    {
        // The connection and its queries live in this block because removeDatabase must not run
        // while any of them still exists; Qt would warn that the connection is in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "catalogue");
        db.setDatabaseName(QString(VC_RESOURCES_DIR) + "/cfg/profile.data");
        ASSERT_TRUE(db.open());
        // Pairs each query with the translation context under which its texts are looked up.
        const struct
        {
            const char* context;
            const char* query;
        } texts[] = {
            {"FfProfile_Profile", "select name, description from profile_group"},
            {"FfProfile_Profile", "select name, description from profile_item"},
            {"FfProfile_InputFilter", "select name from input_filter"},
        };
        int seen = 0;
        for (const auto& t : texts) {
            QSqlQuery query(t.query, db);
            while (query.next()) {
                // Goes through the columns of the row, so a query for name and description yields
                // two texts to check.
                for (int i = 0; i < query.record().count(); ++i) {
                    const QString text = query.value(i).toString();
                    // A NULL column reads as an empty text and needs no translation.
                    if (text.isEmpty())
                        continue;
                    ++seen;
                    const QString why = untranslated(german, t.context, text);
                    if (!why.isEmpty())
                        faults << why + ": " + key(t.context, text);
                }
            }
        }
        // Proves that the queries delivered rows; a query that fails yields none and would
        // otherwise go unnoticed.
        EXPECT_GT(seen, 60);
    }
    QSqlDatabase::removeDatabase("catalogue");
    EXPECT_TRUE(faults.isEmpty()) << "add them to resources/i18n/runtime_texts.cpp and translate them:\n"
                                  << faults.join('\n').toStdString();
}

TEST(Languages, GermanChangesTheKeyTextsOfTheWindows)
{
    const struct
    {
        const char* context;
        const char* source;
    } cases[] = {
        {"FfVideo_ColumnName_String", "File Name"},
        {"FfVideo_ColumnName_String", "Duration"},
        {"FfVideo_ColumnName_String", "Profile"},
        {"FfVideo_ColumnName_String", "Output Name"},
        {"FfVideo_ColumnName_String", "Type"},
        {"FfVideo_ColumnToolTip_String", "Estimated Size"},
        {"FfVideoPlayer", "Preview"},
        {"FfVideoControlBar", "Snapshot"},
        {"OptionDialog", "General"},
        {"VideoConverterDlg", "Show Preview"},
        {"FfVideoEditorEx", "Watermark"},
        {"FfVideoEditorEx", "Select Picture"},
        {"FfVideoEditor", "Select Picture"},
        {"FfTrimEditDialog", "Set start point"},
        {"FfProfileSettingDlg", "Audio Bitrate must be multiples of 16."},
        {"VideoConverter_Main", "Copyright (C) %1 %2"},
        {"FfProfile_Profile", "Sound only"},
        {"FfProfile_InputFilter", "Other Audio"},
    };
    Installed german("de");
    ASSERT_TRUE(german.loaded);
    for (const auto& c : cases) {
        const QString shown = QCoreApplication::translate(c.context, c.source);
        EXPECT_FALSE(shown.isEmpty()) << c.context << " / " << c.source;
        // Qt returns the source itself when a message is missing, so a difference proves that
        // German answered. Words that are the same in both languages therefore cannot stand in
        // this list.
        EXPECT_NE(shown, QString::fromLatin1(c.source)) << c.context << " / " << c.source;
    }
}

// A picture's words cannot follow the language: a picture carries names
// only ("DVD", the product's), or comes in a drawing of its own for each
// language. The 3D previews once read "L | R half" in a German window.
TEST(Languages, PicturesCarryNoWordsOfOneLanguage)
{
    // Compared with the whole trimmed text of an element: "DVD" passes, "DVD Menu" does not.
    const QSet<QString> names = {"2D", "3D", "DVD", "Blu-ray", "Video Converter", "VConv Software"};
    QStringList languages;
    for (const QString& ts : QDir(sourcesDir()).entryList({"videoconverter_*.ts"}, QDir::Files)) {
        // Takes what follows the first underscore: "videoconverter_de.ts" gives "de", and a code
        // such as "pt_BR" would stay whole.
        const QString code = QFileInfo(ts).completeBaseName().section('_', 1);
        if (code != "en")
            languages << code;
    }
    ASSERT_FALSE(languages.isEmpty());
    const QString art = QString(VC_RESOURCES_SOURCE_DIR) + "/art";
    QDirIterator it(art, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    int pictures = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++pictures;
        const QString stem = path.chopped(4);
        // A drawing made for one language, such as a name ending in "_de.svg", may hold words of
        // that language.
        const bool inOneLanguage = std::any_of(languages.begin(), languages.end(),
                                               [&stem](const QString& c) { return stem.endsWith("_" + c); });
        // A base drawing is let off just when a sibling exists for each language other than
        // English; one missing sibling brings it back under the check.
        const bool perLanguage = std::all_of(languages.begin(), languages.end(), [&stem](const QString& c) {
            return QFileInfo::exists(stem + "_" + c + ".svg");
        });
        if (inOneLanguage || perLanguage)
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QDomDocument svg;
        ASSERT_TRUE(svg.setContent(&file)) << path.toStdString();
        // Sees words kept as text elements; lettering drawn as outlines has no such element and is
        // not looked at.
        const QDomNodeList texts = svg.elementsByTagName("text");
        for (int i = 0; i < texts.size(); ++i) {
            const QString words = texts.at(i).toElement().text().trimmed();
            EXPECT_TRUE(words.isEmpty() || names.contains(words))
                << QDir(art).relativeFilePath(path).toStdString() << ": \"" << words.toStdString() << "\"";
        }
    }
    EXPECT_GT(pictures, 0);
}
