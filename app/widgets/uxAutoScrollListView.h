#pragma once

#include <QListView>
#include <QModelIndex>

class QToolButton;

// A list view without scroll bars that scrolls by buttons over its top and
// bottom edges and by hovering them, and tells its owner whether rows are
// hidden above or below.
class uxAutoScrollListView : public QListView
{
    Q_OBJECT

public:
    explicit uxAutoScrollListView(QWidget* parent = nullptr);
    ~uxAutoScrollListView() override;

    bool scrollButtonVisual() const { return m_scrollButtonsShown; }
    void setScrollButtonVisual(bool isVisual) { m_scrollButtonsShown = isVisual; }

    QToolButton* scrollUpButton() const { return m_btnUp; }
    QToolButton* scrollDownButton() const { return m_btnDown; }
    bool isAutoScrollingUp() const { return m_upTimerId != 0; }
    bool isAutoScrollingDown() const { return m_downTimerId != 0; }

    void updateScrollBtnsState();

    bool eventFilter(QObject* watched, QEvent* ev) override;

    // Whether rows are hidden above and below, from the first and last rows'
    // rectangles in the viewport (empty when the model has no rows).
    struct HiddenRows
    {
        bool above = false;
        bool below = false;
    };
    static HiddenRows hiddenRows(int rowCount, const QRect& firstRow, const QRect& lastRow, int viewHeight);

public slots:
    void on_btnScrollUp_clicked();
    void on_btnScrollDown_clicked();
    void on_btnPageUp_clicked();
    void on_btnPageDown_clicked();
    void autoScrollUp(bool isNeed);
    void autoScrollDown(bool isNeed);
    void on_entered_emit(QModelIndex index);

signals:
    void needAutoScrollUp(bool isNeed);
    void needAutoScrollDown(bool isNeed);
    void scrollUp();
    void scrollDown();
    void cursorMoveLeft();
    void cursorMoveRight();
    void enteredSignal(QModelIndex index);

protected:
    bool event(QEvent* ev) override;
    void timerEvent(QTimerEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void retranslateUi();
    void scrollBy(QAbstractSlider::SliderAction action);
    void stopTimer(int& id);

    QToolButton* m_btnUp;
    QToolButton* m_btnDown;
    int m_stateTimerId = 0;
    int m_upTimerId = 0;
    int m_downTimerId = 0;
    bool m_keyboardMove = false;
    bool m_scrollButtonsShown = false;
};
