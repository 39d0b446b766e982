/*
 * Passes the prompt, the entered text and its length limit straight through to the widgets of the
 * form, so those widgets hold the only copy of each.
 */
#include "uxInputDialog.h"

#include "ui_uxInputDialog.h"

uxInputDialog::uxInputDialog(QWidget* parent) : uxDialogBase(parent), m_pUi(new Ui::uxInputDialog)
{
    m_pUi->setupUi(this);
    // Comes after setupUi, so the form's widgets exist by the time the base class does its part.
    postCreateDerivedDialog(true, false, nullptr);
}

uxInputDialog::~uxInputDialog()
{
    delete m_pUi;
}

QString uxInputDialog::labelText() const
{
    return m_pUi->lblNotice->text();
}

void uxInputDialog::setLabelText(const QString& text)
{
    m_pUi->lblNotice->setText(text);
}

QString uxInputDialog::textValue() const
{
    return m_pUi->editValue->text();
}

void uxInputDialog::setTextValue(const QString& text)
{
    m_pUi->editValue->setText(text);
}

int uxInputDialog::maxInputLength() const
{
    return m_pUi->editValue->maxLength();
}

void uxInputDialog::setMaxInputLength(int length)
{
    // A limit shorter than the present text also cuts that text.
    m_pUi->editValue->setMaxLength(length);
}

void uxInputDialog::changeEvent(QEvent* event)
{
    uxDialogBase::changeEvent(event);
}
