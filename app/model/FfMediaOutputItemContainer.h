#pragma once

#include "FfVideoModelItemContainer.h"

// The outputs of an entry. It always keeps one output, and its row is shown
// only while it holds two or more, so removing the second-last output folds
// the row away.
class FfMediaOutputItemContainer : public FfVideoModelItemContainer
{
    Q_OBJECT
public:
    FfMediaOutputItemContainer(FfVideoModel* model, QObject* parent = nullptr);
    ~FfMediaOutputItemContainer() override;

    int itemType() const override;
    // Translated when asked, so the row follows a change of language.
    QString name() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool removeItemWithUpdate(FfVideoModelItem* output) override;
    int moveItemTopWithUpdate(FfVideoModelItem* child) override;
    int moveItemUpWithUpdate(FfVideoModelItem* child) override;
    int moveItemDownWithUpdate(FfVideoModelItem* child) override;
    int moveItemBottomWithUpdate(FfVideoModelItem* child) override;

private:
    template <typename Move> int whileMoving(Move move);

    bool m_moving = false;
};
