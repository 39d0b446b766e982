/*
 * Checks how EngineReasons turns the engine's English reasons into the text a user reads. Each
 * test feeds a table of reasons to userText, probeText or conversionText and compares the results
 * with fixed sentences. Apart from the disc addresses and the check for Qt warnings, a table runs
 * twice: first with no translator for the English column, then with the German catalogue
 * installed. The same words may need a different result from each function: "moov atom not found"
 * comes back unchanged from userText but becomes "The file cannot be read." in probeText.
 * Translator and Qt message handler belong to the whole process, so a test that sets one takes it
 * out again.
 */
#include "EngineReasons.h"

#include <QTranslator>
#include <QtGlobal>
#include <gtest/gtest.h>

// The number after the last slash is the title, and a chapter may follow it after a colon:
// "udvd:/x/DVD_TEST//2:3" must give the folder /x/DVD_TEST, title 2 and chapter 3. The folder is
// shown without a trailing slash, so "//2" after udvd: and "/2" after dvd: read alike. The path
// /dev/sr0 is told as a drive, not a folder. After ubd: the number is a playlist, after ubf: a
// stream.
TEST(EngineReasons, DiscAddressesBecomeTheDiscsFolderAndWhatIsReadOnIt)
{
    // Some rows guard what must not be rewritten. A plain path ending in /1 has the shape of a
    // disc address but no disc scheme, so it stays, backslashes before its inner quotes included.
    // A udvd: address without a title number stays whole as well. An empty reason must give empty
    // text, not a sentence.
    struct Case
    {
        const char* engine;
        // Expected text with no translator installed. A cause that repeats the number is reworded,
        // "no chapter 7 of title 3" to "title 3 has no chapter 7", while a system error such as
        // "Permission denied" is passed on as it is.
        const char* shown;
    } cases[] = {
        {"cannot open \"udvd:/x/DVD_TEST//2\": No such file or directory",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2): No such file or directory"},
        {"cannot open \"dvd:/x/DVD_TEST/2\": No such file or directory",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2): No such file or directory"},
        {"cannot open \"udvd:/x/DVD_TEST//2:3\": Permission denied",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2, chapter 3): Permission denied"},
        {"cannot open \"udvd:/x/DVD_TEST//12\": no title 12",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 12): the disc has no title 12"},
        {"cannot open \"udvd:/x/DVD_TEST//3:7\": no chapter 7 of title 3",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 3, chapter 7): title 3 has no chapter 7"},
        {"cannot open \"udvd:/dev/sr0/1\": Input/output error",
         "The DVD in the drive \"/dev/sr0\" cannot be read (title 1): Input/output error"},
        {"cannot open \"ubd:/x/MOVIE/800\": no such playlist on a Blu-ray disc",
         "The Blu-ray folder \"/x/MOVIE\" cannot be read (playlist 800): the disc has no such playlist"},
        {"cannot open \"ubf:/x/MOVIE//12\": No such file or directory",
         "The Blu-ray folder \"/x/MOVIE\" cannot be read (stream 12): No such file or directory"},
        {"cannot open \"/x/a \\\"b\\\"/1\": Invalid data found when processing input",
         "cannot open \"/x/a \\\"b\\\"/1\": Invalid data found when processing input"},
        {"No space left on device", "No space left on device"},
        {"ended early: 1.0 of 2.0 s", "the source is incomplete: it ended after 1.0 of 2.0 s"},
        {"cannot open \"udvd:/x/DVD_TEST\": not a DVD title address",
         "cannot open \"udvd:/x/DVD_TEST\": not a DVD title address"},
        {"", ""},
    };
    // The result becomes a std::string so that EXPECT_EQ compares it with the table's char pointer
    // by content; two char pointers would be compared by address. All rows fail on the same source
    // line, so the reason is streamed along to tell which row it was.
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::userText(QString::fromUtf8(c.engine)).toStdString(), c.shown) << c.engine;
}

