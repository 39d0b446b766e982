/*
 * Lets a plain widget or a dialog run as a skinned top-level window: setContentWindow() joins the
 * two once, and later flag changes of the content are passed on through windowFlagChange().
 */
#pragma once

#include <QDialog>
#include <QSize>

class uxBackgroundWidget;
class uxWidgetFrame;

// A skinned frameless dialog around another widget, its content window: it
// takes over the content's title, icon, window buttons, Escape key and
// dialog results.
class uxDialogEx : public QDialog
{
    Q_OBJECT
public:
    explicit uxDialogEx(QWidget* parent = nullptr);
    ~uxDialogEx() override;

    bool setContentWindow(QWidget* content, bool showTitle);
    QWidget* contentWindow() const { return m_pContent; }
    bool prevSetContentWindow(QWidget* content);
    bool postSetContentWindow(QWidget* content);
    // Takes effect at the next resize event, not at once, and replaces the size of that one event.
    void setInitialSize(const QSize& size) { m_initialSize = size; }
    void updateWindowFlag();
    void updateWindowMask();
    bool handleKeyPress(QKeyEvent* event);

    uxWidgetFrame* widgetFrame() const { return m_pFrame; }
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void windowFlagChange(Qt::WindowFlags flag);

public slots:
    void on_skinChanged(QString strSkinName);
    void on_languageChanged(QString strLangName);
    void on_windowFlagChange(Qt::WindowFlags flag);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Null until setContentWindow() succeeds, so users of widgetFrame() must allow for that.
    uxWidgetFrame* m_pFrame = nullptr;
    QWidget* m_pContent = nullptr;
    uxBackgroundWidget* m_pBackground = nullptr;
    // A negative side means that no size is waiting.
    QSize m_initialSize{-1, -1};
};
