/*
 * Checks that uxSettingsNesting finds the serialized variants in INI text and measures how deeply
 * they are nested. The first two tests use values of known depth, at the limit and in the various
 * places a file can hold them. The last one builds random files and compares two views of each:
 * the values found in the text and the ones QSettings decodes. Only text of small depth is handed
 * to QSettings; the very deep values are merely measured.
 */
#include "uxSettingsNesting.h"
#include "NestedSettingsValue.h"
#include "TestEnv.h"

#include <QDataStream>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <iterator>

using namespace NestedSettingsValue;

namespace {

// The innermost int of the nested forms, which no text read as a string becomes.
bool holdsTheLeaf(const QVariant& value)
{
    if (value.type() == QVariant::Int)
        return value.toInt() == 7;
    // For a value that is no list toList() gives an empty one, so the recursion ends there with
    // false.
    for (const QVariant& element : value.toList()) {
        if (holdsTheLeaf(element))
            return true;
    }
    return false;
}

} // namespace

TEST(uxSettingsNesting, MeasuresEveryFormOfValueThatHoldsVariants)
{
    for (const Form& form : forms()) {
        SCOPED_TRACE(form.name);
        // The limit itself still passes; one level more is refused below.
        for (int depth : {1, 3, uxSettingsNesting::kMostNesting}) {
            const QByteArray text = "[General]\nkey=" + value(form, depth) + "\n";
            const QList<uxSettingsNesting::StoredValue> values = uxSettingsNesting::storedValues(text);
            // Has to stop the test on a wrong count, because the next check takes the first
            // element.
            ASSERT_EQ(values.size(), 1) << depth;
            EXPECT_EQ(uxSettingsNesting::nesting(values[0]), depth);
            EXPECT_FALSE(uxSettingsNesting::tooDeep(text)) << depth;
        }
        // The depth of 100000 shows that the measuring itself copes with input far beyond the
        // limit.
        for (int depth : {uxSettingsNesting::kMostNesting + 1, 100000})
            EXPECT_TRUE(uxSettingsNesting::tooDeep("[General]\nkey=" + value(form, depth) + "\n")) << depth;
    }
}

