#include "uxBoundedXml.h"

#include <QDomDocument>
#include <QXmlStreamReader>

namespace {

// The stream reader and the DOM parser are handed the same input, so both
// decode it the same way (a QByteArray by its declaration, a QString as it is).
template <typename Xml> QString nestingFault(const Xml& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > uxBoundedXml::kMostNesting)
                return uxBoundedXml::tr("line %1: its elements nest deeper than %2 levels")
                    .arg(reader.lineNumber())
                    .arg(uxBoundedXml::kMostNesting);
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // A text this reader cannot read whole is refused even where the DOM
    // parser might go on: past that point nothing has measured it.
    if (reader.hasError())
        return uxBoundedXml::tr("line %1, column %2: %3")
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(reader.errorString());
    return QString();
}

template <typename Xml> bool loadBounded(QDomDocument* document, const Xml& xml, QString* reason)
{
    document->clear();
    QString fault = nestingFault(xml);
    if (fault.isEmpty()) {
        QString message;
        int line = 0;
        int column = 0;
        if (document->setContent(xml, false, &message, &line, &column))
            return true;
        fault = uxBoundedXml::tr("line %1, column %2: %3").arg(line).arg(column).arg(message);
        document->clear();
    }
    if (reason)
        *reason = fault;
    return false;
}

} // namespace

bool uxBoundedXml::load(QDomDocument* document, const QByteArray& xml, QString* reason)
{
    return loadBounded(document, xml, reason);
}

bool uxBoundedXml::load(QDomDocument* document, const QString& xml, QString* reason)
{
    return loadBounded(document, xml, reason);
}

bool uxBoundedXml::isReadable(const QString& xml)
{
    QDomDocument document;
    return load(&document, xml);
}
