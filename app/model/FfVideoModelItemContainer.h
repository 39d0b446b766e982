#pragma once

#include "FfVideoModelItem.h"

#include <QList>

// A node with ordered, owned children whose check state follows theirs in
// both directions. The plain child operations change only the list; those
// ending in WithUpdate announce the rows to the model.
class FfVideoModelItemContainer : public FfVideoModelItem
{
    Q_OBJECT
public:
    FfVideoModelItemContainer(FfVideoModel* model, QObject* parent = nullptr);
    ~FfVideoModelItemContainer() override;

    int itemCount() const override;
    FfVideoModelItem* item(int row) const override;
    int itemIndex(const FfVideoModelItem* child) const override;
    void setItemIndex(FfVideoModelItem* child, int row) override;
    void onItemCheckStateChanged(FfVideoModelItem* child, Qt::CheckState state) override;
    void appendItem(FfVideoModelItem* child) override;
    void appendItem(const QList<FfVideoModelItem*>& children) override;
    void insertItem(int row, FfVideoModelItem* child) override;
    void insertItem(int row, const QList<FfVideoModelItem*>& children) override;
    void removeItem(int row) override;
    void removeItem(FfVideoModelItem* child) override;
    void removeAll(bool deleteItems) override;
    int itemType() const override;
    void setCheckState(Qt::CheckState state) override;
    void onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const override;
    void collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const override;

    virtual bool addItemWithUpdate(FfVideoModelItem* child, int row);
    virtual bool addItemsWithUpdate(QList<FfVideoModelItem*> children, int row);
    virtual bool removeItemWithUpdate(FfVideoModelItem* child);
    virtual int moveItemTopWithUpdate(FfVideoModelItem* child);
    virtual int moveItemUpWithUpdate(FfVideoModelItem* child);
    virtual int moveItemDownWithUpdate(FfVideoModelItem* child);
    virtual int moveItemBottomWithUpdate(FfVideoModelItem* child);

    // Takes the state the children give; entries whose rows carry no check
    // box keep their own.
    virtual void updateCheckState();

protected:
    // Entries that join their rows: the rows' input records in row order,
    // copied when out holds them all; the count in any case.
    int rowInputList(CIInput* out, int capacity) const;
    // An edit given to every row; false at the first row that refuses it.
    bool updateRowsInputData(const CIInput* input, const FfCropHelper* crop,
                             const FfWatermarkHelper* watermark);

    // Removes child and puts it back at row; the result row, or -1.
    int moveItemWithUpdate(FfVideoModelItem* child, int row);
    // Tells the model which children went in or out.
    void noteChildren(const QList<FfVideoModelItem*>& children, bool added);

    QList<FfVideoModelItem*> m_items;
    bool m_pushingState = false;
};
