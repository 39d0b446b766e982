#pragma once

#include <QPixmap>
#include <QToolButton>

#include <memory>

// A tool button that paints a skinned arrow picture over itself, and a second
// picture while it is disabled.
class uxScrollButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString arrowImage READ arrowImage WRITE setArrowImage)
    Q_PROPERTY(QString arrowDisableImage READ arrowDisableImage WRITE setArrowDisableImage)

public:
    explicit uxScrollButton(QWidget* parent = nullptr);
    ~uxScrollButton() override;

    void setArrowImage(const QString& path);
    QString arrowImage() const { return m_arrowImagePath; }
    void setArrowDisableImage(const QString& path);
    QString arrowDisableImage() const { return m_arrowDisableImagePath; }

    // Where a picture of the given size is drawn, centred in the button.
    static QPoint arrowPos(const QSize& button, const QSize& picture);

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    QString m_arrowImagePath;
    std::unique_ptr<QPixmap> m_arrowImage;
    QString m_arrowDisableImagePath;
    std::unique_ptr<QPixmap> m_arrowDisableImage;
};
