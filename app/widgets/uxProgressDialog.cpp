/*
 * Connects Cancel and the closing of the window to the same reject(), and passes the message
 * straight to its label.
 */
#include "uxProgressDialog.h"

#include "ui_uxProgressDialog.h"

#include <QCloseEvent>

uxProgressDialog::uxProgressDialog(QWidget* parent) : uxDialogBase(parent), m_pUi(new Ui::uxProgressDialog)
{
    m_pUi->setupUi(this);
    connect(m_pUi->btnCancel, &QPushButton::clicked, this, &uxProgressDialog::reject);
    m_pUi->labelScan->hide();
    postCreateDerivedDialog(true, false, nullptr);
}

uxProgressDialog::~uxProgressDialog()
{
    delete m_pUi;
}

QString uxProgressDialog::messageText() const
{
    return m_pUi->labelMessage->text();
}

void uxProgressDialog::setMessageText(const QString& text)
{
    m_pUi->labelMessage->setText(text);
}

void uxProgressDialog::closeEvent(QCloseEvent* event)
{
    // Accepting lets the window close; reject() then gives the dialog the same result as Cancel.
    event->accept();
    reject();
}

void uxProgressDialog::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The message came from the caller and is dropped here, so it has to be set again after a
        // language change.
        m_pUi->labelMessage->setText(QString());
        m_pUi->labelScan->setText(QString());
        m_pUi->btnCancel->setText(tr("Cancel"));
    }
}
