/*
 * Lays out an icon and a title between two spacers, and aligns them by taking one spacer out of
 * the row. Setting the alignment only records it; updateTitleLayout must follow for it to show.
 * The icon can come from a QIcon or from a picture file, and both routes write to the same label,
 * so the later call decides what is seen.
 */
#include "uxMacTitleFrm.h"

#include "ui_uxMacTitleFrm.h"

#include <QEvent>

uxMacTitleFrm::uxMacTitleFrm(QWidget* parent) : QFrame(parent), m_pUi(new Ui::uxMacTitleFrm)
{
    m_pUi->setupUi(this);
    m_pUi->lblAppIcon->hide();
}

uxMacTitleFrm::~uxMacTitleFrm()
{
    // Spacers taken out of the layout are no longer owned by it.
    for (QSpacerItem* spacer : {m_pUi->spacerLeft, m_pUi->spacerRight})
        if (m_pUi->titleHLayout->indexOf(spacer) < 0)
            delete spacer;
    delete m_pUi;
}

QString uxMacTitleFrm::title() const
{
    return m_pUi->lblAppTitle->text();
}

void uxMacTitleFrm::setTitle(const QString& title)
{
    m_pUi->lblAppTitle->setText(title);
}

void uxMacTitleFrm::setIcon(const QIcon& icon)
{
    m_icon = icon;
    // A null icon hides the label, so it takes no room beside the title.
    if (icon.isNull()) {
        m_pUi->lblAppIcon->hide();
        return;
    }
    m_pUi->lblAppIcon->setPixmap(icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off));
    m_pUi->lblAppIcon->show();
}

void uxMacTitleFrm::setIconPath(const QString& path)
{
    // Stored even when no picture can be loaded from it, so iconPath() returns what was set.
    m_strIconPath = path;
    const QPixmap picture(path);
    if (picture.isNull()) {
        m_pUi->lblAppIcon->hide();
        return;
    }
    m_pUi->lblAppIcon->setPixmap(picture);
    m_pUi->lblAppIcon->show();
}

void uxMacTitleFrm::setTitleAlign(uxMacTitleBar::TitleAlign align)
{
    m_titleAlign = align;
}

void uxMacTitleFrm::updateTitleLayout()
{
    QHBoxLayout* layout = m_pUi->titleHLayout;
    // Both spacers are first put back at the ends, so the result does not depend on the previous
    // alignment. Going from Right to Left, the right spacer returns before the left one is
    // removed.
    if (layout->itemAt(0) != m_pUi->spacerLeft) {
        layout->removeItem(m_pUi->spacerLeft);
        layout->insertItem(0, m_pUi->spacerLeft);
    }
    if (layout->itemAt(layout->count() - 1) != m_pUi->spacerRight) {
        layout->removeItem(m_pUi->spacerRight);
        layout->addItem(m_pUi->spacerRight);
    }
    if (m_titleAlign == uxMacTitleBar::TitleAlign_Left)
        layout->removeItem(m_pUi->spacerLeft);
    else if (m_titleAlign == uxMacTitleBar::TitleAlign_Right)
        layout->removeItem(m_pUi->spacerRight);
    layout->invalidate();
    layout->update();
}

void uxMacTitleFrm::setTopWindow(QWidget* window)
{
    // The first window given stays; later calls are ignored.
    if (!m_pTopWindow && window)
        m_pTopWindow = window;
}

void uxMacTitleFrm::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_pUi->retranslateUi(this);
}
