#pragma once

#include <QIdentityProxyModel>

class QFileSystemModel;

// The file chooser's list with sizes and dates in the program's language:
// Qt's own model writes them in the system's locale, which stays C on
// machines that have no other.
class uxFileDialogModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum Column
    {
        NameColumn = 0,
        SizeColumn = 1,
        TypeColumn = 2,
        DateColumn = 3
    };

    explicit uxFileDialogModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const QFileSystemModel* files() const;
};
