#pragma once

#include "uxDialogBase.h"

namespace Ui {
class uxProgressDialog;
}

// The skinned busy dialog: a message, an endless progress bar and Cancel.
class uxProgressDialog : public uxDialogBase
{
    Q_OBJECT
public:
    explicit uxProgressDialog(QWidget* parent = nullptr);
    ~uxProgressDialog() override;

    QString messageText() const;
    void setMessageText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::uxProgressDialog* m_pUi;
};
