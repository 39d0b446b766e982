#pragma once

#include <QCoreApplication>
#include <QString>

class QByteArray;
class QDomDocument;

// Every XML text the program reads (the user's profile files, the product
// and affiliate files, the splash layout, replies from the network) becomes a
// document through here. Qt's DOM parser, and the nodes it builds, recurse
// once per level of nesting: a handed file nested 60,000 deep ends the
// program before any window shows. Qt's stream reader walks the text without
// recursion, so it measures the nesting before the DOM parser sees the text.
class uxBoundedXml
{
    Q_DECLARE_TR_FUNCTIONS(uxBoundedXml)

public:
    // Our files nest a few levels; the sanitized build's larger frames
    // overflow its stack some thousands of levels down.
    static const int kMostNesting = 256;

    // False, with *reason set and the document empty, when the text is no
    // well-formed XML or nests deeper than kMostNesting. Namespaces are not
    // processed, as none of our files uses them.
    static bool load(QDomDocument* document, const QByteArray& xml, QString* reason = nullptr);
    static bool load(QDomDocument* document, const QString& xml, QString* reason = nullptr);
    // Whether load would take the text.
    static bool isReadable(const QString& xml);
};
