#pragma once

#include "uxDialogBase.h"

namespace Ui {
class ATISupportNotifyDlg;
}

// Tells that AMD acceleration needs AMD's driver, with a link to more, and
// lets the user stop the notice; only OK stores that choice.
class ATISupportNotifyDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit ATISupportNotifyDlg(QWidget* parent = nullptr);
    ~ATISupportNotifyDlg() override;

    void retranslateUi();

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::ATISupportNotifyDlg* m_ui;
};
