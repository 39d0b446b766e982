#pragma once

#include "uxVideoViewer.h"

#include <QPointer>

// The video viewer as a frameless full-screen window; its owner's control bar
// appears while the mouse rests at the bottom edge of the screen.
class uxVideoFullScreenViewer : public uxVideoViewer
{
    Q_OBJECT

public:
    explicit uxVideoFullScreenViewer(QWidget* parent = nullptr);
    ~uxVideoFullScreenViewer() override;

    // The bar stays its owner's: a new bar detaches the previous one, and the
    // owner takes it back with setControlBar(nullptr).
    void setControlBar(QWidget* bar);
    QWidget* controlBar() const { return m_controlBar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // One look at the cursor, as the one-second timer makes it.
    void checkControlBar(const QPoint& cursorInViewer);

public slots:
    void showControlBar();
    void hideControlBar();

protected:
    void timerEvent(QTimerEvent* ev) override;
    // The whole window, whatever the aspect.
    QRect calcViewerRect() const override;

private:
    QPointer<QWidget> m_controlBar;
    int m_timerId = 0;
};
