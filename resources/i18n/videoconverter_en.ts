<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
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
</context>
<context>
    <name>MainWindowBase</name>
    <message>
        <source>Are you sure to quit?</source>
        <translation>Are you sure to quit?</translation>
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
    <name>uxMacTitleFrm</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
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
</context>
<context>
    <name>FfProfileDomParser</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>Could not write %1: %2</translation>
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
</TS>
