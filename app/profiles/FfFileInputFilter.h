#pragma once

#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

// The file types of one input set: which extensions the file loader accepts
// and the filter text of the open-file dialog.
class FfFileInputFilter : public QObject
{
    Q_OBJECT
public:
    explicit FfFileInputFilter(QObject* parent = nullptr);

    bool loadFileInputFilterFromDB(const QString& databasePath, int inputSetID);
    bool isInputFileExtSupported(const QString& suffix) const;
    QString openFileInputfilterString() const;

    // Used by the database reader while it reads the set.
    void resetCounts();
    void setSupportAllFiles(bool all) { m_supportAllFiles = all; }
    void addFileType(const QString& name, const QString& patterns, bool audio);

private:
    QStringList m_names;
    QMap<QString, QString> m_patterns;
    QString m_allPatterns;
    QString m_audioPatterns;
    QString m_videoPatterns;
    int m_count = 0;
    int m_audioCount = 0;
    int m_videoCount = 0;
    QSet<QString> m_extensions;
    bool m_supportAllFiles = false;
};
