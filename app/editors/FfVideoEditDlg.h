#pragma once

#include "BasicEditDialog.h"
#include "uxDialogBase.h"

#include <QFile>
#include <QModelIndex>

class FfVideoEditor;
class QAbstractButton;
namespace Ui {
class FfVideoEditDlg;
}

// The modal frame around the basic editor: title, OK, Cancel and Restore
// Defaults, the question on closing with unsaved changes, and the engine log.
class FfVideoEditDlg : public uxDialogBase, public BasicEditDialog
{
    Q_OBJECT

public:
    explicit FfVideoEditDlg(QWidget* parent = nullptr);
    ~FfVideoEditDlg() override;

    uxDialogBase* dialog() override { return this; }
    void setPreviewVolume(bool soundOn, int volume) override;
    bool previewVolume(int& volume) override;
    void Init(const QModelIndex& index, int tab) override;
    bool GetEditParams(const QModelIndex& index, bool& applyToAll) override;

    // The result of the last Init.
    bool isLoaded() const { return m_loaded; }
    FfVideoEditor* editor() const;

    void on_buttonBoxClicked(QAbstractButton* button);
    void onGotOutputLog(const QString& text);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int querySavingModification();

    Ui::FfVideoEditDlg* ui;
    QFile m_log;
    bool m_loaded = false;
};
