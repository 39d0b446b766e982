<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ATISupportNotifyDlg</name>
    <message>
        <source>In order to use the AMD APP technology, you have to install AMD Graphics Driver first. More info, please visit:</source>
        <translation>Um die AMD-APP-Technik zu nutzen, müssen Sie zuerst den AMD-Grafiktreiber installieren. Weitere Informationen finden Sie unter:</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>AutoShutDownDlg</name>
    <message>
        <source>Auto Shut Down</source>
        <translation>Automatisch herunterfahren</translation>
    </message>
    <message>
        <source>System will be shut down in 20 second(s).</source>
        <translation>Das System wird in 20 Sekunde(n) heruntergefahren.</translation>
    </message>
    <message>
        <source>Counting:</source>
        <translation>Countdown:</translation>
    </message>
    <message>
        <source>Shut Down Now</source>
        <translation>Jetzt herunterfahren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>System will be shut down in %1 second(s).</source>
        <translation>Das System wird in %1 Sekunde(n) heruntergefahren.</translation>
    </message>
</context>
<context>
    <name>ConvertErrorDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Failed to convert the following file(s):</source>
        <translation>Folgende Dateien konnten nicht umgewandelt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
</context>
<context>
    <name>DiscCheck</name>
    <message>
        <source>The disc reader ended with exit code %1.</source>
        <translation>Das Disc-Lesewerkzeug endete mit dem Exit-Code %1.</translation>
    </message>
    <message>
        <source>The disc reader gave no answer.</source>
        <translation>Das Disc-Lesewerkzeug gab keine Antwort.</translation>
    </message>
    <message>
        <source>The disc could not be read.</source>
        <translation>Die Disc konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Checking the disc...</source>
        <translation>Die Disc wird geprüft...</translation>
    </message>
    <message>
        <source>The disc reader did not finish within %1 seconds.</source>
        <translation>Das Disc-Lesewerkzeug wurde nicht innerhalb von %1 Sekunden fertig.</translation>
    </message>
    <message>
        <source>The disc reader %1 could not be started.</source>
        <translation>Das Disc-Lesewerkzeug %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The disc reader was stopped (%1) before it had read the disc.</source>
        <translation>Das Disc-Lesewerkzeug wurde beendet (%1), bevor es die Disc gelesen hatte.</translation>
    </message>
