#include "GettingStartedFrm.h"

#include "DroppedFiles.h"
#include "GettingStartedNotes.h"
#include "ui_GettingStartedFrm.h"
#include "uxProductInfo.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>

namespace {

bool productSwitch(const char* name)
{
    return uxProductInfo::instance()->extendParam(QLatin1String(name), QString()).toInt() == 1;
}

} // namespace

GettingStartedFrm::GettingStartedFrm(QWidget* parent) : QFrame(parent), m_pUi(new Ui::GettingStartedFrm)
{
    m_pUi->setupUi(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(true);
    m_pUi->lblCUDALogo->hide();
    m_pUi->lblATILogo->hide();

    GettingStartedNotes::Product product;
    product.corvane = productSwitch("corvaneProduct");
    product.bdInput = productSwitch("enableBDInput");
    product.dvdInput = productSwitch("enableDVDInput");
    product.videoInput = productSwitch("enableVideoInput");
    product.onlyAudio = productSwitch("isOnlyAudioOutput");
    product.noEditing = productSwitch("notEnableEdit");
    for (const QString& name : GettingStartedNotes::hidden(product)) {
        if (QWidget* note = m_pUi->frmOperateTips->findChild<QWidget*>(name))
            note->hide();
    }
}

GettingStartedFrm::~GettingStartedFrm()
{
    delete m_pUi;
}

void GettingStartedFrm::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_pUi->retranslateUi(this);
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
