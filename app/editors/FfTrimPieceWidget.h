#pragma once

#include <QFrame>
#include <QImage>

namespace Ui {
class FfTrimPieceWidget;
}

// One segment row: thumbnail, name, start, end and duration in whole seconds
// and a bar showing where the segment lies in the source. The owner changes
// the times through the slots (nothing is announced); the user changes them
// in the time fields of the current row, and those changes are announced.
class FfTrimPieceWidget : public QFrame
{
    Q_OBJECT

public:
    explicit FfTrimPieceWidget(QWidget* parent = nullptr);
    ~FfTrimPieceWidget() override;

    bool init(const QString& name, int total, int start, int end, int minLength, void* ownerData);
    void updateName(const QString& name);
    QString name() const;
    bool setThumbnail(const QImage& picture, bool exact);
    void setEditMode(bool edit);
    bool isEditMode() const { return m_editMode; }

    int total() const { return m_total; }
    int trimStart() const { return m_start; }
    int trimEnd() const { return m_end; }
    int minLength() const { return m_minLength; }
    QImage thumbnail() const { return m_thumbnail; }
    bool isExactThumbnail() const { return m_exactThumbnail; }
    void* ownerData() const { return m_ownerData; }
    // Unique among the rows of a run; seeks name their row by it, since a
    // removed row's address may be reused by a new one.
    quintptr id() const { return m_id; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onTrimStartChanged(int value);
    void onTrimEndChanged(int value);
    void onTimeTrimStartChanged(int value);
    void onTimeTrimEndChanged(int value);
    void onTimeTrimDurationChanged(int value);

signals:
    void trimStartChanged(int value);
    void trimEndChanged(int value);
    void itemClicked(FfTrimPieceWidget* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateStartDisplay();
    void updateEndDisplay();
    void updateDurationDisplay();
    bool paintThumbnail();

    Ui::FfTrimPieceWidget* ui;
    int m_total = 0;
    int m_start = 0;
    int m_end = 0;
    int m_minLength = 1;
    bool m_exactThumbnail = false;
    bool m_editMode = true;
    QImage m_thumbnail;
    void* m_ownerData = nullptr;
    quintptr m_id;
};