// The engines speak English; the window shows their common reasons in the
// user's language, values and file names as they were.
TEST(EngineReasons, CommonReasonsFollowTheLanguage)
{
    // Reasons nest: the outer form is translated, and the cause behind its colon is translated in
    // its own right. "cannot start "/usr/bin/ffmpeg": Permission denied" must end in "Zugriff
    // verweigert", just as the bare "Permission denied" does. A new German wording for one cause
    // therefore has to be entered in every row that ends with it.
    struct Case
    {
        // A quoted name can hold text that looks like part of a form. In "/m/50%1 off: Permission
        // denied.mp4" the %1 must not be filled in as a QString::arg place marker, and the words
        // behind the colon inside the quotes must not pass for the cause, which is the
        // "Input/output error" after the closing quote.
        const char* engine;
        // Differs from the engine's text in four rows: the two that begin with "ended early", "no
        // title 3" and the disc address. In the others a reason has to come out exactly as it went
        // in, so taking it apart and putting it together again may lose nothing.
        const char* english;
        // Values keep the engine's spelling: 2.1 keeps its decimal point and stream 0:1 stays 0:1.
        // "Killed" and FFmpeg's "(moov atom not found)" stay English, but a bracket is not left
        // alone as such: "(Invalid argument)" after the kernel's refusal must become "(Ungültiges
        // Argument)".
        const char* german;
    } cases[] = {
        {"cannot open \"/m/bad.mp4\": Invalid data found when processing input",
         "cannot open \"/m/bad.mp4\": Invalid data found when processing input",
         "\"/m/bad.mp4\" kann nicht geöffnet werden: Ungültige Daten in der Eingabe gefunden"},
        {"ended early: 2.1 of 8.0 s", "the source is incomplete: it ended after 2.1 of 8.0 s",
         "die Quelle ist unvollständig: sie endete nach 2.1 von 8.0 s"},
        {"No space left on device", "No space left on device", "Kein Platz mehr auf dem Gerät"},
        {"Permission denied", "Permission denied", "Zugriff verweigert"},
        {"logo.png: No such file or directory", "logo.png: No such file or directory",
         "logo.png: Datei oder Verzeichnis nicht gefunden"},
        {"the source has no sound in the part converted", "the source has no sound in the part converted",
         "die Quelle hat im umgewandelten Teil keinen Ton"},
        {"the source has no picture in the part converted", "the source has no picture in the part converted",
         "die Quelle hat im umgewandelten Teil kein Bild"},
        {"cannot open \"/m/cut.m4a\": the file is incomplete: its index is missing, as an interrupted "
         "download "
         "or recording leaves it",
         "cannot open \"/m/cut.m4a\": the file is incomplete: its index is missing, as an interrupted "
         "download "
         "or recording leaves it",
         "\"/m/cut.m4a\" kann nicht geöffnet werden: die Datei ist unvollständig: ihr Index fehlt, wie nach "
         "einem abgebrochenen Download oder einer abgebrochenen Aufnahme"},
        {"the file is incomplete: its index is missing, as an interrupted download or recording leaves it "
         "(moov atom not found)",
         "the file is incomplete: its index is missing, as an interrupted download or recording leaves it "
         "(moov atom not found)",
         "die Datei ist unvollständig: ihr Index fehlt, wie nach einem abgebrochenen Download oder einer "
         "abgebrochenen Aufnahme (moov atom not found)"},
        {"the trim starts at 30.00 s, after the source's end at 20.00 s",
         "the trim starts at 30.00 s, after the source's end at 20.00 s",
         "der Schnitt beginnt bei 30.00 s, nach dem Ende der Quelle bei 20.00 s"},
        {"the source's stream headers are damaged: stream 0:1 cannot be decoded",
         "the source's stream headers are damaged: stream 0:1 cannot be decoded",
         "die Kopfdaten der Ströme der Quelle sind beschädigt: Strom 0:1 kann nicht dekodiert werden"},
        {"the PSP format needs a picture, and the source has none",
         "the PSP format needs a picture, and the source has none",
         "das PSP-Format braucht ein Bild, und die Quelle hat keines"},
        {"the written output cannot be read: End of file", "the written output cannot be read: End of file",
         "die geschriebene Ausgabe kann nicht gelesen werden: Dateiende erreicht"},
        {"cannot name the output \"/o/a.mp4\": File name too long",
         "cannot name the output \"/o/a.mp4\": File name too long",
         "die Ausgabe kann nicht \"/o/a.mp4\" benannt werden: Dateiname zu lang"},
        {"the conversion program ended with code 1", "the conversion program ended with code 1",
         "das Umwandlungsprogramm endete mit dem Code 1"},
        {"\"/usr/bin/ffmpeg\" was not started: the kernel refused to confine it to its folder and its "
         "output (Invalid argument)",
         "\"/usr/bin/ffmpeg\" was not started: the kernel refused to confine it to its folder and its "
         "output (Invalid argument)",
         "\"/usr/bin/ffmpeg\" wurde nicht gestartet: der Kernel verweigerte, es auf seinen Ordner und seine "
         "Ausgabe zu beschränken (Ungültiges Argument)"},
        {"cannot start \"/usr/bin/ffmpeg\": Permission denied",
         "cannot start \"/usr/bin/ffmpeg\": Permission denied",
         "\"/usr/bin/ffmpeg\" kann nicht gestartet werden: Zugriff verweigert"},
        {"the conversion program was ended: Killed", "the conversion program was ended: Killed",
         "das Umwandlungsprogramm wurde beendet: Killed"},
        {"nothing to convert: no video and no audio stream",
         "nothing to convert: no video and no audio stream",
         "nichts umzuwandeln: weder Video- noch Audiostrom"},
        {"cannot open \"udvd:/x/DVD_TEST//2\": Permission denied",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2): Permission denied",
         "Der DVD-Ordner \"/x/DVD_TEST\" kann nicht gelesen werden (Titel 2): Zugriff verweigert"},
        // A file's name is shown as it is, a "%1" in it too.
        {"cannot open \"/m/50%1 off: Permission denied.mp4\": Input/output error",
         "cannot open \"/m/50%1 off: Permission denied.mp4\": Input/output error",
         "\"/m/50%1 off: Permission denied.mp4\" kann nicht geöffnet werden: Ein-/Ausgabefehler"},
        // A probe's cause with what FFmpeg said of it, which stays FFmpeg's.
        {"Invalid data found when processing input (moov atom not found)",
         "Invalid data found when processing input (moov atom not found)",
         "Ungültige Daten in der Eingabe gefunden (moov atom not found)"},
        {"It is not a regular file.", "It is not a regular file.", "Es ist keine reguläre Datei."},
        {"the output \"/o/fifo.mp4\" is a named pipe, not a file",
         "the output \"/o/fifo.mp4\" is a named pipe, not a file",
         "die Ausgabe \"/o/fifo.mp4\" ist eine benannte Pipe, keine Datei"},
        {"the output \"/dev/stdout\" is a pipe, not a file",
         "the output \"/dev/stdout\" is a pipe, not a file",
         "die Ausgabe \"/dev/stdout\" ist eine Pipe, keine Datei"},
        {"cannot write the output \"/o/a.mp4\": no free name for the unfinished output",
         "cannot write the output \"/o/a.mp4\": no free name for the unfinished output",
         "die Ausgabe \"/o/a.mp4\" kann nicht geschrieben werden: kein freier Name für die unfertige "
         "Ausgabe"},
        {"cannot write the output \"/o/a.mp4\": Permission denied",
         "cannot write the output \"/o/a.mp4\": Permission denied",
         "die Ausgabe \"/o/a.mp4\" kann nicht geschrieben werden: Zugriff verweigert"},
        {"the name of the output \"/o/a.mp4\" is longer than its folder allows (255 bytes)",
         "the name of the output \"/o/a.mp4\" is longer than its folder allows (255 bytes)",
         "der Name der Ausgabe \"/o/a.mp4\" ist länger, als ihr Ordner erlaubt (255 Bytes)"},
        {"ended early: the source is cut at 27.9 s", "the source is incomplete: it is cut at 27.9 s",
         "die Quelle ist unvollständig: sie ist bei 27.9 s abgeschnitten"},
        {"no title 3", "the disc has no title 3", "die Disc hat keinen Titel 3"},
        {"another file took the place of the unfinished output \"/o/a.mp4\"",
         "another file took the place of the unfinished output \"/o/a.mp4\"",
         "eine andere Datei hat den Platz der unfertigen Ausgabe \"/o/a.mp4\" eingenommen"},
        {"another file took the place of the unfinished output \"/o/a.mp4\"; the output is left as it was",
         "another file took the place of the unfinished output \"/o/a.mp4\"; the output is left as it was",
         "eine andere Datei hat den Platz der unfertigen Ausgabe \"/o/a.mp4\" eingenommen; die Ausgabe "
         "bleibt, wie sie war"},
        {"the output \"/o/a.mp4\" is neither the old file nor the new one: another user changed the names "
         "in its folder as it was replaced",
         "the output \"/o/a.mp4\" is neither the old file nor the new one: another user changed the names "
         "in its folder as it was replaced",
         "die Ausgabe \"/o/a.mp4\" ist weder die alte Datei noch die neue: ein anderer Benutzer hat die "
         "Namen in ihrem Ordner geändert, während sie ersetzt wurde"},
        {"the output \"/o/a.mp4\" or its folder changed during the conversion",
         "the output \"/o/a.mp4\" or its folder changed during the conversion",
         "die Ausgabe \"/o/a.mp4\" oder ihr Ordner hat sich während der Umwandlung geändert"},
        {"another file took the output's name \"/o/a.mp4\" during the conversion; it is not replaced",
         "another file took the output's name \"/o/a.mp4\" during the conversion; it is not replaced",
         "eine andere Datei hat während der Umwandlung den Namen der Ausgabe \"/o/a.mp4\" eingenommen; sie "
         "wird nicht ersetzt"},
        {"the output \"/o/a.mp4\" is another user's link to \"/h/.profile\"; it is not followed",
         "the output \"/o/a.mp4\" is another user's link to \"/h/.profile\"; it is not followed",
         "die Ausgabe \"/o/a.mp4\" ist eine Verknüpfung eines anderen Benutzers auf \"/h/.profile\"; ihr "
         "wird nicht gefolgt"},
        {"the output \"/h/a.mp4\" leads through \"/o/a.mp4\", another user's link to \"/h/.profile\"; it is "
         "not followed",
         "the output \"/h/a.mp4\" leads through \"/o/a.mp4\", another user's link to \"/h/.profile\"; it is "
         "not followed",
         "die Ausgabe \"/h/a.mp4\" führt über \"/o/a.mp4\", eine Verknüpfung eines anderen Benutzers auf "
         "\"/h/.profile\"; ihr wird nicht gefolgt"},
        {"the output \"/t/a.mp4\" is left as it was: its folder \"/t\" does not let this user replace it",
         "the output \"/t/a.mp4\" is left as it was: its folder \"/t\" does not let this user replace it",
         "die Ausgabe \"/t/a.mp4\" bleibt, wie sie war: ihr Ordner \"/t\" lässt diesen Benutzer sie nicht "
         "ersetzen"},
        {"the unfinished output cannot be locked: Bad file descriptor",
         "the unfinished output cannot be locked: Bad file descriptor",
         "die unfertige Ausgabe kann nicht gesperrt werden: Ungültiger Dateideskriptor"},
        // Words of no known form stay as the engine wrote them.
        {"moov atom not found", "moov atom not found", "moov atom not found"},
    };
    // Has to run before the German translator is installed. With no translator Qt returns the
    // source text, which is the English column.
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::userText(QString::fromUtf8(c.engine)).toStdString(), c.english) << c.engine;

    // installTranslator keeps the pointer without taking ownership, so this object must stay in
    // scope until it is removed below.
    QTranslator german;
    // The compiled catalogue must exist under VC_TREE_DIR before the test runs. ASSERT_TRUE ends
    // the test when it cannot be loaded; going on would compare English results with the German
    // column and bury the cause under a failure for nearly every row.
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    // Qt accepts a translator only while a QCoreApplication object exists. The one installed last
    // is asked first.
    QCoreApplication::installTranslator(&german);
    // The same reasons go in again and only the expected column changes, so userText must look its
    // words up at each call; a text kept from the English pass would show here.
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::userText(QString::fromUtf8(c.engine)).toStdString(), c.german) << c.engine;
    // EXPECT_EQ lets the loop go on after a mismatch, so this line is reached even when rows fail,
    // and the next test starts in English.
    QCoreApplication::removeTranslator(&german);
}

