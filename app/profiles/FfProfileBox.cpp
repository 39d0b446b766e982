/*
 * Shows one profile out of a two-level model of groups and their profiles. The combo box's own
 * current index holds only the group row; m_currentItemIndex holds the profile and decides what is
 * painted. A choice in the popup is mapped to the profile's home group, stored by
 * setCurrentItemIndex and announced by a signal. Changes of the catalogue go through
 * followCatalogue instead, which finds the profile's new row and emits nothing.
 */
#include "FfProfileBox.h"

#include "FfProfileGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileView.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// Names longer than this many average characters are elided rather than
// widening the window.
const int kLongestWholeName = 36;

} // namespace

FfProfileBox::FfProfileBox(QWidget* parent) : QComboBox(parent)
{
    setAccessibleName(tr("Profile"));
}

bool FfProfileBox::setProfileModel(FfProfileModel* model, const QModelIndex& current)
{
    // Without this, a catalogue that was replaced would still move the selection here.
    if (m_profileModel)
        disconnect(m_profileModel, nullptr, this, nullptr);
    m_profileModel = model;
    setModel(model);
    // A reset of the catalogue (a profile chosen, a recent entry dropped)
    // moves the combo box to its first row; the chosen profile's group stays.
    // A removed user profile moves the rows after it.
    if (model) {
        // Connected after setModel: Qt calls slots in the order they were connected, so the combo
        // box has already moved its own row when followCatalogue puts it right.
        connect(model, &QAbstractItemModel::modelReset, this, &FfProfileBox::followCatalogue);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FfProfileBox::followCatalogue);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FfProfileBox::followCatalogue);
        connect(model, &QAbstractItemModel::modelReset, this, &FfProfileBox::namesChanged);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FfProfileBox::namesChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FfProfileBox::namesChanged);
    }
    namesChanged();
    setCurrentItemIndex(current);
    return true;
}

void FfProfileBox::setCurrentItemIndex(const QModelIndex& index)
{
    // Setting the same profile again ends here, so listeners get a signal only for a real change.
    if (index == m_currentItemIndex)
        return;
    m_currentItemIndex = index;
    // The combo box works on the top level, so it is given the row of the group and not that of
    // the profile.
    if (index.parent().isValid())
        setCurrentIndex(index.parent().row());
    if (m_view)
        m_view->setCurrentItemIndex(index);
    updateToolTip();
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
    // Runs even when the profile kept its index, because the combo box may have moved its own row
    // all the same.
    if (m_currentItemIndex.parent().isValid())
        setCurrentIndex(m_currentItemIndex.parent().row());
    updateToolTip();
}

FfProfileModelItem* FfProfileBox::currentProfile() const
{
    if (!m_profileModel || !m_currentItemIndex.isValid())
        return nullptr;
    // The index's internal id is the key to the model's item. A group can be found this way too,
    // so the type is tested before the item counts as a profile.
    FfProfileModelItem* item = m_profileModel->modelItemByModelIndexID(int(m_currentItemIndex.internalId()));
    return item && item->itemType() == FfProfileModelItem::ProfileType ? item : nullptr;
}

void FfProfileBox::updateToolTip()
{
    const FfProfileModelItem* profile = currentProfile();
    setToolTip(profile ? profile->name() : QString());
}

void FfProfileBox::namesChanged()
{
    // -1 means not measured; updateGeometry makes the layout ask for sizeHint, which then measures
    // again.
    m_widestName = -1;
    updateGeometry();
}

QSize FfProfileBox::faceSize(int textWidth) const
{
    QStyleOptionComboBox option;
    // The base version is called by name, because the override would put the chosen profile's icon
    // and text in, and the size must not depend on the choice.
    QComboBox::initStyleOption(&option);
    // elidedFaceText takes off the same 4 and 2 pixels, so change both together. A 16-pixel icon
    // and a 100-pixel text need 122; there, 122 - 2 - 20 leaves 100 for the text again.
    const QSize contents(iconSize().width() + 4 + textWidth + 2,
                         qMax(fontMetrics().height(), iconSize().height()));
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize FfProfileBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    if (m_showMode != SmallIconAndName || !m_profileModel)
        return hint;
    if (m_widestName < 0) {
        // Starts at 0, so that an empty catalogue also counts as measured. The walk visits every
        // profile of every group, which is why its result is kept between calls.
        m_widestName = 0;
        const QFontMetrics metrics = fontMetrics();
        for (int g = 0; g < m_profileModel->rowCount(QModelIndex()); ++g) {
            const QModelIndex group = m_profileModel->index(g, 0, QModelIndex());
            for (int p = 0; p < m_profileModel->rowCount(group); ++p) {
                const QString name = m_profileModel->index(p, 0, group).data(Qt::DisplayRole).toString();
                m_widestName = qMax(m_widestName, metrics.horizontalAdvance(name));
            }
        }
        // With an average character width of 7 pixels, the limit is 36 * 7 = 252.
        m_widestName = qMin(m_widestName, kLongestWholeName * metrics.averageCharWidth());
    }
    hint.setWidth(qMax(hint.width(), faceSize(m_widestName).width()));
    return hint;
}

