/*
 * Asks what to do about an existing output file and returns the answer as the dialog's result
 * code. A click in the button box goes through onButtonBoxClicked to one of the three slots, and
 * answerCode combines the button with the check box before done() ends the dialog. The check box
 * counts only while the settings let it show. Callers set the message before exec(), and the first
 * show fits the window to it.
 */
#include "FfConvertFileOverwriteDlg.h"

#include "TextFitting.h"
#include "ui_FfConvertFileOverwriteDlg.h"
#include "uxSettings.h"

#include <QEvent>
#include <QPushButton>
#include <QShowEvent>

namespace {
const char* const kShowApplyToFollowingKey = "Edit/OverwriteDlgShowApplyToFollowing";
// Shared by all instances; it stays set until setRunHook replaces it, and null turns it off.
FfConvertFileOverwriteDlg::RunHook g_overwriteRunHook = nullptr;
} // namespace

FfConvertFileOverwriteDlg::FfConvertFileOverwriteDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfConvertFileOverwriteDlg)
{
    m_ui->setupUi(this);
    // The question sits on the dialog's own background, not on a scroll area's.
    m_ui->scrollMessage->viewport()->setAutoFillBackground(false);
    m_ui->labelMessage->setAutoFillBackground(false);
    // Clears only the close button hint and keeps the other window flags.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    m_ui->chkApplyToFollowing->setVisible(
        uxSettings::instance()->applicationParam(kShowApplyToFollowingKey, true).toBool());
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this,
            &FfConvertFileOverwriteDlg::onButtonBoxClicked);
    // Makes Yes, which means replace, the button that Enter triggers.
    m_ui->buttonBox->button(QDialogButtonBox::Yes)->setDefault(true);
    postCreateDerivedDialog(true, false, nullptr);
}

FfConvertFileOverwriteDlg::~FfConvertFileOverwriteDlg()
{
    delete m_ui;
}

void FfConvertFileOverwriteDlg::setRunHook(RunHook hook)
{
    g_overwriteRunHook = hook;
}

int FfConvertFileOverwriteDlg::exec()
{
    // The hook runs before the modal loop starts and does not replace it, so it can prepare the
    // dialog but returns no answer.
    if (g_overwriteRunHook)
        g_overwriteRunHook(this);
    return uxDialogBase::exec();
}

void FfConvertFileOverwriteDlg::setMessage(const QString& text)
{
    // Kept apart from the label, so message() returns the text exactly as it was given.
    m_message = text;
    TextFitting::setText(m_ui->scrollMessage, m_ui->labelMessage, text);
}

QString FfConvertFileOverwriteDlg::message() const
{
    return m_message;
}

bool FfConvertFileOverwriteDlg::isApplyToFollowingShown() const
{
    // isHidden() reflects the explicit setting from the constructor. isVisible() would be false
    // until the dialog itself is on screen.
    return !m_ui->chkApplyToFollowing->isHidden();
}

void FfConvertFileOverwriteDlg::setApplyToFollowing(bool on)
{
    m_ui->chkApplyToFollowing->setChecked(on);
}

// The "all" answers share a button with their single forms, because only the check box tells them
// apart.
QAbstractButton* FfConvertFileOverwriteDlg::button(Answer answer) const
{
    switch (answer) {
    case Replace:
    case ReplaceAll:
        return m_ui->buttonBox->button(QDialogButtonBox::Yes);
    case Rename:
    case RenameAll:
        return m_ui->buttonBox->button(QDialogButtonBox::No);
    case Cancel:
        return m_ui->buttonBox->button(QDialogButtonBox::Cancel);
    }
    return nullptr;
}

int FfConvertFileOverwriteDlg::answerCode(int standardButton, bool applyToFollowing)
{
    switch (standardButton) {
    case QDialogButtonBox::Yes:
        return applyToFollowing ? ReplaceAll : Replace;
    case QDialogButtonBox::No:
        return applyToFollowing ? RenameAll : Rename;
    case QDialogButtonBox::Cancel:
        return Cancel;
    }
    // Zero is none of the Answer values, so it marks a button without an answer.
    return 0;
}

bool FfConvertFileOverwriteDlg::applyToFollowing() const
{
    // A tick set through setApplyToFollowing has no effect while the box is hidden.
    return isApplyToFollowingShown() && m_ui->chkApplyToFollowing->isChecked();
}

void FfConvertFileOverwriteDlg::onBtnYesClicked()
{
    done(answerCode(QDialogButtonBox::Yes, applyToFollowing()));
}

void FfConvertFileOverwriteDlg::onBtnNoClicked()
{
    done(answerCode(QDialogButtonBox::No, applyToFollowing()));
}

void FfConvertFileOverwriteDlg::onBtnCancelClicked()
{
    // Cancel has no "all" form, so the check box is not consulted.
    done(Cancel);
}

void FfConvertFileOverwriteDlg::onButtonBoxClicked(QAbstractButton* button)
{
    switch (m_ui->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Yes:
        onBtnYesClicked();
        break;
    case QDialogButtonBox::No:
        onBtnNoClicked();
        break;
    case QDialogButtonBox::Cancel:
        onBtnCancelClicked();
        break;
    default:
        break;
    }
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window, and must not fit the size again.
void FfConvertFileOverwriteDlg::showEvent(QShowEvent* event)
{
    // Before the base places the dialog, so it centres the final size.
    if (!event->spontaneous())
        TextFitting::fitWindow(this, m_ui->scrollMessage, m_ui->labelMessage);
    uxDialogBase::showEvent(event);
}

void FfConvertFileOverwriteDlg::changeEvent(QEvent* event)
{
    // These texts are renewed on a language change; the message stays in the language it was given
    // in.
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Confirm File Replace"));
        m_ui->chkApplyToFollowing->setText(tr("Apply to followings"));
    }
    uxDialogBase::changeEvent(event);
}
