#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// How the run's messages name a source so that the user finds it in the list.
namespace SourceNames {

struct Source
{
    QString name; // as the list shows it
    QString path; // the file or disc address it reads; empty when none
};

// Each source as the list shows it; where its name repeats among the
// sources, with its folder below the folder they share ("Sub One/clip"), or
// that folder's own name for a source right in it ("Music/clip"); where the
// folder alone does not tell them apart, with the file's own name
// ("Music/clip.wav").
QStringList shown(const QVector<Source>& sources);

} // namespace SourceNames
