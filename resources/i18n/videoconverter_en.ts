<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ATISupportNotifyDlg</name>
    <message>
        <source>In order to use the AMD APP technology, you have to install AMD Graphics Driver first. More info, please visit:</source>
        <translation>In order to use the AMD APP technology, you have to install AMD Graphics Driver first. More info, please visit:</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Do not show this message again</translation>
    </message>
</context>
<context>
    <name>AutoShutDownDlg</name>
    <message>
        <source>Auto Shut Down</source>
        <translation>Auto Shut Down</translation>
    </message>
    <message>
        <source>System will be shut down in 20 second(s).</source>
        <translation>System will be shut down in 20 second(s).</translation>
    </message>
    <message>
        <source>Counting:</source>
        <translation>Counting:</translation>
    </message>
    <message>
        <source>Shut Down Now</source>
        <translation>Shut Down Now</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>System will be shut down in %1 second(s).</source>
        <translation>System will be shut down in %1 second(s).</translation>
    </message>
</context>
<context>
    <name>ConvertErrorDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Failed to convert the following file(s):</source>
        <translation>Failed to convert the following file(s):</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
</context>
<context>
    <name>DiscCheck</name>
    <message>
        <source>The disc reader ended with exit code %1.</source>
        <translation>The disc reader ended with exit code %1.</translation>
    </message>
    <message>
        <source>The disc reader gave no answer.</source>
        <translation>The disc reader gave no answer.</translation>
    </message>
    <message>
        <source>The disc could not be read.</source>
        <translation>The disc could not be read.</translation>
    </message>
    <message>
        <source>Checking the disc...</source>
        <translation>Checking the disc...</translation>
    </message>
    <message>
        <source>The disc reader did not finish within %1 seconds.</source>
        <translation>The disc reader did not finish within %1 seconds.</translation>
    </message>
    <message>
        <source>The disc reader %1 could not be started.</source>
        <translation>The disc reader %1 could not be started.</translation>
    </message>
    <message>
        <source>The disc reader was stopped (%1) before it had read the disc.</source>
        <translation>The disc reader was stopped (%1) before it had read the disc.</translation>
    </message>
</context>
<context>
    <name>EngineReasons</name>
    <message>
        <source>the disc has no title %1</source>
        <translation>the disc has no title %1</translation>
    </message>
    <message>
        <source>title %1 has no chapter %2</source>
        <translation>title %1 has no chapter %2</translation>
    </message>
    <message>
        <source>the disc has no such playlist</source>
        <translation>the disc has no such playlist</translation>
    </message>
    <message>
        <source>The DVD folder &quot;%1&quot; cannot be read (title %2): %3</source>
        <translation>The DVD folder &quot;%1&quot; cannot be read (title %2): %3</translation>
    </message>
    <message>
        <source>The DVD folder &quot;%1&quot; cannot be read (title %2, chapter %3): %4</source>
        <translation>The DVD folder &quot;%1&quot; cannot be read (title %2, chapter %3): %4</translation>
    </message>
    <message>
        <source>The DVD in the drive &quot;%1&quot; cannot be read (title %2): %3</source>
        <translation>The DVD in the drive &quot;%1&quot; cannot be read (title %2): %3</translation>
    </message>
    <message>
        <source>The DVD in the drive &quot;%1&quot; cannot be read (title %2, chapter %3): %4</source>
        <translation>The DVD in the drive &quot;%1&quot; cannot be read (title %2, chapter %3): %4</translation>
    </message>
    <message>
        <source>The Blu-ray folder &quot;%1&quot; cannot be read (playlist %2): %3</source>
        <translation>The Blu-ray folder &quot;%1&quot; cannot be read (playlist %2): %3</translation>
    </message>
    <message>
        <source>The Blu-ray folder &quot;%1&quot; cannot be read (stream %2): %3</source>
        <translation>The Blu-ray folder &quot;%1&quot; cannot be read (stream %2): %3</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No such file or directory</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>The disc&apos;s files are damaged, as a copy that was interrupted leaves them.</source>
        <translation>The disc&apos;s files are damaged, as a copy that was interrupted leaves them.</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operation not permitted</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>File too large</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>File name too long</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Is a directory</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Not a directory</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Invalid argument</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Cannot allocate memory</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Invalid data found when processing input</source>
        <translation>Invalid data found when processing input</translation>
    </message>
    <message>
        <source>End of file</source>
        <translation>End of file</translation>
    </message>
    <message>
        <source>Decoder not found</source>
        <translation>Decoder not found</translation>
    </message>
    <message>
        <source>Encoder not found</source>
        <translation>Encoder not found</translation>
    </message>
    <message>
        <source>Demuxer not found</source>
        <translation>Demuxer not found</translation>
    </message>
    <message>
        <source>Muxer not found</source>
        <translation>Muxer not found</translation>
    </message>
    <message>
        <source>Protocol not found</source>
        <translation>Protocol not found</translation>
    </message>
    <message>
        <source>Stream not found</source>
        <translation>Stream not found</translation>
    </message>
    <message>
        <source>Not yet implemented in FFmpeg, patches welcome</source>
        <translation>Not yet implemented in FFmpeg, patches welcome</translation>
    </message>
    <message>
        <source>the written output has no length</source>
        <translation>the written output has no length</translation>
    </message>
    <message>
        <source>nothing to convert: no video and no audio stream</source>
        <translation>nothing to convert: no video and no audio stream</translation>
    </message>
    <message>
        <source>nothing to convert: the source has no sound</source>
        <translation>nothing to convert: the source has no sound</translation>
    </message>
    <message>
        <source>nothing to convert: the source has no picture</source>
        <translation>nothing to convert: the source has no picture</translation>
    </message>
    <message>
        <source>the source&apos;s sound cannot be read whole</source>
        <translation>the source&apos;s sound cannot be read whole</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is cut short, as an interrupted download leaves it</source>
        <translation>the file is incomplete: its index is cut short, as an interrupted download leaves it</translation>
    </message>
    <message>
        <source>the file is incomplete: it ends before its media begins, as an interrupted download leaves it</source>
        <translation>the file is incomplete: it ends before its media begins, as an interrupted download leaves it</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is incomplete: its index is cut short, as an interrupted download leaves it.</source>
        <translation>The file &quot;%1&quot; is incomplete: its index is cut short, as an interrupted download leaves it.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is incomplete: it ends before its media begins, as an interrupted download leaves it.</source>
        <translation>The file &quot;%1&quot; is incomplete: it ends before its media begins, as an interrupted download leaves it.</translation>
    </message>
    <message>
        <source>a merged input has no known length</source>
        <translation>a merged input has no known length</translation>
    </message>
    <message>
        <source>the merged inputs ask for different 3D layouts</source>
        <translation>the merged inputs ask for different 3D layouts</translation>
    </message>
    <message>
        <source>no free name for the unfinished output</source>
        <translation>no free name for the unfinished output</translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;: %2</source>
        <translation>cannot open &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>cannot name the output &quot;%1&quot;: %2</source>
        <translation>cannot name the output &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the written output cannot be read: %1</source>
        <translation>the written output cannot be read: %1</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a folder</source>
        <translation>the output &quot;%1&quot; is a folder</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is the same file as the input &quot;%2&quot;; it would be overwritten</source>
        <translation>the output &quot;%1&quot; is the same file as the input &quot;%2&quot;; it would be overwritten</translation>
    </message>
    <message>
        <source>the conversion program was ended: %1</source>
        <translation>the conversion program was ended: %1</translation>
    </message>
    <message>
        <source>the conversion program ended with code %1</source>
        <translation>the conversion program ended with code %1</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a device, not a file</source>
        <translation>the output &quot;%1&quot; is a device, not a file</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a named pipe, not a file</source>
        <translation>the output &quot;%1&quot; is a named pipe, not a file</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a socket, not a file</source>
        <translation>the output &quot;%1&quot; is a socket, not a file</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is not a regular file</source>
        <translation>the output &quot;%1&quot; is not a regular file</translation>
    </message>
    <message>
        <source>cannot write the output &quot;%1&quot;: %2</source>
        <translation>cannot write the output &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the name of the output &quot;%1&quot; is longer than its folder allows (%2 bytes)</source>
        <translation>the name of the output &quot;%1&quot; is longer than its folder allows (%2 bytes)</translation>
    </message>
    <message>
        <source>the source has no picture in the part converted</source>
        <translation>the source has no picture in the part converted</translation>
    </message>
    <message>
        <source>the source has no sound in the part converted</source>
        <translation>the source has no sound in the part converted</translation>
    </message>
    <message>
        <source>the file is incomplete: its index is missing, as an interrupted download or recording leaves it</source>
        <translation>the file is incomplete: its index is missing, as an interrupted download or recording leaves it</translation>
    </message>
    <message>
        <source>the PSP format needs a picture, and the source has none</source>
        <translation>the PSP format needs a picture, and the source has none</translation>
    </message>
    <message>
        <source>the PSP format needs sound, and the source has none</source>
        <translation>the PSP format needs sound, and the source has none</translation>
    </message>
    <message>
        <source>the source is incomplete: it ended after %1 of %2 s</source>
        <translation>the source is incomplete: it ended after %1 of %2 s</translation>
    </message>
    <message>
        <source>the trim starts at %1 s, after the source&apos;s end at %2 s</source>
        <translation>the trim starts at %1 s, after the source&apos;s end at %2 s</translation>
    </message>
    <message>
        <source>the source&apos;s stream headers are damaged: stream %1 cannot be decoded</source>
        <translation>the source&apos;s stream headers are damaged: stream %1 cannot be decoded</translation>
    </message>
    <message>
        <source>the source is incomplete: it is cut at %1 s</source>
        <translation>the source is incomplete: it is cut at %1 s</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is a pipe, not a file</source>
        <translation>the output &quot;%1&quot; is a pipe, not a file</translation>
    </message>
    <message>
        <source>Bad file descriptor</source>
        <translation>Bad file descriptor</translation>
    </message>
    <message>
        <source>another file took the place of the unfinished output &quot;%1&quot;</source>
        <translation>another file took the place of the unfinished output &quot;%1&quot;</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; or its folder changed during the conversion</source>
        <translation>the output &quot;%1&quot; or its folder changed during the conversion</translation>
    </message>
    <message>
        <source>the unfinished output cannot be locked: %1</source>
        <translation>the unfinished output cannot be locked: %1</translation>
    </message>
    <message>
        <source>The file is incomplete.</source>
        <translation>The file is incomplete.</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>The file is damaged or is not a media file.</source>
        <translation>The file is damaged or is not a media file.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>another file took the output&apos;s name &quot;%1&quot; during the conversion; it is not replaced</source>
        <translation>another file took the output&apos;s name &quot;%1&quot; during the conversion; it is not replaced</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is another user&apos;s link to &quot;%2&quot;; it is not followed</source>
        <translation>the output &quot;%1&quot; is another user&apos;s link to &quot;%2&quot;; it is not followed</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; leads through &quot;%2&quot;, another user&apos;s link to &quot;%3&quot;; it is not followed</source>
        <translation>the output &quot;%1&quot; leads through &quot;%2&quot;, another user&apos;s link to &quot;%3&quot;; it is not followed</translation>
    </message>
    <message>
        <source>the source is cut before the part converted</source>
        <translation>the source is cut before the part converted</translation>
    </message>
    <message>
        <source>the source is cut short before any of its media</source>
        <translation>the source is cut short before any of its media</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is incomplete: its index is missing, as an interrupted download or recording leaves it.</source>
        <translation>The file &quot;%1&quot; is incomplete: its index is missing, as an interrupted download or recording leaves it.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged or is not a media file.</source>
        <translation>The file &quot;%1&quot; is damaged or is not a media file.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened.</source>
        <translation>The file &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened: %2</source>
        <translation>The file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>The conversion failed.</source>
        <translation>The conversion failed.</translation>
    </message>
    <message>
        <source>the profile&apos;s extra option &quot;%1&quot; cannot be used</source>
        <translation>the profile&apos;s extra option &quot;%1&quot; cannot be used</translation>
    </message>
    <message>
        <source>another file took the output&apos;s name &quot;%1&quot; before its conversion began; it is not replaced</source>
        <translation>another file took the output&apos;s name &quot;%1&quot; before its conversion began; it is not replaced</translation>
    </message>
    <message>
        <source>the source &quot;%1&quot; is not the file that was read: its name leads to another file now</source>
        <translation>the source &quot;%1&quot; is not the file that was read: its name leads to another file now</translation>
    </message>
    <message>
        <source>cannot open the watermark picture &quot;%1&quot;: %2</source>
        <translation>cannot open the watermark picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>the watermark picture &quot;%1&quot; holds no picture</source>
        <translation>the watermark picture &quot;%1&quot; holds no picture</translation>
    </message>
    <message>
        <source>too many files in one conversion: %1 where the system&apos;s limit of %2 open files allows %3</source>
        <translation>too many files in one conversion: %1 where the system&apos;s limit of %2 open files allows %3</translation>
    </message>
    <message>
        <source>the profile&apos;s extra option &quot;%1&quot; sets &quot;%2&quot;, which the encoder may read as a file to write or read; it cannot be used</source>
        <translation>the profile&apos;s extra option &quot;%1&quot; sets &quot;%2&quot;, which the encoder may read as a file to write or read; it cannot be used</translation>
    </message>
    <message>
        <source>the profile&apos;s extra option &quot;%1&quot; asks for a pass of two-pass encoding (&quot;%2&quot;), whose statistics file the encoder would write or read; it cannot be used</source>
        <translation>the profile&apos;s extra option &quot;%1&quot; asks for a pass of two-pass encoding (&quot;%2&quot;), whose statistics file the encoder would write or read; it cannot be used</translation>
    </message>
    <message>
        <source>the profile&apos;s extra options may not name a preset file (-fpre): presets come from the preset folder</source>
        <translation>the profile&apos;s extra options may not name a preset file (-fpre): presets come from the preset folder</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is left as it was: its folder &quot;%2&quot; does not let this user replace it</source>
        <translation>the output &quot;%1&quot; is left as it was: its folder &quot;%2&quot; does not let this user replace it</translation>
    </message>
    <message>
        <source>another file took the place of the unfinished output &quot;%1&quot;; the output is left as it was</source>
        <translation>another file took the place of the unfinished output &quot;%1&quot;; the output is left as it was</translation>
    </message>
    <message>
        <source>the output &quot;%1&quot; is neither the old file nor the new one: another user changed the names in its folder as it was replaced</source>
        <translation>the output &quot;%1&quot; is neither the old file nor the new one: another user changed the names in its folder as it was replaced</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not started: the kernel refused to confine it to its folder and its output (%2)</source>
        <translation>&quot;%1&quot; was not started: the kernel refused to confine it to its folder and its output (%2)</translation>
    </message>
    <message>
        <source>cannot start &quot;%1&quot;: %2</source>
        <translation>cannot start &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>FfAddDVDProcessingDlg</name>
    <message>
        <source>Load DVD</source>
        <translation>Load DVD</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FfAddFileProcessingDlg</name>
    <message>
        <source>Add File(s)</source>
        <translation>Add File(s)</translation>
    </message>
    <message>
        <source>Scanning. Please wait a moment.</source>
        <translation>Scanning. Please wait a moment.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Result:%1</source>
        <translation>Result:%1</translation>
    </message>
    <message>
        <source>Processing:%1</source>
        <translation>Processing:%1</translation>
    </message>