void FfProfileBox::setShowMode(int mode)
{
    if (mode == m_showMode)
        return;
    m_showMode = mode;
    updateGeometry();
    update();
}

void FfProfileBox::showPopup()
{
    // Made when the popup first opens, so other methods must allow for a null m_view. setView
    // hands the view over to the combo box.
    if (!m_view) {
        m_view = new FfProfileView(this);
        setView(m_view);
        setMaxVisibleItems(13);
        connect(m_view, &FfProfileView::currentItemIndexChanged, this,
                &FfProfileBox::on_view_currentItemIndexChanged);
    }
    m_view->fitPanesToContents();
    // After the combo box has shown the popup: it gives the keyboard focus
    // to the view as a whole, where no key moves anything.
    QComboBox::showPopup();
    m_view->resetItemFocus(m_currentItemIndex);
}

QModelIndex FfProfileBox::homeOfRecentChoice(const QModelIndex& index) const
{
    FfProfileRecentGroup* recent = m_profileModel ? m_profileModel->groupRecentUsed() : nullptr;
    const quint32 id = quint32(index.internalId());
    // The id holds the group in its upper 16 bits and the profile in its lower 16: 0x00030007 is
    // profile 7 in group 3. An index outside the recent group is returned as it is.
    if (!recent || int(id >> 16) != recent->groupID())
        return index;
    const int profileID = int(id & 0xFFFFu);
    FfProfileGroup* home = m_profileModel->groupByID(recent->RecentGroupIDByProfileID(profileID));
    FfProfileItem* profile = m_profileModel->profileByID(profileID);
    const QModelIndex homeIndex = m_profileModel->groupModelIndex(home);
    // -1 when the home group or the profile no longer exists; the choice then stays on its row in
    // the recent group.
    const int row = home && profile ? home->itemIndex(profile) : -1;
    if (!homeIndex.isValid() || row < 0)
        return index;
    return m_profileModel->index(row, 0, homeIndex);
}

void FfProfileBox::on_view_currentItemIndexChanged(const QModelIndex& idxItem)
{
    hidePopup();
    // Must come before addRecentUsedProfile, which is given m_currentItemIndex and so gets the
    // profile in its home group, not the row that was clicked.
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
    // With no profile chosen the face is blank; otherwise the base class's text, the name of the
    // current group row, would show.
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

QString FfProfileBox::elidedFaceText(const QStyleOptionComboBox& option, const QWidget* widget)
{
    const QStyle* st = widget->style();
    const QRect field =
        st->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, widget);
    // The icon and its gap count only when there is an icon. qMax keeps the width from going
    // negative in a very narrow box.
    const int room = field.width() - 2 - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4);
    return widget->fontMetrics().elidedText(option.currentText, Qt::ElideRight, qMax(0, room));
}

void FfProfileBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (m_showMode == SmallIconAndName) {
        // Elided before drawing, so that a name too long for the box ends in an ellipsis.
        option.currentText = elidedFaceText(option, this);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    } else if (m_showMode == LargeIconOnly) {
        QRect area = option.rect;
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        // The icon is centred in the part left of the arrow, not in the whole box, so the two do
        // not overlap.
        area.setRight(area.right() - arrow.width());
        option.currentIcon.paint(&painter, area, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
}

void FfProfileBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        setAccessibleName(tr("Profile"));
        updateToolTip();
        // Translated names can differ in width, so the widest one has to be measured again.
        namesChanged();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The kept width is in pixels of the old font, so a new font or style makes it invalid.
        namesChanged();
        break;
    default:
        break;
    }
}
