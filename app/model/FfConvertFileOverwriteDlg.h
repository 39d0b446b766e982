#pragma once

#include "uxDialogBase.h"

class QAbstractButton;
namespace Ui {
class FfConvertFileOverwriteDlg;
}

// Asks whether an existing output file is replaced or the output renamed,
// for this file or, with "Apply to followings", for the rest of the run.
class FfConvertFileOverwriteDlg : public uxDialogBase
{
    Q_OBJECT
public:
    enum Answer
    {
        Replace = 0x4000,
        ReplaceAll = 0x8000,
        Rename = 0x10000,
        RenameAll = 0x20000,
        Cancel = 0x400000
    };

    explicit FfConvertFileOverwriteDlg(QWidget* parent = nullptr);
    ~FfConvertFileOverwriteDlg() override;

    void setMessage(const QString& text);
    QString message() const;
    bool isApplyToFollowingShown() const;
    void setApplyToFollowing(bool on);
    QAbstractButton* button(Answer answer) const;

    // The answer code of a button, with the check box ticked or not.
    static int answerCode(int standardButton, bool applyToFollowing);

    using RunHook = void (*)(FfConvertFileOverwriteDlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void onBtnYesClicked();
    void onBtnNoClicked();
    void onBtnCancelClicked();
    void onButtonBoxClicked(QAbstractButton* button);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool applyToFollowing() const;

    Ui::FfConvertFileOverwriteDlg* m_ui;
    QString m_message;
};