// At add time the probe's reason reads as one sentence in the user's
// language: a file no reader takes is called damaged or not media, a reason
// of a known form reads in its words, and one of no known form gets the
// sentence of its kind. FFmpeg's own words in brackets are the log's.
TEST(EngineReasons, AnAddedFileThatCannotBeReadIsToldInOneSentenceOfTheUsersLanguage)
{
    // probeText has to return a finished sentence: "no title 3" becomes "The disc has no title 3."
    // with a capital and a full stop, and "It is not a regular file." does not get a second stop.
    // A bracket at the end is dropped, where userText keeps it.
    struct Case
    {
        // A familiar beginning is not enough to keep the detail. "the file is incomplete: its
        // index is cut short, ..." is a known form and is told in full; "the file is incomplete:
        // its last cluster is cut (Truncated packet)" is not, so only its kind is left: "The file
        // is incomplete." An unknown "the source is incomplete: ..." gets that same sentence,
        // about the file.
        const char* probe;
        // "Invalid data found when processing input" and "End of file" share one sentence here,
        // although userText has separate words for them.
        const char* english;
        const char* german;
    } cases[] = {
        {"Invalid data found when processing input (moov atom not found)",
         "The file is damaged or is not a media file.", "Die Datei ist beschädigt oder keine Mediendatei."},
        {"Invalid data found when processing input (EBML header parsing failed)",
         "The file is damaged or is not a media file.", "Die Datei ist beschädigt oder keine Mediendatei."},
        {"End of file (stream ends prematurely at 0)", "The file is damaged or is not a media file.",
         "Die Datei ist beschädigt oder keine Mediendatei."},
        {"the file is incomplete: its index is missing, as an interrupted download or recording leaves it "
         "(moov atom not found)",
         "The file is incomplete: its index is missing, as an interrupted download or recording leaves it.",
         "Die Datei ist unvollständig: ihr Index fehlt, wie nach einem abgebrochenen Download oder einer "
         "abgebrochenen Aufnahme."},
        {"ended early: the source is cut at 27.9 s", "The source is incomplete: it is cut at 27.9 s.",
         "Die Quelle ist unvollständig: sie ist bei 27.9 s abgeschnitten."},
        {"the file is incomplete: its index is cut short, as an interrupted download leaves it",
         "The file is incomplete: its index is cut short, as an interrupted download leaves it.",
         "Die Datei ist unvollständig: ihr Index ist abgeschnitten, wie nach einem abgebrochenen Download."},
        {"the file is incomplete: it ends before its media begins, as an interrupted download leaves it",
         "The file is incomplete: it ends before its media begins, as an interrupted download leaves it.",
         "Die Datei ist unvollständig: sie endet, bevor ihre Mediendaten beginnen, wie nach einem "
         "abgebrochenen Download."},
        {"Permission denied", "Permission denied.", "Zugriff verweigert."},
        {"It is not a regular file.", "It is not a regular file.", "Es ist keine reguläre Datei."},
        {"no title 3", "The disc has no title 3.", "Die Disc hat keinen Titel 3."},
        // Reasons the engine may word anew fall into their kind.
        {"the file is incomplete: its last cluster is cut (Truncated packet)", "The file is incomplete.",
         "Die Datei ist unvollständig."},
        {"the source is incomplete: it stops at 3.0 of 9.0 s", "The file is incomplete.",
         "Die Datei ist unvollständig."},
        {"moov atom not found", "The file cannot be read.", "Die Datei kann nicht gelesen werden."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::probeText(QString::fromUtf8(c.probe)).toStdString(), c.english) << c.probe;

    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    QCoreApplication::installTranslator(&german);
    // Qt falls back to the source text when the catalogue has no entry for it, so a row that comes
    // out in English here points to a missing translation, or to a source text changed without its
    // catalogue entry.
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::probeText(QString::fromUtf8(c.probe)).toStdString(), c.german) << c.probe;
    QCoreApplication::removeTranslator(&german);
}

