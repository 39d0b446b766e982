/*
 * Sits between a QFileSystemModel and the file chooser's view and rewrites the display text of the
 * size and date columns with QLocale's default locale, passing other requests through.
 */
#include "uxFileDialogModel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

uxFileDialogModel::uxFileDialogModel(QObject* parent) : QIdentityProxyModel(parent)
{
}

const QFileSystemModel* uxFileDialogModel::files() const
{
    // Null when no source model is set or it is of another type; data() then falls back to the
    // plain proxy.
    return qobject_cast<const QFileSystemModel*>(sourceModel());
}

QVariant uxFileDialogModel::data(const QModelIndex& index, int role) const
{
    const QFileSystemModel* model = files();
    if (!model || role != Qt::DisplayRole || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file model understands its own indexes only.
    const QModelIndex source = mapToSource(index);
    // Folders and drives show no size; Qt's model leaves them empty too.
    if (index.column() == SizeColumn) {
        if (model->isDir(source))
            return QIdentityProxyModel::data(index, role);
        return QLocale().formattedDataSize(model->size(source));
    }
    const QDateTime modified = model->lastModified(source);
    // Without a valid time the source model's own text stands.
    if (!modified.isValid())
        return QIdentityProxyModel::data(index, role);
    return QLocale().toString(modified, QLocale::ShortFormat);
}
