#pragma once

#include <QMargins>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class QMenuBar;
class QTimer;
class uxMacTitleBar;

// Gives a frameless window back what the platform frame would: a title bar,
// moving and resizing by mouse, and a shape cut from the skin's mask picture.
// Invisible itself; skins configure it through its properties.
class uxWidgetFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString maskImage READ maskImage WRITE setMaskImage DESIGNABLE true)
    Q_PROPERTY(QString maskMargin READ maskMargin WRITE setMaskMargin DESIGNABLE true)
    Q_PROPERTY(bool resizeWidgetFrame READ resizeWidgetFrame WRITE setResizeWidgetFrame DESIGNABLE true)
    Q_PROPERTY(QString frameResizeMargin READ frameResizeMargin WRITE setFrameResizeMargin DESIGNABLE true)
public:
    // The window sides a drag moves.
    enum MouseDragMode
    {
        DragNone = 0,
        DragLeft = 1,
        DragTop = 2,
        DragRight = 4,
        DragBottom = 8,
        DragTopLeft = 3,
        DragTopRight = 6,
        DragBottomLeft = 9,
        DragBottomRight = 12,
        DragMove = 15
    };

    explicit uxWidgetFrame(QWidget* parent = nullptr);
    ~uxWidgetFrame() override;

    bool setTopWindow(QWidget* window, bool resizable, QMenuBar* menuBar);
    QWidget* topWindow() const { return m_pTopWindow; }
    uxMacTitleBar* titleBar() const { return m_pTitleBar; }

    bool scaleMaskImage(QPixmap& target, const QSize& size);
    // The window mask step of the window and dialog bases.
    void updateTopWindowMask();

    QString maskImage() const { return m_strMaskImage; }
    void setMaskImage(const QString& path);
    QString maskMargin() const;
    void setMaskMargin(const QString& text);
    bool resizeWidgetFrame() const { return m_bResizeWidgetFrame; }
    void setResizeWidgetFrame(bool on) { m_bResizeWidgetFrame = on; }
    QString frameResizeMargin() const;
    void setFrameResizeMargin(const QString& text);

    bool eventFilter(QObject* object, QEvent* event) override;

    // Margins in the text form of the margin properties: "top,right,bottom,left".
    static bool parseMarginText(const QString& text, QMargins& margins);
    static QString marginText(const QMargins& margins);
    static int detectDragMode(const QSize& window, const QPoint& pos, const QMargins& resizeMargins,
                              bool resizeConsidered);
    // The window geometry a resize drag gives; origin, size and press point
    // are those of the press that started it.
    static QRect resizeGeometry(int mode, const QPoint& origin, const QSize& size, const QPoint& press,
                                const QPoint& point, const QSize& minSize, const QSize& maxSize);
    static Qt::CursorShape cursorForMode(int mode, bool* unset);

public slots:
    void detectAndSetMouseDragmode();

protected:
    MouseDragMode detectMouseDragMode(const QPoint& pos);
    void setCursorByMouseDragMode(MouseDragMode mode);
    void doMouseDragOperate(MouseDragMode mode, const QPoint& globalPos);

private:
    uxMacTitleBar* m_pTitleBar = nullptr;
    QWidget* m_pTopWindow = nullptr;
    QString m_strMaskImage;
    QPixmap* m_pMaskPixmap = nullptr;
    QMargins m_maskMargins{0, 0, -1, -1};
    bool m_bResizeWidgetFrame = true;
    QMargins m_resizeMargins{2, 2, 2, 2};
    QTimer* m_pTimer;
    MouseDragMode m_dragMode = DragNone;
    QSize m_pressSize;
    QPoint m_pressPoint;
    QPoint m_pressOrigin;
    QPoint m_dragPoint;
    int m_grabOffset = 0;
};
