#pragma once

#include <QLabel>

class QMovie;

// A label playing the skin's busy animation stretched to its own size.
class uxWaitingBar : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString movieImage READ movieImage WRITE setMovieImage)
public:
    explicit uxWaitingBar(QWidget* parent = nullptr);
    ~uxWaitingBar() override;

    QString movieImage() const { return m_strMovieImage; }
    void setMovieImage(const QString& path);
    QMovie* animation() const { return m_pMovie; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_strMovieImage;
    QMovie* m_pMovie = nullptr;
};
