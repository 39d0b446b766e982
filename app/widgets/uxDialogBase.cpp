#include "uxDialogBase.h"

#include "uxBackgroundWidget.h"
#include "uxMacTitleBar.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QtDebug>

int uxDialogBase::g_nPopupDialogCount = 0;

namespace {
constexpr Qt::WindowFlags kDefaultFlags = Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint;
constexpr Qt::WindowFlags kAddedFlags = Qt::Dialog | Qt::FramelessWindowHint;

Qt::WindowFlags effectiveFlags(Qt::WindowFlags flags)
{
    return flags ? flags | kAddedFlags : kDefaultFlags;
}
} // namespace

uxDialogBase::uxDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, effectiveFlags(flags)), m_pBackground(new uxBackgroundWidget(this))
{
    setProperty("windowFlags", int(effectiveFlags(flags)));
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxDialogBase::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxDialogBase::on_languageChanged);
}

uxDialogBase::~uxDialogBase() = default;

bool uxDialogBase::placeTitleBar(QWidget* window, const QString& clientName, QWidget* titleBar)
{
    QVBoxLayout* layout = nullptr;
    if (auto* client = window->findChild<QFrame*>(clientName))
        layout = qobject_cast<QVBoxLayout*>(client->layout());
    if (!layout) {
        qWarning() << window->objectName() << "has no client frame" << clientName
                   << "with a vertical layout; the title bar goes on the window's own layout";
        layout = qobject_cast<QVBoxLayout*>(window->layout());
    }
    if (!layout)
        return false;
    layout->insertWidget(0, titleBar, 0);
    return true;
}

void uxDialogBase::postCreateDerivedDialog(bool showTitle, bool resizable, QMenuBar* menuBar)
{
    if (m_pFrame)
        return;
    m_pFrame = new uxWidgetFrame(this);
    m_pFrame->setTopWindow(this, resizable, menuBar);
    uxMacTitleBar* bar = m_pFrame->titleBar();
    if (!showTitle || !placeTitleBar(this, QStringLiteral("uxDialogExClient"), bar))
        bar->hide();
    updateWindowMask();
}

void uxDialogBase::setWindowFlags(Qt::WindowFlags flags)
{
    const Qt::WindowFlags applied = flags | kAddedFlags;
    QDialog::setWindowFlags(applied);
    setProperty("windowFlags", int(applied));
    emit windowFlagsChanged(int(applied));
}

int uxDialogBase::windowFlagsEx()
{
    return property("windowFlagsEx").toInt();
}

void uxDialogBase::setWindowFlagsEx(int flags)
{
    setProperty("windowFlagsEx", flags);
    emit windowFlagsExChanged(flags);
}

int uxDialogBase::exec()
{
    const bool closedAhead = m_bClosedAhead;
    m_bShownAhead = m_bClosedAhead = false;
    if (closedAhead)
        return result();
    struct Count
    {
        Count() { ++g_nPopupDialogCount; }
        ~Count() { --g_nPopupDialogCount; }
    } count;
    return QDialog::exec();
}

int uxDialogBase::getPopupDialogCount()
{
    return g_nPopupDialogCount;
}

void uxDialogBase::updateWindowMask()
{
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

void uxDialogBase::on_skinChanged(QString strSkinName)
{
    Q_UNUSED(strSkinName)
    updateWindowMask();
}

void uxDialogBase::on_languageChanged(QString strLangName)
{
    Q_UNUSED(strLangName)
}

void uxDialogBase::resizeEvent(QResizeEvent* event)
{
    updateWindowMask();
    QDialog::resizeEvent(event);
}

int uxDialogBase::askSavingChanges(bool changed, const QString& title, const QString& text)
{
    if (!changed)
        return QDialogButtonBox::No;
    return uxMessageBox::question(this, title, text,
                                  QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel,
                                  QDialogButtonBox::Yes, QDialogButtonBox::Cancel);
}

void uxDialogBase::rejectAfterAsking(int answer)
{
    switch (answer) {
    case QDialogButtonBox::Yes:
        accept();
        break;
    case QDialogButtonBox::No:
        QDialog::reject();
        break;
    default:
        break;
    }
}

void uxDialogBase::closeAfterAsking(QCloseEvent* event, int answer)
{
    switch (answer) {
    case QDialogButtonBox::Yes:
        event->ignore();
        accept();
        break;
    case QDialogButtonBox::No:
        setResult(QDialog::Rejected);
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

QPoint uxDialogBase::centredPosition(const QRect& reference, const QSize& dialog, const QRect& available)
{
    int top = reference.y() + (reference.height() - dialog.height()) / 2;
    if (top + dialog.height() > available.bottom())
        top = available.bottom() - dialog.height();
    if (top < available.top())
        top = available.top();
    int left = reference.x() + (reference.width() - dialog.width()) / 2;
    if (left + dialog.width() > available.right())
        left = available.right() - dialog.width();
    if (left < available.left())
        left = available.left();
    return QPoint(left, top);
}

// Qt places a dialog before its layout has given it its real size, so one
// laid out wider than its form hangs off to one side; placed again here, at
// the size it shows with. Later showings keep where the user put it.
void uxDialogBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || m_bPlaced || !isWindow() || !parentWidget())
        return;
    m_bPlaced = true;
    const QWidget* over = parentWidget()->window();
    if (!over->isVisible())
        return;
    const QRect reference = over->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(reference.center());
    const QRect available = screen ? screen->availableGeometry() : reference;
    move(centredPosition(reference, frameGeometry().size(), available));
}

void uxDialogBase::hideEvent(QHideEvent* event)
{
    if (m_bShownAhead && !event->spontaneous())
        m_bClosedAhead = true;
    QDialog::hideEvent(event);
}

void uxDialogBase::adjuestDlgSizeAndShow(QWidget* reference)
{
    // The events processed here may already close the dialog.
    m_bShownAhead = true;
    m_bClosedAhead = false;
    if (QGuiApplication::screens().size() <= 1) {
        setModal(true);
        adjustSize();
        show();
        QCoreApplication::processEvents();
        return;
    }
    QWidget* ref = reference ? reference : parentWidget();
    move(-10000, -10000);
    setModal(true);
    adjustSize();
    show();
    QCoreApplication::processEvents();

    QScreen* screen =
        reference && reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect refRect = ref ? QRect(ref->mapToGlobal(QPoint(0, 0)), ref->size()) : available;
    setGeometry(QRect(centredPosition(refRect, size(), available), size()));
}
