#pragma once

#include "uxDialogBase.h"

#include <QUrl>

namespace Ui {
class uxUpdateDialog;
}
class QWebView;

// The new-version dialog: a message over the release information, with
// "Update Now" and, unless the update is compulsory, "Remind Me Later".
class uxUpdateDialog : public uxDialogBase
{
    Q_OBJECT
public:
    explicit uxUpdateDialog(QWidget* parent = nullptr);
    ~uxUpdateDialog() override;

    bool isNeededPopDowloadUrl() const;
    QWebView* webView() const;

public slots:
    void onBtnUpdateNowClicked();
    void onBtnRemindMeLaterClicked();
    void onWebViewLinkClicked(const QUrl& url);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::uxUpdateDialog* m_pUi;
    QString m_strUnused;
    bool m_bUpdateNow = false;
};