</context>
<context>
    <name>FfAddFileResultDlg</name>
    <message>
        <source>Add File</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Failed to add the following file(s):</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>FfConvertFileOverwriteDlg</name>
    <message>
        <source>Confirm File Replace</source>
        <translation>Confirm File Replace</translation>
    </message>
    <message>
        <source>Apply to followings</source>
        <translation>Apply to followings</translation>
    </message>
</context>
<context>
    <name>FfDVDChapterItemContainer</name>
    <message>
        <source>Chapters</source>
        <translation>Chapters</translation>
    </message>
</context>
<context>
    <name>FfDVDParserModeDlg</name>
    <message>
        <source>Select DVD Loading Mode</source>
        <translation>Select DVD Loading Mode</translation>
    </message>
    <message>
        <source>Select DVD loading mode:</source>
        <translation>Select DVD loading mode:</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD Navigator Mode (Recommended)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD Parser Mode</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Deep Mode</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Fast Mode</translation>
    </message>
    <message>
        <source>If it fails to load or decode the DVD, please try the other mode.</source>
        <translation>If it fails to load or decode the DVD, please try the other mode.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Do not show this message again</translation>
    </message>
</context>
<context>
    <name>FfFileCannotConvertDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Could not perform conversion for the following file(s):</source>
        <translation>Could not perform conversion for the following file(s):</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;.</source>
        <translation>Could not write the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>FfFileInputFilter</name>
    <message>
        <source>All Supported Files</source>
        <translation>All Supported Files</translation>
    </message>
    <message>
        <source>Supported Audio Files</source>
        <translation>Supported Audio Files</translation>
    </message>
    <message>
        <source>Supported Video Files</source>
        <translation>Supported Video Files</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>All Files</translation>
    </message>
</context>
<context>
    <name>FfLoadBDThread</name>
    <message>
        <source>Succeed.</source>
        <translation>Succeed.</translation>
    </message>
    <message>
        <source>Fail to load Blu-ray.</source>
        <translation>Fail to load Blu-ray.</translation>
    </message>
    <message>
        <source>User canceled.</source>
        <translation>User canceled.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</source>
        <translation>Failed to load Blu-ray playlist. It may be a new Blu-ray version.</translation>
    </message>
    <message>
        <source>Failed to load the Blu-ray file. It may be a new Blu-ray version.</source>
        <translation>Failed to load the Blu-ray file. It may be a new Blu-ray version.</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray.</source>
        <translation>Failed to load Blu-ray.</translation>
    </message>
    <message>
        <source>No valid playlist found.</source>
        <translation>No valid playlist found.</translation>
    </message>
    <message>
        <source>Loading playlist %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Loading playlist %1    ( Finished: %2 / Total: %3 )</translation>
    </message>
    <message>
        <source>Invalid folder.</source>
        <translation>Invalid folder.</translation>
    </message>
    <message>
        <source>No valid file found.</source>
        <translation>No valid file found.</translation>
    </message>
    <message>
        <source>Loading file %1    ( Finished: %2 / Total: %3 )</source>
        <translation>Loading file %1    ( Finished: %2 / Total: %3 )</translation>
    </message>
</context>
<context>
    <name>FfLoadDVDThread</name>
    <message>
        <source>Succeed.</source>
        <translation>Succeed.</translation>
    </message>
    <message>
        <source>Fail to load DVD.</source>
        <translation>Fail to load DVD.</translation>
    </message>
    <message>
        <source>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</source>
        <translation>Analyzing DVD ...

Analyzing DVD menu entry...   ( Current: %1 / Total: %2 )</translation>
    </message>
    <message>
        <source>Loading DVD...</source>
        <translation>Loading DVD...</translation>
    </message>
    <message>
        <source>Failed to load DVD.</source>
        <translation>Failed to load DVD.</translation>
    </message>
    <message>
        <source>No valid title found.</source>
        <translation>No valid title found.</translation>
    </message>
    <message>
        <source>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</source>
        <translation>Loading %1    ( Finished: %2 / Total: %3 )

Loading title %4    ( Finished: %5 / Total: %6 )</translation>
    </message>
</context>
<context>
    <name>FfLoadFilesThread</name>
    <message>
        <source>Unsupported file formats.</source>
        <translation>Unsupported file formats.</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist.</source>
        <translation>File doesn&apos;t exist.</translation>
    </message>
    <message>
        <source>Failed to load file.</source>
        <translation>Failed to load file.</translation>
    </message>
    <message>
        <source>No video and audio found.</source>
        <translation>No video and audio found.</translation>
    </message>
    <message>
        <source>No audio found.</source>
        <translation>No audio found.</translation>
    </message>
    <message>
        <source>Video width or height is less than 16.</source>
        <translation>Video width or height is less than 16.</translation>
    </message>
    <message>
        <source>The CUE sheet cannot be read: %1</source>
        <translation>The CUE sheet cannot be read: %1</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; named by the CUE sheet is not a regular file.</source>
        <translation>The audio file &quot;%1&quot; named by the CUE sheet is not a regular file.</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; named by the CUE sheet does not exist.</source>
        <translation>The audio file &quot;%1&quot; named by the CUE sheet does not exist.</translation>
    </message>
    <message>
        <source>The audio file &quot;%1&quot; named by the CUE sheet cannot be read: %2</source>
        <translation>The audio file &quot;%1&quot; named by the CUE sheet cannot be read: %2</translation>
    </message>
    <message>
        <source>No cue item added.</source>
        <translation>No cue item added.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not UTF-8 text, so the program cannot tell it from another name. Please rename it.</source>
        <translation>The name &quot;%1&quot; holds bytes that are not UTF-8 text, so the program cannot tell it from another name. Please rename it.</translation>
    </message>
</context>
<context>
    <name>FfMediaInputItem</name>
    <message>
        <source>The path is too long to be converted.</source>
        <translation>The path is too long to be converted.</translation>
    </message>
    <message>
        <source>Chapter_%1_%2</source>
        <translation>Chapter_%1_%2</translation>
    </message>
    <message>
        <source>Title_%1</source>
        <translation>Title_%1</translation>
    </message>
    <message>
        <source>Playlist_%1</source>
        <translation>Playlist_%1</translation>
    </message>
    <message>
        <source>m2ts_%1</source>
        <translation>m2ts_%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it can&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it can&apos;t be converted with PSP/PS3 mp4 profiles.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it cann&apos;t be converted with PSP/PS3 mp4 profiles.</source>
        <translation>&quot;%1&quot; doesn&apos;t have a video stream or audio stream, so it cann&apos;t be converted with PSP/PS3 mp4 profiles.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 Channel.</source>
        <translation>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio. Please click Settings and make sure the Channel is not 1 Channel.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio.Please click &quot;Settings&quot; button and make sure the &quot;Channels&quot; option is not 1 Channel.</source>
        <translation>For &quot;%1&quot;, its current audio stream codec is wmapro_dmo and its channel is 5.1 Channels, you cannot specify 1 Channel with the profile output audio.Please click &quot;Settings&quot; button and make sure the &quot;Channels&quot; option is not 1 Channel.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; doesn&apos;t have video stream, DV Profile needs video stream exsiting, so it can&apos;t be converted.</source>
        <translation>The file &quot;%1&quot; doesn&apos;t have video stream, DV Profile needs video stream exsiting, so it can&apos;t be converted.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it can&apos;t be converted with a audio output profile.</source>
        <translation>&quot;%1&quot; doesn&apos;t have a audio stream, so it can&apos;t be converted with a audio output profile.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; doesn&apos;t have a audio stream, so it cann&apos;t be converted with a audio output profile.</source>
        <translation>&quot;%1&quot; doesn&apos;t have a audio stream, so it cann&apos;t be converted with a audio output profile.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;. make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>For &quot;%1&quot;. make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</translation>
    </message>
    <message>
        <source>For &quot;%1&quot;. Make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>For &quot;%1&quot;. Make sure your selected audio track input has the same channels when using 5.1 channels or higher audio output.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Your current audio output is 5.1 channels or higher, conversion can&apos;t be performed.</source>
        <translation>Your current audio output is 5.1 channels or higher, conversion can&apos;t be performed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; starts at %2 s, after the end of its file at %3 s, so it can&apos;t be converted.</source>
        <translation>&quot;%1&quot; starts at %2 s, after the end of its file at %3 s, so it can&apos;t be converted.</translation>
    </message>
</context>
<context>
    <name>FfMediaItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Output profile is empty.</translation>
    </message>
