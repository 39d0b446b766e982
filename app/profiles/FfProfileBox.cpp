#include "FfProfileBox.h"

#include "FfProfileGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileView.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

FfProfileBox::FfProfileBox(QWidget* parent) : QComboBox(parent)
{
}

bool FfProfileBox::setProfileModel(FfProfileModel* model, const QModelIndex& current)
{
    if (m_profileModel)
        disconnect(m_profileModel, nullptr, this, nullptr);
    m_profileModel = model;
    setModel(model);
    // A reset of the catalogue (a profile chosen, a recent entry dropped)
    // moves the combo box to its first row; the chosen profile's group stays.
    // A removed user profile moves the rows after it.
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &FfProfileBox::followCatalogue);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FfProfileBox::followCatalogue);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FfProfileBox::followCatalogue);
    }
    setCurrentItemIndex(current);
    return true;
}

void FfProfileBox::setCurrentItemIndex(const QModelIndex& index)
{
    if (index == m_currentItemIndex)
        return;
    m_currentItemIndex = index;
    if (index.parent().isValid())
        setCurrentIndex(index.parent().row());
    if (m_view)
        m_view->setCurrentItemIndex(index);
    emit currentItemIndexChanged(index);
    update();
}

void FfProfileBox::followCatalogue()
{
    // The same profile in its new row: nothing changed for the listeners.
    const QModelIndex now =
        m_profileModel ? m_profileModel->currentIndexOf(m_currentItemIndex) : QModelIndex();
    if (now.isValid() && now != m_currentItemIndex) {
        m_currentItemIndex = now;
        if (m_view)
            m_view->setCurrentItemIndex(now);
    }
    if (m_currentItemIndex.parent().isValid())
        setCurrentIndex(m_currentItemIndex.parent().row());
}

void FfProfileBox::setShowMode(int mode)
{
    if (mode == m_showMode)
        return;
    m_showMode = mode;
    update();
}

void FfProfileBox::showPopup()
{
    if (!m_view) {
        m_view = new FfProfileView(this);
        setView(m_view);
        setMaxVisibleItems(13);
        connect(m_view, &FfProfileView::currentItemIndexChanged, this,
                &FfProfileBox::on_view_currentItemIndexChanged);
    }
    // After the combo box has shown the popup: it gives the keyboard focus
    // to the view as a whole, where no key moves anything.
    QComboBox::showPopup();
    m_view->resetItemFocus(m_currentItemIndex);
}

QModelIndex FfProfileBox::homeOfRecentChoice(const QModelIndex& index) const
{
    FfProfileRecentGroup* recent = m_profileModel ? m_profileModel->groupRecentUsed() : nullptr;
    const quint32 id = quint32(index.internalId());
    if (!recent || int(id >> 16) != recent->groupID())
        return index;
    const int profileID = int(id & 0xFFFFu);
    FfProfileGroup* home = m_profileModel->groupByID(recent->RecentGroupIDByProfileID(profileID));
    FfProfileItem* profile = m_profileModel->profileByID(profileID);
    const QModelIndex homeIndex = m_profileModel->groupModelIndex(home);
    const int row = home && profile ? home->itemIndex(profile) : -1;
    if (!homeIndex.isValid() || row < 0)
        return index;
    return m_profileModel->index(row, 0, homeIndex);
}

void FfProfileBox::on_view_currentItemIndexChanged(const QModelIndex& idxItem)
{
    hidePopup();
    setCurrentItemIndex(homeOfRecentChoice(idxItem));
    if (m_profileModel)
        m_profileModel->addRecentUsedProfile(m_currentItemIndex);
}

void FfProfileBox::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (!m_profileModel)
        return;
    FfProfileModelItem* item =
        m_currentItemIndex.isValid()
            ? m_profileModel->modelItemByModelIndexID(int(m_currentItemIndex.internalId()))
            : nullptr;
    if (!item || item->itemType() != FfProfileModelItem::ProfileType) {
        option->currentIcon = QIcon();
        option->currentText.clear();
        return;
    }
    if (m_showMode == SmallIconAndName) {
        option->currentIcon = QIcon(item->icon());
        option->currentText = item->name();
    } else if (m_showMode == LargeIconOnly) {
        option->currentIcon = QIcon(item->iconLarge());
        option->currentText.clear();
        option->iconSize = item->iconLarge().size();
    }
}

void FfProfileBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (m_showMode == SmallIconAndName) {
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    } else if (m_showMode == LargeIconOnly) {
        QRect area = option.rect;
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        area.setRight(area.right() - arrow.width());
        option.currentIcon.paint(&painter, area, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
}
