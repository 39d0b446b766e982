/*
 * Gathers the file types of an input set and serves them in two forms: a set of lower-case
 * extensions for testing a file, and a filter string for the open dialog. Loading hands this
 * object to the database reader, which fills it through addFileType. Each type goes into the joint
 * pattern list and into either the audio or the video list.
 */
#include "FfFileInputFilter.h"

#include "FfProfileDBReader.h"

#include <QCoreApplication>

namespace {

void appendPatterns(QString& list, const QString& patterns)
{
    if (!list.isEmpty())
        list += "; ";
    list += patterns;
}

void appendEntry(QString& filter, const QString& entry)
{
    // Qt's file dialogs expect ";;" between filter entries.
    if (!filter.isEmpty())
        filter += ";;";
    filter += entry;
}

} // namespace

FfFileInputFilter::FfFileInputFilter(QObject* parent) : QObject(parent)
{
}

bool FfFileInputFilter::loadFileInputFilterFromDB(const QString& databasePath, int inputSetID)
{
    FfProfileDBReader reader;
    return reader.loadInputFileFilter(databasePath, inputSetID, this);
}

void FfFileInputFilter::resetCounts()
{
    m_count = 0;
    m_audioCount = 0;
    m_videoCount = 0;
}

void FfFileInputFilter::addFileType(const QString& name, const QString& patterns, bool audio)
{
    m_names.append(name);
    m_patterns.insert(name, patterns);
    ++m_count;
    appendPatterns(m_allPatterns, patterns);
    if (audio) {
        appendPatterns(m_audioPatterns, patterns);
        ++m_audioCount;
    } else {
        appendPatterns(m_videoPatterns, patterns);
        ++m_videoCount;
    }
    // "*.mp3; *.M4A" becomes "mp3; M4A", and splitting, trimming and lower-casing put "mp3" and
    // "m4a" into the set.
    QString bare = patterns;
    bare.remove("*.");
    for (const QString& extension : bare.split(';'))
        m_extensions.insert(extension.trimmed().toLower());
}

bool FfFileInputFilter::isInputFileExtSupported(const QString& suffix) const
{
    // Tested first, so programs and libraries are refused even when all files are supported.
    if (suffix.compare("exe", Qt::CaseInsensitive) == 0 || suffix.compare("dll", Qt::CaseInsensitive) == 0)
        return false;
    if (m_supportAllFiles)
        return true;
    return m_extensions.contains(suffix.toLower());
}

QString FfFileInputFilter::openFileInputfilterString() const
{
    QString filter;
    // A joint entry needs at least two types; with one it would only repeat that type's own entry.
    if (m_count > 1)
        appendEntry(filter, tr("All Supported Files") + " (" + m_allPatterns + ")");
    if (!m_audioPatterns.isEmpty() && m_audioCount > 1)
        appendEntry(filter, tr("Supported Audio Files") + " (" + m_audioPatterns + ")");
    if (!m_videoPatterns.isEmpty() && m_videoCount > 1)
        appendEntry(filter, tr("Supported Video Files") + " (" + m_videoPatterns + ")");
    // m_names keeps the order in which types were added, whereas the map would list them sorted by
    // name.
    for (const QString& name : m_names) {
        appendEntry(filter,
                    QCoreApplication::translate("FfProfile_InputFilter", name.toLatin1().constData()) + " (" +
                        m_patterns.value(name) + ")");
    }
    if (m_supportAllFiles)
        appendEntry(filter, tr("All Files") + " (*.*)");
    return filter;
}
