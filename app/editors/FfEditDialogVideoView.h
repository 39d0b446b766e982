#pragma once

#include <QTreeView>

class FfVideoModel;

// The advanced editor's list of entries: a tree of the list model that opens
// and closes a row on a click in its branch area.
class FfEditDialogVideoView : public QTreeView
{
    Q_OBJECT

public:
    explicit FfEditDialogVideoView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    FfVideoModel* ffVideoModel() const { return m_model; }
    int levelForIndex(const QModelIndex& index) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Toggles the row when the event is a left click on its branch area.
    bool toggleBranch(QMouseEvent* event);

    FfVideoModel* m_model = nullptr;
};
