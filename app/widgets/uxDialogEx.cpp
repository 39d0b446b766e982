/*
 * Wraps a content widget in a frameless window and routes events between the two.
 * setContentWindow() stores the content, takes over its flags, connects its signals and then gets
 * the frame, which updateWindowMask() needs. From then on Escape and close requests go to the
 * content, and the content's dialog signals end this dialog. Until a content is set, key and close
 * events get QDialog's own handling.
 */
#include "uxDialogEx.h"

#include "WindowWrapping.h"
#include "uxBackgroundWidget.h"
#include "uxSrcMgr.h"
#include "uxWidgetFrame.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPushButton>
#include <QResizeEvent>

namespace {
constexpr Qt::WindowFlags kDialogExFlags = Qt::Window | Qt::FramelessWindowHint;
} // namespace

uxDialogEx::uxDialogEx(QWidget* parent) : QDialog(parent, kDialogExFlags)
{
    setObjectName(QStringLiteral("uxDialogEx"));
    m_pBackground = new uxBackgroundWidget(this);
    uxSrcMgr* resources = uxSrcMgr::instance();
    connect(resources, &uxSrcMgr::skinChanged, this, &uxDialogEx::on_skinChanged);
    connect(resources, &uxSrcMgr::languageChanged, this, &uxDialogEx::on_languageChanged);
}

uxDialogEx::~uxDialogEx() = default;

// Takes one content for the dialog's life: a null one, or a second call, returns false and changes
// nothing. m_pContent must be set before updateWindowFlag(), which does nothing without it.
bool uxDialogEx::setContentWindow(QWidget* content, bool showTitle)
{
    if (m_pContent || !content)
        return false;
    m_pContent = content;
    updateWindowFlag();

    // The content's own signal, where it declares one.
    const QMetaObject* meta = content->metaObject();
    // The content may be any QWidget, so its signal is looked up by signature at run time; -1
    // means its class has none, and no connection is made.
    const int signal =
        meta->indexOfSignal(QMetaObject::normalizedSignature("windowFlagChange(Qt::WindowFlags)"));
    if (signal >= 0)
        connect(content, meta->method(signal), this,
                metaObject()->method(metaObject()->indexOfSlot(
                    QMetaObject::normalizedSignature("on_windowFlagChange(Qt::WindowFlags)"))));

    m_pFrame = WindowWrapping::adopt(this, content, showTitle, QStringLiteral("uxDialogExClient"), false);
    updateWindowMask();
    if (auto* dialog = qobject_cast<QDialog*>(content)) {
        // finished carries the raw result, so a content that ends with done(5) ends this dialog
        // with 5 too.
        connect(dialog, &QDialog::finished, this, &QDialog::done);
        connect(dialog, &QDialog::accepted, this, &QDialog::accept);
        connect(dialog, &QDialog::rejected, this, &QDialog::reject);
    }
    return true;
}

// Keeps the content's push buttons, nested ones included, from taking the focus or becoming
// auto-default. setContentWindow() does not call this; it is a separate step for the caller.
bool uxDialogEx::prevSetContentWindow(QWidget* content)
{
    if (!content)
        return false;
    for (QPushButton* button : content->findChildren<QPushButton*>()) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    return true;
}

bool uxDialogEx::postSetContentWindow(QWidget* content)
{
    Q_UNUSED(content)
    return true;
}

void uxDialogEx::updateWindowFlag()
{
    if (!m_pContent)
        return;
    WindowWrapping::takeContentFlags(this, m_pContent, true);
}

void uxDialogEx::updateWindowMask()
{
    if (m_pFrame)
        m_pFrame->updateTopWindowMask();
}

bool uxDialogEx::handleKeyPress(QKeyEvent* event)
{
    auto* dialog = qobject_cast<QDialog*>(m_pContent);
    // For content that is no dialog, keyPressEvent() falls back to QDialog, which rejects on
    // Escape itself.
    if (!dialog || event->key() != Qt::Key_Escape)
        return false;
    dialog->reject();
    return true;
}

void uxDialogEx::keyPressEvent(QKeyEvent* event)
{
    if (!handleKeyPress(event))
        QDialog::keyPressEvent(event);
}

bool uxDialogEx::eventFilter(QObject* object, QEvent* event)
{
    if (m_pContent && object == m_pContent) {
        WindowWrapping::followContent(this, m_pContent, object, event);
        if (event->type() == QEvent::KeyPress && handleKeyPress(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

void uxDialogEx::closeEvent(QCloseEvent* event)
{
    if (m_pContent)
        WindowWrapping::closeThroughContent(m_pContent, event);
    else
        QDialog::closeEvent(event);
}

void uxDialogEx::resizeEvent(QResizeEvent* event)
{
    if (m_initialSize.width() >= 0 && m_initialSize.height() >= 0) {
        const QSize size = m_initialSize;
        // Cleared before resize(), because the resize event that follows comes back here and must
        // take the normal path.
        m_initialSize = QSize(-1, -1);
        event->ignore();
        resize(size);
        updateWindowMask();
        return;
    }
    updateWindowMask();
    QDialog::resizeEvent(event);
}

void uxDialogEx::on_skinChanged(QString strSkinName)
{
    Q_UNUSED(strSkinName)
    updateWindowMask();
}

void uxDialogEx::on_languageChanged(QString strLangName)
{
    Q_UNUSED(strLangName)
}

void uxDialogEx::on_windowFlagChange(Qt::WindowFlags flag)
{
    emit windowFlagChange(flag);
}
