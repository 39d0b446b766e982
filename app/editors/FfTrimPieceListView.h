#pragma once

#include <QList>
#include <QScrollArea>

class FfTrimPieceWidget;
class QFrame;
class QVBoxLayout;

// The scrollable list of segment rows: it owns the rows, keeps their order
// (the order of the output), names them by position and keeps one current
// row, highlighted through the skin's rules on the "currentSel" property.
class FfTrimPieceListView : public QScrollArea
{
    Q_OBJECT

public:
    explicit FfTrimPieceListView(QWidget* parent = nullptr);
    ~FfTrimPieceListView() override;

    FfTrimPieceWidget* appendItem(int total, int start, int end, int minLength, void* ownerData);
    FfTrimPieceWidget* insertItem(FfTrimPieceWidget* after, int total, int start, int end, int minLength,
                                  void* ownerData);
    bool removeItem(FfTrimPieceWidget* item, bool selectNeighbour);
    bool moveItemUp(FfTrimPieceWidget* item);
    bool moveItemDown(FfTrimPieceWidget* item);
    bool moveItemTop(FfTrimPieceWidget* item);
    bool moveItemBottom(FfTrimPieceWidget* item);

    void setCurrentItem(FfTrimPieceWidget* item);
    void setCurrentItem(int index);
    FfTrimPieceWidget* currentItem() const { return m_current; }
    FfTrimPieceWidget* itemByIndex(int index) const;
    // The row with that id, or null when the list no longer holds it.
    FfTrimPieceWidget* itemById(quintptr id) const;
    int itemIndex(const FfTrimPieceWidget* item) const;
    int itemCount() const { return m_items.size(); }
    bool isItemValid(const FfTrimPieceWidget* item) const;
    int totalDuration() const;
    FfTrimPieceWidget* siblingItem(FfTrimPieceWidget* item) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void ensureItemVisible(FfTrimPieceWidget* item);
    void updateItemNames();
    void retranslateUi();
    void clear();

    static QString itemName(int position);

public slots:
    void procItemClicked(FfTrimPieceWidget* item);
    void procEnsureMoveItemVisible();

signals:
    void currentItemChanged(FfTrimPieceWidget* item);

private:
    FfTrimPieceWidget* createItem(int position, const QString& name, int total, int start, int end,
                                  int minLength, void* ownerData);
    bool moveItem(FfTrimPieceWidget* item, int to);
    void markCurrent(FfTrimPieceWidget* item, bool current);

    QFrame* m_content;
    QVBoxLayout* m_layout;
    QList<FfTrimPieceWidget*> m_items;
    FfTrimPieceWidget* m_current = nullptr;
    FfTrimPieceWidget* m_moved = nullptr;
    bool m_readOnly = false;
};
