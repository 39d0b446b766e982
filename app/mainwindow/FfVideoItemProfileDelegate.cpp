/*
 * Shows a row's profile and lets the user pick another one in a profile box. A hovered or selected
 * row that can be edited is painted as a combo box, so it looks like the editor before one exists.
 * While an editor is open, m_editor and m_editedIndex record which box edits which row. A pick
 * reaches the item through applyProfile, either at once by the box's signal or later through
 * setModelData. Closing or destroying the editor clears the record.
 */
#include "FfVideoItemProfileDelegate.h"

#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfProfileModelItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoView.h"
#include "ListPaintRules.h"
#include "uxSrcMgr.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QToolTip>

using ListPaintRules::zoomed;

namespace {

const char* const kProfileChangeReason = "changed in the list";

} // namespace

FfVideoItemProfileDelegate::FfVideoItemProfileDelegate(QObject* parent)
    : FfVideoItemDelegate(parent), m_box(new FfProfileBox)
{
    // Clears the record as soon as the editor closes, because Qt may delete the widget somewhat
    // later.
    connect(this, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget* editor) { forgetEditor(editor); });
}

FfVideoItemProfileDelegate::~FfVideoItemProfileDelegate()
{
    delete m_box;
}

// Finds the profile by the internal id of the item's profile index. Returns null when the model,
// profile list or item is missing, or when the entry found is not of ProfileType, so callers must
// test the result.
FfProfileModelItem* FfVideoItemProfileDelegate::profileEntry(const QModelIndex& index) const
{
    FfVideoModel* model = viewModel();
    FfVideoModelItem* item = itemDelegated(index);
    if (!model || !model->profileModel() || !item)
        return nullptr;
    FfProfileModelItem* entry =
        model->profileModel()->modelItemByModelIndexID(static_cast<int>(item->profileIndex().internalId()));
    return entry && entry->itemType() == FfProfileModelItem::ProfileType ? entry : nullptr;
}

// Works on a copy of the palette and needs a view. Plain and highlighted text get the same colour,
// so selection does not change the name's colour; the active and inactive groups differ.
QPalette FfVideoItemProfileDelegate::profilePalette(QPalette palette) const
{
    FfVideoView* view = ffVideoView();
    palette.setColor(QPalette::Active, QPalette::Text, view->profileFontColor());
    palette.setColor(QPalette::Active, QPalette::HighlightedText, view->profileFontColor());
    palette.setColor(QPalette::Inactive, QPalette::Text, view->profileFontColorI());
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, view->profileFontColorI());
    return palette;
}

// Works in two layers: first the cell's background or plain content, then, for a highlighted row
// with an editable profile, a combo box face over it.
void FfVideoItemProfileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    FfVideoView* view = ffVideoView();
    FfProfileModelItem* profile = profileEntry(index);
    QStyle* style = viewStyle();
    const bool highlighted = option.state & (QStyle::State_MouseOver | QStyle::State_Selected);
    const bool list = isListMode();
    const int dy = list ? rowOffsetY(index) : 0;

    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (list) {
        opt.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);
        opt.icon = QIcon();
        opt.text = QString();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
        // The large icon is drawn here for a row that is not highlighted. In a highlighted,
        // editable row the combo face below draws it, centred beside the arrow instead.
        if (!highlighted && profile) {
            const QPixmap icon = profile->iconLarge();
            QRect at(QPoint(0, 0), icon.size());
            at.moveCenter(option.rect.center());
            painter->drawPixmap(at.translated(0, dy), icon);
        }
    } else if (highlighted) {
        opt.icon = QIcon();
        opt.text = QString();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }

    FfVideoModel* model = viewModel();
    FfVideoModelItem* item = itemDelegated(index);
    if (!view || !model || !model->profileModel() || !item || !highlighted ||
        !(item->flags(FfVideoModelItem::ffvideo_column_profile) & Qt::ItemIsEditable))
        return;

    QStyleOptionComboBox combo;
    combo.state = option.state;
    combo.direction = option.direction;
    // The face has the heights that updateEditorGeometry gives the real editor, so opening it
    // causes no jump. In a list cell from y 0 to 75 at zoom 1, a 48-pixel face starts at 37 - 24 =
    // 13.
    const int height = list ? zoomed(48, uxSrcMgr::getZoomDPI()) : m_box->sizeHint().height();
    combo.rect =
        QRect(option.rect.left(), option.rect.center().y() - height / 2, option.rect.width(), height);
    combo.palette = profilePalette(option.palette);
    combo.fontMetrics = option.fontMetrics;
    combo.editable = false;
    combo.frame = true;
    combo.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField | QStyle::SC_ComboBoxArrow;
    // Without a profile the face is still drawn, just empty, so the row can be given one.
    if (profile) {
        combo.currentIcon = QIcon(profile->icon());
        combo.iconSize = profile->icon().size();
        combo.currentText = profile->name();
    }
    const QPoint mouse = cursorInViewport();
    const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, m_box);
    if (arrow.contains(mouse))
        combo.activeSubControls = QStyle::SC_ComboBoxArrow;
    // The state was copied from the row, which may be hovered or selected as a whole. The face
    // should light up just when the cursor is over it, so both flags are set afresh.
    if (combo.rect.contains(mouse))
        combo.state |= QStyle::State_MouseOver | QStyle::State_Selected;
    else
        combo.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected);
    combo.rect.translate(0, dy);
    style->drawComplexControl(QStyle::CC_ComboBox, &combo, painter, m_box);
    // The complex control draws the frame and arrow but no content. Report mode therefore adds the
    // icon and name as the label, with the name shortened to fit.
    if (!list) {
        combo.currentText = FfProfileBox::elidedFaceText(combo, m_box);
        style->drawControl(QStyle::CE_ComboBoxLabel, &combo, painter, m_box);
    } else if (profile) {
        const QPixmap icon = profile->iconLarge();
        const QRect arrowAt =
            style->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, m_box);
        // Centres the icon in the space left of the arrow. For a face from x 0 to 119 with a
        // 20-pixel arrow, the centre is (0 + 119 - 20) / 2 = 49.
        QRect at(QPoint(0, 0), icon.size());
        at.moveCenter(
            QPoint((combo.rect.left() + combo.rect.right() - arrowAt.width()) / 2, combo.rect.center().y()));
        painter->drawPixmap(at, icon);
    }
}

