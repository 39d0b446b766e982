/*
 * Finds the serialized variants in the text of an INI file and measures how deeply each one nests.
 * Data passes through in stages: the text is cut into logical lines, the part after the equals
 * sign is unescaped into list elements, and the bytes behind each known marker become one stored
 * value. A stored value is then walked by two functions that call each other, one for a variant
 * and one for a container's entries, sharing a single stream whose position and status carry the
 * progress. The depth travels down as an argument and the deepest level found comes back as the
 * result.
 */
#include "uxSettingsNesting.h"

#include <QBuffer>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

// The reading below follows Qt's own INI reader rule for rule: where it
// ended a line or an element sooner than Qt does, a value Qt decodes would
// go unmeasured.

enum Trait
{
    // Bit flags: a line end carries both, so it is skipped as blank before a line and still stops
    // the scan within one.
    Space = 1,
    Special = 2
};

int traits(char c)
{
    switch (c) {
    case '\t':
    case ' ':
        return Space;
    case '\n':
    case '\r':
        return Space | Special;
    case '"':
    case ';':
    case '=':
    case '\\':
        return Special;
    default:
        return 0;
    }
}

// One logical line from pos: quotes, escaped line ends and comments as Qt
// reads them. equals is its first '=' outside quotes, or -1.
bool readLine(const QByteArray& data, int& pos, int& start, int& length, int& equals)
{
    const int size = data.size();
    bool inQuotes = false;
    equals = -1;
    start = pos;
    while (start < size && (traits(data[start]) & Space))
        ++start;
    int i = start;
    while (i < size) {
        const char ch = data[i++];
        if (!(traits(ch) & Special))
            continue;
        if (ch == '=') {
            if (!inQuotes && equals == -1)
                equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                // The line end stays unread and outside length; the next call skips it as leading
                // space.
                --i;
                break;
            }
        } else if (ch == '\\') {
            // The character after a backslash is taken unseen, so an escaped quote does not toggle
            // inQuotes and an escaped line end continues the line. A two-character line end counts
            // as one.
            if (i < size) {
                const char next = data[i++];
                if (i < size) {
                    const char after = data[i];
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) { // a comment line
            // The line restarts after the comment, so the same call goes on to return the next
            // real line.
            while (i < size && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < size && (traits(data[i]) & Space))
                ++i;
            start = i;
        } else if (!inQuotes) { // a comment after the value
            // Stepping back makes the semicolon the first character of the next call, which drops
            // it as a comment line. For "a=1;x", a line end and "b=2", the first call returns
            // "a=1" and the second "b=2".
            --i;
            break;
        }
    }
    pos = i;
    length = i - start;
    // The length is zero only at the end of the data, so false ends the caller's loop.
    return length > 0;
}

// Characters before limit came from escapes or quotes and must survive: in "a\t" followed by two
// spaces the limit is 2, so the spaces go and the tab stays.
void chopTrailingSpaces(QString& text, int limit)
{
    int n = text.size();
    while (n > limit && (text[n - 1] == QLatin1Char(' ') || text[n - 1] == QLatin1Char('\t')))
        --n;
    text.truncate(n);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int octalDigit(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

char escapedChar(char c)
{
    static const char codes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                    {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                    {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto& code : codes) {
        if (code[0] == c)
            return code[1];
    }
    // No escape in the table yields 0, so 0 can mean "not in the table".
    return 0;
}

// The elements of one value (one for a value that is not a list), with
// quotes, escapes and spaces as Qt takes them.
QStringList unescapedElements(const QByteArray& text, int from, int to)
{
    enum State
    {
        SkipSpaces,
        Normal,
        HexEscape,
        OctalEscape,
        End
    };
    QStringList elements;
    QString current;
    bool inQuotes = false;
    // Unlike inQuotes, this stays set until the next comma: an element that had quotes anywhere is
    // not trimmed.
    bool quoted = false;
    quint32 value = 0;
    int chopLimit = 0;
    int i = from;
    State state = SkipSpaces;
    while (state != End) {
        switch (state) {
        case SkipSpaces:
            while (i < to && (text[i] == ' ' || text[i] == '\t'))
                ++i;
            state = Normal;
            chopLimit = current.size();
            break;
        case Normal:
            if (i >= to) {
                if (!quoted)
                    chopTrailingSpaces(current, chopLimit);
                state = End;
            } else if (text[i] == '\\') {
                if (++i >= to) {
                    state = End;
                    break;
                }
                const char ch = text[i++];
                if (const char c = escapedChar(ch)) {
                    current += QLatin1Char(c);
                } else if (ch == 'x') {
                    value = 0;
                    if (i >= to) {
                        state = End;
                        break;
                    }
                    if (hexDigit(text[i]) >= 0) {
                        state = HexEscape;
                        break;
                    }
                } else if (ch >= '0' && ch <= '7') {
                    // An octal escape has no prefix, so its first digit already counts; a hex
                    // escape starts from 0.
                    value = quint32(ch - '0');
                    state = OctalEscape;
                    break;
                } else if (ch == '\n' || ch == '\r') {
                    if (i < to && (text[i] == '\n' || text[i] == '\r') && text[i] != ch)
                        ++i;
                }
                // Any other escaped character is dropped.
                chopLimit = current.size();
            } else if (text[i] == '"') {
                ++i;
                quoted = true;
                inQuotes = !inQuotes;
                if (!inQuotes)
                    state = SkipSpaces;
            } else if (text[i] == ',' && !inQuotes) {
                if (!quoted)
                    chopTrailingSpaces(current, chopLimit);
                elements << current;
                current.clear();
                quoted = false;
                ++i;
                state = SkipSpaces;
            } else {
                // Starting one further on guarantees progress when the character is a comma inside
                // quotes, which would otherwise end the run at once.
                int j = i + 1;
                while (j < to && text[j] != '\\' && text[j] != '"' && text[j] != ',')
                    ++j;
                // Latin-1 maps each byte to one character, so toLatin1 in storedValues gets the
                // same bytes back.
                current += QString::fromLatin1(text.constData() + i, j - i);
                i = j;
            }
            break;
        case HexEscape:
        case OctalEscape: {
            const int digit = i >= to ? -1 : state == HexEscape ? hexDigit(text[i]) : octalDigit(text[i]);
            if (digit >= 0) {
                // There is no limit on the number of digits. Only the low 16 bits are kept at the
                // end, so \x12345 gives the character 0x2345.
                value = (value << (state == HexEscape ? 4 : 3)) + quint32(digit);
                ++i;
                break;
            }
            current += QChar(ushort(value & 0xffff));
            if (i >= to) {
                state = End;
            } else {
                state = Normal;
                chopLimit = current.size();
            }
            break;
        }
        case End:
            break;
        }
    }
    // Added even when empty, so an empty value gives one empty element.
    elements << current;
    return elements;
}

// As Qt's containers do, a container's reading starts on a clear status
// and leaves an earlier failure standing.
class StatusKeeper
{
public:
    explicit StatusKeeper(QDataStream& stream) : m_stream(stream), m_old(stream.status())
    {
        m_stream.resetStatus();
    }
    ~StatusKeeper()
    {
        if (m_old != QDataStream::Ok) {
            // setStatus is ignored while a failure is already set, hence the reset first.
            m_stream.resetStatus();
            m_stream.setStatus(m_old);
        }
    }

private:
    QDataStream& m_stream;
    QDataStream::Status m_old;
};

// Declared ahead because walkEntries and walkVariant call each other.
int walkVariant(QDataStream& stream, int depth, int limit);

template <typename ReadKey> int walkEntries(QDataStream& stream, int depth, int limit, ReadKey readKey)
{
    StatusKeeper keeper(stream);
    quint32 count = 0;
    stream >> count;
    // An empty container counts as its own level.
    int deepest = depth;
    for (quint32 i = 0; i < count && deepest <= limit; ++i) {
        readKey(stream);
        deepest = std::max(deepest, walkVariant(stream, depth + 1, limit));
        // The count comes from the data and may be far larger than what follows; a failed read
        // ends the loop instead of running it out.
        if (stream.status() != QDataStream::Ok)
            break;
    }
    return deepest;
}

// One variant as QVariant::load reads it; the containers that hold variants
// are walked here, every other value Qt reads itself.
int walkVariant(QDataStream& stream, int depth, int limit)
{
    // This bounds the recursion itself: with a limit of 64, the call at depth 65 returns 65
    // without reading anything.
    if (depth > limit)
        return depth;
    QIODevice* device = stream.device();
    const qint64 start = device->pos();
    quint32 type = 0;
    stream >> type;
    // Older streams number the types differently, so they are mapped to today's ids before the
    // switch; 128, for instance, becomes 31.
    if (stream.version() < QDataStream::Qt_5_0) {
        if (type == 127)
            type = QMetaType::User;
        else if (type >= 128 && type != QMetaType::User)
            type -= 97;
        else if (type == 75)
            type = QMetaType::QSizePolicy;
        else if (type > 75 && type <= 86)
            type -= 1;
    }
    // The null flag exists only from this version on. "@Variant(" data, read as Qt_4_0, has none,
    // and reading one would shift everything after it by a byte.
    if (stream.version() >= QDataStream::Qt_4_2) {
        qint8 isNull = 0;
        stream >> isNull;
    }
    // Custom types are stored by name. An unregistered name gives 0 and falls to the default case.
    if (type == QMetaType::User) {
        QByteArray name;
        stream >> name;
        type = quint32(QMetaType::type(name.constData()));
    }
    switch (type) {
    case QMetaType::QVariantList:
        return walkEntries(stream, depth, limit, [](QDataStream&) {});
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return walkEntries(stream, depth, limit, [](QDataStream& s) {
            QString key;
            s >> key;
        });
    case QMetaType::QTextFormat: {
        qint32 kind = 0;
        stream >> kind;
        return walkEntries(stream, depth, limit, [](QDataStream& s) {
            qint32 key = 0;
            s >> key;
        });
    }
    case QMetaType::QVariant:
        return walkVariant(stream, depth + 1, limit);
    default:
        break;
    }
    // Qt's reader expects the type number too, so the stream goes back to the variant's start. The
    // value is discarded; reading it moves the stream to the next entry.
    device->seek(start);
    QVariant leaf;
    stream >> leaf;
    return depth;
}

} // namespace

QList<uxSettingsNesting::StoredValue> uxSettingsNesting::storedValues(const QByteArray& iniText)
{
    static const struct
    {
        QLatin1String prefix;
        QDataStream::Version version;
    } kinds[] = {{QLatin1String("@Variant("), QDataStream::Qt_4_0},
                 {QLatin1String("@DateTime("), QDataStream::Qt_5_6}};
    QList<StoredValue> values;
    int pos = 0, start = 0, length = 0, equals = -1;
    while (readLine(iniText, pos, start, length, equals)) {
        // Section headers and other lines without a value.
        if (equals < 0)
            continue;
        for (const QString& element : unescapedElements(iniText, equals + 1, start + length)) {
            for (const auto& kind : kinds) {
                // Searching on from at + 1 also finds markers inside another value's data:
                // "@Variant(X@Variant(Y)" gives "X@Variant(Y)" and "Y)". The bytes run to the end
                // of the element, as the walk takes only what it needs.
                for (int at = element.indexOf(kind.prefix); at >= 0;
                     at = element.indexOf(kind.prefix, at + 1))
                    values.append({element.mid(at + kind.prefix.size()).toLatin1(), kind.version});
            }
        }
    }
    return values;
}

int uxSettingsNesting::nesting(const StoredValue& value, int limit)
{
    // The buffer reads from this copy, which must outlive it.
    QByteArray bytes = value.bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);
    stream.setVersion(value.version);
    // The outermost value is level 1, so a plain number gives 1 and a list holding a list of
    // numbers gives 3.
    return walkVariant(stream, 1, limit);
}

bool uxSettingsNesting::tooDeep(const QByteArray& iniText)
{
    for (const StoredValue& value : storedValues(iniText)) {
        if (nesting(value) > kMostNesting)
            return true;
    }
    return false;
}
