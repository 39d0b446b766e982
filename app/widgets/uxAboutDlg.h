#pragma once

#include "uxDialogBase.h"

#include <QColor>

namespace Ui {
class uxAboutDlg;
}

// The About box; every text comes from product information.
class uxAboutDlg : public uxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(bool horzProductVersion READ horzProductVersion WRITE setHorzProductVersion)
    Q_PROPERTY(QColor linkFontColor READ linkFontColor WRITE setlinkFontColor)
public:
    explicit uxAboutDlg(QWidget* parent = nullptr);
    ~uxAboutDlg() override;

    bool horzProductVersion() const { return m_bHorzProductVersion; }
    void setHorzProductVersion(bool horizontal);
    QColor linkFontColor() const { return m_linkFontColor; }
    void setlinkFontColor(const QColor& color);

    void retranslateUi();

    // The anchor of an address in the About box's links.
    static QString linkHtml(const QString& address, const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private:
    QSize imageSize() const;

    Ui::uxAboutDlg* m_pUi;
    bool m_bHorzProductVersion = true;
    QColor m_linkFontColor;
};
