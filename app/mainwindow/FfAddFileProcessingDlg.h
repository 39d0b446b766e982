#pragma once

#include "uxDialogBase.h"

namespace Ui {
class FfAddFileProcessingDlg;
}

// The modal progress of one add: a scan page while folders are counted,
// then the file being probed, the last result and a bar. Cancel, Esc and
// the close button only raise the cancel flag and signal; the model closes
// the dialog when its loader has stopped.
class FfAddFileProcessingDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit FfAddFileProcessingDlg(QWidget* parent = nullptr);
    ~FfAddFileProcessingDlg() override;

    void setScanMode(bool scan);
    bool isUserCanceled() const { return m_userCanceled; }
    void setProgressMax(int maximum);
    void setProcessStatus(const QString& status);
    void setLoadProgressValue(int value);

    // For tests: the widgets of the form.
    Ui::FfAddFileProcessingDlg* form() const { return m_ui; }

signals:
    void userCancelProcess();

public slots:
    void onBtnCancelClicked();
    void setProcessingFilePath(const QString& strFilePath);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::FfAddFileProcessingDlg* m_ui;
    bool m_userCanceled = false;
};
