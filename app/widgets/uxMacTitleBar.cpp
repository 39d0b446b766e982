/*
 * Turns clicks on the bar's buttons into signals that setTopWindow wires to a single window, and
 * mirrors that window's flags, title and icon back into the bar. The buttons and the optional user
 * widget sit in the form's layout, while icon and title live in a separate strip stretched beneath
 * them. Title and icon calls are passed on to that strip, which holds their state. Until
 * setTopWindow has succeeded, the minimise, restore, maximise and close signals have no window
 * connected by this class.
 */
#include "uxMacTitleBar.h"

#include "SpacerAlignment.h"
#include "ui_uxMacTitleBar.h"
#include "uxMacTitleFrm.h"

#include <QAction>
#include <QEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QResizeEvent>

namespace {
constexpr int kMinimizeHint = Qt::WindowMinimizeButtonHint;
constexpr int kMaximizeHint = Qt::WindowMaximizeButtonHint;
constexpr int kCloseHint = Qt::WindowCloseButtonHint;
constexpr int kCloseDisabledEx = 0x1;
} // namespace

uxMacTitleBar::uxMacTitleBar(QWidget* parent) : QFrame(parent), m_pUi(new Ui::uxMacTitleBar)
{
    m_pUi->setupUi(this);
    // The strip stays out of the bar's layout and gets its size in resizeEvent. Lowering it keeps
    // the buttons on top, where they receive the clicks.
    m_pTitleFrm = new uxMacTitleFrm(nullptr);
    m_pTitleFrm->setParent(this);
    m_pTitleFrm->lower();
    // Both alignments start as Undef, so these calls get past the setters' equality tests and do
    // the first layout.
    setTitleAlign(TitleAlign_Center);
    setSysBtnAlign(SysBtnAlign_Middle);
    m_pUi->wdgSysBtnsGroup->installEventFilter(this);
    // Without this attribute the group gets no HoverEnter events and eventFilter would never light
    // the buttons.
    m_pUi->wdgSysBtnsGroup->setAttribute(Qt::WA_Hover);
}

uxMacTitleBar::~uxMacTitleBar()
{
    // Has to come before m_pUi is deleted, as the spacers are reached through it. Deleting m_pUi
    // frees only the struct of pointers; the widgets go with their parent.
    for (QSpacerItem* spacer : {m_pUi->spacerBtnTop, m_pUi->spacerBtnBottom})
        SpacerAlignment::deleteIfTakenOut(m_pUi->sysBtnVLayout, spacer);
    delete m_pUi;
}

void uxMacTitleBar::connectWindowSignal(const char* signature, const char* slot)
{
    // The window bases each declare these signals; any window that has them is followed.
    const QMetaObject* windowMeta = m_pTopWindow->metaObject();
    // Looked up by name at run time, so the signature must be in Qt's normalized form, as in
    // "windowFlagsChanged(int)". An unknown name gives -1 and the connection is skipped without a
    // message.
    const int signalIndex = windowMeta->indexOfSignal(signature);
    const int slotIndex = metaObject()->indexOfSlot(slot);
    if (signalIndex >= 0 && slotIndex >= 0)
        connect(m_pTopWindow, windowMeta->method(signalIndex), this, metaObject()->method(slotIndex));
}

bool uxMacTitleBar::setTopWindow(QWidget* window)
{
    // The window can be set once; a second call, or a null window, changes nothing and returns
    // false.
    if (m_pTopWindow || !window)
        return false;
    m_pTopWindow = window;

    connect(this, &uxMacTitleBar::sig_windowMinimize, window, &QWidget::showMinimized);
    connect(this, &uxMacTitleBar::sig_windowRestore, window, &QWidget::showNormal);
    connect(this, &uxMacTitleBar::sig_windowMaximize, window, &QWidget::showMaximized);
    connect(this, &uxMacTitleBar::sig_windowClose, window, &QWidget::close);
    connectWindowSignal("windowFlagsChanged(int)", "onTopWindowFlagsChanged(int)");
    connectWindowSignal("windowFlagsExChanged(int)", "onTopWindowFlagsExChanged(int)");

    auto* minimize = new QAction(this);
    minimize->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_M));
    connect(minimize, &QAction::triggered, window, &QWidget::showMinimized);
    // A shortcut works only once its action has been added to a widget.
    addAction(minimize);

    // The signals report later changes only, so the present state is read here. A window without
    // the "windowFlags" property yields 0, which hides all three buttons.
    onTopWindowFlagsChanged(window->property("windowFlags").toInt());
    onTopWindowFlagsExChanged(window->property("windowFlagsEx").toInt());

    window->installEventFilter(this);
    setTitle(window->windowTitle());
    setIcon(window->windowIcon());
    return true;
}

void uxMacTitleBar::setUserWidget(QWidget* widget)
{
    if (widget == m_pUserWidget)
        return;
    if (m_pUserWidget) {
        // Removing the old widget from the layout does not delete it; it is hidden and stays a
        // child of its parent. Passing null just empties the place.
        m_pUi->titleHLayout->removeWidget(m_pUserWidget);
        m_pUserWidget->hide();
    }
    m_pUserWidget = widget;
    if (!widget)
        return;
    m_pUi->titleHLayout->addWidget(widget, 0, Qt::AlignRight | Qt::AlignVCenter);
    widget->show();
}

