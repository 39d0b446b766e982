#pragma once

#include <QWidget>

class uxBackgroundWidget;
class uxWidgetFrame;

// A skinned frameless top-level widget around another widget, its content
// window, taking over the content's title, icon and window buttons.
class uxWidgetEx : public QWidget
{
    Q_OBJECT
public:
    explicit uxWidgetEx(QWidget* parent = nullptr);
    ~uxWidgetEx() override;

    bool setContentWindow(QWidget* content, bool showTitle);
    QWidget* contentWindow() const { return m_pContent; }
    bool prevSetContentWindow(QWidget* content);
    bool postSetContentWindow(QWidget* content);
    void updateWindowMask();

    uxWidgetFrame* widgetFrame() const { return m_pFrame; }
    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    void on_skinChanged(QString strSkinName);
    void on_languageChanged(QString strLangName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    uxWidgetFrame* m_pFrame = nullptr;
    QWidget* m_pContent = nullptr;
    uxBackgroundWidget* m_pBackground = nullptr;
};
