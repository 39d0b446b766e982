#pragma once

#include "uxDialogBase.h"

namespace Ui {
class FfDVDParserModeDlg;
}

// Asks how a DVD is to be read before it is loaded; the product decides
// which pair of modes it offers.
class FfDVDParserModeDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit FfDVDParserModeDlg(QWidget* parent = nullptr);
    ~FfDVDParserModeDlg() override;

    void setDefaultMode(int mode);
    int dvdParserMode() const;
    bool isShowDVDModeSel() const { return m_showModeSel; }

    Ui::FfDVDParserModeDlg* form() const { return m_ui; }

public slots:
    void onChkBoxHideClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::FfDVDParserModeDlg* m_ui;
    bool m_showModeSel = true;
    int m_loadingModeType = 1;
};