QString uxMacTitleBar::title() const
{
    return m_pTitleFrm->title();
}

void uxMacTitleBar::setTitle(const QString& title)
{
    m_pTitleFrm->setTitle(title);
}

QString uxMacTitleBar::iconPath() const
{
    return m_pTitleFrm->iconPath();
}

void uxMacTitleBar::setIconPath(const QString& path)
{
    m_pTitleFrm->setIconPath(path);
}

QIcon uxMacTitleBar::icon() const
{
    return m_pTitleFrm->icon();
}

void uxMacTitleBar::setIcon(const QIcon& icon)
{
    m_pTitleFrm->setIcon(icon);
}

void uxMacTitleBar::setTitleAlign(TitleAlign align)
{
    if (align == m_titleAlign)
        return;
    m_titleAlign = align;
    // This only stores the alignment; the call after it rearranges the strip.
    m_pTitleFrm->setTitleAlign(align);
    m_pTitleFrm->updateTitleLayout();
}

void uxMacTitleBar::setSysBtnAlign(SysBtnAlign align)
{
    if (align == m_sysBtnAlign)
        return;
    m_sysBtnAlign = align;
    // Top passes false for the upper spacer, Bottom passes false for the lower one, and Middle
    // passes true for both.
    SpacerAlignment::apply(m_pUi->sysBtnVLayout, m_pUi->spacerBtnTop, 0, m_pUi->spacerBtnBottom, 2,
                           align != SysBtnAlign_Top, align != SysBtnAlign_Bottom);
    m_pUi->titleHLayout->update();
}

// setupUi connects the on_..._clicked slots by name, so renaming a slot or its button in the form
// silently breaks the click.
void uxMacTitleBar::on_btnMinimize_clicked()
{
    emit sig_windowMinimize();
}

void uxMacTitleBar::on_btnMaximize_clicked()
{
    if (!m_pTopWindow)
        return;
    // One button serves both ways, and the window is asked at the click because its state can also
    // change by other means.
    if (m_pTopWindow->isMaximized())
        emit sig_windowRestore();
    else
        emit sig_windowMaximize();
}

void uxMacTitleBar::on_btnClose_clicked()
{
    emit sig_windowClose();
}

void uxMacTitleBar::onTopWindowFlagsChanged(int flag)
{
    const bool minimize = flag & kMinimizeHint;
    const bool maximize = flag & kMaximizeHint;
    // Either flag shows both buttons, and the one whose flag is missing is disabled: a window that
    // can only be minimised still shows a greyed maximise button.
    m_pUi->btnMinimize->setVisible(minimize || maximize);
    m_pUi->btnMaximize->setVisible(minimize || maximize);
    m_pUi->btnClose->setVisible(flag & kCloseHint);
    m_pUi->btnMinimize->setEnabled(minimize);
    m_pUi->btnMaximize->setEnabled(maximize);
}

void uxMacTitleBar::onTopWindowFlagsExChanged(int flag)
{
    if (m_pTopWindow)
        m_pUi->btnClose->setEnabled(!(flag & kCloseDisabledEx));
}

void uxMacTitleBar::setButtonsHover(bool hover)
{
    // The pointer entering the group lights the enabled buttons together, not just the one beneath
    // it.
    for (QToolButton* button : {m_pUi->btnClose, m_pUi->btnMinimize, m_pUi->btnMaximize})
        if (button->isEnabled())
            button->setProperty("enterHover", hover ? QStringLiteral("1") : QString());
    // Makes the style sheets apply again, so the buttons pick up "enterHover".
    setStyleSheet(QStringLiteral("foo{}"));
}

bool uxMacTitleBar::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_pUi->wdgSysBtnsGroup) {
        if (event->type() == QEvent::HoverEnter)
            setButtonsHover(true);
        else if (event->type() == QEvent::Leave)
            setButtonsHover(false);
    } else if (object == m_pTopWindow) {
        if (event->type() == QEvent::WindowTitleChange)
            setTitle(m_pTopWindow->windowTitle());
        else if (event->type() == QEvent::WindowIconChange)
            setIcon(m_pTopWindow->windowIcon());
    }
    return QFrame::eventFilter(object, event);
}

void uxMacTitleBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Minimum and maximum are both pinned to the bar's size, so the title is centred over the
    // whole bar rather than over the room beside the buttons.
    m_pTitleFrm->setMinimumSize(size());
    m_pTitleFrm->setMaximumSize(size());
    m_pTitleFrm->resize(size());
}

void uxMacTitleBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        // retranslateUi puts the form's texts back on the buttons, so they are emptied again after
        // each language change.
        m_pUi->btnClose->setText(QString());
        m_pUi->btnMinimize->setText(QString());
        m_pUi->btnMaximize->setText(QString());
    }
}

void uxMacTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double-click minimises rather than maximises. Without the minimise flag the event goes to
    // the base class.
    if (m_pTopWindow && (m_pTopWindow->property("windowFlags").toInt() & kMinimizeHint)) {
        emit sig_windowMinimize();
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}
