#pragma once

#include <QFrame>

namespace Ui {
class uxWinMenuBarEx;
}
class QMenuBar;

// A strip holding a window's menu bar at the left and a caller's widget at
// the right; each holder takes one widget.
class uxWinMenuBarEx : public QFrame
{
    Q_OBJECT
public:
    explicit uxWinMenuBarEx(QWidget* parent = nullptr);
    ~uxWinMenuBarEx() override;

    void setMenuBar(QMenuBar* bar);
    void setUserWidget(QWidget* widget);

private:
    Ui::uxWinMenuBarEx* m_pUi;
};