</context>
<context>
    <name>EngineReasons</name>
    <message>
        <source>the disc has no title %1</source>
        <translation>die Disc hat keinen Titel %1</translation>
    </message>
    <message>
        <source>title %1 has no chapter %2</source>
        <translation>Titel %1 hat kein Kapitel %2</translation>
    </message>
    <message>
        <source>the disc has no such playlist</source>
        <translation>die Disc hat diese Wiedergabeliste nicht</translation>
    </message>
    <message>
        <source>The DVD folder &quot;%1&quot; cannot be read (title %2): %3</source>
        <translation>Der DVD-Ordner &quot;%1&quot; kann nicht gelesen werden (Titel %2): %3</translation>
    </message>
    <message>
        <source>The DVD folder &quot;%1&quot; cannot be read (title %2, chapter %3): %4</source>
        <translation>Der DVD-Ordner &quot;%1&quot; kann nicht gelesen werden (Titel %2, Kapitel %3): %4</translation>
    </message>
    <message>
        <source>The DVD in the drive &quot;%1&quot; cannot be read (title %2): %3</source>
        <translation>Die DVD im Laufwerk &quot;%1&quot; kann nicht gelesen werden (Titel %2): %3</translation>
    </message>
    <message>
        <source>The DVD in the drive &quot;%1&quot; cannot be read (title %2, chapter %3): %4</source>
        <translation>Die DVD im Laufwerk &quot;%1&quot; kann nicht gelesen werden (Titel %2, Kapitel %3): %4</translation>
    </message>
    <message>
        <source>The Blu-ray folder &quot;%1&quot; cannot be read (playlist %2): %3</source>
        <translation>Der Blu-ray-Ordner &quot;%1&quot; kann nicht gelesen werden (Wiedergabeliste %2): %3</translation>
    </message>
    <message>
        <source>The Blu-ray folder &quot;%1&quot; cannot be read (stream %2): %3</source>
        <translation>Der Blu-ray-Ordner &quot;%1&quot; kann nicht gelesen werden (Stromdatei %2): %3</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>The disc&apos;s files are damaged, as a copy that was interrupted leaves them.</source>
        <translation>Die Dateien der Disc sind beschädigt, etwa durch abgebrochenes Kopieren.</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Vorgang nicht zulässig</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Kein Platz mehr auf dem Gerät</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Speicherkontingent überschritten</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Dateiname zu lang</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Dateisystem nur lesbar</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Nicht genügend Speicher</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Invalid data found when processing input</source>
        <translation>Ungültige Daten in der Eingabe gefunden</translation>
    </message>
    <message>
        <source>End of file</source>
        <translation>Dateiende erreicht</translation>
    </message>
    <message>
        <source>Decoder not found</source>
        <translation>Decoder nicht gefunden</translation>
    </message>
    <message>
        <source>Encoder not found</source>
        <translation>Encoder nicht gefunden</translation>
    </message>
    <message>
        <source>Demuxer not found</source>
        <translation>Demuxer nicht gefunden</translation>
    </message>
    <message>
        <source>Muxer not found</source>
        <translation>Muxer nicht gefunden</translation>
    </message>
    <message>
        <source>Protocol not found</source>
        <translation>Protokoll nicht gefunden</translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation>Datenstrom nicht gefunden</translation>
    </message>
    <message>
        <source>Not yet implemented in FFmpeg, patches welcome</source>
        <translation>In FFmpeg noch nicht umgesetzt</translation>
    </message>
    <message>
        <source>the written output has no length</source>
        <translation>die geschriebene Ausgabe hat keine Länge</translation>
    </message>
    <message>
        <source>nothing to convert: no video and no audio stream</source>
        <translation>nichts umzuwandeln: weder Video- noch Audiostrom</translation>
    </message>
    <message>
        <source>nothing to convert: the source has no sound</source>
        <translation>nichts umzuwandeln: die Quelle hat keinen Ton</translation>
    </message>
    <message>
        <source>nothing to convert: the source has no picture</source>
        <translation>nichts umzuwandeln: die Quelle hat kein Bild</translation>
    </message>
    <message>
        <source>the source&apos;s sound cannot be read whole</source>
        <translation>der Ton der Quelle kann nicht vollständig gelesen werden</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is cut short, as an interrupted download leaves it</source>
        <translation>die Datei ist unvollständig: ihr Index ist abgeschnitten, wie nach einem abgebrochenen Download</translation>
    </message>
    <message>
        <source>the file is incomplete: it ends before its media begins, as an interrupted download leaves it</source>
        <translation>die Datei ist unvollständig: sie endet, bevor ihre Mediendaten beginnen, wie nach einem abgebrochenen Download</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is incomplete: its index is cut short, as an interrupted download leaves it.</source>
        <translation>Die Datei &quot;%1&quot; ist unvollständig: ihr Index ist abgeschnitten, wie nach einem abgebrochenen Download.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is incomplete: it ends before its media begins, as an interrupted download leaves it.</source>
        <translation>Die Datei &quot;%1&quot; ist unvollständig: sie endet, bevor ihre Mediendaten beginnen, wie nach einem abgebrochenen Download.</translation>
    </message>
    <message>
        <source>a merged input has no known length</source>
        <translation>eine zusammengefügte Quelle hat keine bekannte Länge</translation>
    </message>
    <message>
        <source>the merged inputs ask for different 3D layouts</source>
        <translation>die zusammengefügten Quellen verlangen verschiedene 3D-Anordnungen</translation>
    </message>
    <message>
        <source>no free name for the unfinished output</source>
        <translation>kein freier Name für die unfertige Ausgabe</translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot name the output &quot;%1&quot;: %2</source>
        <translation>die Ausgabe kann nicht &quot;%1&quot; benannt werden: %2</translation>
    </message>
    <message>
        <source>the written output cannot be read: %1</source>
        <translation>die geschriebene Ausgabe kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a folder</source>
        <translation>die Ausgabe &quot;%1&quot; ist ein Ordner</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is the same file as the input &quot;%2&quot;; it would be overwritten</source>
        <translation>die Ausgabe &quot;%1&quot; ist dieselbe Datei wie die Quelle &quot;%2&quot;; sie würde überschrieben</translation>
    </message>
    <message>
        <source>the conversion program was ended: %1</source>
        <translation>das Umwandlungsprogramm wurde beendet: %1</translation>
    </message>
    <message>
        <source>the conversion program ended with code %1</source>
        <translation>das Umwandlungsprogramm endete mit dem Code %1</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a device, not a file</source>
        <translation>die Ausgabe &quot;%1&quot; ist ein Gerät, keine Datei</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a named pipe, not a file</source>
        <translation>die Ausgabe &quot;%1&quot; ist eine benannte Pipe, keine Datei</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a socket, not a file</source>
        <translation>die Ausgabe &quot;%1&quot; ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is not a regular file</source>
        <translation>die Ausgabe &quot;%1&quot; ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot write the output &quot;%1&quot;: %2</source>
        <translation>die Ausgabe &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the name of the output &quot;%1&quot; is longer than its folder allows (%2 bytes)</source>
        <translation>der Name der Ausgabe &quot;%1&quot; ist länger, als ihr Ordner erlaubt (%2 Bytes)</translation>
    </message>
    <message>
        <source>the source has no picture in the part converted</source>
        <translation>die Quelle hat im umgewandelten Teil kein Bild</translation>
    </message>
    <message>
        <source>the source has no sound in the part converted</source>
        <translation>die Quelle hat im umgewandelten Teil keinen Ton</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is missing, as an interrupted download or recording leaves it</source>
        <translation>die Datei ist unvollständig: ihr Index fehlt, wie nach einem abgebrochenen Download oder einer abgebrochenen Aufnahme</translation>
    </message>
    <message>
        <source>the PSP format needs a picture, and the source has none</source>
        <translation>das PSP-Format braucht ein Bild, und die Quelle hat keines</translation>
    </message>
    <message>
        <source>the PSP format needs sound, and the source has none</source>
        <translation>das PSP-Format braucht Ton, und die Quelle hat keinen</translation>
    </message>
    <message>
        <source>the source is incomplete: it ended after %1 of %2 s</source>
        <translation>die Quelle ist unvollständig: sie endete nach %1 von %2 s</translation>
    </message>
    <message>
        <source>the trim starts at %1 s, after the source&apos;s end at %2 s</source>
        <translation>der Schnitt beginnt bei %1 s, nach dem Ende der Quelle bei %2 s</translation>
    </message>
    <message>
        <source>the source&apos;s stream headers are damaged: stream %1 cannot be decoded</source>
        <translation>die Kopfdaten der Ströme der Quelle sind beschädigt: Strom %1 kann nicht dekodiert werden</translation>
    </message>
    <message>
        <source>the source is incomplete: it is cut at %1 s</source>
        <translation>die Quelle ist unvollständig: sie ist bei %1 s abgeschnitten</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a pipe, not a file</source>
        <translation>die Ausgabe &quot;%1&quot; ist eine Pipe, keine Datei</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Ungültiger Dateideskriptor</translation>
    </message>
    <message>
        <source>another file took the place of the unfinished output &quot;%1&quot;</source>
        <translation>eine andere Datei hat den Platz der unfertigen Ausgabe &quot;%1&quot; eingenommen</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; or its folder changed during the conversion</source>
        <translation>die Ausgabe &quot;%1&quot; oder ihr Ordner hat sich während der Umwandlung geändert</translation>
    </message>
    <message>
        <source>the unfinished output cannot be locked: %1</source>
        <translation>die unfertige Ausgabe kann nicht gesperrt werden: %1</translation>
    </message>
    <message>
        <source>The file is incomplete.</source>
        <translation>Die Datei ist unvollständig.</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a media file.</source>
        <translation>Die Datei ist beschädigt oder keine Mediendatei.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>another file took the output&apos;s name &quot;%1&quot; during the conversion; it is not replaced</source>
        <translation>eine andere Datei hat während der Umwandlung den Namen der Ausgabe &quot;%1&quot; eingenommen; sie wird nicht ersetzt</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is another user&apos;s link to &quot;%2&quot;; it is not followed</source>
        <translation>die Ausgabe &quot;%1&quot; ist eine Verknüpfung eines anderen Benutzers auf &quot;%2&quot;; ihr wird nicht gefolgt</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; leads through &quot;%2&quot;, another user&apos;s link to &quot;%3&quot;; it is not followed</source>
        <translation>die Ausgabe &quot;%1&quot; führt über &quot;%2&quot;, eine Verknüpfung eines anderen Benutzers auf &quot;%3&quot;; ihr wird nicht gefolgt</translation>
    </message>
    <message>
        <source>the source is cut before the part converted</source>
        <translation>die Quelle ist vor dem umgewandelten Teil abgeschnitten</translation>
    </message>
    <message>
        <source>the source is cut short before any of its media</source>
        <translation>die Quelle ist vor allen ihren Medien abgeschnitten</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is incomplete: its index is missing, as an interrupted download or recording leaves it.</source>
        <translation>Die Datei &quot;%1&quot; ist unvollständig: ihr Index fehlt, wie nach einem abgebrochenen Download oder einer abgebrochenen Aufnahme.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>&quot;%1&quot; ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged or is not a media file.</source>
        <translation>Die Datei &quot;%1&quot; ist beschädigt oder keine Mediendatei.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The conversion failed.</source>
        <translation>Die Umwandlung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>the profile&apos;s extra option &quot;%1&quot; cannot be used</source>
        <translation>die zusätzliche Option &quot;%1&quot; des Profils kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>another file took the output&apos;s name &quot;%1&quot; before its conversion began; it is not replaced</source>
        <translation>eine andere Datei hat vor Beginn der Umwandlung den Namen der Ausgabe &quot;%1&quot; eingenommen; sie wird nicht ersetzt</translation>
    </message>
    <message>
        <source>the source &quot;%1&quot; is not the file that was read: its name leads to another file now</source>
        <translation>die Quelle &quot;%1&quot; ist nicht die Datei, die gelesen wurde: ihr Name führt jetzt zu einer anderen Datei</translation>
    </message>
    <message>
        <source>cannot open the watermark picture &quot;%1&quot;: %2</source>
        <translation>das Wasserzeichenbild &quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>the watermark picture &quot;%1&quot; holds no picture</source>
        <translation>das Wasserzeichenbild &quot;%1&quot; enthält kein Bild</translation>
    </message>
    <message>
        <source>too many files in one conversion: %1 where the system&apos;s limit of %2 open files allows %3</source>
        <translation>zu viele Dateien in einer Umwandlung: %1, wo die Grenze des Systems von %2 offenen Dateien %3 zulässt</translation>
    </message>
    <message>
        <source>the profile&apos;s extra option &quot;%1&quot; sets &quot;%2&quot;, which the encoder may read as a file to write or read; it cannot be used</source>
        <translation>die zusätzliche Option &quot;%1&quot; des Profils setzt &quot;%2&quot;, was der Encoder als Datei zum Schreiben oder Lesen nehmen kann; sie kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>the profile&apos;s extra option &quot;%1&quot; asks for a pass of two-pass encoding (&quot;%2&quot;), whose statistics file the encoder would write or read; it cannot be used</source>
        <translation>die zusätzliche Option &quot;%1&quot; des Profils verlangt einen Durchgang einer Kodierung in zwei Durchgängen (&quot;%2&quot;), deren Statistikdatei der Encoder schreiben oder lesen würde; sie kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>the profile&apos;s extra options may not name a preset file (-fpre): presets come from the preset folder</source>
        <translation>die zusätzlichen Optionen des Profils dürfen keine Voreinstellungsdatei nennen (-fpre): Voreinstellungen kommen aus dem Voreinstellungsordner</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is left as it was: its folder &quot;%2&quot; does not let this user replace it</source>
        <translation>die Ausgabe &quot;%1&quot; bleibt, wie sie war: ihr Ordner &quot;%2&quot; lässt diesen Benutzer sie nicht ersetzen</translation>
    </message>
    <message>
        <source>another file took the place of the unfinished output &quot;%1&quot;; the output is left as it was</source>
        <translation>eine andere Datei hat den Platz der unfertigen Ausgabe &quot;%1&quot; eingenommen; die Ausgabe bleibt, wie sie war</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is neither the old file nor the new one: another user changed the names in its folder as it was replaced</source>
        <translation>die Ausgabe &quot;%1&quot; ist weder die alte Datei noch die neue: ein anderer Benutzer hat die Namen in ihrem Ordner geändert, während sie ersetzt wurde</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not started: the kernel refused to confine it to its folder and its output (%2)</source>
        <translation>&quot;%1&quot; wurde nicht gestartet: der Kernel verweigerte, es auf seinen Ordner und seine Ausgabe zu beschränken (%2)</translation>
    </message>
    <message>
        <source>cannot start &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>FfAddDVDProcessingDlg</name>
    <message>
        <source>Load DVD</source>
        <translation>DVD laden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FfAddFileProcessingDlg</name>
    <message>
        <source>Add File(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Scanning. Please wait a moment.</source>
        <translation>Wird durchsucht. Bitte warten Sie einen Moment.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Result:%1</source>
        <translation>Ergebnis:%1</translation>
    </message>
    <message>
        <source>Processing:%1</source>
        <translation>Verarbeitung:%1</translation>
    </message>
</context>
<context>
    <name>FfAddFileResultDlg</name>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Folgende Dateien konnten nicht hinzugefügt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>FfConvertFileOverwriteDlg</name>
    <message>
        <source>Confirm File Replace</source>
        <translation>Ersetzen bestätigen</translation>
    </message>
    <message>
        <source>Apply to followings</source>
        <translation>Für alle</translation>
    </message>
</context>
<context>
    <name>FfDVDChapterItemContainer</name>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
</context>
<context>
    <name>FfDVDParserModeDlg</name>
    <message>
        <source>Select DVD Loading Mode</source>
        <translation>DVD-Lademodus wählen</translation>
    </message>
    <message>
        <source>Select DVD loading mode:</source>
        <translation>DVD-Lademodus wählen:</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD-Navigator-Modus (empfohlen)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD-Parser-Modus</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Gründlicher Modus</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Schneller Modus</translation>
    </message>
    <message>
        <source>If it fails to load or decode the DVD, please try the other mode.</source>
        <translation>Bei Ladefehlern bitte den anderen Modus versuchen.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>FfFileCannotConvertDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Could not perform conversion for the following file(s):</source>
        <translation>Folgende Dateien können nicht umgewandelt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>FfFileInputFilter</name>
    <message>
        <source>All Supported Files</source>
        <translation>Alle unterstützten Dateien</translation>
    </message>
    <message>
        <source>Supported Audio Files</source>
        <translation>Unterstützte Audiodateien</translation>
    </message>
    <message>
        <source>Supported Video Files</source>
        <translation>Unterstützte Videodateien</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>FfLoadBDThread</name>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load Blu-ray.</source>
        <translation>Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>Vom Benutzer abgebrochen.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Wiedergabeliste konnte nicht geladen werden. Möglicherweise handelt es sich um eine neue Blu-ray-Version.</translation>
    </message>
    <message>
        <source>Failed to load the Blu-ray file. It may be a new Blu-ray version.</source>
        <translation>Die Blu-ray-Datei konnte nicht geladen werden. Möglicherweise handelt es sich um eine neue Blu-ray-Version.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray.</source>
        <translation>Blu-ray konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No valid playlist found.</source>
        <translation>Keine gültige Wiedergabeliste gefunden.</translation>
    </message>
    <message>
        <source>Loading playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Wiedergabeliste %1 wird geladen    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
    <message>
        <source>Invalid folder.</source>
        <translation>Ungültiger Ordner.</translation>
    </message>
    <message>
        <source>No valid file found.</source>
        <translation>Keine gültige Datei gefunden.</translation>
    </message>
    <message>
        <source>Loading file %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Datei %1 wird geladen    ( Fertig: %2 / Gesamt: %3 )</translation>
    </message>
</context>
<context>
    <name>FfLoadDVDThread</name>
    <message>
        <source>Succeed.</source>
        <translation>Erfolgreich.</translation>
    </message>
    <message>
        <source>Fail to load DVD.</source>
        <translation>DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</source>
        <translation>DVD wird analysiert ...

DVD-Menüeintrag wird analysiert...   ( Aktuell: %1 / Gesamt: %2 )</translation>
    </message>
    <message>
        <source>Loading DVD...</source>
        <translation>DVD wird geladen...</translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation>DVD konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No valid title found.</source>
        <translation>Kein gültiger Titel gefunden.</translation>
    </message>
    <message>
        <source>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</source>
        <translation>%1 wird geladen    ( Fertig: %2 / Gesamt: %3 )

Titel %4 wird geladen    ( Fertig: %5 / Gesamt: %6 )</translation>
    </message>
</context>
<context>
    <name>FfLoadFilesThread</name>
    <message>
        <source>Unsupported file formats.</source>
        <translation>Nicht unterstütztes Dateiformat.</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Die Datei konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>No video and audio found.</source>
        <translation>Weder Video noch Audio gefunden.</translation>
    </message>
    <message>
        <source>No audio found.</source>
        <translation>Kein Audio gefunden.</translation>
    </message>
    <message>
        <source>Video width or height is less than 16.</source>
        <translation>Breite oder Höhe des Videos ist kleiner als 16.</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be read: %1</source>
        <translation>Die CUE-Datei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; named by the CUE sheet is not a regular file.</source>
        <translation>Die in der CUE-Datei genannte Audiodatei &quot;%1&quot; ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; named by the CUE sheet does not exist.</source>
        <translation>Die in der CUE-Datei genannte Audiodatei &quot;%1&quot; existiert nicht.</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; named by the CUE sheet cannot be read: %2</source>
        <translation>Die in der CUE-Datei genannte Audiodatei &quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>No cue item added.</source>
        <translation>Kein CUE-Eintrag hinzugefügt.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>Die Datei ist leer.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not UTF-8 text, so the program cannot tell it from another name. Please rename it.</source>
        <translation>Der Name &quot;%1&quot; enthält Bytes, die kein UTF-8-Text sind, daher kann das Programm ihn nicht von einem anderen Namen unterscheiden. Bitte benennen Sie ihn um.</translation>
    </message>
</context>
<context>
    <name>FfMediaInputItem</name>
    <message>
        <source>The path is too long to be converted.</source>
        <translation>Der Pfad ist zu lang für die Umwandlung.</translation>
    </message>
    <message>
        <source>Chapter_%1_%2</source>
        <translation>Kapitel_%1_%2</translation>
    </message>
    <message>
        <source>Title_%1</source>
        <translation>Titel_%1</translation>
    </message>
    <message>
        <source>Playlist_%1</source>
        <translation>Wiedergabeliste_%1</translation>
    </message>
    <message>
        <source>m2ts_%1</source>
        <translation>m2ts_%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it can&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation>&quot;%1&quot; hat keinen Video- oder Audiostrom und kann daher nicht mit PSP/PS3-MP4-Profilen umgewandelt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it cann&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation>&quot;%1&quot; hat keinen Video- oder Audiostrom und kann daher nicht mit PSP/PS3-MP4-Profilen umgewandelt werden.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 Channel.</source>
        <translation>Der aktuelle Audiostrom von &quot;%1&quot; hat den Codec wmapro_dmo mit 5.1 Kanälen; für die Audioausgabe des Profils kann daher nicht 1 Kanal gewählt werden. Bitte klicken Sie auf Einstellungen und wählen Sie bei Kanälen nicht 1 Kanal.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio.Please click &quot;Settings&quot; button and make sure the &quot;Channels&quot; option is not 1 Channel.</source>
        <translation>Der aktuelle Audiostrom von &quot;%1&quot; hat den Codec wmapro_dmo mit 5.1 Kanälen; für die Audioausgabe des Profils kann daher nicht 1 Kanal gewählt werden. Bitte klicken Sie auf &quot;Einstellungen&quot; und wählen Sie bei &quot;Kanäle&quot; nicht 1 Kanal.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; doesn&apos;t have video stream, DV Profile needs video stream exsiting, so it can&apos;t be converted.</source>
        <translation>Die Datei &quot;%1&quot; hat keinen Videostrom. Das DV-Profil benötigt einen Videostrom, daher kann sie nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it can&apos;t be converted with a audio output profile.</source>
        <translation>&quot;%1&quot; hat keinen Audiostrom und kann daher nicht mit einem Audioprofil umgewandelt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it cann&apos;t be converted with a audio output profile.</source>
        <translation>&quot;%1&quot; hat keinen Audiostrom und kann daher nicht mit einem Audioprofil umgewandelt werden.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;. make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Zu &quot;%1&quot;: Bei einer Audioausgabe mit 5.1 oder mehr Kanälen muss die gewählte Tonspur ebenso viele Kanäle haben.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;. Make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Zu &quot;%1&quot;: Bei einer Audioausgabe mit 5.1 oder mehr Kanälen muss die gewählte Tonspur ebenso viele Kanäle haben.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Your current audio output is 5.1 channels or higher, conversion can&apos;t be performed.</source>
        <translation>Die aktuelle Audioausgabe hat 5.1 oder mehr Kanäle; die Umwandlung kann nicht durchgeführt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; starts at %2 s, after the end of its file at %3 s, so it can&apos;t be converted.</source>
        <translation>&quot;%1&quot; beginnt bei %2 s, nach dem Ende seiner Datei bei %3 s, und kann daher nicht umgewandelt werden.</translation>
    </message>
</context>
<context>
    <name>FfMediaItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Es ist kein Ausgabeprofil gewählt.</translation>
    </message>
</context>
<context>
    <name>FfMediaOutputItem</name>
    <message>
        <source>The profile names a format or codec that is too long.</source>
        <translation>Das Profil nennt ein Format oder einen Codec mit zu langem Namen.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists, Would you like to replace it?</source>
        <translation>Die Datei &quot;%1&quot; ist bereits vorhanden. Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>There are items without profile specified. Please specify profile(s) for them.</source>
        <translation>Einige Einträge haben kein Profil. Bitte legen Sie für sie ein Profil fest.</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>The output path &quot;%1&quot; is too long. Please choose a shorter output folder or name.</source>
        <translation>Der Ausgabepfad &quot;%1&quot; ist zu lang. Bitte wählen Sie einen kürzeren Ausgabeordner oder Namen.</translation>
    </message>
    <message>
        <source>The extra options of the profile of &quot;%1&quot; are too long.</source>
        <translation>Die zusätzlichen Optionen des Profils von &quot;%1&quot; sind zu lang.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is another user&apos;s link to &quot;%2&quot;; the output is not written through it. Please choose another output folder or name.</source>
        <translation>&quot;%1&quot; ist eine Verknüpfung eines anderen Benutzers auf &quot;%2&quot;; die Ausgabe wird nicht durch sie geschrieben. Bitte wählen Sie einen anderen Ausgabeordner oder Namen.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is a link to &quot;%2&quot;, which exists. Would you like to replace that file?</source>
        <translation>Die Datei &quot;%1&quot; ist eine Verknüpfung auf &quot;%2&quot;, die bereits vorhanden ist. Möchten Sie diese Datei ersetzen?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is a link to &quot;%2&quot;, which does not exist yet. Would you like to write the output there?</source>
        <translation>Die Datei &quot;%1&quot; ist eine Verknüpfung auf &quot;%2&quot;, die noch nicht vorhanden ist. Möchten Sie die Ausgabe dorthin schreiben?</translation>
    </message>
    <message>
        <source>The output path &quot;%1&quot; holds a name with bytes that are not UTF-8 text, so the program cannot tell it from another name. Please choose another output folder or name.</source>
        <translation>Der Ausgabepfad &quot;%1&quot; enthält einen Namen mit Bytes, die kein UTF-8-Text sind, daher kann das Programm ihn nicht von einem anderen Namen unterscheiden. Bitte wählen Sie einen anderen Ausgabeordner oder Namen.</translation>
    </message>
</context>
<context>
    <name>FfMediaOutputItemContainer</name>
    <message>
        <source>Outputs</source>
        <translation>Ausgaben</translation>
    </message>
</context>
<context>
    <name>FfMergedItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Es ist kein Ausgabeprofil gewählt.</translation>
    </message>
    <message>
        <source>There is no file to merge.</source>
        <translation>Es gibt keine Datei zum Zusammenfügen.</translation>
    </message>
</context>
<context>
    <name>FfProfileBox</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
</context>
<context>
    <name>FfProfileDomParser</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The profile file %1 cannot be read and is kept as it is: %2</source>
        <translation>Die Profildatei %1 kann nicht gelesen werden und bleibt, wie sie ist: %2</translation>
    </message>
</context>
<context>
    <name>FfProfileGroup</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
</context>
<context>
    <name>FfProfileModel</name>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>The extra options hold the filter option &quot;%1&quot;. Filters are set up by the converter itself; remove the option and save again.</source>
        <translation>Die zusätzlichen Optionen enthalten die Filteroption &quot;%1&quot;. Filter richtet das Programm selbst ein; entfernen Sie die Option und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>Could not keep the unreadable file %1 aside.</source>
        <translation>Die unlesbare Datei %1 konnte nicht beiseitegelegt werden.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; gives the file extension &quot;%2&quot;, which is not one part of a file name. Please choose another profile.</source>
        <translation>Das Profil &quot;%1&quot; gibt die Dateiendung &quot;%2&quot; an, die kein einzelner Teil eines Dateinamens ist. Bitte wählen Sie ein anderes Profil.</translation>
    </message>
</context>
<context>
    <name>FfProfileSettingDlg</name>
    <message>
        <source>Profile Settings</source>
        <translation>Profileinstellungen</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Save current profile settings as user defined.</source>
        <translation>Aktuelle Profileinstellungen als benutzerdefiniertes Profil speichern.</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Delete user defined profile.</source>
        <translation>Benutzerdefiniertes Profil löschen.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Videoeinstellungen</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Videobitrate:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoommodus:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audioeinstellungen</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audiobitrate:</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D-Einstellungen</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen einschalten</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander (halbe Breite)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander (voll)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander (halbe Höhe)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander (voll)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>3D Preview</source>
        <translation>3D-Vorschau</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Please input the new profile&apos;s name:</source>
        <translation>Bitte geben Sie den Namen des neuen Profils ein:</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>The name you specified already exists, please input another one.</source>
        <translation>Der angegebene Name ist bereits vergeben. Bitte geben Sie einen anderen ein.</translation>
    </message>
    <message>
        <source>Delete user defined profile &quot;%1&quot;, are you sure?</source>
        <translation>Möchten Sie das benutzerdefinierte Profil &quot;%1&quot; wirklich löschen?</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Anaglyphe Rot/Cyan, einfarbig</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Anaglyphe Rot/Cyan, halbe Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Anaglyphe Rot/Cyan, volle Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Anaglyphe Rot/Cyan, Dubois-Qualität</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Anaglyphe Grün/Magenta, einfarbig</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Anaglyphe Grün/Magenta, halbe Farbe</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Anaglyphe Grün/Magenta, volle Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Anaglyphe Bernstein/Blau, einfarbig</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Anaglyphe Bernstein/Blau, halbe Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Anaglyphe Bernstein/Blau, volle Farbe</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über das 3D-Format</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Video Codec, convert media files to the selected format.</source>
        <translation>&quot;Encoder&quot; bezeichnet den Videocodec; die Mediendateien werden in das gewählte Format umgewandelt.</translation>
    </message>
    <message>
        <source>The &quot;Resolution&quot; means the video size in Width(pixels)*Height(pixels).  You can choose a similar size for your playback device screen resolution.</source>
        <translation>&quot;Auflösung&quot; ist die Videogröße in Breite (Pixel) * Höhe (Pixel).  Wählen Sie eine Größe, die der Bildschirmauflösung Ihres Wiedergabegeräts nahekommt.</translation>
    </message>
    <message>
        <source>The &quot;Aspect Ratio&quot; means width to height ratio according to the screen aspect of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic of certain encoder itself, the setting may not be applied.</source>
        <translation>&quot;Seitenverhältnis&quot; ist das Verhältnis von Breite zu Höhe passend zum Bildschirm des Wiedergabegeräts. Eingaben wie 4:3, 16:9 oder 1.33:1, 1.77:1 sind möglich. Hinweis: Manche Encoder übernehmen diese Einstellung bauartbedingt nicht.</translation>
    </message>
    <message>
        <source>Set how many frames should be displayed per second (FPS). Higher frame rate increases the smoothness when played back, and usually 25--30 frame per second can provide you with a very good viewing experience.</source>
        <translation>Legt fest, wie viele Bilder pro Sekunde (FPS) angezeigt werden. Eine höhere Bildrate macht die Wiedergabe flüssiger; meist ergeben 25--30 Bilder pro Sekunde ein sehr gutes Bild.</translation>
    </message>
    <message>
        <source>The &quot;Video Bitrate&quot; refers to either a constant number of bits used to Encode each second of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image quality is better.</source>
        <translation>&quot;Videobitrate&quot; ist entweder die feste Anzahl Bits, mit der jede Sekunde Video kodiert wird, oder der Durchschnitt pro Sekunde (in kbit/s). Je höher die Videobitrate, desto besser die Bildqualität.</translation>
    </message>
    <message>
        <source>The &quot;Zoom Mode&quot; can deal with the blank edge when the aspect ratio of the original and the output is different.</source>
        <translation>Der &quot;Zoommodus&quot; bestimmt, wie mit leeren Rändern umgegangen wird, wenn sich die Seitenverhältnisse von Original und Ausgabe unterscheiden.</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Audio Codec, convert media files to the selected format.</source>
        <translation>&quot;Encoder&quot; bezeichnet den Audiocodec; die Mediendateien werden in das gewählte Format umgewandelt.</translation>
    </message>
    <message>
        <source>The &quot;Sample Rate&quot; refers to the sampling Frequency of an analog to digital conversion (or analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.</source>
        <translation>&quot;Abtastrate&quot; ist die Abtastfrequenz einer Analog-Digital-Wandlung (oder Analogaufnahme). Sie wird in Abtastwerten pro Sekunde gemessen; 1 Abtastwert pro Sekunde entspricht 1 Hz. Je höher die Abtastrate, desto besser der Klang.</translation>
    </message>
    <message>
        <source>In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and 5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>Hier wählen Sie die Anzahl der Kanäle: 1 (Mono), 2 (Stereo) oder 5.1. Hinweis: Bei einer Audioausgabe mit 5.1 oder mehr Kanälen muss die gewählte Tonspur ebenso viele Kanäle haben.</translation>
    </message>
    <message>
        <source>The &quot;Audio Bitrate&quot; refers to either a constant number of bits used to Encode each second of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound quality is better.</source>
        <translation>&quot;Audiobitrate&quot; ist entweder die feste Anzahl Bits, mit der jede Sekunde Audio kodiert wird, oder der Durchschnitt pro Sekunde (in kbit/s). Je höher die Audiobitrate, desto besser die Tonqualität.</translation>
    </message>
    <message>
        <source>Select the output format from the &quot;Profile&quot; list.</source>
        <translation>Wählen Sie das Ausgabeformat in der Liste &quot;Profil&quot;.</translation>
    </message>
    <message>
        <source>Check this option to turn on 3D settings. Uncheck to turn off 3D settings.</source>
        <translation>Haken Sie diese Option an, um die 3D-Einstellungen einzuschalten; entfernen Sie den Haken, um sie auszuschalten.</translation>
    </message>
    <message>
        <source>Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.</source>
        <translation>Anaglyphenbilder erzeugen einen stereoskopischen 3D-Effekt, wenn man sie durch eine Brille mit zwei verschiedenfarbigen (meist Komplementärfarben) Gläsern betrachtet, etwa Rot und Cyan. Die Bilder bestehen aus zwei übereinanderliegenden, gegeneinander versetzten Farbschichten, die den Tiefeneindruck erzeugen. Für Anaglyphen-3D-Video genügt eine typische 3D-Brille. Besondere Hardware oder Software ist nicht nötig.</translation>
    </message>
    <message>
        <source>Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame for the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for the right eye scaled down horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>3D-Video nebeneinander (halbe Breite) besteht aus einer linken und einer rechten Hälfte: Das ganze Bild für das linke Auge ist waagerecht auf die linke Bildhälfte verkleinert, das ganze Bild für das rechte Auge auf die rechte. Zur Wiedergabe solcher 3D-Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye horizontally to fit the left side of the frame, and the right eye horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>3D-Video nebeneinander besteht aus dem ganzen Bild links und rechts: das Bild für das linke Auge auf der linken Seite, das für das rechte Auge auf der rechten. Zur Wiedergabe solcher 3D-Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>3D-Video übereinander (halbe Höhe) besteht aus einer oberen und einer unteren Hälfte: Das ganze Bild für das linke Auge ist senkrecht auf die obere Bildhälfte verkleinert, das ganze Bild für das rechte Auge auf die untere. Zur Wiedergabe solcher 3D-Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>3D-Video übereinander besteht aus dem ganzen Bild oben und unten: das Bild für das linke Auge oben, das für das rechte Auge unten. Zur Wiedergabe solcher 3D-Videos ist besondere Hardware nötig, etwa ein 3D-PC oder 3D-Fernseher und eine passende Brille.</translation>
    </message>
    <message>
        <source>Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the stronger space sense but the lower comfort level.</source>
        <translation>Stellen Sie die 3D-Tiefe so ein, dass Bildwirkung und Sehkomfort stimmen. Je größer die 3D-Tiefe, desto stärker der Raumeindruck, aber desto geringer der Sehkomfort.</translation>
    </message>
    <message>
        <source>Change the viewed frame of left and right eyes to adjust the output effect. Checking this option and unchecking, you can get the opposite space sense.</source>
        <translation>Vertauscht die Bilder für das linke und das rechte Auge. Mit dem Anhaken und Abhaken dieser Option kehren Sie den Raumeindruck um.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Original beibehalten</translation>
    </message>
    <message>
        <source>1 Channel Mono</source>
        <translation>1 Kanal Mono</translation>
    </message>
    <message>
        <source>2 Channels Stereo</source>
        <translation>2 Kanäle Stereo</translation>
    </message>
    <message>
        <source>5.1 Channels</source>
        <translation>5.1 Kanäle</translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.</source>
        <translation>Bitte geben Sie eine gültige Auflösung ein. Breite und Höhe müssen Vielfache von 2 sein und zwischen 64*64 und 1920*1280 liegen.</translation>
    </message>
    <message>
        <source>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</source>
        <translation>Bitte geben Sie ein gültiges Seitenverhältnis ein, etwa &quot;16:9&quot;, &quot;1.77:1&quot; oder &quot;1.77&quot;.</translation>
    </message>
    <message>
        <source>The Channels you selected does not support the Audio Encoder.</source>
        <translation>Der gewählte Audio-Encoder unterstützt diese Kanalzahl nicht.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 16.</source>
        <translation>Die Audiobitrate muss ein Vielfaches von 16 sein.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 8.</source>
        <translation>Die Audiobitrate muss ein Vielfaches von 8 sein.</translation>
    </message>
    <message>
        <source>Please choose the audio channels.</source>
        <translation>Bitte wählen Sie die Audiokanäle.</translation>
    </message>
    <message>
        <source>3D depth</source>
        <translation>3D-Tiefe</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than %1.</source>
        <translation>Die Audiobitrate ist größer als %1.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than %1.</source>
        <translation>Die Audiobitrate ist kleiner als %1.</translation>
    </message>
</context>
<context>
    <name>FfProfileView</name>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Mehr über das 3D-Format</translation>
    </message>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation>Geben Sie den Namen des gesuchten Profils ein</translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation>Suchfeld leeren</translation>
    </message>
    <message>
        <source>Profile groups</source>
        <translation>Profilgruppen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translation>Nach oben blättern</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Nach unten blättern</translation>
    </message>
    <message>
        <source>Search profiles</source>
        <translation>Profile suchen</translation>
    </message>
</context>
<context>
    <name>FfProfile_InputFilter</name>
    <message>
        <source>MPEG-4 Video</source>
        <translation>MPEG-4-Video</translation>
    </message>
    <message>
        <source>QuickTime Video</source>
        <translation>QuickTime-Video</translation>
    </message>
    <message>
        <source>AVI Video</source>
        <translation>AVI-Video</translation>
    </message>
    <message>
        <source>Matroska Video</source>
        <translation>Matroska-Video</translation>
    </message>
    <message>
        <source>WebM Video</source>
        <translation>WebM-Video</translation>
    </message>
    <message>
        <source>Flash Video</source>
        <translation>Flash-Video</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows-Media-Video</translation>
    </message>
    <message>
        <source>MPEG Video</source>
        <translation>MPEG-Video</translation>
    </message>
    <message>
        <source>MPEG Transport Stream</source>
        <translation>MPEG-Transportstrom</translation>
    </message>
    <message>
        <source>3GP Video</source>
        <translation>3GP-Video</translation>
    </message>
    <message>
        <source>Ogg Video</source>
        <translation>Ogg-Video</translation>
    </message>
    <message>
        <source>DV Video</source>
        <translation>DV-Video</translation>
    </message>
    <message>
        <source>MXF Video</source>
        <translation>MXF-Video</translation>
    </message>
    <message>
        <source>RealMedia Video</source>
        <translation>RealMedia-Video</translation>
    </message>
    <message>
        <source>Raw Video Streams</source>
        <translation>Rohe Videoströme</translation>
    </message>
    <message>
        <source>Motion JPEG and GIF</source>
        <translation>Motion-JPEG und GIF</translation>
    </message>
    <message>
        <source>NUT and NSV Video</source>
        <translation>NUT- und NSV-Video</translation>
    </message>
    <message>
        <source>MP3 Audio</source>
        <translation>MP3-Audio</translation>
    </message>
    <message>
        <source>AAC Audio</source>
        <translation>AAC-Audio</translation>
    </message>
    <message>
        <source>WAV Audio</source>
        <translation>WAV-Audio</translation>
    </message>
    <message>
        <source>FLAC Audio</source>
        <translation>FLAC-Audio</translation>
    </message>
    <message>
        <source>AC-3 and DTS Audio</source>
        <translation>AC-3- und DTS-Audio</translation>
    </message>
    <message>
        <source>Ogg Audio</source>
        <translation>Ogg-Audio</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows-Media-Audio</translation>
    </message>
    <message>
        <source>AIFF Audio</source>
        <translation>AIFF-Audio</translation>
    </message>
    <message>
        <source>Matroska Audio</source>
        <translation>Matroska-Audio</translation>
    </message>
    <message>
        <source>AMR Audio</source>
        <translation>AMR-Audio</translation>
    </message>
    <message>
        <source>Monkey&apos;s Audio and WavPack</source>
        <translation>Monkey&apos;s Audio und WavPack</translation>
    </message>
    <message>
        <source>Other Audio</source>
        <translation>Sonstige Audiodateien</translation>
    </message>
    <message>
        <source>CUE Sheet</source>
        <translation>CUE-Datei</translation>
    </message>
</context>
<context>
    <name>FfProfile_Profile</name>
    <message>
        <source>All Profiles</source>
        <translation>Alle Profile</translation>
    </message>
    <message>
        <source>Recent Used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Common Video</source>
        <translation>Gängige Videoformate</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD-Video</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Web-Video</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Apple Devices</source>
        <translation>Apple-Geräte</translation>
    </message>
    <message>
        <source>Android Devices</source>
        <translation>Android-Geräte</translation>
    </message>
    <message>
        <source>Game Consoles and Phones</source>
        <translation>Spielkonsolen und Handys</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D-Video</translation>
    </message>
    <message>
        <source>Every profile of the catalogue</source>
        <translation>Alle Profile des Katalogs</translation>
    </message>
    <message>
        <source>The profiles you chose lately</source>
        <translation>Die zuletzt gewählten Profile</translation>
    </message>
    <message>
        <source>The profiles you saved yourself</source>
        <translation>Ihre selbst gespeicherten Profile</translation>
    </message>
    <message>
        <source>Video formats that play almost everywhere</source>
        <translation>Videoformate, die fast überall abspielbar sind</translation>
    </message>
    <message>
        <source>High definition video</source>
        <translation>Video in hoher Auflösung</translation>
    </message>
    <message>
        <source>Video for web pages and sharing sites</source>
        <translation>Video für Webseiten und Videoportale</translation>
    </message>
    <message>
        <source>Phones, tablets, players and consoles</source>
        <translation>Telefone, Tablets, Player und Konsolen</translation>
    </message>
    <message>
        <source>Sound only</source>
        <translation>Nur Ton</translation>
    </message>
    <message>
        <source>Video with two views side by side</source>
        <translation>Video mit zwei Ansichten nebeneinander</translation>
    </message>
    <message>
        <source>iPhone, iPad and iPod</source>
        <translation>iPhone, iPad und iPod</translation>
    </message>
    <message>
        <source>Android phones and tablets</source>
        <translation>Android-Smartphones und -Tablets</translation>
    </message>
    <message>
        <source>Game consoles and simple phones</source>
        <translation>Spielkonsolen und einfache Handys</translation>
    </message>
    <message>
        <source>MP4 H.264/AAC Video (*.mp4)</source>
        <translation>MP4 H.264/AAC-Video (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-4 with H.264 video and AAC sound</source>
        <translation>MPEG-4 mit H.264-Video und AAC-Ton</translation>
    </message>
    <message>
        <source>MP4 MPEG-4 Video (*.mp4)</source>
        <translation>MP4 MPEG-4-Video (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-4 with MPEG-4 part 2 video and AAC sound</source>
        <translation>MPEG-4 mit MPEG-4-Part-2-Video und AAC-Ton</translation>
    </message>
    <message>
        <source>MKV Video (*.mkv)</source>
        <translation>MKV-Video (*.mkv)</translation>
    </message>
    <message>
        <source>Matroska with H.264 video and AAC sound</source>
        <translation>Matroska mit H.264-Video und AAC-Ton</translation>
    </message>
    <message>
        <source>AVI Video (*.avi)</source>
        <translation>AVI-Video (*.avi)</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video and MP3 sound</source>
        <translation>AVI mit MPEG-4-Video und MP3-Ton</translation>
    </message>
    <message>
        <source>MOV QuickTime Video (*.mov)</source>
        <translation>MOV-QuickTime-Video (*.mov)</translation>
    </message>
    <message>
        <source>QuickTime with H.264 video and AAC sound</source>
        <translation>QuickTime mit H.264-Video und AAC-Ton</translation>
    </message>
    <message>
        <source>WebM VP8/Vorbis Video (*.webm)</source>
        <translation>WebM VP8/Vorbis-Video (*.webm)</translation>
    </message>
    <message>
        <source>WebM with VP8 video and Vorbis sound</source>
        <translation>WebM mit VP8-Video und Vorbis-Ton</translation>
    </message>
    <message>
        <source>MPEG-2 Video (*.mpg)</source>
        <translation>MPEG-2-Video (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG-2 program stream with MP2 sound</source>
        <translation>MPEG-2-Programmstrom mit MP2-Ton</translation>
    </message>
    <message>
        <source>HD MP4 H.264 720p (*.mp4)</source>
        <translation>HD MP4 H.264 720p (*.mp4)</translation>
    </message>
    <message>
        <source>1280x720 MPEG-4 with H.264 video</source>
        <translation>1280x720 MPEG-4 mit H.264-Video</translation>
    </message>
    <message>
        <source>HD MKV H.264 1080p (*.mkv)</source>
        <translation>HD MKV H.264 1080p (*.mkv)</translation>
    </message>
    <message>
        <source>1920x1080 Matroska with H.264 video</source>
        <translation>1920x1080 Matroska mit H.264-Video</translation>
    </message>
    <message>
        <source>HD MOV H.264 720p (*.mov)</source>
        <translation>HD MOV H.264 720p (*.mov)</translation>
    </message>
    <message>
        <source>1280x720 QuickTime with H.264 video</source>
        <translation>1280x720 QuickTime mit H.264-Video</translation>
    </message>
    <message>
        <source>HD MPEG-TS H.264 1080p (*.ts)</source>
        <translation>HD MPEG-TS H.264 1080p (*.ts)</translation>
    </message>
    <message>
        <source>1920x1080 transport stream with H.264 video and AC-3 sound</source>
        <translation>1920x1080 Transportstrom mit H.264-Video und AC-3-Ton</translation>
    </message>
    <message>
        <source>YouTube HD Video (*.mp4)</source>
        <translation>YouTube-HD-Video (*.mp4)</translation>
    </message>
    <message>
        <source>1280x720 H.264 for video sharing sites</source>
        <translation>1280x720 H.264 für Videoportale</translation>
    </message>
    <message>
        <source>FLV Flash Video (*.flv)</source>
        <translation>FLV-Flash-Video (*.flv)</translation>
    </message>
    <message>
        <source>Flash video with Sorenson video and MP3 sound</source>
        <translation>Flash-Video mit Sorenson-Video und MP3-Ton</translation>
    </message>
    <message>
        <source>WebM for the Web (*.webm)</source>
        <translation>WebM für das Web (*.webm)</translation>
    </message>
    <message>
        <source>640x360 WebM for web pages</source>
        <translation>640x360 WebM für Webseiten</translation>
    </message>
    <message>
        <source>iPhone H.264 Video (*.mp4)</source>
        <translation>iPhone H.264-Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for iPhone</source>
        <translation>H.264-Video für das iPhone</translation>
    </message>
    <message>
        <source>iPad H.264 Video (*.mp4)</source>
        <translation>iPad H.264-Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for iPad</source>
        <translation>H.264-Video für das iPad</translation>
    </message>
    <message>
        <source>iPod Video (*.m4v)</source>
        <translation>iPod-Video (*.m4v)</translation>
    </message>
    <message>
        <source>320x240 video for iPod</source>
        <translation>320x240-Video für den iPod</translation>
    </message>
    <message>
        <source>Android Phone Video (*.mp4)</source>
        <translation>Android-Smartphone-Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for Android phones</source>
        <translation>H.264-Video für Android-Smartphones</translation>
    </message>
    <message>
        <source>Android Tablet Video (*.mp4)</source>
        <translation>Android-Tablet-Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for Android tablets</source>
        <translation>H.264-Video für Android-Tablets</translation>
    </message>
    <message>
        <source>PSP Video (*.mp4)</source>
        <translation>PSP-Video (*.mp4)</translation>
    </message>
    <message>
        <source>480x272 video for PSP</source>
        <translation>480x272-Video für die PSP</translation>
    </message>
    <message>
        <source>Xbox 360 Video (*.avi)</source>
        <translation>Xbox-360-Video (*.avi)</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video for Xbox 360</source>
        <translation>AVI mit MPEG-4-Video für die Xbox 360</translation>
    </message>
    <message>
        <source>3GP Phone Video (*.3gp)</source>
        <translation>3GP-Handyvideo (*.3gp)</translation>
    </message>
    <message>
        <source>H.263 video for simple phones</source>
        <translation>H.263-Video für einfache Handys</translation>
    </message>
    <message>
        <source>MP3 Audio (*.mp3)</source>
        <translation>MP3-Audio (*.mp3)</translation>
    </message>
    <message>
        <source>MPEG layer 3 sound</source>
        <translation>MPEG-Layer-3-Ton</translation>
    </message>
    <message>
        <source>AAC Audio (*.m4a)</source>
        <translation>AAC-Audio (*.m4a)</translation>
    </message>
    <message>
        <source>AAC sound in an MPEG-4 file</source>
        <translation>AAC-Ton in einer MPEG-4-Datei</translation>
    </message>
    <message>
        <source>WAV Audio (*.wav)</source>
        <translation>WAV-Audio (*.wav)</translation>
    </message>
    <message>
        <source>Uncompressed 16-bit sound</source>
        <translation>Unkomprimierter 16-Bit-Ton</translation>
    </message>
    <message>
        <source>FLAC Lossless Audio (*.flac)</source>
        <translation>FLAC-Audio, verlustfrei (*.flac)</translation>
    </message>
    <message>
        <source>Lossless compressed sound</source>
        <translation>Verlustfrei komprimierter Ton</translation>
    </message>
    <message>
        <source>AC-3 5.1 Audio (*.ac3)</source>
        <translation>AC-3-5.1-Audio (*.ac3)</translation>
    </message>
    <message>
        <source>Dolby Digital six-channel sound</source>
        <translation>Dolby-Digital-Ton mit sechs Kanälen</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio (*.ogg)</source>
        <translation>OGG-Vorbis-Audio (*.ogg)</translation>
    </message>
    <message>
        <source>Vorbis sound in an Ogg file</source>
        <translation>Vorbis-Ton in einer Ogg-Datei</translation>
    </message>
    <message>
        <source>3D Side by Side MP4 (*.mp4)</source>
        <translation>3D nebeneinander MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>Both views side by side, each at half width</source>
        <translation>Beide Ansichten nebeneinander, jeweils in halber Breite</translation>
    </message>
    <message>
        <source>3D Side by Side MKV (*.mkv)</source>
        <translation>3D nebeneinander MKV (*.mkv)</translation>
    </message>
    <message>
        <source>Both views side by side, full width each</source>
        <translation>Beide Ansichten nebeneinander, jeweils in voller Breite</translation>
    </message>
</context>
<context>
    <name>FfTrimEditDialog</name>
    <message>
        <source>Clip</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Anfang setzen</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Ende setzen</translation>
    </message>
    <message>
        <source>New clip</source>
        <translation>Neuer Abschnitt</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>0 Segment(s) / Total Duration 00:00:00</source>
        <translation>0 Abschnitt(e) / Gesamtdauer 00:00:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Runter</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>%1 Segment(s) / Total Duration %2</source>
        <translation>%1 Abschnitt(e) / Gesamtdauer %2</translation>
    </message>
    <message>
        <source>Trim bar</source>
        <translation>Schnittleiste</translation>
    </message>
    <message>
        <source>Set Start</source>
        <translation>Start setzen</translation>
    </message>
    <message>
        <source>Set End</source>
        <translation>Ende setzen</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Vorschaulautstärke</translation>
    </message>
</context>
<context>
    <name>FfTrimItem</name>
    <message>
        <source>%1-Segment %2</source>
        <translation>%1-Abschnitt %2</translation>
    </message>
    <message>
        <source>Output profile is empty.</source>
        <translation>Es ist kein Ausgabeprofil gewählt.</translation>
    </message>
</context>
<context>
    <name>FfTrimPieceListView</name>
    <message>
        <source>Segment %1</source>
        <translation>Abschnitt %1</translation>
    </message>
</context>
<context>
    <name>FfTrimPieceWidget</name>
    <message>
        <source>Thumbnail</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Segment range</source>
        <translation>Bereich des Abschnitts</translation>
    </message>
</context>
<context>
    <name>FfVideoControlBar</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Restore to embedded preview window.</source>
        <translation>Zurück in das eingebettete Vorschaufenster.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Save snapshot as thumbnail.</source>
        <translation>Schnappschuss als Vorschaubild speichern.</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Vorschaulautstärke</translation>
    </message>
</context>
<context>
    <name>FfVideoConverter</name>
    <message>
        <source>The entry has no source or no output to convert.</source>
        <translation>Der Eintrag hat keine Quelle oder keine Ausgabe zum Umwandeln.</translation>
    </message>
    <message>
        <source>The conversion engine could not be set up.</source>
        <translation>Die Umwandlung konnte nicht vorbereitet werden.</translation>
    </message>
    <message>
        <source>The conversion could not be started.</source>
        <translation>Die Umwandlung konnte nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>FfVideoEditDialog</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Alles zurücksetzen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie sie speichern?</translation>
    </message>
</context>
<context>
    <name>FfVideoEditDlg</name>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie die Änderungen vor dem Schließen speichern?</translation>
    </message>
</context>
<context>
    <name>FfVideoEditor</name>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Show original picture</source>
        <translation>Originalbild anzeigen</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Show rendered picture</source>
        <translation>Bearbeitetes Bild anzeigen</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Originalvorschau</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Ausgabevorschau</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Abschnitt abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Anfang setzen</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Ende setzen</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Apply to all</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>Endzeit:</translation>
    </message>
    <message>
        <source>Select Length:</source>
        <translation>Gewählte Länge:</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Seitenverhältnis beibehalten:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoommodus:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen einschalten</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation>Schrift des Wasserzeichentexts wählen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Farbe des Wasserzeichentexts wählen</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Wasserzeichenbild wählen</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation>Zuschnittbereich</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Bild wählen</translation>
    </message>
    <message>
        <source>All Supported Images</source>
        <translation>Alle unterstützten Bilder</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG-Bilder</translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation>PNG-Bilder</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP-Bilder</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF-Bilder</translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation>TIF-Bilder</translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation>TGA-Bilder</translation>
    </message>
    <message>
        <source>Set Start</source>
        <translation>Start setzen</translation>
    </message>
    <message>
        <source>Set End</source>
        <translation>Ende setzen</translation>
    </message>
    <message>
        <source>Show audio</source>
        <translation>Ton anzeigen</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Vorschaulautstärke</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Output volume</source>
        <translation>Ausgabelautstärke</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Wasserzeichentext</translation>
    </message>
    <message>
        <source>Watermark picture</source>
        <translation>Wasserzeichenbild</translation>
    </message>
</context>
<context>
    <name>FfVideoEditorEx</name>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>00:00:00/00:00:00</source>
        <translation>00:00:00/00:00:00</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Resolution: -</source>
        <translation>Auflösung: -</translation>
    </message>
    <message>
        <source>Aspect Ratio: -</source>
        <translation>Seitenverhältnis: -</translation>
    </message>
    <message>
        <source>Left/Right Eye Size: -</source>
        <translation>Größe linkes/rechtes Auge: -</translation>
    </message>
    <message>
        <source>Channels: -</source>
        <translation>Kanäle: -</translation>
    </message>
    <message>
        <source>|</source>
        <translation>|</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>3D-Einstellungen einschalten</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyphe</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Geteilter Bildschirm</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Nebeneinander (halbe Breite)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Nebeneinander (voll)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Übereinander (halbe Höhe)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Übereinander (voll)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Größe des Zuschnittbereichs:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Seitenverhältnis beibehalten:</translation>
    </message>
    <message>
        <source>Position of Crop Area:</source>
        <translation>Lage des Zuschnittbereichs:</translation>
    </message>
    <message>
        <source>Left Margin:</source>
        <translation>Linker Rand:</translation>
    </message>
    <message>
        <source>Top Margin:</source>
        <translation>Oberer Rand:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoommodus:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Helligkeit:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Kontrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Sättigung:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Farbton:</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Wasserzeichen einschalten</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>Select watermark text font</source>
        <translation>Schrift des Wasserzeichentexts wählen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Farbe des Wasserzeichentexts wählen</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Wasserzeichenbild wählen</translation>
    </message>
    <message>
        <source>Watermark Area:</source>
        <translation>Wasserzeichenbereich:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Links:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Oben:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparenz:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Lautstärke:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Auf alle anwenden</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Anaglyphe Rot/Cyan, einfarbig</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Anaglyphe Rot/Cyan, halbe Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Anaglyphe Rot/Cyan, volle Farbe</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Anaglyphe Rot/Cyan, Dubois-Qualität</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Anaglyphe Grün/Magenta, einfarbig</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Anaglyphe Grün/Magenta, halbe Farbe</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Anaglyphe Grün/Magenta, volle Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Anaglyphe Bernstein/Blau, einfarbig</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Anaglyphe Bernstein/Blau, halbe Farbe</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Anaglyphe Bernstein/Blau, volle Farbe</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation>Zuschnittbereich</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Are you sure you want to apply the settings to all items?</source>
        <translation>Möchten Sie die Einstellungen wirklich auf alle Einträge anwenden?</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Left/Right Eye Size:</source>
        <translation>Größe linkes/rechtes Auge:</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Bild wählen</translation>
    </message>
    <message>
        <source>All Supported Images</source>
        <translation>Alle unterstützten Bilder</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG-Bilder</translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation>PNG-Bilder</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP-Bilder</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF-Bilder</translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation>TIF-Bilder</translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation>TGA-Bilder</translation>
    </message>
    <message>
        <source>Crop width</source>
        <translation>Breite des Ausschnitts</translation>
    </message>
    <message>
        <source>Crop height</source>
        <translation>Höhe des Ausschnitts</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Wasserzeichentext</translation>
    </message>
    <message>
        <source>Watermark picture</source>
        <translation>Wasserzeichenbild</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Vorschaulautstärke</translation>
    </message>
    <message>
        <source>3D depth</source>
        <translation>3D-Tiefe</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Output volume</source>
        <translation>Ausgabelautstärke</translation>
    </message>
</context>
<context>
    <name>FfVideoForm</name>
    <message>
        <source>Select Video File</source>
        <translation>Videodatei wählen</translation>
    </message>
    <message>
        <source>Select Video Folder</source>
        <translation>Videoordner wählen</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>Please select two or more files and click &quot;Merge&quot;.</source>
        <translation>Bitte wählen Sie zwei oder mehr Dateien und klicken Sie auf &quot;Zusammenfügen&quot;.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Select DVD Folder</source>
        <translation>DVD-Ordner wählen</translation>
    </message>
    <message>
        <source>The selected DVD folder is invalid, please choose another one.</source>
        <translation>Der gewählte DVD-Ordner ist ungültig. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Select DVD IFO File</source>
        <translation>DVD-IFO-Datei wählen</translation>
    </message>
    <message>
        <source>DVD Info files</source>
        <translation>DVD-Infodateien</translation>
    </message>
    <message>
        <source>Select Blu-ray Folder</source>
        <translation>Blu-ray-Ordner wählen</translation>
    </message>
    <message>
        <source>The selected Blu-ray folder is invalid. Please choose another one.</source>
        <translation>Der gewählte Blu-ray-Ordner ist ungültig. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>The disc is invalid, please choose another one.</source>
        <translation>Die Disc ist ungültig. Bitte wählen Sie eine andere.</translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) could not be written.</source>
        <translation>
            <numerusform>%n Bericht konnte nicht geschrieben werden.</numerusform>
            <numerusform>%n Berichte konnten nicht geschrieben werden.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>FfVideoItemPropertyDlg</name>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Video Information</source>
        <translation>Videoinformationen</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Bildrate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Videobitrate:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Seitenverhältnis:</translation>
    </message>
    <message>
        <source>Audio Information</source>
        <translation>Audioinformationen</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Abtastrate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Kanäle:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audiobitrate:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>FfVideoItemStatusDelegate</name>
    <message>
        <source>Prepare</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>FfVideoModel</name>
    <message>
        <source>Clip-%1</source>
        <translation>Schnitt-%1</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Zusammenfügen</translation>
    </message>
    <message>
        <source>Merge(%1)</source>
        <translation>Zusammengefügt(%1)</translation>
    </message>
    <message>
        <source>The selected profile in the group of Final Cut Pro requires FCP 6(or above version) installed, otherwise the converted files will have audio only without image. If you have installed FCP X and still appear this message, you need to install the ProAppsQTCodecs.dmg. Please download from:</source>
        <translation>Das gewählte Profil der Gruppe Final Cut Pro setzt ein installiertes FCP 6 (oder neuer) voraus, sonst enthalten die umgewandelten Dateien nur Ton ohne Bild. Erscheint diese Meldung trotz installiertem FCP X, installieren Sie bitte ProAppsQTCodecs.dmg. Herunterladen unter:</translation>
    </message>
    <message>
        <source>&lt;br /&gt;Are you sure to continue converting?</source>
        <translation>&lt;br /&gt;Möchten Sie die Umwandlung trotzdem fortsetzen?</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The disc is no longer in the drive.</source>
        <translation>Die Disc befindet sich nicht mehr im Laufwerk.</translation>
    </message>
    <message>
        <source>To load another DVD, the loaded one will be removed. Are you sure to continue?</source>
        <translation>Um eine andere DVD zu laden, wird die geladene entfernt. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Load DVD Failed</source>
        <translation>DVD konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?</source>
        <translation>Um eine andere Blu-ray zu laden, wird die geladene entfernt. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Loading Blu-ray...</source>
        <translation>Blu-ray wird geladen...</translation>
    </message>
    <message>
        <source>Analyzing Blu-ray...</source>
        <translation>Blu-ray wird analysiert...</translation>
    </message>
    <message>
        <source>Load Blu-ray</source>
        <translation>Blu-ray laden</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our support team for help.</source>
        <translation>Die Blu-ray konnte nicht geladen werden. Möglicherweise handelt es sich um eine neue Blu-ray-Version. Bitte wenden Sie sich an unseren Support.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Failed to set profile for the following file(s):</source>
        <translation>Für folgende Dateien konnte das Profil nicht festgelegt werden:</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Verarbeitung</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>FfVideoModelItem</name>
    <message>
        <source>The output profile no longer exists.</source>
        <translation>Das Ausgabeprofil existiert nicht mehr.</translation>
    </message>
</context>
<context>
    <name>FfVideoPlayer</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Einzelbild weiter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Schnappschussordner öffnen</translation>
    </message>
    <message>
        <source>Save snapshot as thumbnail</source>
        <translation>Schnappschuss als Vorschaubild speichern</translation>
    </message>
    <message>
        <source>Mute </source>
        <translation>Ton aus </translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Ton ein</translation>
    </message>
    <message>
        <source>The snapshot could not be saved as &quot;%1&quot;.</source>
        <translation>Der Schnappschuss konnte nicht als &quot;%1&quot; gespeichert werden.</translation>
    </message>
    <message>
        <source>Preview picture</source>
        <translation>Vorschaubild</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Ton aus</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Wiedergabeposition</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Vorschaulautstärke</translation>
    </message>
</context>
<context>
    <name>FfVideo_ColumnName_String</name>
    <message>
        <source>Index</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Original Length</source>
        <translation>Originallänge</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Output Name</source>
        <translation>Ausgabename</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Geschätzte Größe</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>Dateipfad</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>FfVideo_ColumnToolTip_String</name>
    <message>
        <source>Index</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Original Length</source>
        <translation>Originallänge</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Output Name</source>
        <translation>Ausgabename</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Geschätzte Größe</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>Dateipfad</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
</context>
<context>
    <name>Framework_LanguageName_String</name>
    <message>
        <source>Not Specified</source>
        <translation>Nicht angegeben</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanisch</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabisch</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>Baskisch</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengalisch</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarisch</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Katalanisch</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinesisch</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Kroatisch</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Tschechisch</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Dänisch</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Niederländisch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estnisch</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>Galicisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebräisch</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Ungarisch</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Isländisch</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesisch</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanisch</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Koreanisch</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latein</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Lettisch</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Litauisch</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Mazedonisch</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malaiisch</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegisch</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persisch</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polnisch</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Rumänisch</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbisch</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slowakisch</translation>
    </message>
    <message>
        <source>Slovene</source>
        <translation>Slowenisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thailändisch</translation>
    </message>
    <message>
        <source>Tibetan Standard</source>
        <translation>Tibetisch</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Türkisch</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainisch</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamesisch</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Walisisch</translation>
    </message>
    <message>
        <source>Afar</source>
        <translation>Afar</translation>
    </message>
    <message>
        <source>Abkhaz</source>
        <translation>Abchasisch</translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation>Avestisch</translation>
    </message>
    <message>
        <source>Afrikaans</source>
        <translation>Afrikaans</translation>
    </message>
    <message>
        <source>Akan</source>
        <translation>Akan</translation>
    </message>
    <message>
        <source>Amharic</source>
        <translation>Amharisch</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>Aragonesisch</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>Assamesisch</translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation>Awarisch</translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation>Aymara</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>Aserbaidschanisch</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Baschkirisch</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarussisch</translation>
    </message>
    <message>
        <source>Bihari</source>
        <translation>Bihari</translation>
    </message>
    <message>
        <source>Bislama</source>
        <translation>Bislama</translation>
    </message>
    <message>
        <source>Bambara</source>
        <translation>Bambara</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>Bretonisch</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>Bosnisch</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>Tschetschenisch</translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation>Chamorro</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>Korsisch</translation>
    </message>
    <message>
        <source>Cree</source>
        <translation>Cree</translation>
    </message>
    <message>
        <source>Old Church Slavonic</source>
        <translation>Kirchenslawisch</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>Tschuwaschisch</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>Dhivehi</translation>
    </message>
    <message>
        <source>Dzongkha</source>
        <translation>Dzongkha</translation>
    </message>
    <message>
        <source>Ewe</source>
        <translation>Ewe</translation>
    </message>
    <message>
        <source>Esperanto</source>
        <translation>Esperanto</translation>
    </message>
    <message>
        <source>Fula</source>
        <translation>Fulfulde</translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation>Fidschi</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>Färöisch</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>Westfriesisch</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>Schottisch-Gälisch</translation>
    </message>
    <message>
        <source>Guaraní</source>
        <translation>Guaraní</translation>
    </message>
    <message>
        <source>Gujarati</source>
        <translation>Gujarati</translation>
    </message>
    <message>
        <source>Manx</source>
        <translation>Manx</translation>
    </message>
    <message>
        <source>Hausa</source>
        <translation>Hausa</translation>
    </message>
    <message>
        <source>Hiri Motu</source>
        <translation>Hiri Motu</translation>
    </message>
    <message>
        <source>Haitian</source>
        <translation>Haitianisch</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenisch</translation>
    </message>
    <message>
        <source>Herero</source>
        <translation>Herero</translation>
    </message>
    <message>
        <source>Interlingua</source>
        <translation>Interlingua</translation>
    </message>
    <message>
        <source>Interlingue</source>
        <translation>Interlingue</translation>
    </message>
    <message>
        <source>Igbo</source>
        <translation>Igbo</translation>
    </message>
    <message>
        <source>Nuosu</source>
        <translation>Yi</translation>
    </message>
    <message>
        <source>Inupiaq</source>
        <translation>Inupiaq</translation>
    </message>
    <message>
        <source>Ido</source>
        <translation>Ido</translation>
    </message>
    <message>
        <source>Inuktitut</source>
        <translation>Inuktitut</translation>
    </message>
    <message>
        <source>Javanese</source>
        <translation>Javanisch</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgisch</translation>
    </message>
    <message>
        <source>Kongo</source>
        <translation>Kongo</translation>
    </message>
    <message>
        <source>Kikuyu</source>
        <translation>Kikuyu</translation>
    </message>
    <message>
        <source>Kwanyama</source>
        <translation>Kwanyama</translation>
    </message>
    <message>
        <source>Kazakh</source>
        <translation>Kasachisch</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>Grönländisch</translation>
    </message>
    <message>
        <source>Khmer</source>
        <translation>Khmer</translation>
    </message>
    <message>
        <source>Kannada</source>
        <translation>Kannada</translation>
    </message>
    <message>
        <source>Kanuri</source>
        <translation>Kanuri</translation>
    </message>
    <message>
        <source>Kashmiri</source>
        <translation>Kaschmiri</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>Kurdisch</translation>
    </message>
    <message>
        <source>Komi</source>
        <translation>Komi</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>Kornisch</translation>
    </message>
    <message>
        <source>Kirghiz</source>
        <translation>Kirgisisch</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>Luxemburgisch</translation>
    </message>
    <message>
        <source>Luganda</source>
        <translation>Luganda</translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation>Limburgisch</translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation>Lingala</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Laotisch</translation>
    </message>
    <message>
        <source>Luba-Katanga</source>
        <translation>Luba-Katanga</translation>
    </message>
    <message>
        <source>Malagasy</source>
        <translation>Malagasy</translation>
    </message>
    <message>
        <source>Marshallese</source>
        <translation>Marshallesisch</translation>
    </message>
    <message>
        <source>Māori</source>
        <translation>Maori</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolisch</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>Maltesisch</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Birmanisch</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauruisch</translation>
    </message>
    <message>
        <source>Norwegian Bokma</source>
        <translation>Norwegisch (Bokmål)</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>Nord-Ndebele</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>Nepalesisch</translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation>Ndonga</translation>
    </message>
    <message>
        <source>Norwegian Nynor</source>
        <translation>Norwegisch (Nynorsk)</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>Süd-Ndebele</translation>
    </message>
    <message>
        <source>Navajo</source>
        <translation>Navajo</translation>
    </message>
    <message>
        <source>Chichewa</source>
        <translation>Chichewa</translation>
    </message>
    <message>
        <source>Occitan</source>
        <translation>Okzitanisch</translation>
    </message>
    <message>
        <source>Ojibwa</source>
        <translation>Ojibwe</translation>
    </message>
    <message>
        <source>Oromo</source>
        <translation>Oromo</translation>
    </message>
    <message>
        <source>Oriya</source>
        <translation>Oriya</translation>
    </message>
    <message>
        <source>Ossetian</source>
        <translation>Ossetisch</translation>
    </message>
    <message>
        <source>Panjabi</source>
        <translation>Panjabi</translation>
    </message>
    <message>
        <source>Pāli</source>
        <translation>Pali</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>Paschtu</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>Quechua</translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation>Rätoromanisch</translation>
    </message>
    <message>
        <source>Kirundi</source>
        <translation>Kirundi</translation>
    </message>
    <message>
        <source>Kinyarwanda</source>
        <translation>Kinyarwanda</translation>
    </message>
    <message>
        <source>Sanskrit</source>
        <translation>Sanskrit</translation>
    </message>
    <message>
        <source>Sardinian</source>
        <translation>Sardisch</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>Sindhi</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>Nordsamisch</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>Sango</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>Singhalesisch</translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation>Samoanisch</translation>
    </message>
    <message>
        <source>Shona</source>
        <translation>Shona</translation>
    </message>
    <message>
        <source>Somali</source>
        <translation>Somali</translation>
    </message>
    <message>
        <source>Swati</source>
        <translation>Swazi</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>Süd-Sotho</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>Sundanesisch</translation>
    </message>
    <message>
        <source>Swahili</source>
        <translation>Swahili</translation>
    </message>
    <message>
        <source>Telugu</source>
        <translation>Telugu</translation>
    </message>
    <message>
        <source>Tajik</source>
        <translation>Tadschikisch</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>Turkmenisch</translation>
    </message>
    <message>
        <source>Tagalog</source>
        <translation>Tagalog</translation>
    </message>
    <message>
        <source>Tswana</source>
        <translation>Tswana</translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation>Tongaisch</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>Tsonga</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatarisch</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>Twi</translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation>Tahitianisch</translation>
    </message>
    <message>
        <source>Uighur</source>
        <translation>Uigurisch</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>Usbekisch</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Venda</translation>
    </message>
    <message>
        <source>Volapük</source>
        <translation>Volapük</translation>
    </message>
    <message>
        <source>Walloon</source>
        <translation>Wallonisch</translation>
    </message>
    <message>
        <source>Wolof</source>
        <translation>Wolof</translation>
    </message>
    <message>
        <source>Xhosa</source>
        <translation>Xhosa</translation>
    </message>
    <message>
        <source>Yiddish</source>
        <translation>Jiddisch</translation>
    </message>
    <message>
        <source>Yoruba</source>
        <translation>Yoruba</translation>
    </message>
    <message>
        <source>Zhuang</source>
        <translation>Zhuang</translation>
    </message>
    <message>
        <source>Zulu</source>
        <translation>Zulu</translation>
    </message>
</context>
<context>
    <name>Framework_String</name>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>You have to update this program for the regular usage.</source>
        <translation>Bitte aktualisieren Sie dieses Programm, um es weiter verwenden zu können.</translation>
    </message>
</context>
<context>
    <name>GettingStartedFrm</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>1. Click</source>
        <translation>1. Klicken Sie auf</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>to import video and audio files.</source>
        <translation>, um Video- und Audiodateien zu importieren.</translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation>Disc laden</translation>
    </message>
    <message>
        <source>to load disc.</source>
        <translation>, um eine Disc zu laden.</translation>
    </message>
    <message>
        <source>or</source>
        <translation>oder</translation>
    </message>
    <message>
        <source>to import files.</source>
        <translation>, um Dateien zu importieren.</translation>
    </message>
    <message>
        <source>2. Click</source>
        <translation>2. Klicken Sie auf</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>to edit video file.</source>
        <translation>, um die Videodatei zu bearbeiten.</translation>
    </message>
    <message>
        <source>to edit audio file.</source>
        <translation>, um die Audiodatei zu bearbeiten.</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>2. Select output format from the &quot;Profile&quot; list.</source>
        <translation>2. Wählen Sie das Ausgabeformat in der Liste &quot;Profil&quot;.</translation>
    </message>
    <message>
        <source>3. Select output format from the &quot;Profile&quot; list.</source>
        <translation>3. Wählen Sie das Ausgabeformat in der Liste &quot;Profil&quot;.</translation>
    </message>
    <message>
        <source>3. Click</source>
        <translation>3. Klicken Sie auf</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>to convert.</source>
        <translation>, um umzuwandeln.</translation>
    </message>
    <message>
        <source>4. Click</source>
        <translation>4. Klicken Sie auf</translation>
    </message>
    <message>
        <source>NVIDIA CUDA</source>
        <translation>NVIDIA CUDA</translation>
    </message>
    <message>
        <source>AMD APP</source>
        <translation>AMD APP</translation>
    </message>
</context>
<context>
    <name>ItemProperties</name>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>Stereo (downmix)</source>
        <translation>Stereo (Downmix)</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 Kanäle</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Add File(s)</source>
        <translation>Datei(en) &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Add File(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>Eigen&amp;schaften</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Move &amp;Top</source>
        <translation>Ganz nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach o&amp;ben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach u&amp;nten</translation>
    </message>
    <message>
        <source>Move &amp;Bottom</source>
        <translation>Ganz nach un&amp;ten</translation>
    </message>
    <message>
        <source>R&amp;emove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>C&amp;heck All</source>
        <translation>Alle an&amp;haken</translation>
    </message>
    <message>
        <source>U&amp;ncheck All</source>
        <translation>&amp;Keine anhaken</translation>
    </message>
    <message>
        <source>E&amp;ffect</source>
        <translation>E&amp;ffekt</translation>
    </message>
    <message>
        <source>C&amp;lip</source>
        <translation>&amp;Schneiden</translation>
    </message>
    <message>
        <source>Cr&amp;op</source>
        <translation>&amp;Zuschneiden</translation>
    </message>
    <message>
        <source>&amp;Watermark</source>
        <translation>&amp;Wasserzeichen</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>&amp;Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Load &amp;BD Folder</source>
        <translation>&amp;BD-Ordner laden</translation>
    </message>
    <message>
        <source>Load BD Folder</source>
        <translation>BD-Ordner laden</translation>
    </message>
    <message>
        <source>Load DVD F&amp;older</source>
        <translation>&amp;DVD-Ordner laden</translation>
    </message>
    <message>
        <source>Load &amp;IFO Files</source>
        <translation>&amp;IFO-Dateien laden</translation>
    </message>
    <message>
        <source>3&amp;D</source>
        <translation>3&amp;D</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Audio</translation>
    </message>
    <message>
        <source>&amp;Trim</source>
        <translation>&amp;Kürzen</translation>
    </message>
    <message>
        <source>More Deals</source>
        <translation>Weitere Angebote</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation>Disc laden</translation>
    </message>
    <message>
        <source>Load disc</source>
        <translation>Disc laden</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>Add file(s)</source>
        <translation>Datei(en) hinzufügen</translation>
    </message>
    <message>
        <source>Clip current item into one or more segments</source>
        <translation>Aktuellen Eintrag in einen oder mehrere Abschnitte schneiden</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Edit 3D settings for current item</source>
        <translation>3D-Einstellungen des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit 3D, crop, effect, watermark, audio settings for current item</source>
        <translation>3D, Zuschnitt, Effekt, Wasserzeichen und Audio des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Edit audio setting for current item</source>
        <translation>Audioeinstellung des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effekt</translation>
    </message>
    <message>
        <source>Edit effect settings for current item</source>
        <translation>Effekte des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Kürzen</translation>
    </message>
    <message>
        <source>Edit trim settings for current item</source>
        <translation>Kürzung des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Edit crop settings for current item</source>
        <translation>Zuschnitt des aktuellen Eintrags bearbeiten</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Edit preferences</source>
        <translation>Einstellungen bearbeiten</translation>
    </message>
    <message>
        <source>Enable/Disable NVIDIA GPU acceleration</source>
        <translation>NVIDIA-GPU-Beschleunigung ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Enable/Disable AMD APP acceleration</source>
        <translation>AMD-APP-Beschleunigung ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profil:</translation>
    </message>
    <message>
        <source>Edit advanced profile settings</source>
        <translation>Erweiterte Profileinstellungen bearbeiten</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Für alle</translation>
    </message>
    <message>
        <source>Apply current profile setting to all other item(s)</source>
        <translation>Aktuelle Profileinstellung auf alle anderen Einträge anwenden</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Select output folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Zu einer Datei zusammenfügen</translation>
    </message>
    <message>
        <source>Merge checked files into one file </source>
        <translation>Angehakte Dateien zu einer Datei zusammenfügen </translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>Convert checked item(s)</source>
        <translation>Angehakte Einträge umwandeln</translation>
    </message>
    <message>
        <source>Please check file(s) to convert.</source>
        <translation>Bitte haken Sie die umzuwandelnden Dateien an.</translation>
    </message>
    <message>
        <source>Please add file(s).</source>
        <translation>Bitte fügen Sie Dateien hinzu.</translation>
    </message>
    <message>
        <source>Load BD &amp;Disc</source>
        <translation>BD-Disc &amp;laden</translation>
    </message>
    <message>
        <source>Load DVD Di&amp;sc</source>
        <translation>DVD-Dis&amp;c laden</translation>
    </message>
    <message>
        <source>No Blu-ray</source>
        <translation>Keine Blu-ray</translation>
    </message>
    <message>
        <source>No DVD</source>
        <translation>Keine DVD</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation>In &quot;%1&quot; kann nicht geschrieben werden. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>The checked files cannot be merged into one file.</source>
        <translation>Die angehakten Dateien können nicht zu einer Datei zusammengefügt werden.</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be created.</source>
        <translation>Der Ausgabeordner &quot;%1&quot; kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 Disk space may be inadequate,Are you sure to continue?</source>
        <translation>%1 Der Speicherplatz reicht möglicherweise nicht aus. Möchten Sie trotzdem fortfahren?</translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation>Möchten Sie das Programm wirklich beenden?</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Conversion Done</source>
        <translation>Nach der Umwandlung</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Aktion:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Ausgabe</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>CPU Affinity:</source>
        <translation>CPU-Zuordnung:</translation>
    </message>
    <message>
        <source>CPU 0</source>
        <translation>CPU 0</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Prozesse</translation>
    </message>
    <message>
        <source>Maximum Simultaneous Running Processes:</source>
        <translation>Höchstzahl gleichzeitig laufender Prozesse:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Update Settings</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>Check for Updates Automatically:</source>
        <translation>Automatisch nach Aktualisierungen suchen:</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>Schnappschussordner:</translation>
    </message>
    <message>
        <source>Snapshot Format:</source>
        <translation>Schnappschussformat:</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Umwandeln</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Enable NVIDIA GPU Acceleration</source>
        <translation>NVIDIA-GPU-Beschleunigung einschalten</translation>
    </message>
    <message>
        <source>Enable AMD APP Acceleration</source>
        <translation>AMD-APP-Beschleunigung einschalten</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>DVD Loading Mode</source>
        <translation>DVD-Lademodus</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD-Navigator-Modus (empfohlen)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD-Parser-Modus</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Gründlicher Modus</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Schneller Modus</translation>
    </message>
    <message>
        <source>Show mode selection when loading DVD</source>
        <translation>Modusauswahl beim Laden einer DVD anzeigen</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>Sie haben Einstellungen geändert. Möchten Sie die Änderungen vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, please select another one.</source>
        <translation>In &quot;%1&quot; kann nicht geschrieben werden. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Select Snapshot Folder</source>
        <translation>Schnappschussordner wählen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation>In &quot;%1&quot; kann nicht geschrieben werden. Bitte wählen Sie einen anderen Ordner.</translation>
    </message>
    <message>
        <source>No Action</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Shut Down</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>CPU %1</source>
        <translation>CPU %1</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>Every Month</source>
        <translation>Monatlich</translation>
    </message>
    <message>
        <source>Learn more...</source>
        <translation>Mehr erfahren...</translation>
    </message>
</context>
<context>
    <name>ProductLinks</name>
    <message>
        <source>The user help could not be opened: no program to show help pages was found.

The help page is:
%1</source>
        <translation>Die Benutzerhilfe konnte nicht geöffnet werden: Es wurde kein Programm gefunden, das Hilfeseiten anzeigt.

Die Hilfeseite ist:
%1</translation>
    </message>
</context>
<context>
    <name>QFFCUEInfoWrapper</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: not a CUE sheet</source>
        <translation>%1: keine CUE-Datei</translation>
    </message>
    <message>
        <source>line %1: impossible time %2:%3:%4 (seconds run to 59, frames to 74)</source>
        <translation>Zeile %1: unmögliche Zeitangabe %2:%3:%4 (Sekunden gehen bis 59, Frames bis 74)</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Suchen in:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Übergeordneter Ordner</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Neuen Ordner erstellen</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Dateityp:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Auswählen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Ordner suchen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>&amp;Versteckte Dateien anzeigen</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Zuletzt besucht</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Verknüpfung</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist bereits vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
Datei nicht gefunden.
Bitte prüfen Sie den Dateinamen.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Ordner nicht gefunden.
Bitte prüfen Sie den Ordnernamen.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Möchten Sie &apos;%1&apos; wirklich löschen?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>&apos;%1&apos; ist schreibgeschützt.
Möchten Sie es trotzdem löschen?</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Der Ordner konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Änderungsdatum</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Wieder&amp;herstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Einf&amp;ügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Alles speichern</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja, &amp;alle</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;ein, keine</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Voreinstellungen</translation>
    </message>
</context>
<context>
    <name>RateTexts</name>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbit/s</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 Bilder/s</translation>
    </message>
</context>
<context>
    <name>VideoConverterDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Creating File:</source>
        <translation>Datei wird erstellt:</translation>
    </message>
    <message>
        <source>Current: 0 / Total: 0</source>
        <translation>Aktuell: 0 / Gesamt: 0</translation>
    </message>
    <message>
        <source>Show Preview</source>
        <translation>Vorschau anzeigen</translation>
    </message>
    <message>
        <source>Current Progress:</source>
        <translation>Aktueller Fortschritt:</translation>
    </message>
    <message>
        <source>Total Progress:</source>
        <translation>Gesamtfortschritt:</translation>
    </message>
    <message>
        <source>Elapsed time: 00:00:00 / Remaining time: 00:00:00</source>
        <translation>Verstrichene Zeit: 00:00:00 / Restzeit: 00:00:00</translation>
    </message>
    <message>
        <source>Converted length of the current file: 00:00:00 / 00:00:00</source>
        <translation>Umgewandelte Länge der aktuellen Datei: 00:00:00 / 00:00:00</translation>
    </message>
    <message>
        <source>Shut down computer when conversion completed</source>
        <translation>Computer nach der Umwandlung herunterfahren</translation>
    </message>
    <message>
        <source>Open output folder when conversion completed</source>
        <translation>Ausgabeordner nach der Umwandlung öffnen</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Creating File: %1</source>
        <translation>Datei wird erstellt: %1</translation>
    </message>
    <message>
        <source>Current: %1 / Total: %2</source>
        <translation>Aktuell: %1 / Gesamt: %2</translation>
    </message>
    <message>
        <source>Elapsed time: %1 / Remaining time: %2</source>
        <translation>Verstrichene Zeit: %1 / Restzeit: %2</translation>
    </message>
    <message>
        <source>Converted length of the current file: %1 / %2</source>
        <translation>Umgewandelte Länge der aktuellen Datei: %1 / %2</translation>
    </message>
    <message>
        <source>Are you sure to stop conversion?</source>
        <translation>Möchten Sie die Umwandlung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Conversion is completed.</source>
        <translation>Die Umwandlung ist abgeschlossen.</translation>
    </message>
    <message>
        <source>The conversion was stopped.</source>
        <translation>Die Umwandlung wurde gestoppt.</translation>
    </message>
    <message>
        <source>Outputs made: %1 of %2.</source>
        <translation>Erstellte Ausgaben: %1 von %2.</translation>
    </message>
    <message>
        <source>Outputs that failed: %1.</source>
        <translation>Fehlgeschlagene Ausgaben: %1.</translation>
    </message>
    <message>
        <source>The unfinished output was removed.</source>
        <translation>Die unfertige Ausgabe wurde entfernt.</translation>
    </message>
</context>
<context>
    <name>VideoConverter_Main</name>
    <message>
        <source>Loading language...</source>
        <translation>Sprache wird geladen...</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Framework initializing...</source>
        <translation>Programmumgebung wird vorbereitet...</translation>
    </message>
    <message>
        <source>Loading skin...</source>
        <translation>Skin wird geladen...</translation>
    </message>
    <message>
        <source>Preparing main window...</source>
        <translation>Hauptfenster wird vorbereitet...</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2</source>
        <translation>Copyright © %1 %2</translation>
    </message>
</context>
<context>
    <name>WatermarkPicture</name>
    <message>
        <source>The picture &quot;%1&quot; cannot be used: its path holds a double quote or a control character. Please rename it or choose another picture.</source>
        <translation>Das Bild &quot;%1&quot; kann nicht verwendet werden: Sein Pfad enthält ein Anführungszeichen oder ein Steuerzeichen. Bitte benennen Sie es um oder wählen Sie ein anderes Bild.</translation>
    </message>
    <message>
        <source>The path of the picture &quot;%1&quot; is too long. Please move it to a shorter path.</source>
        <translation>Der Pfad des Bildes &quot;%1&quot; ist zu lang. Bitte verschieben Sie es an einen kürzeren Pfad.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as a picture.</source>
        <translation>&quot;%1&quot; kann nicht als Bild gelesen werden.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not UTF-8 text, so the program cannot tell it from another name. Please rename it.</source>
        <translation>Der Name &quot;%1&quot; enthält Bytes, die kein UTF-8-Text sind, daher kann das Programm ihn nicht von einem anderen Namen unterscheiden. Bitte benennen Sie ihn um.</translation>
    </message>
</context>
<context>
    <name>ffMissingFilesdlg</name>
    <message>
        <source>MissingFiles</source>
        <translation>Fehlende Dateien</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Folgende Dateien konnten nicht hinzugefügt werden:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;.</source>
        <translation>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>frmUrlLable</name>
    <message>
        <source>More Deals</source>
        <translation>Weitere Angebote</translation>
    </message>
</context>
<context>
    <name>uxAboutDlg</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>HomePage</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>HomePage:</source>
        <translation>Startseite:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2. All rights reserved.</source>
        <translation>Copyright © %1 %2. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>uxAutoScrollListView</name>
    <message>
        <source>Scroll up</source>
        <translation>Nach oben blättern</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Nach unten blättern</translation>
    </message>
</context>
<context>
    <name>uxBoundedXml</name>
    <message>
        <source>line %1: its elements nest deeper than %2 levels</source>
        <translation>Zeile %1: ihre Elemente sind tiefer als %2 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Zeile %1, Spalte %2: %3</translation>
    </message>
</context>
<context>
    <name>uxColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>&amp;Basic colors</source>
        <translation>&amp;Grundfarben</translation>
    </message>
    <message>
        <source>&amp;Custom colors</source>
        <translation>&amp;Eigene Farben</translation>
    </message>
    <message>
        <source>&amp;Add to Custom Colors</source>
        <translation>Zu eigenen Farben &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Hu&amp;e:</source>
        <translation>&amp;Farbton:</translation>
    </message>
    <message>
        <source>&amp;Sat:</source>
        <translation>&amp;Sättigung:</translation>
    </message>
    <message>
        <source>&amp;Val:</source>
        <translation>H&amp;elligkeit:</translation>
    </message>
    <message>
        <source>&amp;Red:</source>
        <translation>&amp;Rot:</translation>
    </message>
    <message>
        <source>&amp;Green:</source>
        <translation>G&amp;rün:</translation>
    </message>
    <message>
        <source>Bl&amp;ue:</source>
        <translation>Bl&amp;au:</translation>
    </message>
    <message>
        <source>A&amp;lpha channel:</source>
        <translation>A&amp;lphakanal:</translation>
    </message>
</context>
<context>
    <name>uxFolderOpener</name>
    <message>
        <source>The folder could not be opened: no program to show folders was found.

The folder is:
%1</source>
        <translation>Der Ordner konnte nicht geöffnet werden: Es wurde kein Programm gefunden, das Ordner anzeigt.

Der Ordner ist:
%1</translation>
    </message>
</context>
<context>
    <name>uxFontDialog</name>
    <message>
        <source>Select Font</source>
        <translation>Schrift wählen</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schriftart</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation>Schrift&amp;schnitt</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Größe</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effekte</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation>Schrift&amp;system</translation>
    </message>
</context>
<context>
    <name>uxLongTimeEdit</name>
    <message>
        <source>&quot;%1&quot; is not a time from %2 to %3 (hours:minutes:seconds).

The field keeps %4.</source>
        <translation>„%1“ ist keine Zeit von %2 bis %3 (Stunden:Minuten:Sekunden).

Das Feld behält %4.</translation>
    </message>
</context>
<context>
    <name>uxMacTitleBar</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
</context>
<context>
    <name>uxMacTitleFrm</name>
    <message>
        <source>Frame</source>
        <translation>Rahmen</translation>
    </message>
</context>
<context>
    <name>uxMainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>S&amp;kin</source>
        <translation>&amp;Skin</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>S&amp;prache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>V&amp;isit Package</source>
        <translation>Paket &amp;besuchen</translation>
    </message>
    <message>
        <source>&amp;User Help</source>
        <translation>Ben&amp;utzerhilfe</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>&amp;Online-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>Up&amp;date...</source>
        <translation>&amp;Aktualisieren...</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>&amp;Visit Product</source>
        <translation>&amp;Produkt besuchen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
</context>
<context>
    <name>uxMainWindowBase</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>S&amp;kin</source>
        <translation>&amp;Skin</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>S&amp;prache</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>V&amp;isit Package</source>
        <translation>Paket &amp;besuchen</translation>
    </message>
    <message>
        <source>User Help</source>
        <translation>Benutzerhilfe</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>&amp;Online-Hilfe</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>Check Up&amp;date...</source>
        <translation>Nach &amp;Aktualisierungen suchen...</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Informationen</translation>
    </message>
    <message>
        <source>&amp;Product Page</source>
        <translation>&amp;Produktseite</translation>
    </message>
    <message>
        <source>Update Check</source>
        <translation>Aktualisierungsprüfung</translation>
    </message>
    <message>
        <source>A new version is available.Please update ......</source>
        <translation>Eine neue Version ist verfügbar. Bitte aktualisieren Sie das Programm.</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
</context>
<context>
    <name>uxNativeMainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>V&amp;isit Package</source>
        <translation>Paket &amp;besuchen</translation>
    </message>
    <message>
        <source>&amp;User Help</source>
        <translation>Ben&amp;utzerhilfe</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>&amp;Online-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>Check Up&amp;date...</source>
        <translation>Nach &amp;Aktualisierungen suchen...</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Informationen</translation>
    </message>
    <message>
        <source>&amp;Product Page</source>
        <translation>&amp;Produktseite</translation>
    </message>
    <message>
        <source>Update Check</source>
        <translation>Aktualisierungsprüfung</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
</context>
<context>
    <name>uxProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>uxSplashScreen</name>
    <message>
        <source>Load...</source>
        <translation>Laden...</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>uxSrcMgr</name>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>BlueStyle</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Klassisch</translation>
    </message>
    <message>
        <source>ClassicGrey</source>
        <translation>Klassisch Grau</translation>
    </message>
    <message>
        <source>Elegance</source>
        <translation>Eleganz</translation>
    </message>
    <message>
        <source>Pure</source>
        <translation>Schlicht</translation>
    </message>
    <message>
        <source>Dignified</source>
        <translation>Edel</translation>
    </message>
    <message>
        <source>BlueRhyme</source>
        <translation>Blauton</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Metallic</translation>
    </message>
    <message>
        <source>Grayish</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Native</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>uxTrimSeekingBar</name>
    <message>
        <source>Drag to set the start point</source>
        <translation>Ziehen, um den Anfang festzulegen</translation>
    </message>
    <message>
        <source>Drag to set the end point</source>
        <translation>Ziehen, um das Ende festzulegen</translation>
    </message>
    <message>
        <source>Start point</source>
        <translation>Startpunkt</translation>
    </message>
    <message>
        <source>End point</source>
        <translation>Endpunkt</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Wiedergabeposition</translation>
    </message>
</context>
<context>
    <name>uxUpdateDialog</name>
    <message>
        <source>Update</source>
        <translation>Aktualisierung</translation>
    </message>
    <message>
        <source>A new version is available.Would you like to update now?</source>
        <translation>Eine neue Version ist verfügbar. Möchten Sie jetzt aktualisieren?</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Jetzt aktualisieren</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Später erinnern</translation>
    </message>
    <message>
        <source>You have to update this program for the regular usage.</source>
        <translation>Bitte aktualisieren Sie dieses Programm, um es weiter verwenden zu können.</translation>
    </message>
    <message>
        <source>about:blank</source>
        <translation>about:blank</translation>
    </message>
</context>
<context>
    <name>uxWinTitleBar</name>
    <message>
        <source>Application Caption</source>
        <translation>Anwendungstitel</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
</context>
</TS>
