#pragma once

#include "uxDialogBase.h"

namespace Ui {
class uxInputDialog;
}

// The skinned one-line text input: a prompt, a line edit, Ok and Cancel.
class uxInputDialog : public uxDialogBase
{
    Q_OBJECT
public:
    explicit uxInputDialog(QWidget* parent = nullptr);
    ~uxInputDialog() override;

    QString labelText() const;
    void setLabelText(const QString& text);
    QString textValue() const;
    void setTextValue(const QString& text);
    int maxInputLength() const;
    void setMaxInputLength(int length);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::uxInputDialog* m_pUi;
};
