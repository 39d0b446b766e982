#pragma once

#include <QFrame>

class QToolButton;
class uxPlaySeekingBar;

// A seek bar with two drag buttons under it marking the start and the end of
// a trimmed range. Dragging reports the new end on release; the slots set the
// ends from the editors' time fields without reporting back.
class uxTrimSeekingBar : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int trimStart READ trimStart)
    Q_PROPERTY(int trimEnd READ trimEnd)

public:
    explicit uxTrimSeekingBar(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int value() const;
    void setValue(int value);

    int trimStart() const { return m_trimStart; }
    int trimEnd() const { return m_trimEnd; }
    int trimLength() const { return m_trimEnd - m_trimStart; }
    void setTrimStartEnd(int start, int end, int minLength);

    uxPlaySeekingBar* playSeekingBar() const { return m_bar; }
    QToolButton* startButton() const { return m_btnStart; }
    QToolButton* endButton() const { return m_btnEnd; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* ev) override;

public slots:
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void onTrimLengthChanged(int value);

signals:
    void valueChanged(int value);
    void actionTriggered(int action);
    void trimStartChanged(int value);
    void trimEndChanged(int value);

protected:
    void resizeEvent(QResizeEvent* ev) override;
    void changeEvent(QEvent* ev) override;

private:
    void retranslateUi();
    void layoutTrimStartComponent();
    void layoutTrimEndComponent();
    int posInFrame(int value);

    uxPlaySeekingBar* m_bar;
    QToolButton* m_btnStart;
    QToolButton* m_btnEnd;
    int m_trimStart = 0;
    int m_trimEnd = 0;
    int m_minTrimLength = 0;
    bool m_startDragging = false;
    bool m_endDragging = false;
};