// The conversion's failed list tells why an output failed in one sentence of
// the user's language, the file by its name; FFmpeg's own words, in brackets
// or as a line of its log, are the log's.
TEST(EngineReasons, AFailedOutputIsToldInOneSentenceOfTheUsersLanguage)
{
    // In a "cannot open" reason about a file the path is cut to its name and the name moves into
    // the sentence: "/m/cut.mp4" with the cause "the file is incomplete: ..." gives "The file
    // "cut.mp4" is incomplete: ...". Reasons about the output, the replaced source or the
    // watermark picture keep the whole path, and so does a disc folder.
    struct Case
    {
        // What is in brackets goes only when it is FFmpeg's addition, such as "(EBML header
        // parsing failed)". "(255 bytes)", "(title 2)" and "(-fpre)" are part of their forms and
        // stay, and so do brackets within a name: "/m/a (1).mp4" must be shown as "a (1).mp4".
        const char* engine;
        // Invalid data is told as a damaged file when the reason names the file; without a name
        // the sentence stays "Invalid data found when processing input." For a refused option the
        // detail can be dropped, as with "-f avi", but a refused key is shown as the profile has
        // it: "dump_yuv", not the "dump-yuv" that x264 reads.
        const char* english;
        // With more than one value in a text, each must land in its own place: in the row about
        // too many files 900 is the number wanted, 1024 the system's limit on open files and 320
        // the number allowed.
        const char* german;
    } cases[] = {
        {"cannot open \"/m/cut.mp4\": the file is incomplete: its index is missing, as an interrupted "
         "download or recording leaves it",
         "The file \"cut.mp4\" is incomplete: its index is missing, as an interrupted download or recording "
         "leaves it.",
         "Die Datei \"cut.mp4\" ist unvollständig: ihr Index fehlt, wie nach einem abgebrochenen Download "
         "oder einer abgebrochenen Aufnahme."},
        {"cannot open \"/m/cut.mov\": the file is incomplete: its index is cut short, as an interrupted "
         "download leaves it",
         "The file \"cut.mov\" is incomplete: its index is cut short, as an interrupted download leaves it.",
         "Die Datei \"cut.mov\" ist unvollständig: ihr Index ist abgeschnitten, wie nach einem abgebrochenen "
         "Download."},
        {"cannot open \"/m/cut.flac\": the file is incomplete: it ends before its media begins, as an "
         "interrupted download leaves it",
         "The file \"cut.flac\" is incomplete: it ends before its media begins, as an interrupted download "
         "leaves it.",
         "Die Datei \"cut.flac\" ist unvollständig: sie endet, bevor ihre Mediendaten beginnen, wie nach "
         "einem abgebrochenen Download."},
        {"nothing to convert: the source has no sound", "Nothing to convert: the source has no sound.",
         "Nichts umzuwandeln: die Quelle hat keinen Ton."},
        {"nothing to convert: the source has no picture", "Nothing to convert: the source has no picture.",
         "Nichts umzuwandeln: die Quelle hat kein Bild."},
        {"the source's sound cannot be read whole", "The source's sound cannot be read whole.",
         "Der Ton der Quelle kann nicht vollständig gelesen werden."},
        {"the source is cut before the part converted", "The source is cut before the part converted.",
         "Die Quelle ist vor dem umgewandelten Teil abgeschnitten."},
        {"cannot open \"/m/film.mkv\": Invalid data found when processing input",
         "The file \"film.mkv\" is damaged or is not a media file.",
         "Die Datei \"film.mkv\" ist beschädigt oder keine Mediendatei."},
        {"cannot open \"/m/film.mkv\": Invalid data found when processing input (EBML header parsing failed)",
         "The file \"film.mkv\" is damaged or is not a media file.",
         "Die Datei \"film.mkv\" ist beschädigt oder keine Mediendatei."},
        {"cannot open \"/m/a (1).mp4\": Permission denied",
         "The file \"a (1).mp4\" cannot be opened: Permission denied.",
         "Die Datei \"a (1).mp4\" kann nicht geöffnet werden: Zugriff verweigert."},
        {"cannot open \"/m/fifo\": It is not a regular file.", "\"fifo\" is not a regular file.",
         "\"fifo\" ist keine reguläre Datei."},
        {"cannot open \"/m/a.mp4\": the conversion program reads only files",
         "The file \"a.mp4\" cannot be opened.", "Die Datei \"a.mp4\" kann nicht geöffnet werden."},
        {"logo.png: No such file or directory",
         "The file \"logo.png\" cannot be opened: No such file or directory.",
         "Die Datei \"logo.png\" kann nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden."},
        {"ended early: 2.1 of 8.0 s", "The source is incomplete: it ended after 2.1 of 8.0 s.",
         "Die Quelle ist unvollständig: sie endete nach 2.1 von 8.0 s."},
        {"cannot write the output \"/o/a.mp4\": No space left on device",
         "Cannot write the output \"/o/a.mp4\": No space left on device.",
         "Die Ausgabe \"/o/a.mp4\" kann nicht geschrieben werden: Kein Platz mehr auf dem Gerät."},
        {"the name of the output \"/o/a.mp4\" is longer than its folder allows (255 bytes)",
         "The name of the output \"/o/a.mp4\" is longer than its folder allows (255 bytes).",
         "Der Name der Ausgabe \"/o/a.mp4\" ist länger, als ihr Ordner erlaubt (255 Bytes)."},
        {"cannot open \"udvd:/x/DVD_TEST//2\": Permission denied",
         "The DVD folder \"/x/DVD_TEST\" cannot be read (title 2): Permission denied.",
         "Der DVD-Ordner \"/x/DVD_TEST\" kann nicht gelesen werden (Titel 2): Zugriff verweigert."},
        {"Invalid data found when processing input (moov atom not found)",
         "Invalid data found when processing input.", "Ungültige Daten in der Eingabe gefunden."},
        {"extra option \"-vf\" is not allowed", "The profile's extra option \"-vf\" cannot be used.",
         "Die zusätzliche Option \"-vf\" des Profils kann nicht verwendet werden."},
        {"extra option \"-x264-params\" wants key=value pairs that name no file, not \"dump_yuv\", which "
         "x264 "
         "reads as \"dump-yuv\": it is not among the x264 options allowed",
         "The profile's extra option \"-x264-params\" sets \"dump_yuv\", which the encoder may read as a "
         "file to "
         "write or read; it cannot be used.",
         "Die zusätzliche Option \"-x264-params\" des Profils setzt \"dump_yuv\", was der Encoder als Datei "
         "zum "
         "Schreiben oder Lesen nehmen kann; sie kann nicht verwendet werden."},
        {"extra option \"-x265-params\" wants key=value pairs that name no file, not \"stats\": it is not "
         "among "
         "the x265 options allowed",
         "The profile's extra option \"-x265-params\" sets \"stats\", which the encoder may read as a file "
         "to "
         "write or read; it cannot be used.",
         "Die zusätzliche Option \"-x265-params\" des Profils setzt \"stats\", was der Encoder als Datei zum "
         "Schreiben oder Lesen nehmen kann; sie kann nicht verwendet werden."},
        {"extra option \"-flags:v\" asks for a pass of two-pass encoding (\"+pass1\"), whose statistics file "
         "the encoder writes or reads",
         "The profile's extra option \"-flags:v\" asks for a pass of two-pass encoding (\"+pass1\"), whose "
         "statistics file the encoder would write or read; it cannot be used.",
         "Die zusätzliche Option \"-flags:v\" des Profils verlangt einen Durchgang einer Kodierung in zwei "
         "Durchgängen (\"+pass1\"), deren Statistikdatei der Encoder schreiben oder lesen würde; sie kann "
         "nicht "
         "verwendet werden."},
        {"extra options may not name a preset file (-fpre): presets come from the preset folder",
         "The profile's extra options may not name a preset file (-fpre): presets come from the preset "
         "folder.",
         "Die zusätzlichen Optionen des Profils dürfen keine Voreinstellungsdatei nennen (-fpre): "
         "Voreinstellungen kommen aus dem Voreinstellungsordner."},
        {"extra option \"-f avi\" is not allowed: that format does not write one ordinary file",
         "The profile's extra option \"-f avi\" cannot be used.",
         "Die zusätzliche Option \"-f avi\" des Profils kann nicht verwendet werden."},
        {"another file took the output's name \"/o/a.mp4\" before its conversion began; it is not replaced",
         "Another file took the output's name \"/o/a.mp4\" before its conversion began; it is not replaced.",
         "Eine andere Datei hat vor Beginn der Umwandlung den Namen der Ausgabe \"/o/a.mp4\" eingenommen; "
         "sie wird nicht ersetzt."},
        {"the source \"/m/a.mp4\" is not the file that was read: its name leads to another file now",
         "The source \"/m/a.mp4\" is not the file that was read: its name leads to another file now.",
         "Die Quelle \"/m/a.mp4\" ist nicht die Datei, die gelesen wurde: ihr Name führt jetzt zu einer "
         "anderen Datei."},
        {"cannot open the watermark picture \"/w/logo.png\": Permission denied",
         "Cannot open the watermark picture \"/w/logo.png\": Permission denied.",
         "Das Wasserzeichenbild \"/w/logo.png\" kann nicht geöffnet werden: Zugriff verweigert."},
        {"too many files in one conversion: 900 where the system's limit of 1024 open files allows 320",
         "Too many files in one conversion: 900 where the system's limit of 1024 open files allows 320.",
         "Zu viele Dateien in einer Umwandlung: 900, wo die Grenze des Systems von 1024 offenen Dateien 320 "
         "zulässt."},
        // A line of FFmpeg's log, in no words of ours.
        {"EBML header parsing failed", "The conversion failed.", "Die Umwandlung ist fehlgeschlagen."},
        {"", "The conversion failed.", "Die Umwandlung ist fehlgeschlagen."},
    };
    // Words of no known form give "The conversion failed.", and here the empty reason does too,
    // while userText leaves it empty.
    for (const Case& c : cases) {
        EXPECT_EQ(EngineReasons::conversionText(QString::fromUtf8(c.engine)).toStdString(), c.english)
            << c.engine;
    }

    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    QCoreApplication::installTranslator(&german);
    for (const Case& c : cases)
        EXPECT_EQ(EngineReasons::conversionText(QString::fromUtf8(c.engine)).toStdString(), c.german)
            << c.engine;
    // The test below compares conversionText with an English sentence, so German must be out by
    // then.
    QCoreApplication::removeTranslator(&german);
}

