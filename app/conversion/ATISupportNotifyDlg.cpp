/*
 * Shows a notice with a web link and a checkbox that keeps it from appearing at startup. The link
 * address comes from the product info, and the checkbox is read from and stored in the options.
 */
#include "ATISupportNotifyDlg.h"

#include "OptionDialog.h"
#include "ui_ATISupportNotifyDlg.h"
#include "uxProductInfo.h"
#include "uxUrlOpener.h"

#include <QEvent>

ATISupportNotifyDlg::ATISupportNotifyDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::ATISupportNotifyDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &ATISupportNotifyDlg::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &ATISupportNotifyDlg::reject);
    connect(m_ui->labelATISupport, &QLabel::linkActivated, this,
            [](const QString& link) { uxUrlOpener::openWebUrl(link); });
    retranslateUi();
    // The option says "show" and the checkbox says "hide", so the value is inverted here and again
    // in accept.
    m_ui->chkHideThisMsg->setChecked(!OptionDialog::isShowATISupportAtStartUp());
    postCreateDerivedDialog(true, false, nullptr);
}

ATISupportNotifyDlg::~ATISupportNotifyDlg()
{
    delete m_ui;
}

void ATISupportNotifyDlg::retranslateUi()
{
    // Escaped because it goes into HTML twice, as link target and as visible text.
    const QString url = uxProductInfo::instance()->extendParam("aboutATIUrl").toHtmlEscaped();
    m_ui->labelATISupport->setText(QString("<a href=\"%1\">%2</a>").arg(url, url));
}

void ATISupportNotifyDlg::accept()
{
    // Stored only on accept; rejecting the dialog drops the change.
    OptionDialog::setShowATISupportAtStartUp(!m_ui->chkHideThisMsg->isChecked());
    uxDialogBase::accept();
}

void ATISupportNotifyDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The generated texts are set first, so that the link put in afterwards is not
        // overwritten.
        m_ui->retranslateUi(this);
        retranslateUi();
    }
}
