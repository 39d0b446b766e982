#pragma once

#include <QColor>
#include <QHeaderView>
#include <QStyle>

class FfVideoView;

// The list's horizontal header: a tri-state check box in one section whose
// clicks ask to check or uncheck every entry.
class FfCheckBoxHeaderView : public QHeaderView
{
    Q_OBJECT
    Q_PROPERTY(QColor sectionFontColor READ sectionFontColor WRITE setSectionFontColor)
public:
    explicit FfCheckBoxHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~FfCheckBoxHeaderView() override;

    FfVideoView* ffVideoView() const { return m_pView; }
    void setFfVideoView(FfVideoView* view) { m_pView = view; }

    Qt::CheckState checkState() const { return m_checkState; }
    void setCheckState(Qt::CheckState state);
    int checkBoxColumn() const { return m_nCheckBoxColumn; }
    void setCheckBoxColumn(int column);
    bool checkBoxEnabled() const { return m_bCheckBoxEnabled; }
    void setCheckBoxEnabled(bool enabled);
    QColor sectionFontColor() const { return m_sectionFontColor; }
    void setSectionFontColor(const QColor& color) { m_sectionFontColor = color; }

    QRect checkBoxIndicatorRect(const QRect& sectionRect, int& checkWidth) const;
    void drawCheckIndicator(QPainter* painter, const QRect& rect, QStyle::State flags,
                            Qt::CheckState state) const;
    // The check box of the check-box column in viewport coordinates; null
    // while there is none.
    QRect checkBoxHitRect() const;
    // The width a section needs to show its label whole, with the check box
    // in the check-box column.
    int labelRoom(int logicalIndex) const;

signals:
    void checkStateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool isCheckBoxLive() const;

    Qt::CheckState m_checkState = Qt::Unchecked;
    int m_nCheckBoxColumn = -1;
    bool m_bCheckBoxEnabled = true;
    bool m_bPressed = false;
    FfVideoView* m_pView = nullptr;
    QColor m_sectionFontColor = QColor(0, 0, 0, 255);
};
