/*
 * Lets the user choose how a DVD is read, with one of two pairs of radio buttons. The product
 * setting fixes the pair in the constructor and is kept in m_loadingModeType. Both setDefaultMode
 * and dvdParserMode pass that value to DiscRules, which translates between mode numbers and
 * buttons.
 */
#include "FfDVDParserModeDlg.h"

#include "DiscRules.h"
#include "ui_FfDVDParserModeDlg.h"
#include "uxProductInfo.h"

#include <QEvent>

FfDVDParserModeDlg::FfDVDParserModeDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfDVDParserModeDlg)
{
    m_ui->setupUi(this);
    // A starting choice, so dvdParserMode has an answer even when setDefaultMode is not called.
    m_ui->radNavMode->setChecked(true);
    m_loadingModeType = DiscRules::dialogVariant(
        uxProductInfo::instance()->extendParam(QStringLiteral("DVDLoadingModeType")).toInt());
    // Variant 2 offers deep and fast; any other value shows navigator and parser.
    const bool fastDeep = m_loadingModeType == 2;
    m_ui->radNavMode->setVisible(!fastDeep);
    m_ui->radParserMode->setVisible(!fastDeep);
    m_ui->rBtnDeepMode->setVisible(fastDeep);
    m_ui->rBtnFastMode->setVisible(fastDeep);
    // Unlike toggled, clicked is not emitted when code calls setChecked, so m_showModeSel follows
    // the user's clicks alone.
    connect(m_ui->chkBoxHide, &QCheckBox::clicked, this, &FfDVDParserModeDlg::onChkBoxHideClicked);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

FfDVDParserModeDlg::~FfDVDParserModeDlg()
{
    delete m_ui;
}

void FfDVDParserModeDlg::setDefaultMode(int mode)
{
    switch (DiscRules::defaultModeButton(m_loadingModeType, mode)) {
    case DiscRules::ButtonNavigator:
        m_ui->radNavMode->setChecked(true);
        break;
    case DiscRules::ButtonParser:
        m_ui->radParserMode->setChecked(true);
        break;
    case DiscRules::ButtonDeep:
        m_ui->rBtnDeepMode->setChecked(true);
        break;
    case DiscRules::ButtonFast:
        m_ui->rBtnFastMode->setChecked(true);
        break;
    }
}

int FfDVDParserModeDlg::dvdParserMode() const
{
    // Navigator is the fallback when no button is checked. Fast is tested first, then deep, and
    // parser counts only while navigator is unchecked.
    DiscRules::ModeButton checked = DiscRules::ButtonNavigator;
    if (m_ui->rBtnFastMode->isChecked())
        checked = DiscRules::ButtonFast;
    else if (m_ui->rBtnDeepMode->isChecked())
        checked = DiscRules::ButtonDeep;
    else if (!m_ui->radNavMode->isChecked() && m_ui->radParserMode->isChecked())
        checked = DiscRules::ButtonParser;
    return DiscRules::modeForButton(m_loadingModeType, checked);
}

void FfDVDParserModeDlg::onChkBoxHideClicked()
{
    m_showModeSel = !m_ui->chkBoxHide->isChecked();
}

void FfDVDParserModeDlg::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
