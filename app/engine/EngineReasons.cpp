/*
 * Turns an engine's English reason into words for the window by exact text comparison and anchored
 * regular expressions. Three public entry points share one set of private helpers: discText reads
 * a disc's address, and knownText tries the disc causes, the cause table, the bracketed form, the
 * forms with values and the named form, in that order. Both answer with a null string when nothing
 * fits, so a caller can go on to its next choice and end with a fallback of its own. Matching uses
 * the raw engine text, and translation comes last. The tables are constant and the expressions are
 * built once, on first use.
 */
#include "EngineReasons.h"

#include <QDir>
#include <QRegularExpression>

#include <vector>

namespace {

// The kind of address discText has read. It decides which sentence is used and whether the number
// after the disc is called a title, a playlist or a stream.
enum class Disc
{
    // A DVD scheme whose path lies outside /dev/. Together with DvdDrive, the only kinds whose
    // sentences have room for a chapter.
    DvdFolder,
    // A DVD scheme whose cleaned path begins with /dev/, so the user reads of a drive and not of a
    // folder.
    DvdDrive,
    // Chosen by a scheme that ends in "bd".
    BluRayPlaylist,
    // What is left when the scheme ends in neither "dvd" nor "bd", which the address pattern
    // narrows to "bf" and "ubf".
    BluRayStream
};

// The system's and FFmpeg's own words for the commonest causes, and the
// engine's reasons that are whole sentences: the one table of what the
// window shows in the user's language. The source text is the engine's own.
const char* const kCauses[] = {
    QT_TRANSLATE_NOOP("EngineReasons", "No such file or directory"),
    QT_TRANSLATE_NOOP("EngineReasons", "Permission denied"),
    QT_TRANSLATE_NOOP("EngineReasons", "Operation not permitted"),
    QT_TRANSLATE_NOOP("EngineReasons", "Input/output error"),
    QT_TRANSLATE_NOOP("EngineReasons", "Bad file descriptor"),
    QT_TRANSLATE_NOOP("EngineReasons", "No space left on device"),
    QT_TRANSLATE_NOOP("EngineReasons", "Disk quota exceeded"),
    QT_TRANSLATE_NOOP("EngineReasons", "File too large"),
    QT_TRANSLATE_NOOP("EngineReasons", "File name too long"),
    QT_TRANSLATE_NOOP("EngineReasons", "Read-only file system"),
    QT_TRANSLATE_NOOP("EngineReasons", "Is a directory"),
    QT_TRANSLATE_NOOP("EngineReasons", "Not a directory"),
    QT_TRANSLATE_NOOP("EngineReasons", "Invalid argument"),
    QT_TRANSLATE_NOOP("EngineReasons", "Cannot allocate memory"),
    QT_TRANSLATE_NOOP("EngineReasons", "Too many open files"),
    QT_TRANSLATE_NOOP("EngineReasons", "Invalid data found when processing input"),
    QT_TRANSLATE_NOOP("EngineReasons", "End of file"),
    QT_TRANSLATE_NOOP("EngineReasons", "Decoder not found"),
    QT_TRANSLATE_NOOP("EngineReasons", "Encoder not found"),
    QT_TRANSLATE_NOOP("EngineReasons", "Demuxer not found"),
    QT_TRANSLATE_NOOP("EngineReasons", "Muxer not found"),
    QT_TRANSLATE_NOOP("EngineReasons", "Protocol not found"),
    QT_TRANSLATE_NOOP("EngineReasons", "Stream not found"),
    QT_TRANSLATE_NOOP("EngineReasons", "Not yet implemented in FFmpeg, patches welcome"),
    QT_TRANSLATE_NOOP("EngineReasons", "the source has no picture in the part converted"),
    QT_TRANSLATE_NOOP("EngineReasons", "the source has no sound in the part converted"),
    QT_TRANSLATE_NOOP("EngineReasons", "the written output has no length"),
    QT_TRANSLATE_NOOP("EngineReasons", "the source is cut before the part converted"),
    QT_TRANSLATE_NOOP("EngineReasons", "the source is cut short before any of its media"),
    QT_TRANSLATE_NOOP("EngineReasons", "the file is incomplete: its index is missing, as an interrupted "
                                       "download or recording leaves it"),
    QT_TRANSLATE_NOOP("EngineReasons", "the PSP format needs a picture, and the source has none"),
    QT_TRANSLATE_NOOP("EngineReasons", "the PSP format needs sound, and the source has none"),
    QT_TRANSLATE_NOOP("EngineReasons", "nothing to convert: no video and no audio stream"),
    QT_TRANSLATE_NOOP("EngineReasons", "nothing to convert: the source has no sound"),
    QT_TRANSLATE_NOOP("EngineReasons", "nothing to convert: the source has no picture"),
    QT_TRANSLATE_NOOP("EngineReasons", "the source's sound cannot be read whole"),
    QT_TRANSLATE_NOOP("EngineReasons",
                      "the file is incomplete: its index is cut short, as an interrupted download leaves it"),
    QT_TRANSLATE_NOOP("EngineReasons", "the file is incomplete: it ends before its media begins, as an "
                                       "interrupted download leaves it"),
    QT_TRANSLATE_NOOP("EngineReasons", "a merged input has no known length"),
    QT_TRANSLATE_NOOP("EngineReasons", "the merged inputs ask for different 3D layouts"),
    QT_TRANSLATE_NOOP("EngineReasons", "no free name for the unfinished output"),
    QT_TRANSLATE_NOOP("EngineReasons", "It is not a regular file."),
};

// The engine's reasons with values in them; each capture is shown as %1,
// %2 ..., a known cause among them in the user's words too.
struct Form
{
    // Matched against the engine's English and so not marked for translation. At most three groups
    // may capture, since knownText fills no more than three places; a group needed only for
    // matching has to be written (?:...).
    const char* pattern;
    // The source text for tr(), with %1 to %3 standing for the captures in the order of their
    // groups. A translation may move the places about, but their numbers must stay tied to the
    // same groups.
    const char* text;
};
// The first pattern that matches wins, so a narrow form must stand before a wider one. The last
// entry takes whatever begins with a quoted extra option; placed higher, it would hide the fuller
// sentences about file names and two-pass encoding.
const Form kForms[] = {
    {"^cannot open \"(.+)\": (.+)$", QT_TRANSLATE_NOOP("EngineReasons", "cannot open \"%1\": %2")},
    {"^cannot name the output \"(.+)\": (.+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "cannot name the output \"%1\": %2")},
    {"^ended early: (\\S+) of (\\S+) s$",
     QT_TRANSLATE_NOOP("EngineReasons", "the source is incomplete: it ended after %1 of %2 s")},
    {"^the trim starts at (\\S+) s, after the source's end at (\\S+) s$",
     QT_TRANSLATE_NOOP("EngineReasons", "the trim starts at %1 s, after the source's end at %2 s")},
    {"^the source's stream headers are damaged: stream (\\S+) cannot be decoded$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the source's stream headers are damaged: stream %1 cannot be decoded")},
    {"^the written output cannot be read: (.+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "the written output cannot be read: %1")},
    {"^the output \"(.+)\" is a folder$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is a folder")},
    {"^the output \"(.+)\" is a device, not a file$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is a device, not a file")},
    {"^the output \"(.+)\" is a named pipe, not a file$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is a named pipe, not a file")},
    {"^the output \"(.+)\" is a pipe, not a file$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is a pipe, not a file")},
    {"^the output \"(.+)\" is a socket, not a file$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is a socket, not a file")},
    {"^the output \"(.+)\" is not a regular file$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is not a regular file")},
    {"^cannot write the output \"(.+)\": (.+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "cannot write the output \"%1\": %2")},
    {"^the name of the output \"(.+)\" is longer than its folder allows \\((\\d+) bytes\\)$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the name of the output \"%1\" is longer than its folder allows (%2 bytes)")},
    {"^ended early: the source is cut at (\\S+) s$",
     QT_TRANSLATE_NOOP("EngineReasons", "the source is incomplete: it is cut at %1 s")},
    {"^the output \"(.+)\" is the same file as the input \"(.+)\"; it would be overwritten$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the output \"%1\" is the same file as the input \"%2\"; it would be overwritten")},
    {"^the conversion program was ended: (.+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "the conversion program was ended: %1")},
    {"^\"(.+)\" was not started: the kernel refused to confine it to its folder and its output \\((.+)\\)$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "\"%1\" was not started: the kernel refused to confine it to its folder and its "
                       "output (%2)")},
    {"^cannot start \"(.+)\": (.+)$", QT_TRANSLATE_NOOP("EngineReasons", "cannot start \"%1\": %2")},
    {"^the conversion program ended with code (-?\\d+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "the conversion program ended with code %1")},
    {"^another file took the place of the unfinished output \"(.+)\"$",
     QT_TRANSLATE_NOOP("EngineReasons", "another file took the place of the unfinished output \"%1\"")},
    {"^another file took the place of the unfinished output \"(.+)\"; the output is left as it was$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "another file took the place of the unfinished output \"%1\"; the output is left "
                       "as it was")},
    {"^the output \"(.+)\" is neither the old file nor the new one: another user changed the names in its "
     "folder as it was replaced$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" is neither the old file nor the new one: another "
                                        "user changed the names in its folder as it was replaced")},
    {"^another file took the output's name \"(.+)\" during the conversion; it is not replaced$",
     QT_TRANSLATE_NOOP(
         "EngineReasons",
         "another file took the output's name \"%1\" during the conversion; it is not replaced")},
    {"^another file took the output's name \"(.+)\" before its conversion began; it is not replaced$",
     QT_TRANSLATE_NOOP(
         "EngineReasons",
         "another file took the output's name \"%1\" before its conversion began; it is not replaced")},
    {"^the source \"(.+)\" is not the file that was read: its name leads to another file now$",
     QT_TRANSLATE_NOOP(
         "EngineReasons",
         "the source \"%1\" is not the file that was read: its name leads to another file now")},
    {"^cannot open the watermark picture \"(.+)\": (.+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "cannot open the watermark picture \"%1\": %2")},
    {"^the watermark picture \"(.+)\" holds no picture$",
     QT_TRANSLATE_NOOP("EngineReasons", "the watermark picture \"%1\" holds no picture")},
    {"^too many files in one conversion: (\\d+) where the system's limit of (\\d+) open files allows (\\d+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "too many files in one conversion: %1 where the system's limit of %2 "
                                        "open files allows %3")},
    {"^the output \"(.+)\" is another user's link to \"(.+)\"; it is not followed$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the output \"%1\" is another user's link to \"%2\"; it is not followed")},
    {"^the output \"(.+)\" leads through \"(.+)\", another user's link to \"(.+)\"; it is not followed$",
     QT_TRANSLATE_NOOP(
         "EngineReasons",
         "the output \"%1\" leads through \"%2\", another user's link to \"%3\"; it is not followed")},
    {"^the output \"(.+)\" is left as it was: its folder \"(.+)\" does not let this user replace it$",
     QT_TRANSLATE_NOOP(
         "EngineReasons",
         "the output \"%1\" is left as it was: its folder \"%2\" does not let this user replace it")},
    {"^the output \"(.+)\" or its folder changed during the conversion$",
     QT_TRANSLATE_NOOP("EngineReasons", "the output \"%1\" or its folder changed during the conversion")},
    {"^the unfinished output cannot be locked: (.+)$",
     QT_TRANSLATE_NOOP("EngineReasons", "the unfinished output cannot be locked: %1")},
    {"^extra option \"([^\"]+)\" wants key=value pairs that name no file, not \"([^\"]+)\"(?:, which \\S+ "
     "reads as \"[^\"]+\")?: it is not among the \\S+ options allowed$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the profile's extra option \"%1\" sets \"%2\", which the encoder may read "
                       "as a file to write or read; it cannot be used")},
    {"^extra options may not name a preset file \\(-fpre\\): presets come from the preset folder$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the profile's extra options may not name a preset file (-fpre): presets "
                       "come from the preset folder")},
    {"^extra option \"([^\"]+)\" asks for a pass of two-pass encoding \\(\"([^\"]+)\"\\), whose statistics "
     "file the encoder writes or reads$",
     QT_TRANSLATE_NOOP("EngineReasons",
                       "the profile's extra option \"%1\" asks for a pass of two-pass encoding (\"%2\"), "
                       "whose statistics file the encoder would write or read; it cannot be used")},
    // Each way an option of a profile's own is refused; the log says which.
    {"^extra option \"([^\"]+)\" .+$",
     QT_TRANSLATE_NOOP("EngineReasons", "the profile's extra option \"%1\" cannot be used")},
};

