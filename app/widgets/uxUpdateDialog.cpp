/*
 * Prepares a web view for the release notes, hands clicked links to uxUrlOpener and remembers
 * whether the user chose to update. The buttons end the dialog through accept() or reject(). After
 * either, isNeededPopDowloadUrl() combines that choice with the forced-update setting.
 */
#include "uxUpdateDialog.h"

#include "ui_uxUpdateDialog.h"
#include "uxSettings.h"
#include "uxUrlOpener.h"

#include <QEvent>
#include <QtWebKit/QWebSettings>
#include <QtWebKitWidgets/QWebPage>
#include <QtWebKitWidgets/QWebView>

uxUpdateDialog::uxUpdateDialog(QWidget* parent) : uxDialogBase(parent), m_pUi(new Ui::uxUpdateDialog)
{
    m_pUi->setupUi(this);
    QWebView* view = m_pUi->webView;
    // Release notes are shown, never run: no scripts, no plugins.
    QWebSettings* settings = view->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    // Without delegation the view would follow a link itself and linkClicked would not be emitted.
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(view, &QWebView::linkClicked, this, &uxUpdateDialog::onWebViewLinkClicked);

    // A forced update takes away the choice to postpone and says so in the label.
    if (uxSettings::instance()->isRealForceAppUpdate()) {
        m_pUi->btnRemindMeLater->setEnabled(false);
        m_pUi->label->setText(tr("You have to update this program for the regular usage."));
    }
    connect(m_pUi->btnUpdateNow, &QPushButton::clicked, this, &uxUpdateDialog::onBtnUpdateNowClicked);
    connect(m_pUi->btnRemindMeLater, &QPushButton::clicked, this, &uxUpdateDialog::onBtnRemindMeLaterClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

uxUpdateDialog::~uxUpdateDialog()
{
    delete m_pUi;
}

QWebView* uxUpdateDialog::webView() const
{
    return m_pUi->webView;
}

// True for a forced update even when the dialog was closed without a choice.
bool uxUpdateDialog::isNeededPopDowloadUrl() const
{
    return m_bUpdateNow || uxSettings::instance()->isRealForceAppUpdate();
}

void uxUpdateDialog::onBtnUpdateNowClicked()
{
    // Set before accept(), which emits its signals at once, so that a slot connected to them
    // already sees the choice.
    m_bUpdateNow = true;
    accept();
}

void uxUpdateDialog::onBtnRemindMeLaterClicked()
{
    reject();
}

void uxUpdateDialog::onWebViewLinkClicked(const QUrl& url)
{
    // The encoded form keeps escapes in the address, for example a space as %20.
    uxUrlOpener::openWebUrl(url.toString(QUrl::FullyEncoded));
}

void uxUpdateDialog::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Update"));
        m_pUi->label->setText(tr("A new version is available.Would you like to update now?"));
        m_pUi->btnUpdateNow->setText(tr("Update Now"));
        m_pUi->btnRemindMeLater->setText(tr("Remind Me Later"));
    }
}
