#include "GettingStartedFrm.h"

#include "DroppedFiles.h"
#include "GettingStartedNotes.h"
#include "ui_GettingStartedFrm.h"
#include "uxProductInfo.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

bool productSwitch(const char* name)
{
    return uxProductInfo::instance()->extendParam(QLatin1String(name), QString()).toInt() == 1;
}

// The notes' buttons stand for words, their padding for the blanks around
// them; before a comma or a stop (", um" in German) no blank belongs.
void fitPunctuation(QWidget* notes)
{
    for (const QHBoxLayout* row : notes->findChildren<QHBoxLayout*>()) {
        for (int i = 0; i + 1 < row->count(); ++i) {
            auto* button = qobject_cast<QToolButton*>(row->itemAt(i)->widget());
            const auto* label = qobject_cast<QLabel*>(row->itemAt(i + 1)->widget());
            if (!button || !label)
                continue;
            const QString next = label->text();
            const bool tight = !next.isEmpty() && next.at(0).isPunct();
            button->setStyleSheet(tight ? QStringLiteral("QToolButton { padding-right: 0px; }") : QString());
        }
    }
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
    fitPunctuation(m_pUi->frmOperateTips);
}

GettingStartedFrm::~GettingStartedFrm()
{
    delete m_pUi;
}

void GettingStartedFrm::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        fitPunctuation(m_pUi->frmOperateTips);
    }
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