</context>
<context>
    <name>FfMediaOutputItem</name>
    <message>
        <source>The profile names a format or codec that is too long.</source>
        <translation>The profile names a format or codec that is too long.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists, Would you like to replace it?</source>
        <translation>File &quot;%1&quot; exists, Would you like to replace it?</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>There are items without profile specified. Please specify profile(s) for them.</source>
        <translation>There are items without profile specified. Please specify profile(s) for them.</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>The output path &quot;%1&quot; is too long. Please choose a shorter output folder or name.</source>
        <translation>The output path &quot;%1&quot; is too long. Please choose a shorter output folder or name.</translation>
    </message>
    <message>
        <source>The extra options of the profile of &quot;%1&quot; are too long.</source>
        <translation>The extra options of the profile of &quot;%1&quot; are too long.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is another user&apos;s link to &quot;%2&quot;; the output is not written through it. Please choose another output folder or name.</source>
        <translation>&quot;%1&quot; is another user&apos;s link to &quot;%2&quot;; the output is not written through it. Please choose another output folder or name.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is a link to &quot;%2&quot;, which exists. Would you like to replace that file?</source>
        <translation>File &quot;%1&quot; is a link to &quot;%2&quot;, which exists. Would you like to replace that file?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is a link to &quot;%2&quot;, which does not exist yet. Would you like to write the output there?</source>
        <translation>File &quot;%1&quot; is a link to &quot;%2&quot;, which does not exist yet. Would you like to write the output there?</translation>
    </message>
    <message>
        <source>The output path &quot;%1&quot; holds a name with bytes that are not UTF-8 text, so the program cannot tell it from another name. Please choose another output folder or name.</source>
        <translation>The output path &quot;%1&quot; holds a name with bytes that are not UTF-8 text, so the program cannot tell it from another name. Please choose another output folder or name.</translation>
    </message>
</context>
<context>
    <name>FfMediaOutputItemContainer</name>
    <message>
        <source>Outputs</source>
        <translation>Outputs</translation>
    </message>
</context>
<context>
    <name>FfMergedItem</name>
    <message>
        <source>Output profile is empty.</source>
        <translation>Output profile is empty.</translation>
    </message>
    <message>
        <source>There is no file to merge.</source>
        <translation>There is no file to merge.</translation>
    </message>
</context>
<context>
    <name>FfProfileBox</name>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>FfProfileDomParser</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>The profile file %1 cannot be read and is kept as it is: %2</source>
        <translation>The profile file %1 cannot be read and is kept as it is: %2</translation>
    </message>
</context>
<context>
    <name>FfProfileGroup</name>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
</context>
<context>
    <name>FfProfileModel</name>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>The extra options hold the filter option &quot;%1&quot;. Filters are set up by the converter itself; remove the option and save again.</source>
        <translation>The extra options hold the filter option &quot;%1&quot;. Filters are set up by the converter itself; remove the option and save again.</translation>
    </message>
    <message>
        <source>Could not keep the unreadable file %1 aside.</source>
        <translation>Could not keep the unreadable file %1 aside.</translation>
    </message>
    <message>
        <source>The profile &quot;%1&quot; gives the file extension &quot;%2&quot;, which is not one part of a file name. Please choose another profile.</source>
        <translation>The profile &quot;%1&quot; gives the file extension &quot;%2&quot;, which is not one part of a file name. Please choose another profile.</translation>
    </message>
