/*
 * Shows an animation in a frameless dialog that closes only after closeDialog() has set a flag.
 * The movie is owned here and replaced on each new path, while the label showing it is a child of
 * the dialog.
 */
#include "uxWaitingWidget.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>

uxWaitingWidget::uxWaitingWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_pForm(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("uxWaitingWidget"));
    resize(100, 100);
    m_pForm->labelMovie = new QLabel(this);
    m_pForm->labelMovie->setObjectName(QStringLiteral("labelMovie"));
    m_pForm->labelMovie->setText(QString());
    QMetaObject::connectSlotsByName(this);
    m_pForm->labelMovie->lower();
    m_pForm->labelMovie->setGeometry(0, 0, width(), height());
}

uxWaitingWidget::~uxWaitingWidget()
{
    if (m_pMovie) {
        m_pMovie->stop();
        m_pForm->labelMovie->setMovie(nullptr);
        delete m_pMovie;
    }
    // This frees only the struct; the label in it is deleted by Qt as a child of the dialog.
    delete m_pForm;
}

void uxWaitingWidget::setWaitingImage(const QString& path)
{
    m_strWaitingImage = path;
    if (m_pMovie) {
        m_pMovie->stop();
        m_pForm->labelMovie->setMovie(nullptr);
        delete m_pMovie;
    }
    m_pMovie = new QMovie(path);
    m_pMovie->setScaledSize(size());
    m_pForm->labelMovie->setMovie(m_pMovie);
    m_pMovie->start();
}

void uxWaitingWidget::closeDialog()
{
    // The flag has to be set first, as accept() and the done() it leads to both test it.
    m_bCloseAllowed = true;
    accept();
}

void uxWaitingWidget::done(int result)
{
    if (m_bCloseAllowed)
        QDialog::done(result);
}

void uxWaitingWidget::accept()
{
    if (m_bCloseAllowed)
        QDialog::accept();
}

void uxWaitingWidget::reject()
{
    // Escape ends up here, so ignoring the call keeps the dialog open.
    if (m_bCloseAllowed)
        QDialog::reject();
}

void uxWaitingWidget::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    if (!m_pMovie)
        return;
    m_pMovie->stop();
    m_pForm->labelMovie->setMovie(nullptr);
    // The label is in no layout, so it is fitted to the dialog by hand, along with the movie.
    m_pForm->labelMovie->setGeometry(0, 0, width(), height());
    m_pMovie->setScaledSize(size());
    m_pForm->labelMovie->setMovie(m_pMovie);
    m_pMovie->start();
}

void uxWaitingWidget::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_pForm->labelMovie->setText(QString());
}
