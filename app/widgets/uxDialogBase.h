#pragma once

#include <QDialog>

class QCloseEvent;
class QMenuBar;
class uxBackgroundWidget;
class uxWidgetFrame;

// Base of every dialog: frameless and skinned, with a title bar following
// its window flags, and a counted exec() so others can wait until no dialog
// is open. Derived dialogs build their form (with a "uxDialogExClient" frame)
// and then call postCreateDerivedDialog().
class uxDialogBase : public QDialog
{
    Q_OBJECT
public:
    explicit uxDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~uxDialogBase() override;

    void postCreateDerivedDialog(bool showTitle, bool resizable, QMenuBar* menuBar);

    void setWindowFlags(Qt::WindowFlags flags);
    int windowFlagsEx();
    void setWindowFlagsEx(int flags);

    static int getPopupDialogCount();
    void updateWindowMask();
    void adjuestDlgSizeAndShow(QWidget* reference = nullptr);

    uxWidgetFrame* widgetFrame() const { return m_pFrame; }
    uxBackgroundWidget* backgroundWidget() const { return m_pBackground; }

    // Where a dialog of size `dialog` goes over `reference` inside `available`.
    static QPoint centredPosition(const QRect& reference, const QSize& dialog, const QRect& available);

    // What a dialog centres on: its owner's window when that is shown, else
    // the active window, else the screen. An empty rectangle is a window that
    // is not there or not shown.
    static QRect placementReference(const QRect& shownOwner, const QRect& activeWindow, const QRect& screen);

    // Puts the title bar at the top of the client frame's vertical layout, or
    // of the window's own when the form has no client frame.
    static bool placeTitleBar(QWidget* window, const QString& clientName, QWidget* titleBar);

signals:
    void windowFlagsChanged(int flag);
    void windowFlagsExChanged(int flag);

public slots:
    int exec() override;
    void on_skinChanged(QString strSkinName);
    void on_languageChanged(QString strLangName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Dialogs that hold changes ask on Cancel and on the close button alike:
    // Yes keeps the changes (through accept()), No drops them, Cancel stays.
    // The derived dialog says whether anything changed and how to ask.
    int askSavingChanges(bool changed, const QString& title, const QString& text);
    void rejectAfterAsking(int answer);
    void closeAfterAsking(QCloseEvent* event, int answer);

private:
    void placeOverOwner();

    uxWidgetFrame* m_pFrame = nullptr;
    uxBackgroundWidget* m_pBackground = nullptr;
    // Shown ahead of exec() by adjuestDlgSizeAndShow, and closed before exec()
    // began: the session is over, and exec() must not open it again.
    bool m_bShownAhead = false;
    bool m_bClosedAhead = false;
    // Centred over its owner once, at its first showing.
    bool m_bPlaced = false;

    static int g_nPopupDialogCount;
};
