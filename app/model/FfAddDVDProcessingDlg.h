#pragma once

#include "uxDialogBase.h"

namespace Ui {
class FfAddDVDProcessingDlg;
}

// Stays open while a disc loader reads; Cancel, Esc and the close button
// only ask the loader to stop. The loader's end closes it.
class FfAddDVDProcessingDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit FfAddDVDProcessingDlg(QWidget* parent = nullptr);
    ~FfAddDVDProcessingDlg() override;

    bool isUserCanceled() const { return m_userCanceled; }
    QString infoText() const;

signals:
    void userCanceled();

public slots:
    void setAddDVDProcessingInfo(const QString& text);
    void onBtnCancelClicked();
    void setUserCanceled(bool canceled);
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::FfAddDVDProcessingDlg* m_ui;
    bool m_userCanceled = false;
};
