#pragma once

#include <QStyledItemDelegate>

class FfProfileModel;
class FfProfileModelItem;

// Sizes and paints the group and profile rows of the picker through the
// items' own drawing.
class FfProfileItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FfProfileItemDelegate(QObject* parent = nullptr);

    FfProfileModel* profileModel() const { return m_profileModel; }
    void setProfileModel(FfProfileModel* model) { m_profileModel = model; }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index,
                         FfProfileModelItem* item) const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // The item-less form stays Qt's, beside ours.
    using QStyledItemDelegate::initStyleOption;

private:
    QModelIndex sourceIndex(const QModelIndex& index) const;
    FfProfileModelItem* itemOf(const QModelIndex& source) const;

    FfProfileModel* m_profileModel = nullptr;
};