// The cause in the user's words, or a null string when it is not a common one.
QString knownCause(const QString& cause)
{
    // The comparison is exact, down to case and punctuation, so a table entry must be spelt as the
    // engine spells it. The table holds only marked source texts; tr() looks them up at each call,
    // and so follows the translator installed at that time.
    for (const char* known : kCauses) {
        if (cause == QLatin1String(known))
            return EngineReasons::tr(known);
    }
    return QString();
}

// Unlike knownCause, this never loses the text: an unknown cause comes back unchanged. That lets
// it run over every capture of a form, file names and numbers included.
QString causeText(const QString& cause)
{
    // The test has to be for null and not for a changed text, because without a translation tr()
    // gives back the source text itself.
    const QString known = knownCause(cause);
    return known.isNull() ? cause : known;
}

// "<cause> (<what FFmpeg said of it>)", as the probe words a failure.
const QRegularExpression& detailedForm()
{
    // The lazy first group ends at the first " (" and the second runs to the closing bracket at
    // the very end, so "End of file (a (b))" gives "End of file" and "a (b)". The dot also matches
    // line breaks, which file names and diagnostics may contain.
    static const QRegularExpression form(QStringLiteral("^(.+?) \\((.+)\\)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form;
}

// "<file's name>: <cause>", where the engine names another file than the
// output (a source, a watermark).
const QRegularExpression& namedForm()
{
    // The first group admits no slash, so a full path before the colon does not match. It is
    // greedy and takes the last possible ": ", which keeps "part 1: intro.mp4: Permission denied"
    // whole as the name "part 1: intro.mp4" and its cause.
    static const QRegularExpression form(QStringLiteral("^([^/]+): (.+)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form;
}

// What the engine says after a disc's address, where it has words of its
// own for a title or chapter the disc lacks.
QString discCauseText(const QString& cause)
{
    // These two patterns carry numbers and so cannot stand in the cause table. Both are anchored
    // at each end and match only when the whole cause has this form.
    static const QRegularExpression noTitle(QStringLiteral("^no title (\\d+)$"));
    static const QRegularExpression noChapter(QStringLiteral("^no chapter (\\d+) of title (\\d+)$"));
    QRegularExpressionMatch m = noTitle.match(cause);
    if (m.hasMatch())
        return EngineReasons::tr("the disc has no title %1").arg(m.captured(1));
    // The engine names the chapter first and the sentence names the title first, so the captures
    // are swapped: "no chapter 5 of title 2" becomes "title 2 has no chapter 5".
    m = noChapter.match(cause);
    if (m.hasMatch())
        return EngineReasons::tr("title %1 has no chapter %2").arg(m.captured(2), m.captured(1));
    if (cause == QLatin1String("no such playlist on a Blu-ray disc"))
        return EngineReasons::tr("the disc has no such playlist");
    // A cause unknown here too is returned as it came. Callers that must tell known from unknown
    // therefore compare the result with their input.
    return causeText(cause);
}

// Reasons that name no disc, in the user's words; a null string for words
// of no known form.
QString knownText(const QString& reason)
{
    // A changed text proves that the reason was known, but an unchanged one proves nothing: in an
    // English window "Permission denied" translates to itself. The knownCause test that follows
    // settles that case by its null result.
    const QString known = discCauseText(reason);
    if (known != reason)
        return known;
    const QString cause = knownCause(reason);
    if (!cause.isNull())
        return cause;
    // "<cause> (<what FFmpeg said of it>)", from a probe: the detail is
    // FFmpeg's own diagnostic and stays as it is.
    const QRegularExpressionMatch d = detailedForm().match(reason);
    // Only a known cause before the bracket is accepted here. A reason whose brackets belong to
    // its own form, such as a folder's limit "(255 bytes)", falls through to the patterns below.
    if (d.hasMatch()) {
        const QString detailed = knownCause(d.captured(1));
        if (!detailed.isNull())
            return detailed + QStringLiteral(" (") + d.captured(2) + QLatin1Char(')');
    }
    // Compiled on the first call and kept for later ones. The vector is filled in the order of
    // kForms, so index i means the same entry in both; skipping or sorting entries here would pair
    // a pattern with another form's text.
    static const std::vector<QRegularExpression> patterns = [] {
        std::vector<QRegularExpression> made;
        for (const Form& form : kForms)
            made.emplace_back(QString::fromLatin1(form.pattern),
                              QRegularExpression::DotMatchesEverythingOption);
        return made;
    }();
    for (size_t i = 0; i < patterns.size(); ++i) {
        const QRegularExpressionMatch m = patterns[i].match(reason);
        if (!m.hasMatch())
            continue;
        // In one pass, so that a "%1" in a file's name stays as it is.
        const QString text = EngineReasons::tr(kForms[i].text);
        // Captures may themselves be causes: in "cannot open "a.mp4": Permission denied" the
        // second is translated, while the name passes through unchanged.
        const auto part = [&m](int n) { return causeText(m.captured(n)); };
        // The index of the last group that captured, which is 0 for a pattern without groups. It
        // picks the arg() call with as many arguments as the text has places; the default case
        // serves three captures.
        switch (m.lastCapturedIndex()) {
        case 0:
            return text;
        case 1:
            return text.arg(part(1));
        case 2:
            return text.arg(part(1), part(2));
        default:
            return text.arg(part(1), part(2), part(3));
        }
    }
    // Tried after the patterns because it is the loosest form. "the written output cannot be read:
    // Permission denied" fits it as well, and taking it here first would leave the first half in
    // English. An unknown cause after the colon makes the whole reason unknown.
    const QRegularExpressionMatch m = namedForm().match(reason);
    if (m.hasMatch()) {
        const QString namedCause = knownCause(m.captured(2));
        if (!namedCause.isNull())
            return m.captured(1) + QStringLiteral(": ") + namedCause;
    }
    return QString();
}

// Words in the user's language as a sentence of its own.
QString asSentence(const QString& words)
{
    // Empty words must leave before the first character is touched below.
    QString sentence = words.trimmed();
    if (sentence.isEmpty())
        return sentence;
    // A first character without an upper case, such as an opening quote, stays as it is.
    sentence[0] = sentence.at(0).toUpper();
    // Whole sentences from the tables, such as "It is not a regular file.", already end in a mark
    // and must not get a second one.
    if (!sentence.endsWith(QLatin1Char('.')) && !sentence.endsWith(QLatin1Char('?')) &&
        !sentence.endsWith(QLatin1Char('!')))
        sentence += QLatin1Char('.');
    return sentence;
}

// What the probe's reason tells the user at add time, by kind: a reason of
// a form the table above knows reads in its own words; one it does not know
// yet still says what went wrong, in the user's language.
struct Kind
{
    // Compared with the start of the raw reason, so it stays in the engine's English and is not
    // marked for translation.
    const char* beginning;
    // Stands alone, with no places for values: whatever followed the known beginning is dropped.
    const char* sentence;
};
// Reached only after the exact tables have failed. For example, "the file is incomplete: " with an
// ending no table lists still gives "The file is incomplete."
const Kind kProbeKinds[] = {
    {"the file is incomplete", QT_TRANSLATE_NOOP("EngineReasons", "The file is incomplete.")},
    {"the source is incomplete", QT_TRANSLATE_NOOP("EngineReasons", "The file is incomplete.")},
    {"cannot open", QT_TRANSLATE_NOOP("EngineReasons", "The file cannot be opened.")},
};

// What FFmpeg answers for content none of its readers takes as media: a
// text file, random bytes, a clip cut before its index.
bool notMedia(const QString& cause)
{
    // Compared with the engine's words before any translation, so callers must pass the raw cause,
    // without FFmpeg's bracketed detail.
    static const char* const kNotMedia[] = {
        "Invalid data found when processing input",
        "End of file",
        "Demuxer not found",
    };
    for (const char* known : kNotMedia) {
        if (cause == QLatin1String(known))
            return true;
    }
    return false;
}

// Why a source named in a conversion's reason cannot be opened, by the cause
// the engine gives: the file's name is %1.
struct OpenCause
{
    // The engine's exact English cause, without the file's name.
    const char* cause;
    // Takes the file's name as its one value and replaces the general "cannot be opened: ..."
    // wording, which would put one whole statement inside another.
    const char* sentence;
};
// The causes here are also in kCauses, where knownCause finds them for reasons without a name. A
// change to the engine's wording has to be made in both tables.
const OpenCause kOpenCauses[] = {
    {"the file is incomplete: its index is missing, as an interrupted download or recording leaves it",
     QT_TRANSLATE_NOOP("EngineReasons", "The file \"%1\" is incomplete: its index is missing, as an "
                                        "interrupted download or recording leaves it.")},
    {"the file is incomplete: its index is cut short, as an interrupted download leaves it",
     QT_TRANSLATE_NOOP("EngineReasons", "The file \"%1\" is incomplete: its index is cut short, as an "
                                        "interrupted download leaves it.")},
    {"the file is incomplete: it ends before its media begins, as an interrupted download leaves it",
     QT_TRANSLATE_NOOP("EngineReasons", "The file \"%1\" is incomplete: it ends before its media begins, as "
                                        "an interrupted download leaves it.")},
    {"It is not a regular file.", QT_TRANSLATE_NOOP("EngineReasons", "\"%1\" is not a regular file.")},
};

// Builds the sentence for one file from the raw cause, going from the most specific wording to the
// plainest: not media, a sentence of its own, a known cause after a colon, and last no cause at
// all.
QString openFailure(const QString& file, const QString& cause)
{
    // Only the part after the last slash is shown: "/home/clips/a.mp4" gives "a.mp4", and a name
    // without a slash stays whole.
    const QString name = file.section(QLatin1Char('/'), -1);
    if (notMedia(cause))
        return EngineReasons::tr("The file \"%1\" is damaged or is not a media file.").arg(name);
    for (const OpenCause& known : kOpenCauses) {
        if (cause == QLatin1String(known.cause))
            return EngineReasons::tr(known.sentence).arg(name);
    }
    // The cause counts as unknown only if it came back unchanged and is not in the table either;
    // the second test is needed where the translation equals the English text. An unknown cause is
    // left out of the sentence.
    const QString known = discCauseText(cause);
    if (known == cause && knownCause(cause).isNull())
        return EngineReasons::tr("The file \"%1\" cannot be opened.").arg(name);
    return asSentence(EngineReasons::tr("The file \"%1\" cannot be opened: %2").arg(name, known));
}

// A disc's address in the engine's reason as the disc's folder and what is
// read on it; a null string for a reason that names no disc.
QString discText(const QString& engineReason)
{
    // cannot open "<scheme>:<disc>/<number>[:<chapter>]": <cause>
    static const QRegularExpression form(
        QStringLiteral("^cannot open \"(u?dvd|u?bd|u?bf):(.+)/(\\d+)(?::(\\d+))?\": (.+)$"),
        QRegularExpression::DotMatchesEverythingOption);
    // The path group is greedy, so the number is what follows the last slash. In
    // "udvd:/discs/DVD_TEST//2:5" the path is "/discs/DVD_TEST/", the number 2 and the chapter 5;
    // without ":5" the chapter is empty.
    const QRegularExpressionMatch m = form.match(engineReason);
    if (!m.hasMatch())
        return QString();
    const QString scheme = m.captured(1);
    // The address may put an extra slash between disc and number. Cleaning turns
    // "/discs/DVD_TEST/" into "/discs/DVD_TEST", the folder as a user would write it.
    const QString disc = QDir::cleanPath(m.captured(2));
    const QString number = m.captured(3);
    const QString chapter = m.captured(4);
    // Translated where the words are known; otherwise the engine's own words stand after the
    // colon.
    const QString cause = discCauseText(m.captured(5));

    // Tests on the scheme's ending treat "udvd" like "dvd" and "ubd" like "bd".
    Disc kind = Disc::BluRayStream;
    if (scheme.endsWith(QLatin1String("dvd")))
        kind = disc.startsWith(QLatin1String("/dev/")) ? Disc::DvdDrive : Disc::DvdFolder;
    else if (scheme.endsWith(QLatin1String("bd")))
        kind = Disc::BluRayPlaylist;
    // The Blu-ray sentences have no place for a chapter. Giving the address up as unknown lets the
    // caller try its other forms instead of silently dropping the number.
    if (!chapter.isEmpty() && kind != Disc::DvdFolder && kind != Disc::DvdDrive)
        return QString();

    // Each arg() call fills all its places in one pass, so a folder name containing "%2" is not
    // taken for a place. The sentences carry no full stop; callers that want one use asSentence.
    switch (kind) {
    case Disc::DvdFolder:
        return chapter.isEmpty()
                   ? EngineReasons::tr("The DVD folder \"%1\" cannot be read (title %2): %3")
                         .arg(disc, number, cause)
                   : EngineReasons::tr("The DVD folder \"%1\" cannot be read (title %2, chapter %3): %4")
                         .arg(disc, number, chapter, cause);
    case Disc::DvdDrive:
        return chapter.isEmpty()
                   ? EngineReasons::tr("The DVD in the drive \"%1\" cannot be read (title %2): %3")
                         .arg(disc, number, cause)
                   : EngineReasons::tr(
                         "The DVD in the drive \"%1\" cannot be read (title %2, chapter %3): %4")
                         .arg(disc, number, chapter, cause);
    case Disc::BluRayPlaylist:
        return EngineReasons::tr("The Blu-ray folder \"%1\" cannot be read (playlist %2): %3")
            .arg(disc, number, cause);
    case Disc::BluRayStream:
        return EngineReasons::tr("The Blu-ray folder \"%1\" cannot be read (stream %2): %3")
            .arg(disc, number, cause);
    }
    // Each Disc value returns inside the switch; this only keeps control from running off the end.
    return QString();
}

} // namespace

// The cause without its detail is tried first, then the whole reason, since a bracket may belong
// to the reason's own form. In each round the disc reading comes before the general one, whose
// "cannot open" form would show the engine's raw address.
QString EngineReasons::probeText(const QString& probeReason)
{
    // When there is no bracket at the end, the cause is the whole reason, and the second round
    // below merely repeats the first.
    const QRegularExpressionMatch detailed = detailedForm().match(probeReason);
    const QString cause = detailed.hasMatch() ? detailed.captured(1) : probeReason;
    if (notMedia(cause))
        return tr("The file is damaged or is not a media file.");
    // FFmpeg's detail in brackets is for the log, not the window.
    for (const QString& words :
         {discText(cause), knownText(cause), discText(probeReason), knownText(probeReason)}) {
        if (!words.isNull())
            return asSentence(words);
    }
    // Tests the whole reason, not the cause, though the two begin alike.
    for (const Kind& kind : kProbeKinds) {
        if (probeReason.startsWith(QLatin1String(kind.beginning)))
            return tr(kind.sentence);
    }
    return tr("The file cannot be read.");
}

QString EngineReasons::conversionText(const QString& engineReason)
{
    // FFmpeg's detail in brackets, after a cause of known words.
    static const QRegularExpression detail(QStringLiteral("^(.+) \\([^()]+\\)$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // The greedy first group takes only the last bracket off, so brackets in a file's name
    // survive: "cannot open "a (b).mp4": End of file (x)" loses just " (x)".
    const QRegularExpressionMatch d = detail.match(engineReason);
    // The bracket is dropped only if what stands before it is understood by itself. "... is longer
    // than its folder allows (255 bytes)" is no known form without its bracket, so the reason
    // stays whole and its number reaches the user.
    const bool detailed =
        d.hasMatch() && (!discText(d.captured(1)).isNull() || !knownText(d.captured(1)).isNull());
    const QString reason = detailed ? d.captured(1) : engineReason;
    // Disc addresses come before the "cannot open" test below, which would match them too and take
    // the title number for a file's name.
    const QString disc = discText(reason);
    if (!disc.isNull())
        return asSentence(disc);
    static const QRegularExpression open(QStringLiteral("^cannot open \"(.+)\": (.+)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // Handled ahead of knownText, whose form for the same words would show the full path;
    // openFailure shows the name alone and words the cause for it.
    const QRegularExpressionMatch o = open.match(reason);
    if (o.hasMatch())
        return openFailure(o.captured(1), o.captured(2));
    // Null here means that neither tables nor patterns know the reason, and the general sentence
    // keeps the engine's text out of the window.
    const QString known = knownText(reason);
    if (known.isNull())
        return tr("The conversion failed.");
    const QRegularExpressionMatch n = namedForm().match(reason);
    // Rebuilds what knownText gives for a name and its cause. Thus "clip.mp4: Permission denied"
    // goes on to openFailure and, untranslated, reads: The file "clip.mp4" cannot be opened:
    // Permission denied.
    if (n.hasMatch() && known == n.captured(1) + QStringLiteral(": ") + knownCause(n.captured(2)))
        return openFailure(n.captured(1), n.captured(2));
    return asSentence(known);
}

QString EngineReasons::damagedDiscFiles()
{
    return tr("The disc's files are damaged, as a copy that was interrupted leaves them.");
}

// The lenient counterpart of the two sentence builders: it adds neither a capital nor a full stop,
// keeps a bracketed detail after a known cause, and hands back unknown words where the others fall
// back on a general sentence.
QString EngineReasons::userText(const QString& engineReason)
{
    // The disc reading has to come first, because knownText also accepts a disc's address as a
    // plain quoted name.
    for (const QString& words : {discText(engineReason), knownText(engineReason)}) {
        if (!words.isNull())
            return words;
    }
    return engineReason;
}
