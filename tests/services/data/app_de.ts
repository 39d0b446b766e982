<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>VideoConverter_Main</name>
    <message>
        <source>Loading...</source>
        <translation>Wird geladen...</translation>
    </message>
</context>
<context>
    <name>uxSrcMgr</name>
    <message>
        <source>Classical</source>
        <translation>Klassisch</translation>
    </message>
</context>
<context>
    <name>Framework_LanguageName_String</name>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Not Specified</source>
        <translation>Nicht angegeben</translation>
    </message>
</context>
</TS>