// Gives the editor the painted face's colours and content: large icon alone in list mode, small
// icon and name in report mode.
QWidget* FfVideoItemProfileDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                                  const QModelIndex& /*index*/) const
{
    auto* box = new FfProfileBox(parent);
    if (ffVideoView()) {
        box->setPalette(profilePalette(box->palette()));
        box->setShowMode(isListMode() ? FfProfileBox::LargeIconOnly : FfProfileBox::SmallIconAndName);
    }
    // A pick is applied at once, without waiting for the editor to close.
    connect(box, &FfProfileBox::currentItemIndexChanged, this,
            &FfVideoItemProfileDelegate::onProfileItemChanged);
    return box;
}

// Records the box and its row before filling it, so that a signal sent during filling already
// finds the right row.
void FfVideoItemProfileDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* box = qobject_cast<FfProfileBox*>(editor);
    FfVideoModelItem* item = itemDelegated(index);
    if (!box || !item)
        return;
    m_editedIndex = index;
    // Qt can call this again for an open editor; the test keeps the destroyed signal from being
    // connected twice.
    if (m_editor != box) {
        m_editor = box;
        connect(box, &QObject::destroyed, this, [this, box] { forgetEditor(box); });
    }
    if (item->model())
        box->setProfileModel(item->model()->profileModel(), item->profileIndex());
}

// The common end of both commit paths. When the signal has already set the profile, the later
// setModelData finds it unchanged and does nothing.
void FfVideoItemProfileDelegate::applyProfile(const QModelIndex& index, const QModelIndex& idxProfile) const
{
    FfVideoModelItem* item = itemDelegated(index);
    if (!item || item->profileIndex() == idxProfile)
        return;
    // A refused profile leaves the entry as it was; the picker shows the
    // entry's profile again when it next opens.
    QString why = QString::fromLatin1(kProfileChangeReason);
    item->setProfileIndex(idxProfile, nullptr, false, false, why);
}

// Compares pointers without using the object, so it can be called while the editor is being
// destroyed. An older editor that closes late does not match and leaves the newer one's record
// alone.
void FfVideoItemProfileDelegate::forgetEditor(const QObject* editor) const
{
    if (editor != m_editor)
        return;
    m_editor = nullptr;
    m_editedIndex = QPersistentModelIndex();
}

// Goes through the item rather than the given model, since setting a profile takes more than a
// value and a role.
void FfVideoItemProfileDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                              const QModelIndex& index) const
{
    if (auto* box = qobject_cast<FfProfileBox*>(editor))
        applyProfile(index, box->currentItemIndex());
}

// The signal carries just the chosen profile, so the row comes from the record. The record is a
// persistent index: it follows a moved row and becomes invalid if the row is removed, in which
// case the pick is dropped.
void FfVideoItemProfileDelegate::onProfileItemChanged(const QModelIndex& idxProfile)
{
    if (m_editedIndex.isValid())
        applyProfile(m_editedIndex, idxProfile);
}

void FfVideoItemProfileDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    auto* box = qobject_cast<FfProfileBox*>(editor);
    if (!box)
        return;
    if (ffVideoView() && !isListMode()) {
        const int height = box->sizeHint().height();
        box->setGeometry(option.rect.left(), option.rect.center().y() - height / 2, option.rect.width(),
                         height);
        // An open editor can outlast a change of view mode, so its content style is corrected here
        // too, and set just when it differs.
        if (box->showMode() != FfProfileBox::SmallIconAndName)
            box->setShowMode(FfProfileBox::SmallIconAndName);
        return;
    }
    const int height = zoomed(48, uxSrcMgr::getZoomDPI());
    // Centring in the painted cell keeps the closing strip of a group's last row out of the
    // calculation.
    const QRect cell = paintedCellRect(option.rect, index);
    box->setGeometry(cell.left(), cell.center().y() - height / 2 + rowOffsetY(index), cell.width(), height);
    if (box->showMode() != FfProfileBox::LargeIconOnly)
        box->setShowMode(FfProfileBox::LargeIconOnly);
}

// The tooltip gives the profile's name in full, which list mode shows as an icon alone and report
// mode may shorten. Cells without a profile, and other help events, get Qt's handling.
bool FfVideoItemProfileDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const FfProfileModelItem* profile = profileEntry(index);
    if (event && event->type() == QEvent::ToolTip && profile) {
        QToolTip::showText(event->globalPos(), profile->name(), view);
        return true;
    }
    return FfVideoItemDelegate::helpEvent(event, view, option, index);
}
