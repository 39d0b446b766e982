#pragma once

#include <array>

#include <QAbstractItemView>

class FfProfileItemDelegate;
class FfProfileItemModel;
class FfProfileModel;
class QSortFilterProxyModel;
namespace Ui {
class FfProfileView;
}

// The picker's popup: the catalogue's groups on the left with a search field
// under them, the profiles of the shown group on the right.
class FfProfileView : public QAbstractItemView
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
public:
    explicit FfProfileView(QWidget* parent = nullptr);
    ~FfProfileView() override;

    void setModel(QAbstractItemModel* model) override;
    QModelIndex currentItemIndex() const { return m_currentItemIndex; }
    // Never emits.
    void setCurrentItemIndex(const QModelIndex& index);
    void resetItemFocus(const QModelIndex& index);
    // Widens the two lists so that every group's and profile's texts show
    // whole, as far as the screen allows.
    void fitPanesToContents();
    bool changeProfileShowContent(const QModelIndex& group, bool searching, const QString& text);
    void retranslateUi();

    // Connected by function pointer in the constructor; not slots, so the
    // form does not connect them a second time by name.
    void on_profileGroup_clicked(const QModelIndex& idxGroup);
    void on_profileGroup_entered(const QModelIndex& idxGroup);
    void on_profileGroup_more();
    void on_profileGroup_currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void on_profileItem_clicked(const QModelIndex& idxFilter);
    void on_profileItem_entered(const QModelIndex& idxFilter);
    void on_profileItem_parent();
    void on_editSearch_textChanged(const QString& strSearchText);
    void on_btnCleanSearch_clicked();
    void on_btnGroupPageDown();
    void on_btnGroupPageUp();
    void on_btnItemPageDown();
    void on_btnItemPageUp();
    void showGroup();

    // The search pattern for typed text: literal, case-insensitive, anywhere
    // in the name.
    static QString searchPattern(const QString& text);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

    Ui::FfProfileView* ui() const { return m_ui; }
    FfProfileItemModel* itemModel() const { return m_itemModel; }
    QSortFilterProxyModel* proxyModel() const { return m_proxyModel; }

signals:
    void currentItemIndexChanged(QModelIndex idxItem);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

private:
    // The form's minimum widths of the group list, the profile list and the whole.
    std::array<int, 3> m_formMinimums{};
    QModelIndex proxyRowOf(const QModelIndex& catalogueIndex) const;
    void setFilterPattern(const QString& pattern);

    Ui::FfProfileView* m_ui;
    FfProfileModel* m_profileModel = nullptr;
    QModelIndex m_currentItemIndex;
    FfProfileItemModel* m_itemModel;
    QSortFilterProxyModel* m_proxyModel;
    FfProfileItemDelegate* m_delegate;
};