</context>
<context>
    <name>FfProfileSettingDlg</name>
    <message>
        <source>Profile Settings</source>
        <translation>Profile Settings</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profile:</translation>
    </message>
    <message>
        <source>Save current profile settings as user defined.</source>
        <translation>Save current profile settings as user defined.</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Delete user defined profile.</source>
        <translation>Delete user defined profile.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video Settings</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Aspect Ratio:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Frame Rate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Video Bitrate:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoom Mode:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>Audio Settings</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Sample Rate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio Bitrate:</translation>
    </message>
    <message>
        <source>3D Settings</source>
        <translation>3D Settings</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>Enable 3D Settings</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyph</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Split Screen</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Side by Side(Half-Width)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Side by Side(Full)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Top and Bottom(Half-Height)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Top and Bottom(Full)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Switch Left Right</translation>
    </message>
    <message>
        <source>3D Preview</source>
        <translation>3D Preview</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Please input the new profile&apos;s name:</source>
        <translation>Please input the new profile&apos;s name:</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save?</source>
        <translation>You have changed some settings. Do you want to save?</translation>
    </message>
    <message>
        <source>The name you specified already exists, please input another one.</source>
        <translation>The name you specified already exists, please input another one.</translation>
    </message>
    <message>
        <source>Delete user defined profile &quot;%1&quot;, are you sure?</source>
        <translation>Delete user defined profile &quot;%1&quot;, are you sure?</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Red/cyan anaglyph, monochrome</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Red/cyan anaglyph, half color</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Red/cyan anaglyph, full color</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Red/cyan anaglyph, high quality Dubois</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Green/magenta anaglyph, monochrome</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Green/magenta anaglyph, half color</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Green/magenta anaglyph, full color</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Amber/blue anaglyph, monochrome</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Amber/blue anaglyph, half color</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Amber/blue anaglyph, full color</translation>
    </message>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Learn more about 3D format</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Video Codec, convert media files to the selected format.</source>
        <translation>The &quot;Encoder&quot; stands for Video Codec, convert media files to the selected format.</translation>
    </message>
    <message>
        <source>The &quot;Resolution&quot; means the video size in Width(pixels)*Height(pixels).  You can choose a similar size for your playback device screen resolution.</source>
        <translation>The &quot;Resolution&quot; means the video size in Width(pixels)*Height(pixels).  You can choose a similar size for your playback device screen resolution.</translation>
    </message>
    <message>
        <source>The &quot;Aspect Ratio&quot; means width to height ratio according to the screen aspect of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic of certain encoder itself, the setting may not be applied.</source>
        <translation>The &quot;Aspect Ratio&quot; means width to height ratio according to the screen aspect of the playback device. The supported input formats like 4:3, 16:9 or 1.33:1, 1.77:1.Note: For the characteristic of certain encoder itself, the setting may not be applied.</translation>
    </message>
    <message>
        <source>Set how many frames should be displayed per second (FPS). Higher frame rate increases the smoothness when played back, and usually 25--30 frame per second can provide you with a very good viewing experience.</source>
        <translation>Set how many frames should be displayed per second (FPS). Higher frame rate increases the smoothness when played back, and usually 25--30 frame per second can provide you with a very good viewing experience.</translation>
    </message>
    <message>
        <source>The &quot;Video Bitrate&quot; refers to either a constant number of bits used to Encode each second of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image quality is better.</source>
        <translation>The &quot;Video Bitrate&quot; refers to either a constant number of bits used to Encode each second of video, or the average number per second (in kbit/s). The Video Bitrate is bigger, the image quality is better.</translation>
    </message>
    <message>
        <source>The &quot;Zoom Mode&quot; can deal with the blank edge when the aspect ratio of the original and the output is different.</source>
        <translation>The &quot;Zoom Mode&quot; can deal with the blank edge when the aspect ratio of the original and the output is different.</translation>
    </message>
    <message>
        <source>The &quot;Encoder&quot; stands for Audio Codec, convert media files to the selected format.</source>
        <translation>The &quot;Encoder&quot; stands for Audio Codec, convert media files to the selected format.</translation>
    </message>
    <message>
        <source>The &quot;Sample Rate&quot; refers to the sampling Frequency of an analog to digital conversion (or analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.</source>
        <translation>The &quot;Sample Rate&quot; refers to the sampling Frequency of an analog to digital conversion (or analog capture). Sample Rate is measured in samples per second, where 1 Sample per second is equivalent to a sampling frequency of 1Hz. The higher Sample Rate, the better aural effect.</translation>
    </message>
    <message>
        <source>In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and 5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or higher audio output.</source>
        <translation>In this setting, you can select the number of channals including 1(Mono), 2(Stereo) and 5.1.Note: Your selected audio track input has the same channels when using 5.1 channels or higher audio output.</translation>
    </message>
    <message>
        <source>The &quot;Audio Bitrate&quot; refers to either a constant number of bits used to Encode each second of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound quality is better.</source>
        <translation>The &quot;Audio Bitrate&quot; refers to either a constant number of bits used to Encode each second of audio, or the average number per second (in kbit/s). The Audio Bitrate is bigger, the sound quality is better.</translation>
    </message>
    <message>
        <source>Select the output format from the &quot;Profile&quot; list.</source>
        <translation>Select the output format from the &quot;Profile&quot; list.</translation>
    </message>
    <message>
        <source>Check this option to turn on 3D settings. Uncheck to turn off 3D settings.</source>
        <translation>Check this option to turn on 3D settings. Uncheck to turn off 3D settings.</translation>
    </message>
    <message>
        <source>Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.</source>
        <translation>Anaglyph images are used to provide a stereoscopic 3D effect, when viewed with glasses where the two lenses are different (usually chromatically opposite) colors, such as red and cyan. Images are made up of two color layers, superimposed, but offset with respect to each other to produce a depth effect. To view Anaglyph 3D video, all you need is a pair of archetypical 3D glasses. No special hardware or software needed.</translation>
    </message>
    <message>
        <source>Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame for the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for the right eye scaled down horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Side-by-Side(Half-Width) 3D video consists of two halves on the left and right, with the entire frame for the left eye scaled down horizontally to fit the left-half of the frame, and the entire frame for the right eye scaled down horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</translation>
    </message>
    <message>
        <source>Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye horizontally to fit the left side of the frame, and the right eye horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Side-by-Side 3D video consists of the entire frame on the left and right, with the left eye horizontally to fit the left side of the frame, and the right eye horizontally to fit the right side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Top and Bottom(Half-Height) 3D video consists of two halves on the top and bottom, with the entire frame for the left eye scaled down vertically to fit the top-half of the frame, and the entire frame for the right eye scaled down vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</translation>
    </message>
    <message>
        <source>Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</source>
        <translation>Top and Bottom 3D video consists of the entire frame on the top and bottom, with the left eye vertically to fit the top side of the frame, and the right eye vertically to fit the bottom side of the frame. More specialized hardware are needed to play Side-by-Side 3D videos, including a 3D PC or 3D TV and a pair of assorted glasses.</translation>
    </message>
    <message>
        <source>Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the stronger space sense but the lower comfort level.</source>
        <translation>Adjust 3D Depth to achieve the perfect visual effect and comfort level. The more 3D Depth, the stronger space sense but the lower comfort level.</translation>
    </message>
    <message>
        <source>Change the viewed frame of left and right eyes to adjust the output effect. Checking this option and unchecking, you can get the opposite space sense.</source>
        <translation>Change the viewed frame of left and right eyes to adjust the output effect. Checking this option and unchecking, you can get the opposite space sense.</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Keep Original</source>
        <translation>Keep Original</translation>
    </message>
    <message>
        <source>1 Channel Mono</source>
        <translation>1 Channel Mono</translation>
    </message>
    <message>
        <source>2 Channels Stereo</source>
        <translation>2 Channels Stereo</translation>
    </message>
    <message>
        <source>5.1 Channels</source>
        <translation>5.1 Channels</translation>
    </message>
    <message>
        <source>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.</source>
        <translation>Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.</translation>
    </message>
    <message>
        <source>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</source>
        <translation>Please input valid output aspect ratio. Valid input like &quot;16:9&quot;, &quot;1.77:1&quot; or &quot;1.77&quot;.</translation>
    </message>
    <message>
        <source>The Channels you selected does not support the Audio Encoder.</source>
        <translation>The Channels you selected does not support the Audio Encoder.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 16.</source>
        <translation>Audio Bitrate must be multiples of 16.</translation>
    </message>
    <message>
        <source>Audio Bitrate must be multiples of 8.</source>
        <translation>Audio Bitrate must be multiples of 8.</translation>
    </message>
    <message>
        <source>Please choose the audio channels.</source>
        <translation>Please choose the audio channels.</translation>
    </message>
    <message>
        <source>3D depth</source>
        <translation>3D depth</translation>
    </message>
    <message>
        <source>Audio Bitrate is larger than %1.</source>
        <translation>Audio Bitrate is larger than %1.</translation>
    </message>
    <message>
        <source>Audio Bitrate is smaller than %1.</source>
        <translation>Audio Bitrate is smaller than %1.</translation>
    </message>
</context>
<context>
    <name>FfProfileView</name>
    <message>
        <source>Learn more about 3D format</source>
        <translation>Learn more about 3D format</translation>
    </message>
    <message>
        <source>Input the profile&apos;s name you want to search</source>
        <translation>Input the profile&apos;s name you want to search</translation>
    </message>
    <message>
        <source>Clear search box</source>
        <translation>Clear search box</translation>
    </message>
    <message>
        <source>Profile groups</source>
        <translation>Profile groups</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Scroll up</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Scroll down</translation>
    </message>
    <message>
        <source>Search profiles</source>
        <translation>Search profiles</translation>
    </message>
</context>
<context>
    <name>FfProfile_InputFilter</name>
    <message>
        <source>MPEG-4 Video</source>
        <translation>MPEG-4 Video</translation>
    </message>
    <message>
        <source>QuickTime Video</source>
        <translation>QuickTime Video</translation>
    </message>
    <message>
        <source>AVI Video</source>
        <translation>AVI Video</translation>
    </message>
    <message>
        <source>Matroska Video</source>
        <translation>Matroska Video</translation>
    </message>
    <message>
        <source>WebM Video</source>
        <translation>WebM Video</translation>
    </message>
    <message>
        <source>Flash Video</source>
        <translation>Flash Video</translation>
    </message>
    <message>
        <source>Windows Media Video</source>
        <translation>Windows Media Video</translation>
    </message>
    <message>
        <source>MPEG Video</source>
        <translation>MPEG Video</translation>
    </message>
    <message>
        <source>MPEG Transport Stream</source>
        <translation>MPEG Transport Stream</translation>
    </message>
    <message>
        <source>3GP Video</source>
        <translation>3GP Video</translation>
    </message>
    <message>
        <source>Ogg Video</source>
        <translation>Ogg Video</translation>
    </message>
    <message>
        <source>DV Video</source>
        <translation>DV Video</translation>
    </message>
    <message>
        <source>MXF Video</source>
        <translation>MXF Video</translation>
    </message>
    <message>
        <source>RealMedia Video</source>
        <translation>RealMedia Video</translation>
    </message>
    <message>
        <source>Raw Video Streams</source>
        <translation>Raw Video Streams</translation>
    </message>
    <message>
        <source>Motion JPEG and GIF</source>
        <translation>Motion JPEG and GIF</translation>
    </message>
    <message>
        <source>NUT and NSV Video</source>
        <translation>NUT and NSV Video</translation>
    </message>
    <message>
        <source>MP3 Audio</source>
        <translation>MP3 Audio</translation>
    </message>
    <message>
        <source>AAC Audio</source>
        <translation>AAC Audio</translation>
    </message>
    <message>
        <source>WAV Audio</source>
        <translation>WAV Audio</translation>
    </message>
    <message>
        <source>FLAC Audio</source>
        <translation>FLAC Audio</translation>
    </message>
    <message>
        <source>AC-3 and DTS Audio</source>
        <translation>AC-3 and DTS Audio</translation>
    </message>
    <message>
        <source>Ogg Audio</source>
        <translation>Ogg Audio</translation>
    </message>
    <message>
        <source>Windows Media Audio</source>
        <translation>Windows Media Audio</translation>
    </message>
    <message>
        <source>AIFF Audio</source>
        <translation>AIFF Audio</translation>
    </message>
    <message>
        <source>Matroska Audio</source>
        <translation>Matroska Audio</translation>
    </message>
    <message>
        <source>AMR Audio</source>
        <translation>AMR Audio</translation>
    </message>
    <message>
        <source>Monkey&apos;s Audio and WavPack</source>
        <translation>Monkey&apos;s Audio and WavPack</translation>
    </message>
    <message>
        <source>Other Audio</source>
        <translation>Other Audio</translation>
    </message>
    <message>
        <source>CUE Sheet</source>
        <translation>CUE Sheet</translation>
    </message>
</context>
<context>
    <name>FfProfile_Profile</name>
    <message>
        <source>All Profiles</source>
        <translation>All Profiles</translation>
    </message>
    <message>
        <source>Recent Used</source>
        <translation>Recent Used</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>User Defined</translation>
    </message>
    <message>
        <source>Common Video</source>
        <translation>Common Video</translation>
    </message>
    <message>
        <source>HD Video</source>
        <translation>HD Video</translation>
    </message>
    <message>
        <source>Web Video</source>
        <translation>Web Video</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>Apple Devices</source>
        <translation>Apple Devices</translation>
    </message>
    <message>
        <source>Android Devices</source>
        <translation>Android Devices</translation>
    </message>
    <message>
        <source>Game Consoles and Phones</source>
        <translation>Game Consoles and Phones</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>3D Video</source>
        <translation>3D Video</translation>
    </message>
    <message>
        <source>Every profile of the catalogue</source>
        <translation>Every profile of the catalogue</translation>
    </message>
    <message>
        <source>The profiles you chose lately</source>
        <translation>The profiles you chose lately</translation>
    </message>
    <message>
        <source>The profiles you saved yourself</source>
        <translation>The profiles you saved yourself</translation>
    </message>
    <message>
        <source>Video formats that play almost everywhere</source>
        <translation>Video formats that play almost everywhere</translation>
    </message>
    <message>
        <source>High definition video</source>
        <translation>High definition video</translation>
    </message>
    <message>
        <source>Video for web pages and sharing sites</source>
        <translation>Video for web pages and sharing sites</translation>
    </message>
    <message>
        <source>Phones, tablets, players and consoles</source>
        <translation>Phones, tablets, players and consoles</translation>
    </message>
    <message>
        <source>Sound only</source>
        <translation>Sound only</translation>
    </message>
    <message>
        <source>Video with two views side by side</source>
        <translation>Video with two views side by side</translation>
    </message>
    <message>
        <source>iPhone, iPad and iPod</source>
        <translation>iPhone, iPad and iPod</translation>
    </message>
    <message>
        <source>Android phones and tablets</source>
        <translation>Android phones and tablets</translation>
    </message>
    <message>
        <source>Game consoles and simple phones</source>
        <translation>Game consoles and simple phones</translation>
    </message>
    <message>
        <source>MP4 H.264/AAC Video (*.mp4)</source>
        <translation>MP4 H.264/AAC Video (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-4 with H.264 video and AAC sound</source>
        <translation>MPEG-4 with H.264 video and AAC sound</translation>
    </message>
    <message>
        <source>MP4 MPEG-4 Video (*.mp4)</source>
        <translation>MP4 MPEG-4 Video (*.mp4)</translation>
    </message>
    <message>
        <source>MPEG-4 with MPEG-4 part 2 video and AAC sound</source>
        <translation>MPEG-4 with MPEG-4 part 2 video and AAC sound</translation>
    </message>
    <message>
        <source>MKV Video (*.mkv)</source>
        <translation>MKV Video (*.mkv)</translation>
    </message>
    <message>
        <source>Matroska with H.264 video and AAC sound</source>
        <translation>Matroska with H.264 video and AAC sound</translation>
    </message>
    <message>
        <source>AVI Video (*.avi)</source>
        <translation>AVI Video (*.avi)</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video and MP3 sound</source>
        <translation>AVI with MPEG-4 video and MP3 sound</translation>
    </message>
    <message>
        <source>MOV QuickTime Video (*.mov)</source>
        <translation>MOV QuickTime Video (*.mov)</translation>
    </message>
    <message>
        <source>QuickTime with H.264 video and AAC sound</source>
        <translation>QuickTime with H.264 video and AAC sound</translation>
    </message>
    <message>
        <source>WebM VP8/Vorbis Video (*.webm)</source>
        <translation>WebM VP8/Vorbis Video (*.webm)</translation>
    </message>
    <message>
        <source>WebM with VP8 video and Vorbis sound</source>
        <translation>WebM with VP8 video and Vorbis sound</translation>
    </message>
    <message>
        <source>MPEG-2 Video (*.mpg)</source>
        <translation>MPEG-2 Video (*.mpg)</translation>
    </message>
    <message>
        <source>MPEG-2 program stream with MP2 sound</source>
        <translation>MPEG-2 program stream with MP2 sound</translation>
    </message>
    <message>
        <source>HD MP4 H.264 720p (*.mp4)</source>
        <translation>HD MP4 H.264 720p (*.mp4)</translation>
    </message>
    <message>
        <source>1280x720 MPEG-4 with H.264 video</source>
        <translation>1280x720 MPEG-4 with H.264 video</translation>
    </message>
    <message>
        <source>HD MKV H.264 1080p (*.mkv)</source>
        <translation>HD MKV H.264 1080p (*.mkv)</translation>
    </message>
    <message>
        <source>1920x1080 Matroska with H.264 video</source>
        <translation>1920x1080 Matroska with H.264 video</translation>
    </message>
    <message>
        <source>HD MOV H.264 720p (*.mov)</source>
        <translation>HD MOV H.264 720p (*.mov)</translation>
    </message>
    <message>
        <source>1280x720 QuickTime with H.264 video</source>
        <translation>1280x720 QuickTime with H.264 video</translation>
    </message>
    <message>
        <source>HD MPEG-TS H.264 1080p (*.ts)</source>
        <translation>HD MPEG-TS H.264 1080p (*.ts)</translation>
    </message>
    <message>
        <source>1920x1080 transport stream with H.264 video and AC-3 sound</source>
        <translation>1920x1080 transport stream with H.264 video and AC-3 sound</translation>
    </message>
    <message>
        <source>YouTube HD Video (*.mp4)</source>
        <translation>YouTube HD Video (*.mp4)</translation>
    </message>
    <message>
        <source>1280x720 H.264 for video sharing sites</source>
        <translation>1280x720 H.264 for video sharing sites</translation>
    </message>
    <message>
        <source>FLV Flash Video (*.flv)</source>
        <translation>FLV Flash Video (*.flv)</translation>
    </message>
    <message>
        <source>Flash video with Sorenson video and MP3 sound</source>
        <translation>Flash video with Sorenson video and MP3 sound</translation>
    </message>
    <message>
        <source>WebM for the Web (*.webm)</source>
        <translation>WebM for the Web (*.webm)</translation>
    </message>
    <message>
        <source>640x360 WebM for web pages</source>
        <translation>640x360 WebM for web pages</translation>
    </message>
    <message>
        <source>iPhone H.264 Video (*.mp4)</source>
        <translation>iPhone H.264 Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for iPhone</source>
        <translation>H.264 video for iPhone</translation>
    </message>
    <message>
        <source>iPad H.264 Video (*.mp4)</source>
        <translation>iPad H.264 Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for iPad</source>
        <translation>H.264 video for iPad</translation>
    </message>
    <message>
        <source>iPod Video (*.m4v)</source>
        <translation>iPod Video (*.m4v)</translation>
    </message>
    <message>
        <source>320x240 video for iPod</source>
        <translation>320x240 video for iPod</translation>
    </message>
    <message>
        <source>Android Phone Video (*.mp4)</source>
        <translation>Android Phone Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for Android phones</source>
        <translation>H.264 video for Android phones</translation>
    </message>
    <message>
        <source>Android Tablet Video (*.mp4)</source>
        <translation>Android Tablet Video (*.mp4)</translation>
    </message>
    <message>
        <source>H.264 video for Android tablets</source>
        <translation>H.264 video for Android tablets</translation>
    </message>
    <message>
        <source>PSP Video (*.mp4)</source>
        <translation>PSP Video (*.mp4)</translation>
    </message>
    <message>
        <source>480x272 video for PSP</source>
        <translation>480x272 video for PSP</translation>
    </message>
    <message>
        <source>Xbox 360 Video (*.avi)</source>
        <translation>Xbox 360 Video (*.avi)</translation>
    </message>
    <message>
        <source>AVI with MPEG-4 video for Xbox 360</source>
        <translation>AVI with MPEG-4 video for Xbox 360</translation>
    </message>
    <message>
        <source>3GP Phone Video (*.3gp)</source>
        <translation>3GP Phone Video (*.3gp)</translation>
    </message>
    <message>
        <source>H.263 video for simple phones</source>
        <translation>H.263 video for simple phones</translation>
    </message>
    <message>
        <source>MP3 Audio (*.mp3)</source>
        <translation>MP3 Audio (*.mp3)</translation>
    </message>
    <message>
        <source>MPEG layer 3 sound</source>
        <translation>MPEG layer 3 sound</translation>
    </message>
    <message>
        <source>AAC Audio (*.m4a)</source>
        <translation>AAC Audio (*.m4a)</translation>
    </message>
    <message>
        <source>AAC sound in an MPEG-4 file</source>
        <translation>AAC sound in an MPEG-4 file</translation>
    </message>
    <message>
        <source>WAV Audio (*.wav)</source>
        <translation>WAV Audio (*.wav)</translation>
    </message>
    <message>
        <source>Uncompressed 16-bit sound</source>
        <translation>Uncompressed 16-bit sound</translation>
    </message>
    <message>
        <source>FLAC Lossless Audio (*.flac)</source>
        <translation>FLAC Lossless Audio (*.flac)</translation>
    </message>
    <message>
        <source>Lossless compressed sound</source>
        <translation>Lossless compressed sound</translation>
    </message>
    <message>
        <source>AC-3 5.1 Audio (*.ac3)</source>
        <translation>AC-3 5.1 Audio (*.ac3)</translation>
    </message>
    <message>
        <source>Dolby Digital six-channel sound</source>
        <translation>Dolby Digital six-channel sound</translation>
    </message>
    <message>
        <source>OGG Vorbis Audio (*.ogg)</source>
        <translation>OGG Vorbis Audio (*.ogg)</translation>
    </message>
    <message>
        <source>Vorbis sound in an Ogg file</source>
        <translation>Vorbis sound in an Ogg file</translation>
    </message>
    <message>
        <source>3D Side by Side MP4 (*.mp4)</source>
        <translation>3D Side by Side MP4 (*.mp4)</translation>
    </message>
    <message>
        <source>Both views side by side, each at half width</source>
        <translation>Both views side by side, each at half width</translation>
    </message>
    <message>
        <source>3D Side by Side MKV (*.mkv)</source>
        <translation>3D Side by Side MKV (*.mkv)</translation>
    </message>
    <message>
        <source>Both views side by side, full width each</source>
        <translation>Both views side by side, full width each</translation>
    </message>
</context>
<context>
    <name>FfTrimEditDialog</name>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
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
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Step frame</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Play section</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Set start point</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Set end point</translation>
    </message>
    <message>
        <source>New clip</source>
        <translation>New clip</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Enable sound</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>0 Segment(s) / Total Duration 00:00:00</source>
        <translation>0 Segment(s) / Total Duration 00:00:00</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Merge into one file</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>You have changed some settings, do you want to save?</translation>
    </message>
    <message>
        <source>%1 Segment(s) / Total Duration %2</source>
        <translation>%1 Segment(s) / Total Duration %2</translation>
    </message>
    <message>
        <source>Trim bar</source>
        <translation>Trim bar</translation>
    </message>
    <message>
        <source>Set Start</source>
        <translation>Set Start</translation>
    </message>
    <message>
        <source>Set End</source>
        <translation>Set End</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Preview volume</translation>
    </message>
</context>
<context>
    <name>FfTrimItem</name>
    <message>
        <source>%1-Segment %2</source>
        <translation>%1-Segment %2</translation>
    </message>
    <message>
        <source>Output profile is empty.</source>
        <translation>Output profile is empty.</translation>
    </message>
</context>
<context>
    <name>FfTrimPieceListView</name>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
</context>
<context>
    <name>FfTrimPieceWidget</name>
    <message>
        <source>Thumbnail</source>
        <translation>Thumbnail</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Segment range</source>
        <translation>Segment range</translation>
    </message>
</context>
<context>
    <name>FfVideoControlBar</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Restore to embedded preview window.</source>
        <translation>Restore to embedded preview window.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Step frame</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Enable sound</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Open snapshot folder</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Save snapshot as thumbnail.</source>
        <translation>Save snapshot as thumbnail.</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Play position</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Preview volume</translation>
    </message>
</context>
<context>
    <name>FfVideoConverter</name>
    <message>
        <source>The entry has no source or no output to convert.</source>
        <translation>The entry has no source or no output to convert.</translation>
    </message>
    <message>
        <source>The conversion engine could not be set up.</source>
        <translation>The conversion engine could not be set up.</translation>
    </message>
    <message>
        <source>The conversion could not be started.</source>
        <translation>The conversion could not be started.</translation>
    </message>
</context>
<context>
    <name>FfVideoEditDialog</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Restore All</source>
        <translation>Restore All</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>You have changed some settings, do you want to save?</source>
        <translation>You have changed some settings, do you want to save?</translation>
    </message>
</context>
<context>
    <name>FfVideoEditDlg</name>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>You have changed some settings. Do you want to save the changes before exiting?</translation>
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
        <translation>Show original picture</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Show rendered picture</source>
        <translation>Show rendered picture</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Original Preview</source>
        <translation>Original Preview</translation>
    </message>
    <message>
        <source>Output Preview</source>
        <translation>Output Preview</translation>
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
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Step frame</translation>
    </message>
    <message>
        <source>Section</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>Play section</source>
        <translation>Play section</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Set start point</source>
        <translation>Set start point</translation>
    </message>
    <message>
        <source>Set end point</source>
        <translation>Set end point</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Muted</source>
        <translation>Muted</translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Enable sound</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Hue:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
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
        <translation>Apply to all</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>Start Time:</source>
        <translation>Start Time:</translation>
    </message>
    <message>
        <source>End Time:</source>
        <translation>End Time:</translation>
    </message>
    <message>
        <source>Select Length:</source>
        <translation>Select Length:</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Keep Aspect Ratio:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoom Mode:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Watermark</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Enable watermark</translation>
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
        <translation>Select watermark text font</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Select watermark text color</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Select watermark picture</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparency:</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation>Crop area</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Select Picture</translation>
    </message>
    <message>
        <source>All Supported Images</source>
        <translation>All Supported Images</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG Images</translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation>PNG Images</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP Images</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF Images</translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation>TIF Images</translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation>TGA Images</translation>
    </message>
    <message>
        <source>Set Start</source>
        <translation>Set Start</translation>
    </message>
    <message>
        <source>Set End</source>
        <translation>Set End</translation>
    </message>
    <message>
        <source>Show audio</source>
        <translation>Show audio</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Preview volume</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Output volume</source>
        <translation>Output volume</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Watermark text</translation>
    </message>
    <message>
        <source>Watermark picture</source>
        <translation>Watermark picture</translation>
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
        <translation>Crop</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Watermark</source>
        <translation>Watermark</translation>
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
        <translation>Output</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>00:00:00/00:00:00</source>
        <translation>00:00:00/00:00:00</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Unmute</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Resolution: -</source>
        <translation>Resolution: -</translation>
    </message>
    <message>
        <source>Aspect Ratio: -</source>
        <translation>Aspect Ratio: -</translation>
    </message>
    <message>
        <source>Left/Right Eye Size: -</source>
        <translation>Left/Right Eye Size: -</translation>
    </message>
    <message>
        <source>Channels: -</source>
        <translation>Channels: -</translation>
    </message>
    <message>
        <source>|</source>
        <translation>|</translation>
    </message>
    <message>
        <source>Enable 3D Settings</source>
        <translation>Enable 3D Settings</translation>
    </message>
    <message>
        <source>Anaglyph</source>
        <translation>Anaglyph</translation>
    </message>
    <message>
        <source>Split Screen</source>
        <translation>Split Screen</translation>
    </message>
    <message>
        <source>Side by Side(Half-Width)</source>
        <translation>Side by Side(Half-Width)</translation>
    </message>
    <message>
        <source>Side by Side(Full)</source>
        <translation>Side by Side(Full)</translation>
    </message>
    <message>
        <source>Top and Bottom(Half-Height)</source>
        <translation>Top and Bottom(Half-Height)</translation>
    </message>
    <message>
        <source>Top and Bottom(Full)</source>
        <translation>Top and Bottom(Full)</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Switch Left Right</source>
        <translation>Switch Left Right</translation>
    </message>
    <message>
        <source>Crop Area Size:</source>
        <translation>Crop Area Size:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Keep Aspect Ratio:</source>
        <translation>Keep Aspect Ratio:</translation>
    </message>
    <message>
        <source>Position of Crop Area:</source>
        <translation>Position of Crop Area:</translation>
    </message>
    <message>
        <source>Left Margin:</source>
        <translation>Left Margin:</translation>
    </message>
    <message>
        <source>Top Margin:</source>
        <translation>Top Margin:</translation>
    </message>
    <message>
        <source>Zoom Mode:</source>
        <translation>Zoom Mode:</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>Hue:</source>
        <translation>Hue:</translation>
    </message>
    <message>
        <source>Deinterlacing</source>
        <translation>Deinterlacing</translation>
    </message>
    <message>
        <source>Enable watermark</source>
        <translation>Enable watermark</translation>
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
        <translation>Select watermark text font</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Select watermark text color</source>
        <translation>Select watermark text color</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Select watermark picture</source>
        <translation>Select watermark picture</translation>
    </message>
    <message>
        <source>Watermark Area:</source>
        <translation>Watermark Area:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparency:</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Apply to All</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, monochrome</source>
        <translation>Red/cyan anaglyph, monochrome</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, half color</source>
        <translation>Red/cyan anaglyph, half color</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, full color</source>
        <translation>Red/cyan anaglyph, full color</translation>
    </message>
    <message>
        <source>Red/cyan anaglyph, high quality Dubois</source>
        <translation>Red/cyan anaglyph, high quality Dubois</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, monochrome</source>
        <translation>Green/magenta anaglyph, monochrome</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, half color</source>
        <translation>Green/magenta anaglyph, half color</translation>
    </message>
    <message>
        <source>Green/magenta anaglyph, full color</source>
        <translation>Green/magenta anaglyph, full color</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, monochrome</source>
        <translation>Amber/blue anaglyph, monochrome</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, half color</source>
        <translation>Amber/blue anaglyph, half color</translation>
    </message>
    <message>
        <source>Amber/blue anaglyph, full color</source>
        <translation>Amber/blue anaglyph, full color</translation>
    </message>
    <message>
        <source>Letterbox</source>
        <translation>Letterbox</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Pan &amp; Scan</source>
        <translation>Pan &amp; Scan</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>Crop area</source>
        <translation>Crop area</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Are you sure you want to apply the settings to all items?</source>
        <translation>Are you sure you want to apply the settings to all items?</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Aspect Ratio:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Left/Right Eye Size:</source>
        <translation>Left/Right Eye Size:</translation>
    </message>
    <message>
        <source>Select Picture</source>
        <translation>Select Picture</translation>
    </message>
    <message>
        <source>All Supported Images</source>
        <translation>All Supported Images</translation>
    </message>
    <message>
        <source>JPEG Images</source>
        <translation>JPEG Images</translation>
    </message>
    <message>
        <source>PNG Images</source>
        <translation>PNG Images</translation>
    </message>
    <message>
        <source>BMP Images</source>
        <translation>BMP Images</translation>
    </message>
    <message>
        <source>GIF Images</source>
        <translation>GIF Images</translation>
    </message>
    <message>
        <source>TIF Images</source>
        <translation>TIF Images</translation>
    </message>
    <message>
        <source>TGA Images</source>
        <translation>TGA Images</translation>
    </message>
    <message>
        <source>Crop width</source>
        <translation>Crop width</translation>
    </message>
    <message>
        <source>Crop height</source>
        <translation>Crop height</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Watermark text</translation>
    </message>
    <message>
        <source>Watermark picture</source>
        <translation>Watermark picture</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Play position</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Preview volume</translation>
    </message>
    <message>
        <source>3D depth</source>
        <translation>3D depth</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Output volume</source>
        <translation>Output volume</translation>
    </message>
</context>
<context>
    <name>FfVideoForm</name>
    <message>
        <source>Select Video File</source>
        <translation>Select Video File</translation>
    </message>
    <message>
        <source>Select Video Folder</source>
        <translation>Select Video Folder</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Please select two or more files and click &quot;Merge&quot;.</source>
        <translation>Please select two or more files and click &quot;Merge&quot;.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Select DVD Folder</source>
        <translation>Select DVD Folder</translation>
    </message>
    <message>
        <source>The selected DVD folder is invalid, please choose another one.</source>
        <translation>The selected DVD folder is invalid, please choose another one.</translation>
    </message>
    <message>
        <source>Select DVD IFO File</source>
        <translation>Select DVD IFO File</translation>
    </message>
    <message>
        <source>DVD Info files</source>
        <translation>DVD Info files</translation>
    </message>
    <message>
        <source>Select Blu-ray Folder</source>
        <translation>Select Blu-ray Folder</translation>
    </message>
    <message>
        <source>The selected Blu-ray folder is invalid. Please choose another one.</source>
        <translation>The selected Blu-ray folder is invalid. Please choose another one.</translation>
    </message>
    <message>
        <source>The disc is invalid, please choose another one.</source>
        <translation>The disc is invalid, please choose another one.</translation>
    </message>
    <message numerus="yes">
        <source>%n report(s) could not be written.</source>
        <translation>
            <numerusform>%n report could not be written.</numerusform>
            <numerusform>%n reports could not be written.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Failed: %1</translation>
    </message>
</context>
<context>
    <name>FfVideoItemPropertyDlg</name>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Video Information</source>
        <translation>Video Information</translation>
    </message>
    <message>
        <source>Encoder:</source>
        <translation>Encoder:</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Frame Rate:</source>
        <translation>Frame Rate:</translation>
    </message>
    <message>
        <source>Video Bitrate:</source>
        <translation>Video Bitrate:</translation>
    </message>
    <message>
        <source>Aspect Ratio:</source>
        <translation>Aspect Ratio:</translation>
    </message>
    <message>
        <source>Audio Information</source>
        <translation>Audio Information</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Sample Rate:</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>Audio Bitrate:</source>
        <translation>Audio Bitrate:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;.</source>
        <translation>Could not write the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>FfVideoItemStatusDelegate</name>
    <message>
        <source>Prepare</source>
        <translation>Prepare</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>FfVideoModel</name>
    <message>
        <source>Clip-%1</source>
        <translation>Clip-%1</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Merge(%1)</source>
        <translation>Merge(%1)</translation>
    </message>
    <message>
        <source>The selected profile in the group of Final Cut Pro requires FCP 6(or above version) installed, otherwise the converted files will have audio only without image. If you have installed FCP X and still appear this message, you need to install the ProAppsQTCodecs.dmg. Please download from:</source>
        <translation>The selected profile in the group of Final Cut Pro requires FCP 6(or above version) installed, otherwise the converted files will have audio only without image. If you have installed FCP X and still appear this message, you need to install the ProAppsQTCodecs.dmg. Please download from:</translation>
    </message>
    <message>
        <source>&lt;br /&gt;Are you sure to continue converting?</source>
        <translation>&lt;br /&gt;Are you sure to continue converting?</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The disc is no longer in the drive.</source>
        <translation>The disc is no longer in the drive.</translation>
    </message>
    <message>
        <source>To load another DVD, the loaded one will be removed. Are you sure to continue?</source>
        <translation>To load another DVD, the loaded one will be removed. Are you sure to continue?</translation>
    </message>
    <message>
        <source>Load DVD Failed</source>
        <translation>Load DVD Failed</translation>
    </message>
    <message>
        <source>To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?</source>
        <translation>To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?</translation>
    </message>
    <message>
        <source>Loading Blu-ray...</source>
        <translation>Loading Blu-ray...</translation>
    </message>
    <message>
        <source>Analyzing Blu-ray...</source>
        <translation>Analyzing Blu-ray...</translation>
    </message>
    <message>
        <source>Load Blu-ray</source>
        <translation>Load Blu-ray</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our support team for help.</source>
        <translation>Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our support team for help.</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Failed to set profile for the following file(s):</source>
        <translation>Failed to set profile for the following file(s):</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>Succeeded</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Failed: %1</translation>
    </message>
</context>
<context>
    <name>FfVideoModelItem</name>
    <message>
        <source>The output profile no longer exists.</source>
        <translation>The output profile no longer exists.</translation>
    </message>
</context>
<context>
    <name>FfVideoPlayer</name>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Step frame</source>
        <translation>Step frame</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Open snapshot folder</source>
        <translation>Open snapshot folder</translation>
    </message>
    <message>
        <source>Save snapshot as thumbnail</source>
        <translation>Save snapshot as thumbnail</translation>
    </message>
    <message>
        <source>Mute </source>
        <translation>Mute </translation>
    </message>
    <message>
        <source>Enable sound</source>
        <translation>Enable sound</translation>
    </message>
    <message>
        <source>The snapshot could not be saved as &quot;%1&quot;.</source>
        <translation>The snapshot could not be saved as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Preview picture</source>
        <translation>Preview picture</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Play position</translation>
    </message>
    <message>
        <source>Preview volume</source>
        <translation>Preview volume</translation>
    </message>
</context>
<context>
    <name>FfVideo_ColumnName_String</name>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Original Length</source>
        <translation>Original Length</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Output Name</source>
        <translation>Output Name</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Estimated Size</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>File Path</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>FfVideo_ColumnToolTip_String</name>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Original Length</source>
        <translation>Original Length</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Output Name</source>
        <translation>Output Name</translation>
    </message>
    <message>
        <source>Estimated Size</source>
        <translation>Estimated Size</translation>
    </message>
    <message>
        <source>File Path</source>
        <translation>File Path</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>Framework_LanguageName_String</name>
    <message>
        <source>Not Specified</source>
        <translation>Not Specified</translation>
    </message>
    <message>
        <source>Albanian</source>
        <translation>Albanian</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>Basque</source>
        <translation>Basque</translation>
    </message>
    <message>
        <source>Bengali</source>
        <translation>Bengali</translation>
    </message>
    <message>
        <source>Bulgarian</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>Catalan</source>
        <translation>Catalan</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Croatian</source>
        <translation>Croatian</translation>
    </message>
    <message>
        <source>Czech</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>Danish</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>Dutch</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Estonian</source>
        <translation>Estonian</translation>
    </message>
    <message>
        <source>Finnish</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Galician</source>
        <translation>Galician</translation>
    </message>
    <message>
        <source>German</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>Hindi</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>Hungarian</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <source>Icelandic</source>
        <translation>Icelandic</translation>
    </message>
    <message>
        <source>Indonesian</source>
        <translation>Indonesian</translation>
    </message>
    <message>
        <source>Irish</source>
        <translation>Irish</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>Latin</source>
        <translation>Latin</translation>
    </message>
    <message>
        <source>Latvian</source>
        <translation>Latvian</translation>
    </message>
    <message>
        <source>Lithuanian</source>
        <translation>Lithuanian</translation>
    </message>
    <message>
        <source>Macedonian</source>
        <translation>Macedonian</translation>
    </message>
    <message>
        <source>Malay</source>
        <translation>Malay</translation>
    </message>
    <message>
        <source>Norwegian</source>
        <translation>Norwegian</translation>
    </message>
    <message>
        <source>Persian</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>Polish</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Romanian</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>Serbian</source>
        <translation>Serbian</translation>
    </message>
    <message>
        <source>Slovak</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>Slovene</source>
        <translation>Slovene</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>Tamil</source>
        <translation>Tamil</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Thai</translation>
    </message>
    <message>
        <source>Tibetan Standard</source>
        <translation>Tibetan Standard</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>Urdu</source>
        <translation>Urdu</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Vietnamese</translation>
    </message>
    <message>
        <source>Welsh</source>
        <translation>Welsh</translation>
    </message>
    <message>
        <source>Afar</source>
        <translation>Afar</translation>
    </message>
    <message>
        <source>Abkhaz</source>
        <translation>Abkhaz</translation>
    </message>
    <message>
        <source>Avestan</source>
        <translation>Avestan</translation>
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
        <translation>Amharic</translation>
    </message>
    <message>
        <source>Aragonese</source>
        <translation>Aragonese</translation>
    </message>
    <message>
        <source>Assamese</source>
        <translation>Assamese</translation>
    </message>
    <message>
        <source>Avaric</source>
        <translation>Avaric</translation>
    </message>
    <message>
        <source>Aymara</source>
        <translation>Aymara</translation>
    </message>
    <message>
        <source>Azerbaijani</source>
        <translation>Azerbaijani</translation>
    </message>
    <message>
        <source>Bashkir</source>
        <translation>Bashkir</translation>
    </message>
    <message>
        <source>Belarusian</source>
        <translation>Belarusian</translation>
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
        <translation>Breton</translation>
    </message>
    <message>
        <source>Bosnian</source>
        <translation>Bosnian</translation>
    </message>
    <message>
        <source>Chechen</source>
        <translation>Chechen</translation>
    </message>
    <message>
        <source>Chamorro</source>
        <translation>Chamorro</translation>
    </message>
    <message>
        <source>Corsican</source>
        <translation>Corsican</translation>
    </message>
    <message>
        <source>Cree</source>
        <translation>Cree</translation>
    </message>
    <message>
        <source>Old Church Slavonic</source>
        <translation>Old Church Slavonic</translation>
    </message>
    <message>
        <source>Chuvash</source>
        <translation>Chuvash</translation>
    </message>
    <message>
        <source>Divehi</source>
        <translation>Divehi</translation>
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
        <translation>Fula</translation>
    </message>
    <message>
        <source>Fijian</source>
        <translation>Fijian</translation>
    </message>
    <message>
        <source>Faroese</source>
        <translation>Faroese</translation>
    </message>
    <message>
        <source>Western Frisian</source>
        <translation>Western Frisian</translation>
    </message>
    <message>
        <source>Scottish Gaelic</source>
        <translation>Scottish Gaelic</translation>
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
        <translation>Haitian</translation>
    </message>
    <message>
        <source>Armenian</source>
        <translation>Armenian</translation>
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
        <translation>Nuosu</translation>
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
        <translation>Javanese</translation>
    </message>
    <message>
        <source>Georgian</source>
        <translation>Georgian</translation>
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
        <translation>Kazakh</translation>
    </message>
    <message>
        <source>Kalaallisut</source>
        <translation>Kalaallisut</translation>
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
        <translation>Kashmiri</translation>
    </message>
    <message>
        <source>Kurdish</source>
        <translation>Kurdish</translation>
    </message>
    <message>
        <source>Komi</source>
        <translation>Komi</translation>
    </message>
    <message>
        <source>Cornish</source>
        <translation>Cornish</translation>
    </message>
    <message>
        <source>Kirghiz</source>
        <translation>Kirghiz</translation>
    </message>
    <message>
        <source>Luxembourgish</source>
        <translation>Luxembourgish</translation>
    </message>
    <message>
        <source>Luganda</source>
        <translation>Luganda</translation>
    </message>
    <message>
        <source>Limburgish</source>
        <translation>Limburgish</translation>
    </message>
    <message>
        <source>Lingala</source>
        <translation>Lingala</translation>
    </message>
    <message>
        <source>Lao</source>
        <translation>Lao</translation>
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
        <translation>Marshallese</translation>
    </message>
    <message>
        <source>Māori</source>
        <translation>Māori</translation>
    </message>
    <message>
        <source>Malayalam</source>
        <translation>Malayalam</translation>
    </message>
    <message>
        <source>Mongolian</source>
        <translation>Mongolian</translation>
    </message>
    <message>
        <source>Marathi</source>
        <translation>Marathi</translation>
    </message>
    <message>
        <source>Maltese</source>
        <translation>Maltese</translation>
    </message>
    <message>
        <source>Burmese</source>
        <translation>Burmese</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>Norwegian Bokma</source>
        <translation>Norwegian Bokma</translation>
    </message>
    <message>
        <source>North Ndebele</source>
        <translation>North Ndebele</translation>
    </message>
    <message>
        <source>Nepali</source>
        <translation>Nepali</translation>
    </message>
    <message>
        <source>Ndonga</source>
        <translation>Ndonga</translation>
    </message>
    <message>
        <source>Norwegian Nynor</source>
        <translation>Norwegian Nynor</translation>
    </message>
    <message>
        <source>South Ndebele</source>
        <translation>South Ndebele</translation>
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
        <translation>Occitan</translation>
    </message>
    <message>
        <source>Ojibwa</source>
        <translation>Ojibwa</translation>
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
        <translation>Ossetian</translation>
    </message>
    <message>
        <source>Panjabi</source>
        <translation>Panjabi</translation>
    </message>
    <message>
        <source>Pāli</source>
        <translation>Pāli</translation>
    </message>
    <message>
        <source>Pashto</source>
        <translation>Pashto</translation>
    </message>
    <message>
        <source>Quechua</source>
        <translation>Quechua</translation>
    </message>
    <message>
        <source>Romansh</source>
        <translation>Romansh</translation>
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
        <translation>Sardinian</translation>
    </message>
    <message>
        <source>Sindhi</source>
        <translation>Sindhi</translation>
    </message>
    <message>
        <source>Northern Sami</source>
        <translation>Northern Sami</translation>
    </message>
    <message>
        <source>Sango</source>
        <translation>Sango</translation>
    </message>
    <message>
        <source>Sinhala</source>
        <translation>Sinhala</translation>
    </message>
    <message>
        <source>Samoan</source>
        <translation>Samoan</translation>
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
        <translation>Swati</translation>
    </message>
    <message>
        <source>Southern Sotho</source>
        <translation>Southern Sotho</translation>
    </message>
    <message>
        <source>Sundanese</source>
        <translation>Sundanese</translation>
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
        <translation>Tajik</translation>
    </message>
    <message>
        <source>Tigrinya</source>
        <translation>Tigrinya</translation>
    </message>
    <message>
        <source>Turkmen</source>
        <translation>Turkmen</translation>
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
        <translation>Tonga</translation>
    </message>
    <message>
        <source>Tsonga</source>
        <translation>Tsonga</translation>
    </message>
    <message>
        <source>Tatar</source>
        <translation>Tatar</translation>
    </message>
    <message>
        <source>Twi</source>
        <translation>Twi</translation>
    </message>
    <message>
        <source>Tahitian</source>
        <translation>Tahitian</translation>
    </message>
    <message>
        <source>Uighur</source>
        <translation>Uighur</translation>
    </message>
    <message>
        <source>Uzbek</source>
        <translation>Uzbek</translation>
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
        <translation>Walloon</translation>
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
        <translation>Yiddish</translation>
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
        <translation>Update</translation>
    </message>
    <message>
        <source>You have to update this program for the regular usage.</source>
        <translation>You have to update this program for the regular usage.</translation>
    </message>
</context>
<context>
    <name>GettingStartedFrm</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Getting Started</translation>
    </message>
    <message>
        <source>1. Click</source>
        <translation>1. Click</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>to import video and audio files.</source>
        <translation>to import video and audio files.</translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation>Load Disc</translation>
    </message>
    <message>
        <source>to load disc.</source>
        <translation>to load disc.</translation>
    </message>
    <message>
        <source>or</source>
        <translation>or</translation>
    </message>
    <message>
        <source>to import files.</source>
        <translation>to import files.</translation>
    </message>
    <message>
        <source>2. Click</source>
        <translation>2. Click</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>to edit video file.</source>
        <translation>to edit video file.</translation>
    </message>
    <message>
        <source>to edit audio file.</source>
        <translation>to edit audio file.</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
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
        <translation>2. Select output format from the &quot;Profile&quot; list.</translation>
    </message>
    <message>
        <source>3. Select output format from the &quot;Profile&quot; list.</source>
        <translation>3. Select output format from the &quot;Profile&quot; list.</translation>
    </message>
    <message>
        <source>3. Click</source>
        <translation>3. Click</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>to convert.</source>
        <translation>to convert.</translation>
    </message>
    <message>
        <source>4. Click</source>
        <translation>4. Click</translation>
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
        <translation>Stereo (downmix)</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 channels</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation>Are you sure to quit?</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferences</translation>
    </message>
    <message>
        <source>&amp;Add File(s)</source>
        <translation>&amp;Add File(s)</translation>
    </message>
    <message>
        <source>Add File(s)</source>
        <translation>Add File(s)</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>Move &amp;Top</source>
        <translation>Move &amp;Top</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>Move &amp;Bottom</source>
        <translation>Move &amp;Bottom</translation>
    </message>
    <message>
        <source>R&amp;emove</source>
        <translation>R&amp;emove</translation>
    </message>
    <message>
        <source>&amp;Clear All</source>
        <translation>&amp;Clear All</translation>
    </message>
    <message>
        <source>C&amp;heck All</source>
        <translation>C&amp;heck All</translation>
    </message>
    <message>
        <source>U&amp;ncheck All</source>
        <translation>U&amp;ncheck All</translation>
    </message>
    <message>
        <source>E&amp;ffect</source>
        <translation>E&amp;ffect</translation>
    </message>
    <message>
        <source>C&amp;lip</source>
        <translation>C&amp;lip</translation>
    </message>
    <message>
        <source>Cr&amp;op</source>
        <translation>Cr&amp;op</translation>
    </message>
    <message>
        <source>&amp;Watermark</source>
        <translation>&amp;Watermark</translation>
    </message>
    <message>
        <source>Add &amp;Folder</source>
        <translation>Add &amp;Folder</translation>
    </message>
    <message>
        <source>Load &amp;BD Folder</source>
        <translation>Load &amp;BD Folder</translation>
    </message>
    <message>
        <source>Load BD Folder</source>
        <translation>Load BD Folder</translation>
    </message>
    <message>
        <source>Load DVD F&amp;older</source>
        <translation>Load DVD F&amp;older</translation>
    </message>
    <message>
        <source>Load &amp;IFO Files</source>
        <translation>Load &amp;IFO Files</translation>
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
        <translation>&amp;Trim</translation>
    </message>
    <message>
        <source>More Deals</source>
        <translation>More Deals</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Load Disc</source>
        <translation>Load Disc</translation>
    </message>
    <message>
        <source>Load disc</source>
        <translation>Load disc</translation>
    </message>
    <message>
        <source>Add File</source>
        <translation>Add File</translation>
    </message>
    <message>
        <source>Add file(s)</source>
        <translation>Add file(s)</translation>
    </message>
    <message>
        <source>Clip current item into one or more segments</source>
        <translation>Clip current item into one or more segments</translation>
    </message>
    <message>
        <source>3D</source>
        <translation>3D</translation>
    </message>
    <message>
        <source>Edit 3D settings for current item</source>
        <translation>Edit 3D settings for current item</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Edit 3D, crop, effect, watermark, audio settings for current item</source>
        <translation>Edit 3D, crop, effect, watermark, audio settings for current item</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Edit audio setting for current item</source>
        <translation>Edit audio setting for current item</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Edit effect settings for current item</source>
        <translation>Edit effect settings for current item</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Trim</translation>
    </message>
    <message>
        <source>Edit trim settings for current item</source>
        <translation>Edit trim settings for current item</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>Edit crop settings for current item</source>
        <translation>Edit crop settings for current item</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Edit preferences</source>
        <translation>Edit preferences</translation>
    </message>
    <message>
        <source>Enable/Disable NVIDIA GPU acceleration</source>
        <translation>Enable/Disable NVIDIA GPU acceleration</translation>
    </message>
    <message>
        <source>Enable/Disable AMD APP acceleration</source>
        <translation>Enable/Disable AMD APP acceleration</translation>
    </message>
    <message>
        <source>Profile:</source>
        <translation>Profile:</translation>
    </message>
    <message>
        <source>Edit advanced profile settings</source>
        <translation>Edit advanced profile settings</translation>
    </message>
    <message>
        <source>Apply to All</source>
        <translation>Apply to All</translation>
    </message>
    <message>
        <source>Apply current profile setting to all other item(s)</source>
        <translation>Apply current profile setting to all other item(s)</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Select output folder</source>
        <translation>Select output folder</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Open output folder</translation>
    </message>
    <message>
        <source>Merge into one file</source>
        <translation>Merge into one file</translation>
    </message>
    <message>
        <source>Merge checked files into one file </source>
        <translation>Merge checked files into one file </translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Convert checked item(s)</source>
        <translation>Convert checked item(s)</translation>
    </message>
    <message>
        <source>Please check file(s) to convert.</source>
        <translation>Please check file(s) to convert.</translation>
    </message>
    <message>
        <source>Please add file(s).</source>
        <translation>Please add file(s).</translation>
    </message>
    <message>
        <source>Load BD &amp;Disc</source>
        <translation>Load BD &amp;Disc</translation>
    </message>
    <message>
        <source>Load DVD Di&amp;sc</source>
        <translation>Load DVD Di&amp;sc</translation>
    </message>
    <message>
        <source>No Blu-ray</source>
        <translation>No Blu-ray</translation>
    </message>
    <message>
        <source>No DVD</source>
        <translation>No DVD</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation>&quot;%1&quot; is not writable, Please select another one.</translation>
    </message>
    <message>
        <source>The checked files cannot be merged into one file.</source>
        <translation>The checked files cannot be merged into one file.</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be created.</source>
        <translation>The output folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>%1 Disk space may be inadequate,Are you sure to continue?</source>
        <translation>%1 Disk space may be inadequate,Are you sure to continue?</translation>
    </message>
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation>Are you sure to quit?</translation>
    </message>
</context>
<context>
    <name>OptionDialog</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Conversion Done</source>
        <translation>Conversion Done</translation>
    </message>
    <message>
        <source>Action:</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Output Folder:</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>CPU Affinity:</source>
        <translation>CPU Affinity:</translation>
    </message>
    <message>
        <source>CPU 0</source>
        <translation>CPU 0</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Maximum Simultaneous Running Processes:</source>
        <translation>Maximum Simultaneous Running Processes:</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Update Settings</source>
        <translation>Update Settings</translation>
    </message>
    <message>
        <source>Check for Updates Automatically:</source>
        <translation>Check for Updates Automatically:</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Snapshot</translation>
    </message>
    <message>
        <source>Snapshot Folder:</source>
        <translation>Snapshot Folder:</translation>
    </message>
    <message>
        <source>Snapshot Format:</source>
        <translation>Snapshot Format:</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>GPU</source>
        <translation>GPU</translation>
    </message>
    <message>
        <source>Enable NVIDIA GPU Acceleration</source>
        <translation>Enable NVIDIA GPU Acceleration</translation>
    </message>
    <message>
        <source>Enable AMD APP Acceleration</source>
        <translation>Enable AMD APP Acceleration</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>DVD Loading Mode</source>
        <translation>DVD Loading Mode</translation>
    </message>
    <message>
        <source>DVD Navigator Mode (Recommended)</source>
        <translation>DVD Navigator Mode (Recommended)</translation>
    </message>
    <message>
        <source>DVD Parser Mode</source>
        <translation>DVD Parser Mode</translation>
    </message>
    <message>
        <source>Deep Mode</source>
        <translation>Deep Mode</translation>
    </message>
    <message>
        <source>Fast Mode</source>
        <translation>Fast Mode</translation>
    </message>
    <message>
        <source>Show mode selection when loading DVD</source>
        <translation>Show mode selection when loading DVD</translation>
    </message>
    <message>
        <source>You have changed some settings. Do you want to save the changes before exiting?</source>
        <translation>You have changed some settings. Do you want to save the changes before exiting?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, please select another one.</source>
        <translation>&quot;%1&quot; is not writable, please select another one.</translation>
    </message>
    <message>
        <source>Select Output Folder</source>
        <translation>Select Output Folder</translation>
    </message>
    <message>
        <source>Select Snapshot Folder</source>
        <translation>Select Snapshot Folder</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not writable, Please select another one.</source>
        <translation>&quot;%1&quot; is not writable, Please select another one.</translation>
    </message>
    <message>
        <source>No Action</source>
        <translation>No Action</translation>
    </message>
    <message>
        <source>Shut Down</source>
        <translation>Shut Down</translation>
    </message>
    <message>
        <source>CPU %1</source>
        <translation>CPU %1</translation>
    </message>
    <message>
        <source>Every Day</source>
        <translation>Every Day</translation>
    </message>
    <message>
        <source>Every Week</source>
        <translation>Every Week</translation>
    </message>
    <message>
        <source>Every Month</source>
        <translation>Every Month</translation>
    </message>
    <message>
        <source>Learn more...</source>
        <translation>Learn more...</translation>
    </message>
</context>
<context>
    <name>ProductLinks</name>
    <message>
        <source>The user help could not be opened: no program to show help pages was found.

The help page is:
%1</source>
        <translation>The user help could not be opened: no program to show help pages was found.

The help page is:
%1</translation>
    </message>
</context>
<context>
    <name>QFFCUEInfoWrapper</name>
    <message>
        <source>cannot open %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>cannot read %1</translation>
    </message>
    <message>
        <source>%1: not a CUE sheet</source>
        <translation>%1: not a CUE sheet</translation>
    </message>
    <message>
        <source>line %1: impossible time %2:%3:%4 (seconds run to 59, frames to 74)</source>
        <translation>line %1: impossible time %2:%3:%4 (seconds run to 59, frames to 74)</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translation>Parent Directory</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Create New Folder</translation>
    </message>
    <message>
        <source>List View</source>
        <translation>List View</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translation>Detail View</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Directory:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translation>Find Directory</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Rename</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translation>Show &amp;hidden files</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translation>&amp;New Folder</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Directories</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translation>Recent Places</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>%1 File</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <comment>All other platforms</comment>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
File not found.
Please verify the correct file name was given.</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translation>%1
Directory not found.
Please verify the correct directory name was given.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete &apos;%1&apos;?</source>
        <translation>Are you sure you want to delete &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</source>
        <translation>&apos;%1&apos; is write protected.
Do you want to delete it anyway?</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translation>Could not delete directory.</translation>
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
        <translation>Size</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>All other platforms</comment>
        <translation>Type</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translation>Date Modified</translation>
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
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select All</translation>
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
        <translation>Save</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>RateTexts</name>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>%1 kbps</source>
        <translation>%1 kbps</translation>
    </message>
    <message>
        <source>%1 fps</source>
        <translation>%1 fps</translation>
    </message>
</context>
<context>
    <name>VideoConverterDlg</name>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Creating File:</source>
        <translation>Creating File:</translation>
    </message>
    <message>
        <source>Current: 0 / Total: 0</source>
        <translation>Current: 0 / Total: 0</translation>
    </message>
    <message>
        <source>Show Preview</source>
        <translation>Show Preview</translation>
    </message>
    <message>
        <source>Current Progress:</source>
        <translation>Current Progress:</translation>
    </message>
    <message>
        <source>Total Progress:</source>
        <translation>Total Progress:</translation>
    </message>
    <message>
        <source>Elapsed time: 00:00:00 / Remaining time: 00:00:00</source>
        <translation>Elapsed time: 00:00:00 / Remaining time: 00:00:00</translation>
    </message>
    <message>
        <source>Converted length of the current file: 00:00:00 / 00:00:00</source>
        <translation>Converted length of the current file: 00:00:00 / 00:00:00</translation>
    </message>
    <message>
        <source>Shut down computer when conversion completed</source>
        <translation>Shut down computer when conversion completed</translation>
    </message>
    <message>
        <source>Open output folder when conversion completed</source>
        <translation>Open output folder when conversion completed</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Creating File: %1</source>
        <translation>Creating File: %1</translation>
    </message>
    <message>
        <source>Current: %1 / Total: %2</source>
        <translation>Current: %1 / Total: %2</translation>
    </message>
    <message>
        <source>Elapsed time: %1 / Remaining time: %2</source>
        <translation>Elapsed time: %1 / Remaining time: %2</translation>
    </message>
    <message>
        <source>Converted length of the current file: %1 / %2</source>
        <translation>Converted length of the current file: %1 / %2</translation>
    </message>
    <message>
        <source>Are you sure to stop conversion?</source>
        <translation>Are you sure to stop conversion?</translation>
    </message>
    <message>
        <source>Conversion is completed.</source>
        <translation>Conversion is completed.</translation>
    </message>
    <message>
        <source>The conversion was stopped.</source>
        <translation>The conversion was stopped.</translation>
    </message>
    <message>
        <source>Outputs made: %1 of %2.</source>
        <translation>Outputs made: %1 of %2.</translation>
    </message>
    <message>
        <source>Outputs that failed: %1.</source>
        <translation>Outputs that failed: %1.</translation>
    </message>
    <message>
        <source>The unfinished output was removed.</source>
        <translation>The unfinished output was removed.</translation>
    </message>
</context>
<context>
    <name>VideoConverter_Main</name>
    <message>
        <source>Loading language...</source>
        <translation>Loading language...</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Framework initializing...</source>
        <translation>Framework initializing...</translation>
    </message>
    <message>
        <source>Loading skin...</source>
        <translation>Loading skin...</translation>
    </message>
    <message>
        <source>Preparing main window...</source>
        <translation>Preparing main window...</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2</source>
        <translation>Copyright (C) %1 %2</translation>
    </message>
</context>
<context>
    <name>WatermarkPicture</name>
    <message>
        <source>The picture &quot;%1&quot; cannot be used: its path holds a double quote or a control character. Please rename it or choose another picture.</source>
        <translation>The picture &quot;%1&quot; cannot be used: its path holds a double quote or a control character. Please rename it or choose another picture.</translation>
    </message>
    <message>
        <source>The path of the picture &quot;%1&quot; is too long. Please move it to a shorter path.</source>
        <translation>The path of the picture &quot;%1&quot; is too long. Please move it to a shorter path.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read as a picture.</source>
        <translation>&quot;%1&quot; cannot be read as a picture.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; holds bytes that are not UTF-8 text, so the program cannot tell it from another name. Please rename it.</source>
        <translation>The name &quot;%1&quot; holds bytes that are not UTF-8 text, so the program cannot tell it from another name. Please rename it.</translation>
    </message>
</context>
<context>
    <name>ffMissingFilesdlg</name>
    <message>
        <source>MissingFiles</source>
        <translation>MissingFiles</translation>
    </message>
    <message>
        <source>Failed to add the following file(s):</source>
        <translation>Failed to add the following file(s):</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Could not write the file &quot;%1&quot;.</source>
        <translation>Could not write the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>frmUrlLable</name>
    <message>
        <source>More Deals</source>
        <translation>More Deals</translation>
    </message>
</context>
<context>
    <name>uxAboutDlg</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>version</source>
        <translation>version</translation>
    </message>
    <message>
        <source>HomePage</source>
        <translation>HomePage</translation>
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
        <translation>HomePage:</translation>
    </message>
    <message>
        <source>Support:</source>
        <translation>Support:</translation>
    </message>
    <message>
        <source>Copyright (C) %1 %2. All rights reserved.</source>
        <translation>Copyright (C) %1 %2. All rights reserved.</translation>
    </message>
</context>
<context>
    <name>uxAutoScrollListView</name>
    <message>
        <source>Scroll up</source>
        <translation>Scroll up</translation>
    </message>
    <message>
        <source>Scroll down</source>
        <translation>Scroll down</translation>
    </message>
</context>
<context>
    <name>uxBoundedXml</name>
    <message>
        <source>line %1: its elements nest deeper than %2 levels</source>
        <translation>line %1: its elements nest deeper than %2 levels</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>line %1, column %2: %3</translation>
    </message>
</context>
<context>
    <name>uxColorDialog</name>
    <message>
        <source>Select Color</source>
        <translation>Select Color</translation>
    </message>
    <message>
        <source>&amp;Basic colors</source>
        <translation>&amp;Basic colors</translation>
    </message>
    <message>
        <source>&amp;Custom colors</source>
        <translation>&amp;Custom colors</translation>
    </message>
    <message>
        <source>&amp;Add to Custom Colors</source>
        <translation>&amp;Add to Custom Colors</translation>
    </message>
    <message>
        <source>Hu&amp;e:</source>
        <translation>Hu&amp;e:</translation>
    </message>
    <message>
        <source>&amp;Sat:</source>
        <translation>&amp;Sat:</translation>
    </message>
    <message>
        <source>&amp;Val:</source>
        <translation>&amp;Val:</translation>
    </message>
    <message>
        <source>&amp;Red:</source>
        <translation>&amp;Red:</translation>
    </message>
    <message>
        <source>&amp;Green:</source>
        <translation>&amp;Green:</translation>
    </message>
    <message>
        <source>Bl&amp;ue:</source>
        <translation>Bl&amp;ue:</translation>
    </message>
    <message>
        <source>A&amp;lpha channel:</source>
        <translation>A&amp;lpha channel:</translation>
    </message>
</context>
<context>
    <name>uxFolderOpener</name>
    <message>
        <source>The folder could not be opened: no program to show folders was found.

The folder is:
%1</source>
        <translation>The folder could not be opened: no program to show folders was found.

The folder is:
%1</translation>
    </message>
</context>
<context>
    <name>uxFontDialog</name>
    <message>
        <source>Select Font</source>
        <translation>Select Font</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Font</translation>
    </message>
    <message>
        <source>Font st&amp;yle</source>
        <translation>Font st&amp;yle</translation>
    </message>
    <message>
        <source>&amp;Size</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>Effects</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>Stri&amp;keout</source>
        <translation>Stri&amp;keout</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Underline</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Wr&amp;iting System</source>
        <translation>Wr&amp;iting System</translation>
    </message>
</context>
<context>
    <name>uxLongTimeEdit</name>
    <message>
        <source>&quot;%1&quot; is not a time from %2 to %3 (hours:minutes:seconds).

The field keeps %4.</source>
        <translation>&quot;%1&quot; is not a time from %2 to %3 (hours:minutes:seconds).

The field keeps %4.</translation>
    </message>
</context>
<context>
    <name>uxMacTitleBar</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
</context>
<context>
    <name>uxMacTitleFrm</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>uxMainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>S&amp;kin</source>
        <translation>S&amp;kin</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>V&amp;isit Package</source>
        <translation>V&amp;isit Package</translation>
    </message>
    <message>
        <source>&amp;User Help</source>
        <translation>&amp;User Help</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>&amp;Online Help</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>Up&amp;date...</source>
        <translation>Up&amp;date...</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Home Page</translation>
    </message>
    <message>
        <source>&amp;Visit Product</source>
        <translation>&amp;Visit Product</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
</context>
<context>
    <name>uxMainWindowBase</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>S&amp;kin</source>
        <translation>S&amp;kin</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>V&amp;isit Package</source>
        <translation>V&amp;isit Package</translation>
    </message>
    <message>
        <source>User Help</source>
        <translation>User Help</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>&amp;Online Help</translation>
    </message>
    <message>
        <source>Online Help</source>
        <translation>Online Help</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>Check Up&amp;date...</source>
        <translation>Check Up&amp;date...</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Home Page</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Product Page</source>
        <translation>&amp;Product Page</translation>
    </message>
    <message>
        <source>Update Check</source>
        <translation>Update Check</translation>
    </message>
    <message>
        <source>A new version is available.Please update ......</source>
        <translation>A new version is available.Please update ......</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
</context>
<context>
    <name>uxNativeMainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>V&amp;isit Package</source>
        <translation>V&amp;isit Package</translation>
    </message>
    <message>
        <source>&amp;User Help</source>
        <translation>&amp;User Help</translation>
    </message>
    <message>
        <source>&amp;Online Help</source>
        <translation>&amp;Online Help</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>Check Up&amp;date...</source>
        <translation>Check Up&amp;date...</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Home Page</translation>
    </message>
    <message>
        <source>&amp;Information</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Product Page</source>
        <translation>&amp;Product Page</translation>
    </message>
    <message>
        <source>Update Check</source>
        <translation>Update Check</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;About...</translation>
    </message>
</context>
<context>
    <name>uxProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>uxSplashScreen</name>
    <message>
        <source>Load...</source>
        <translation>Load...</translation>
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
        <translation>Default</translation>
    </message>
    <message>
        <source>BlueStyle</source>
        <translation>BlueStyle</translation>
    </message>
    <message>
        <source>Bright</source>
        <translation>Bright</translation>
    </message>
    <message>
        <source>Classical</source>
        <translation>Classical</translation>
    </message>
    <message>
        <source>ClassicGrey</source>
        <translation>ClassicGrey</translation>
    </message>
    <message>
        <source>Elegance</source>
        <translation>Elegance</translation>
    </message>
    <message>
        <source>Pure</source>
        <translation>Pure</translation>
    </message>
    <message>
        <source>Dignified</source>
        <translation>Dignified</translation>
    </message>
    <message>
        <source>BlueRhyme</source>
        <translation>BlueRhyme</translation>
    </message>
    <message>
        <source>Metallic</source>
        <translation>Metallic</translation>
    </message>
    <message>
        <source>Grayish</source>
        <translation>Grayish</translation>
    </message>
    <message>
        <source>Native</source>
        <translation>Native</translation>
    </message>
</context>
<context>
    <name>uxTrimSeekingBar</name>
    <message>
        <source>Drag to set the start point</source>
        <translation>Drag to set the start point</translation>
    </message>
    <message>
        <source>Drag to set the end point</source>
        <translation>Drag to set the end point</translation>
    </message>
    <message>
        <source>Start point</source>
        <translation>Start point</translation>
    </message>
    <message>
        <source>End point</source>
        <translation>End point</translation>
    </message>
    <message>
        <source>Play position</source>
        <translation>Play position</translation>
    </message>
</context>
<context>
    <name>uxUpdateDialog</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>A new version is available.Would you like to update now?</source>
        <translation>A new version is available.Would you like to update now?</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Update Now</translation>
    </message>
    <message>
        <source>Remind Me Later</source>
        <translation>Remind Me Later</translation>
    </message>
    <message>
        <source>You have to update this program for the regular usage.</source>
        <translation>You have to update this program for the regular usage.</translation>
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
        <translation>Application Caption</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
</context>
</TS>
