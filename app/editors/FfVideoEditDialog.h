#pragma once

#include "AdvancedEditDialog.h"
#include "uxDialogBase.h"

#include <QFile>
#include <QItemSelection>
#include <QModelIndex>

class FfVideoEditorEx;
class FfVideoModel;
class FfVideoModelItem;
class QTimer;
namespace Ui {
class FfVideoEditDialog;
}

// The advanced editor: the whole list as a tree on the right, the editor
// panel on the left; changes reach an entry on Apply or after a question
// when the user leaves it.
class FfVideoEditDialog : public uxDialogBase, public AdvancedEditDialog
{
    Q_OBJECT

public:
    explicit FfVideoEditDialog(QWidget* parent = nullptr);
    ~FfVideoEditDialog() override;

    uxDialogBase* dialog() override { return this; }
    void setPreviewVolume(bool on, int volume) override;
    bool previewVolume(int& volume) override;
    bool init(FfVideoModel* model, const QModelIndex& index, int page) override;
    int showPage() const override;
    QModelIndex lastEditItem() const override;

    FfVideoEditorEx* editor() const;
    bool isLogOpen() const { return m_log.isOpen(); }
    QTimer* autoPreviewTimer() const { return m_timer; }

public slots:
    void reject() override;
    void onItemChangeAotuPlay();
    void onViewSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onBtnRestoreAllClicked();
    void onBtnApplyClicked();
    void onBtnCloseClicked();
    void postInit();
    void onGotOutputLog(const QString& strLog);
    void onEditSettingChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool initVideoItemView(FfVideoModel* model);
    int querySavingModification();
    void startAutoPreview();
    void updateButtons(FfVideoModelItem* item);
    void selectRow(const QModelIndex& index);

    Ui::FfVideoEditDialog* m_ui;
    FfVideoModel* m_model = nullptr;
    QModelIndex m_index;
    int m_page = 1;
    QTimer* m_timer;
    QFile m_log;
    // Grown into the screen once, at its first showing.
    bool m_grown = false;
};
