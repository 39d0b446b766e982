#pragma once

#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QStringList>

class FfProfileModel;
class FfVideoModel;

namespace ListTestSupport {

// Three one-second clips (testsrc picture, sine tone) made once per run.
QStringList clips();

// Sets the product parameters the list reads: the given name/value pairs,
// the others off.
void setProductParameters(const QList<QPair<QString, QString>>& parameters);

// Points the resource service at the built tree; an instance an earlier test
// made from another folder goes, so the next use reads the tree.
void useTreeResources();

// The installation's catalogue; the index of its default profile.
QModelIndex loadCatalogue(FfProfileModel* catalogue);

// Adds the files, one entry each with an output per profile, through the
// model's own add path and waits until the entries are in the list; false
// when they did not arrive.
bool addFiles(FfVideoModel* model, const QStringList& paths, const QList<QModelIndex>& profiles);

} // namespace ListTestSupport
