#include "GettingStartedFrm.h"

#include "DroppedFiles.h"
#include "GettingStartedNotes.h"
#include "ui_GettingStartedFrm.h"
#include "uxProductInfo.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

bool productSwitch(const char* name)
{
    return uxProductInfo::instance()->extendParam(QLatin1String(name), QString()).toInt() == 1;
}

// The notes' buttons stand for words of a sentence. A tool button centres
// its text in a blank of its own (a space each side, and the skin's padding),
// so each is made exactly as wide as its text, with a blank's padding
// before it and after it, but none before a comma or a stop (", um" in
// German). A label ends a little after its text: that is part of the blank.
// A push button keeps its frame; the blanks stand outside it, as margins.
void fitSentences(QWidget* notes)
{
    for (const QHBoxLayout* row : notes->findChildren<QHBoxLayout*>()) {
        for (int i = 0; i < row->count(); ++i) {
            auto* button = qobject_cast<QAbstractButton*>(row->itemAt(i)->widget());
            if (!button)
                continue;
            const auto* previous = i > 0 ? qobject_cast<QLabel*>(row->itemAt(i - 1)->widget()) : nullptr;
            const auto* next =
                i + 1 < row->count() ? qobject_cast<QLabel*>(row->itemAt(i + 1)->widget()) : nullptr;
            button->ensurePolished();
            const QFontMetrics metrics = button->fontMetrics();
            const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
            int before = blank;
            if (previous) {
                const int beyondText = previous->sizeHint().width() -
                                       previous->fontMetrics().horizontalAdvance(previous->text());
                before = qMax(0, blank - beyondText);
            }
            const bool tight = next && !next->text().isEmpty() && next->text().at(0).isPunct();
            const int after = tight ? 0 : blank;
            if (qobject_cast<QPushButton*>(button)) {
                button->setStyleSheet(QStringLiteral("QPushButton { margin-left: %1px; margin-right: %2px; }")
                                          .arg(before)
                                          .arg(after));
                continue;
            }
            button->setStyleSheet(QStringLiteral("QToolButton { border-left-width: 0px; "
                                                 "border-right-width: 0px; padding-left: %1px; "
                                                 "padding-right: %2px; }")
                                      .arg(before)
                                      .arg(after));
            button->setFixedWidth(before + metrics.size(Qt::TextShowMnemonic, button->text()).width() +
                                  after);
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
    fitSentences(m_pUi->frmOperateTips);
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
        fitSentences(m_pUi->frmOperateTips);
    } else if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        // A skin can bring another font; its buttons take it after the page.
        QMetaObject::invokeMethod(
            this, [this] { fitSentences(m_pUi->frmOperateTips); }, Qt::QueuedConnection);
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
