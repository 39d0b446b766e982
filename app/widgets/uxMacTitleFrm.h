/*
 * Declares a passive strip that is told what to show and keeps the icon, path and alignment it was
 * given. It needs the title bar's header for the TitleAlign enum, so that header can only
 * forward-declare this class; including this one there would make a circle.
 */
#pragma once

#include "uxMacTitleBar.h"

#include <QFrame>
#include <QIcon>

namespace Ui {
class uxMacTitleFrm;
}

// The strip beneath the title bar's buttons that shows the window's icon and title.
class uxMacTitleFrm : public QFrame
{
    Q_OBJECT
public:
    explicit uxMacTitleFrm(QWidget* parent = nullptr);
    ~uxMacTitleFrm() override;

    QString title() const;
    void setTitle(const QString& title);
    QIcon icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    QString iconPath() const { return m_strIconPath; }
    void setIconPath(const QString& path);

    uxMacTitleBar::TitleAlign titleAlign() const { return m_titleAlign; }
    void setTitleAlign(uxMacTitleBar::TitleAlign align);
    // Call after setTitleAlign, which does not touch the layout.
    void updateTitleLayout();

    void setTopWindow(QWidget* window);
    QWidget* topWindow() const { return m_pTopWindow; }
    void setMacTitleBar(QWidget* bar) { m_pTitleBar = bar; }
    QWidget* macTitleBar() const { return m_pTitleBar; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::uxMacTitleFrm* m_pUi;
    // Neither this pointer nor the next one is owned, and the destructor leaves both alone.
    QWidget* m_pTitleBar = nullptr;
    QWidget* m_pTopWindow = nullptr;
    QString m_strIconPath;
    QIcon m_icon;
    uxMacTitleBar::TitleAlign m_titleAlign = uxMacTitleBar::TitleAlign_Undef;
};