namespace {
// A Qt message handler is a plain function pointer with no argument for user data, so the messages
// pass through a variable at namespace scope. The list has no lock, and Qt calls the handler on
// the thread that logs, so it suits only code that logs on the test's own thread.
QStringList g_qtMessages;
// Keeps the text and ignores the type, so a debug message counts as much as a warning. Nothing is
// printed while it is installed.
void keepQtMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_qtMessages << text;
}
} // namespace

// A reason of a form with no values in it is shown as it is, without Qt
// complaining of values the text lacks.
TEST(EngineReasons, AReasonWithNoValuesIsShownWithoutAWarning)
{
    // QString::arg, called on a text without a place marker such as %1, logs a warning and returns
    // the text unchanged. The sentence alone would not show such a call, so the messages are
    // checked too. The "(-fpre)" looks like a value but is a fixed part of this form.
    const char* const reasons[] = {
        "extra options may not name a preset file (-fpre): presets come from the preset folder",
    };
    for (const char* reason : reasons) {
        // Emptied for each reason, so that a message is charged to the reason that caused it.
        g_qtMessages.clear();
        // The handler returned is the one in force until now. It has to be put back on every way
        // out, or Qt's messages would go on ending up in the list unseen.
        const QtMessageHandler previous = qInstallMessageHandler(&keepQtMessage);
        const QString shown = EngineReasons::conversionText(QString::fromUtf8(reason));
        // Put back before the checks, so that anything logged from here on reaches the usual
        // handler.
        qInstallMessageHandler(previous);
        // The expected sentence stands inside the loop, so a further reason in the array needs its
        // own expected text beside it.
        EXPECT_EQ(shown.toStdString(),
                  "The profile's extra options may not name a preset file (-fpre): presets "
                  "come from the preset folder.");
        EXPECT_EQ(g_qtMessages, QStringList()) << reason;
    }
}
