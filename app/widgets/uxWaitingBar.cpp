/*
 * Plays a movie in a label and restarts it at the new size whenever the label is resized.
 */
#include "uxWaitingBar.h"

#include <QMovie>

uxWaitingBar::uxWaitingBar(QWidget* parent) : QLabel(parent)
{
}

uxWaitingBar::~uxWaitingBar()
{
    if (m_pMovie) {
        m_pMovie->stop();
        setMovie(nullptr);
        delete m_pMovie;
    }
}

void uxWaitingBar::setMovieImage(const QString& path)
{
    m_strMovieImage = path;
    if (m_pMovie) {
        m_pMovie->stop();
        // The label must let go of the movie before it is deleted, or it would keep a pointer to a
        // dead object.
        setMovie(nullptr);
        delete m_pMovie;
    }
    m_pMovie = new QMovie(path);
    m_pMovie->setScaledSize(size());
    setMovie(m_pMovie);
    m_pMovie->start();
}

void uxWaitingBar::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    if (!m_pMovie)
        return;
    m_pMovie->stop();
    setMovie(nullptr);
    m_pMovie->setScaledSize(size());
    setMovie(m_pMovie);
    m_pMovie->start();
}