// Wherever the INI reader would take a value as a stored variant, the deep
// one is found; the same places with a shallow value pass.
TEST(uxSettingsNesting, FindsTheValueWhereverTheReaderTakesItFrom)
{
    const Form list = forms().first();
    const auto deep = [&list](int depth) { return value(list, depth); };
    // Each row wraps a value into a complete file text. The rows with an escaped at sign drop the
    // value's first byte and write it as \x40 or \100, both 64, the code of that character.
    const struct
    {
        const char* name;
        std::function<QByteArray(const QByteArray&)> place;
    } cases[] = {
        {"plain", [](const QByteArray& v) { return "[General]\nkey=" + v + "\n"; }},
        {"quoted", [](const QByteArray& v) { return "key=\"" + v + "\"\n"; }},
        {"spaces around", [](const QByteArray& v) { return "key = \t" + v + "  \n"; }},
        {"second of a list", [](const QByteArray& v) { return "key=a, " + v + ", b\n"; }},
        {"after a comment line", [](const QByteArray& v) { return "; a = \"note\n[Preview]\nvolume=" + v; }},
        {"comment after it", [](const QByteArray& v) { return "key=" + v + " ; note\n"; }},
        {"line ends of Windows",
         [](const QByteArray& v) { return "[a]\r\nx=1\r\nkey=" + v + "\r\ny=2\r\n"; }},
        {"continued over a line end",
         [](const QByteArray& v) {
             // Looks for a hex escape from byte 40 on, so that the line is broken in front of an
             // escape and not inside one.
             const int cut = v.indexOf("\\x", 40);
             return "key=" + v.left(cut) + "\\\n" + v.mid(cut) + "\n";
         }},
        {"at sign escaped in hex", [](const QByteArray& v) { return "key=\\x40" + v.mid(1) + "\n"; }},
        {"at sign escaped in octal", [](const QByteArray& v) { return "key=\\100" + v.mid(1) + "\n"; }},
        {"after a byte order mark", [](const QByteArray& v) { return "\xef\xbb\xbfkey=" + v + "\n"; }},
        {"after a key whose quote spans a line",
         [](const QByteArray& v) { return "\"a\nb\"=1\nkey=" + v + "\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray shallow = c.place(deep(3));
        EXPECT_FALSE(uxSettingsNesting::tooDeep(shallow));
        EXPECT_TRUE(uxSettingsNesting::tooDeep(c.place(deep(1000))));

        // The place is one Qt's reader decodes.
        const QString file = TestEnv::newDir("settings-nesting") + "/place.ini";
        ASSERT_TRUE(TestEnv::writeFile(file, shallow));
        QSettings store(file, QSettings::IniFormat);
        bool decoded = false;
        for (const QString& key : store.allKeys())
            decoded = decoded || holdsTheLeaf(store.value(key));
        // Without this check a row could describe a place that Qt never decodes, and finding the
        // deep value there would prove nothing.
        EXPECT_TRUE(decoded);
    }
}

namespace {

QByteArray serialized(const QVariant& value, QDataStream::Version version)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The byte layout depends on the stream version, so it has to be set before the value is
    // written.
    stream.setVersion(version);
    stream << value;
    return bytes;
}

// The maps a value read from a store holds, each as its bytes.
QSet<QByteArray> mapsIn(const QVariant& value)
{
    // A map is taken whole, with the maps inside it as part of its bytes, while lists are searched
    // element by element, since a line with commas is read as a list. Writing each map in one
    // fixed version makes equal maps compare equal, whatever version they were stored in.
    QSet<QByteArray> maps;
    if (value.type() == QVariant::Map)
        maps << serialized(value, QDataStream::Qt_5_15);
    else if (value.type() == QVariant::List)
        for (const QVariant& element : value.toList())
            maps += mapsIn(element);
    return maps;
}

// A map value in one of the ways a file may spell its bytes, Qt's own among them.
QByteArray spelled(const QByteArray& raw, QRandomGenerator& random)
{
    QByteArray text;
    for (int i = 0; i < raw.size(); ++i) {
        const uchar c = uchar(raw[i]);
        // The byte that follows decides which escapes are possible, because the reader goes on
        // taking digits into an escape: byte 1 before the character 5, written as \1, would be
        // read as \15, which is 13. After the last byte comes the closing bracket, hence the
        // default.
        const char next = i + 1 < raw.size() ? raw[i + 1] : ')';
        const bool hexNext = isxdigit(uchar(next));
        const bool octalNext = next >= '0' && next <= '7';
        // Picks octal, plain or hex spelling. Plain is only for printable characters that mean
        // nothing to the INI reader. A byte that cannot take the chosen way falls through to hex,
        // where an unknown escape, \z, ends the digits if another hex digit follows.
        const int way = random.bounded(3);
        if (way == 0 && !octalNext)
            text += '\\' + QByteArray::number(c, 8);
        else if (way == 1 && c > 0x20 && c < 0x7f && !strchr("\\\",;=", c))
            text += char(c);
        else if (!hexNext)
            text += "\\x" + QByteArray::number(c, 16);
        else // a dropped escape ends the hex digits
            text += "\\x" + QByteArray::number(c, 16) + "\\z";
    }
    return text;
}

} // namespace

// Random files of quotes, lists, escapes, comments and line ends around
// stored maps: every map Qt's reader decodes is among the values measured.
TEST(uxSettingsNesting, MeasuresEveryValueQtsReaderDecodes)
{
    const char* const noise[] = {"ab",    " ",   "\t",  ",",    "\"",    "\\",     "\\\n",    "\n",
                                 "\r\n",  "\r",  ";",   "=",    "\\x41", "\\101",  "\\n",     "@@",
                                 "[s]\n", "\\x", "\\9", "\\\"", " , ",   "\n;c\n", "\"a,b\"", "\\\\"};
    const char* const prefixes[] = {"@Variant(",     "\\x40Variant(", "\\100Variant(", "\"@Variant(",
                                    "@\\x56ariant(", " @Variant(",    "\\\n@Variant("};
    // The fixed seed gives the same files on every run, so a failure can be repeated.
    QRandomGenerator random(48);
    const QString dir = TestEnv::newDir("settings-nesting-random");
    int decoded = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray text;
        int id = 0;
        for (int line = 0, lines = 1 + random.bounded(6); line < lines; ++line) {
            text += "k" + QByteArray::number(line) + "=";
            for (int piece = 0, pieces = random.bounded(8); piece < pieces; ++piece) {
                // About two pieces in three are noise, the rest stored maps.
                if (random.bounded(3) != 0) {
                    text += noise[random.bounded(int(std::size(noise)))];
                    continue;
                }
                // The running id makes every map of a file different, so finding one cannot hide
                // that another was missed.
                QVariant map = QVariantMap{{"id", ++id}};
                for (int level = random.bounded(3); level > 0; --level)
                    map = QVariantMap{{"n", map}};
                // The bytes are written in the Qt 4.0 stream format, the one that belongs to
                // @Variant. One map in three is followed by a quote, whether or not one was
                // opened, which also yields unbalanced lines.
                text += prefixes[random.bounded(int(std::size(prefixes)))] +
                        spelled(serialized(map, QDataStream::Qt_4_0), random) +
                        (random.bounded(3) ? ")" : ")\"");
            }
            text += random.bounded(2) ? "\n" : "\r\n";
        }
        QSet<QByteArray> measured;
        for (const uxSettingsNesting::StoredValue& stored : uxSettingsNesting::storedValues(text)) {
            QByteArray bytes = stored.bytes;
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            // Each value has to be read with the version found for it, or its bytes would decode
            // differently.
            stream.setVersion(stored.version);
            QVariant v;
            stream >> v;
            measured += mapsIn(v);
        }
        // A file of its own each time: Qt keeps what it read of a path.
        const QString file = dir + "/" + QString::number(round) + ".ini";
        ASSERT_TRUE(TestEnv::writeFile(file, text));
        QSettings store(file, QSettings::IniFormat);
        for (const QString& key : store.allKeys()) {
            if (key.isEmpty())
                continue; // a line of no key, which QSettings does not give
            for (const QByteArray& map : mapsIn(store.value(key))) {
                ++decoded;
                // The comparison goes one way: whatever Qt decodes must have been measured, while
                // measuring more than Qt decodes is allowed.
                EXPECT_TRUE(measured.contains(map)) << text.toStdString();
            }
        }
    }
    // Noise spoils many of the maps, so this makes sure that enough were decoded for the
    // comparison to mean something.
    EXPECT_GT(decoded, 300);
}
