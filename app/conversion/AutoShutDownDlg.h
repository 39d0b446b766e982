#pragma once

#include "uxDialogBase.h"

namespace Ui {
class AutoShutDownDlg;
}

// Counts down before the machine is shut down: accepted when the count ends
// or the user shuts down now, rejected when the user cancels.
class AutoShutDownDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit AutoShutDownDlg(QWidget* parent = nullptr);
    ~AutoShutDownDlg() override;

    void setCountingSeconds(int seconds);
    int remainingSeconds() const { return m_nRemaining; }
    QString countText() const;
    int counterValue() const;
    int counterMaximum() const;

    using RunHook = void (*)(AutoShutDownDlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void onBtnOKClicked();
    void onBtnCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateDisplay();

    Ui::AutoShutDownDlg* m_ui;
    int m_nTimerId = 0;
    int m_nRemaining = 0;
};
