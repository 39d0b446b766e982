#include "GettingStartedFrm.h"

#include "DroppedFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QResizeEvent>

GettingStartedFrm::GettingStartedFrm(QWidget* parent) : QFrame(parent), m_pHint(new QLabel(this))
{
    m_pHint->setObjectName(QStringLiteral("lblGettingStartedHint"));
    m_pHint->setAlignment(Qt::AlignCenter);
    m_pHint->setWordWrap(true);
    retranslateUi();
}

GettingStartedFrm::~GettingStartedFrm() = default;

void GettingStartedFrm::retranslateUi()
{
    m_pHint->setText(tr("Add files, or drop them here, to start."));
}

void GettingStartedFrm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

// The list form gives this frame an empty layout of its own; the hint is
// placed by hand so that the two never compete.
void GettingStartedFrm::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_pHint->setGeometry(contentsRect());
}

void GettingStartedFrm::dragEnterEvent(QDragEnterEvent* event)
{
    DroppedFiles::acceptAddresses(event);
}

void GettingStartedFrm::dragMoveEvent(QDragMoveEvent* event)
{
    DroppedFiles::acceptAddresses(event);
}

void GettingStartedFrm::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles::takeLocalFiles(event);
    if (!files.isEmpty())
        emit fileDropped(files);
}
