/*
 * Fills an About dialog from the product information singleton. The constructor builds the form,
 * then retranslateUi() writes the texts, decides which link lines are visible and loads the
 * picture. A language change or a new link colour runs it again, so it must give the same result
 * on repeated calls. Clicked links leave the dialog through uxUrlOpener.
 */
#include "uxAboutDlg.h"

#include "ui_uxAboutDlg.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QEvent>
#include <QPixmap>

namespace {
const QString kPellaroTitle = QStringLiteral("Pellaro");
const QString kPellaroCompany = QStringLiteral("PellaroSoft");
} // namespace

uxAboutDlg::uxAboutDlg(QWidget* parent) : uxDialogBase(parent), m_pUi(new Ui::uxAboutDlg)
{
    m_pUi->setupUi(this);
    m_bHorzProductVersion = true;
    m_linkFontColor = QColor();
    m_pUi->lblAboutImage->setFixedSize(imageSize());
    m_pUi->frmVertProductVersion->hide();
    const auto openLink = [](const QString& link) { uxUrlOpener::openWebUrl(link); };
    // QLabel emits linkActivated only while its openExternalLinks is off, so the form has to leave
    // that off.
    connect(m_pUi->labelHomePage, &QLabel::linkActivated, this, openLink);
    connect(m_pUi->labelSupport, &QLabel::linkActivated, this, openLink);
    retranslateUi();
    postCreateDerivedDialog(true, false, nullptr);
}

uxAboutDlg::~uxAboutDlg()
{
    delete m_pUi;
}

QSize uxAboutDlg::imageSize() const
{
    // The base size is 476 by 138 and fractions are cut off: a zoom of 1.5 gives 714 by 207.
    const double zoom = uxSrcMgr::getZoomDPI();
    return QSize(int(zoom * 476), int(zoom * 138));
}

void uxAboutDlg::setHorzProductVersion(bool horizontal)
{
    // The constructor hides the vertical frame to match the initial true, so an equal value needs
    // no work.
    if (horizontal == m_bHorzProductVersion)
        return;
    m_bHorzProductVersion = horizontal;
    m_pUi->frmHorzProductVersion->setVisible(horizontal);
    m_pUi->frmVertProductVersion->setVisible(!horizontal);
}

void uxAboutDlg::setlinkFontColor(const QColor& color)
{
    m_linkFontColor = color;
    retranslateUi();
}

QString uxAboutDlg::linkHtml(const QString& address, const QColor& color)
{
    // Escaping also covers double quotes, which would otherwise end the href attribute early. The
    // two-argument arg() below fills both places at once, so a %20 inside the address is not taken
    // for a placeholder.
    const QString escaped = address.toHtmlEscaped();
    if (color.isValid())
        return QStringLiteral(" <a href=\"%1\" style=\"color:%2\">%1</a>").arg(escaped, color.name());
    return QStringLiteral(" <a href=\"%1\">%1</a>").arg(escaped);
}

void uxAboutDlg::retranslateUi()
{
    const uxProductInfo* info = uxProductInfo::instance();
    const QString product = info->productName();
    m_pUi->labelProduct->setText(product);
    m_pUi->labelProduct_2->setText(product);

    const QString homeLink = linkHtml(info->homePage(), m_linkFontColor);
    const QString supportLink = linkHtml(info->supportUrl(), m_linkFontColor);

    const QString version = tr("Version: %1").arg(info->productVersion());
    m_pUi->labelVersion->setText(version);
    m_pUi->labelVersion_2->setText(version);

    // A line without an address would be a bare caption.
    const bool hasHome = !info->homePage().trimmed().isEmpty();
    if (!hasHome) {
        m_pUi->labelHomePage->hide();
    } else if (info->homePageControlState() != 0) {
        m_pUi->labelHomePage->setTextFormat(Qt::RichText);
        m_pUi->labelHomePage->setText(tr("HomePage:") + homeLink);
        m_pUi->labelHomePage->show();
    } else if (info->homePageOnlyShowLinkWhenHided()) {
        // Plain text shows the bare address without an anchor, so it cannot be clicked.
        m_pUi->labelHomePage->setTextFormat(Qt::PlainText);
        m_pUi->labelHomePage->setText(info->homePage());
        m_pUi->labelHomePage->show();
    } else {
        m_pUi->labelHomePage->hide();
    }

    m_pUi->labelSupport->setTextFormat(Qt::RichText);
    m_pUi->labelSupport->setText(tr("Support:") + supportLink);

    QString company;
    if (info->companyTitle() == kPellaroTitle) {
        company = kPellaroCompany;
        m_pUi->lblAboutImage->hide();
    } else {
        company = info->companyFullName();
        const QPixmap picture(uxSrcMgr::instance()->aboutImagePath());
        // A picture that could not be loaded leaves the label empty but at its fixed size.
        // Otherwise it is fitted inside: at zoom 1, a 476 by 276 picture becomes 238 by 138.
        if (!picture.isNull())
            m_pUi->lblAboutImage->setPixmap(
                picture.scaled(imageSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else
            m_pUi->lblAboutImage->clear();
    }
    m_pUi->labelCopyright->setText(
        tr("Copyright (C) %1 %2. All rights reserved.").arg(info->foundToYear(), company));

    // Unlike the home page, the support line has no plain-text form: state 0 or a blank address
    // hides it.
    m_pUi->labelSupport->setVisible(info->supportControlState() != 0 &&
                                    !info->supportUrl().trimmed().isEmpty());
}

void uxAboutDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form's own retranslation comes first because it puts back the designer texts, which
        // the call after it replaces with the product's.
        m_pUi->retranslateUi(this);
        retranslateUi();
    }
}
