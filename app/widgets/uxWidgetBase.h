#pragma once

#include <QWidget>

class QMenuBar;
class uxBackgroundWidget;
class uxWidgetFrame;

// Base of a skinned frameless widget window: a derived window builds its form
// (with a "uxWidgetExClient" frame) and then calls postCreateDerivedWidget().
class uxWidgetBase : public QWidget
{
    Q_OBJECT
public:
    explicit uxWidgetBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~uxWidgetBase() override;

    void setWindowFlags(Qt::WindowFlags flags);
    int windowFlagsEx();
    void setWindowFlagsEx(int flags);

    void postCreateDerivedWidget(bool showTitle, bool resizable, QMenuBar* menuBar);
    void updateWindowMask();

    uxWidgetFrame* widgetFrame() const { return m_pFrame; }

signals:
    void windowFlagsChanged(int flag);
    void windowFlagsExChanged(int flag);

public slots:
    void on_skinChanged(QString strSkinName);
    void on_languageChanged(QString strLangName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    uxWidgetFrame* m_pFrame = nullptr;
    uxBackgroundWidget* m_pBackground = nullptr;
};
