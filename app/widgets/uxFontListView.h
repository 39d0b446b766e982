#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

// A list of the font dialog: plain texts, not editable, reporting the row
// that becomes current.
class uxFontListView : public QListView
{
    Q_OBJECT
public:
    explicit uxFontListView(QWidget* parent = nullptr);

    QStringListModel* model() const { return m_pModel; }
    void setList(const QStringList& list);
    int count() const;
    QString text(int row) const;
    QString currentText() const;
    void setCurrentItem(int row);
    int currentItem() const;

signals:
    void highlighted(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    QStringListModel* m_pModel;
};
