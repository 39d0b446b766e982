#pragma once

#include <QFrame>
#include <QIcon>
#include <QPointer>

namespace Ui {
class uxMacTitleBar;
}
class uxMacTitleFrm;

// The title bar of a frameless framework window: close, minimise and maximise
// at the left, icon and title centred over the whole bar. It follows the
// window's "windowFlags" and "windowFlagsEx" properties and their signals.
class uxMacTitleBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(TitleAlign titleAlign READ titleAlign WRITE setTitleAlign DESIGNABLE true)
    Q_PROPERTY(SysBtnAlign sysBtnAlign READ sysBtnAlign WRITE setSysBtnAlign DESIGNABLE true)
    Q_PROPERTY(QString title READ title WRITE setTitle DESIGNABLE true)
    Q_PROPERTY(QString iconPath READ iconPath WRITE setIconPath DESIGNABLE true)
public:
    enum TitleAlign
    {
        TitleAlign_Undef = 0,
        TitleAlign_Left = 1,
        TitleAlign_Center = 2,
        TitleAlign_Right = 3
    };
    Q_ENUM(TitleAlign)

    enum SysBtnAlign
    {
        SysBtnAlign_Undef = 0,
        SysBtnAlign_Top = 1,
        SysBtnAlign_Middle = 2,
        SysBtnAlign_Bottom = 3
    };
    Q_ENUM(SysBtnAlign)

    explicit uxMacTitleBar(QWidget* parent = nullptr);
    ~uxMacTitleBar() override;

    bool setTopWindow(QWidget* window);
    QWidget* topWindow() const { return m_pTopWindow; }
    uxMacTitleFrm* titleStrip() const { return m_pTitleFrm; }
    // Places a window's own widget (a link, a small menu) at the bar's right
    // end, in the bar's layout, so it can never cover the window buttons.
    void setUserWidget(QWidget* widget);
    QWidget* userWidget() const { return m_pUserWidget; }

    QString title() const;
    void setTitle(const QString& title);
    QString iconPath() const;
    void setIconPath(const QString& path);
    QIcon icon() const;
    void setIcon(const QIcon& icon);

    TitleAlign titleAlign() const { return m_titleAlign; }
    void setTitleAlign(TitleAlign align);
    SysBtnAlign sysBtnAlign() const { return m_sysBtnAlign; }
    void setSysBtnAlign(SysBtnAlign align);

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void sig_windowMinimize();
    void sig_windowRestore();
    void sig_windowMaximize();
    void sig_windowClose();

public slots:
    void on_btnMinimize_clicked();
    void on_btnMaximize_clicked();
    void on_btnClose_clicked();
    void onTopWindowFlagsChanged(int flag);
    void onTopWindowFlagsExChanged(int flag);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void setButtonsHover(bool hover);
    void connectWindowSignal(const char* signature, const char* slot);

    Ui::uxMacTitleBar* m_pUi;
    QWidget* m_pTopWindow = nullptr;
    uxMacTitleFrm* m_pTitleFrm = nullptr;
    QPointer<QWidget> m_pUserWidget;
    TitleAlign m_titleAlign = TitleAlign_Undef;
    SysBtnAlign m_sysBtnAlign = SysBtnAlign_Undef;
};
