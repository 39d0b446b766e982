#pragma once

#include "FfVideoItemDelegate.h"

#include <QPersistentModelIndex>

class FfProfileBox;
class FfProfileModelItem;

// The Profile column: the profile's large icon in list mode, the model's
// text in report mode, a combo-box face over a hovered or selected row, and
// the profile picker as editor.
class FfVideoItemProfileDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItemProfileDelegate(QObject* parent = nullptr);
    ~FfVideoItemProfileDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The whole profile name, which the cell may show cut.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The entry whose profile the open editor shows; invalid when none.
    QModelIndex editedIndex() const { return m_editedIndex; }

public slots:
    void onProfileItemChanged(const QModelIndex& idxProfile);

private:
    FfProfileModelItem* profileEntry(const QModelIndex& index) const;
    QPalette profilePalette(QPalette palette) const;
    void applyProfile(const QModelIndex& index, const QModelIndex& idxProfile) const;
    void forgetEditor(const QObject* editor) const;

    // Never shown: the widget of the combo-box face's style calls and the
    // source of its height.
    FfProfileBox* m_box = nullptr;
    // A persistent index, so that an entry removed while its editor is open
    // is never written to.
    mutable QPersistentModelIndex m_editedIndex;
    // The editor showing it; a closing earlier editor must not forget it.
    mutable const QObject* m_editor = nullptr;
};
