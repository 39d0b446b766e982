/*
 * Shows a two-level catalogue as two lists that are fed differently: the group list shows the
 * catalogue itself, while the profile list sees one group through m_itemModel and then the
 * filtering m_proxyModel. Clicking a group, resting on it or moving to it ends in
 * changeProfileShowContent, which picks the group and resets the filter. A chosen profile's row is
 * mapped back through both models to a catalogue index, which is stored and then emitted. setModel
 * has to come before any of this, since the lookups need m_profileModel. Events of the child
 * widgets pass through eventFilter, which handles Return, the search field's focus and hover
 * scrolling.
 */
#include "FfProfileView.h"

#include "FfProfileAllGroup.h"
#include "FfProfileGroup.h"
#include "FfProfileItemDelegate.h"
#include "FfProfileItemModel.h"
#include "FfProfileModel.h"
#include "FfProfileModelItem.h"
#include "ui_FfProfileView.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxUrlOpener.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTimer>

namespace {

const int kHoverDelayMs = 500;

bool isReturnKey(const QEvent* event)
{
    // The type is tested before the cast, because only key events may be read as QKeyEvent. A key
    // release gives false.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Qt presents every item view as a table of its model's cells, which would hide
// the two lists and the search field inside this one from screen readers.
QAccessibleInterface* accessibleProfileView(const QString& className, QObject* object)
{
    if (className == QLatin1String("FfProfileView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    return nullptr;
}

} // namespace

FfProfileView::FfProfileView(QWidget* parent)
    : QAbstractItemView(parent), m_ui(new Ui::FfProfileView), m_itemModel(new FfProfileItemModel(this)),
      m_proxyModel(new QSortFilterProxyModel(this)), m_delegate(new FfProfileItemDelegate(this))
{
    // A static initializer runs once per process, so a second view does not install the factory
    // again.
    static const bool accessibleAsPane = (QAccessible::installFactory(accessibleProfileView), true);
    Q_UNUSED(accessibleAsPane);
    m_ui->setupUi(this);
    // Kept before fitPanesToContents raises the minimums. Each fit starts from these values, so
    // the panes can also become narrower again when the texts get shorter.
    m_formMinimums = {m_ui->frmLstGroup->minimumWidth(), m_ui->frmLstItem->minimumWidth(), minimumWidth()};
    retranslateUi();
    m_ui->frmAbout3DUrl->hide();
    m_ui->btnCleanSearch->setEnabled(false);
    // Said while disabled too: a screen reader names the button either way.
    m_ui->btnCleanSearch->setToolTip(tr("Clear search box"));
    setMinimumHeight(int(height() * uxSrcMgr::getZoomDPI()));
    // Without tracking, Qt sends move events only while a button is held, and hovering over a row
    // would go unnoticed.
    m_ui->lstGroup->setMouseTracking(true);
    m_ui->lstItem->setMouseTracking(true);

    m_proxyModel->setSourceModel(m_itemModel);
    m_proxyModel->setFilterKeyColumn(0);
    m_ui->lstGroup->setItemDelegate(m_delegate);
    m_ui->lstItem->setItemDelegate(m_delegate);
    m_ui->lstItem->setModel(m_proxyModel);

    // The filter sits on the lists and not on their viewports: it sees the lists' key events,
    // while mouse events over the rows go to the viewports.
    for (QObject* watched : std::initializer_list<QObject*>{
             m_ui->editSearch, m_ui->btnLstGroupUp, m_ui->btnLstGroupDown, m_ui->btnLstItemUp,
             m_ui->btnLstItemDown, m_ui->frmSearch, m_ui->frmAbout3DUrl, m_ui->lstGroup, m_ui->lstItem})
        watched->installEventFilter(this);

    uxAutoScrollListView* groups = m_ui->lstGroup;
    uxAutoScrollListView* items = m_ui->lstItem;
    connect(groups, &QAbstractItemView::clicked, this, &FfProfileView::on_profileGroup_clicked);
    connect(groups, &uxAutoScrollListView::enteredSignal, this, &FfProfileView::on_profileGroup_entered);
    connect(groups, &uxAutoScrollListView::cursorMoveRight, this, &FfProfileView::on_profileGroup_more);
    connect(items, &QAbstractItemView::clicked, this, &FfProfileView::on_profileItem_clicked);
    connect(items, &uxAutoScrollListView::enteredSignal, this, &FfProfileView::on_profileItem_entered);
    connect(items, &uxAutoScrollListView::cursorMoveLeft, this, &FfProfileView::on_profileItem_parent);
    connect(m_ui->editSearch, &QLineEdit::textChanged, this, &FfProfileView::on_editSearch_textChanged);
    connect(m_ui->btnCleanSearch, &QToolButton::clicked, this, &FfProfileView::on_btnCleanSearch_clicked);
    // The signal's bool goes straight into setEnabled, so the lists decide when their page buttons
    // can be pressed.
    connect(groups, &uxAutoScrollListView::needAutoScrollUp, m_ui->btnLstGroupUp, &QWidget::setEnabled);
    connect(groups, &uxAutoScrollListView::needAutoScrollDown, m_ui->btnLstGroupDown, &QWidget::setEnabled);
    connect(items, &uxAutoScrollListView::needAutoScrollUp, m_ui->btnLstItemUp, &QWidget::setEnabled);
    connect(items, &uxAutoScrollListView::needAutoScrollDown, m_ui->btnLstItemDown, &QWidget::setEnabled);
    connect(m_ui->btnLstGroupUp, &QToolButton::clicked, this, &FfProfileView::on_btnGroupPageUp);
    connect(m_ui->btnLstGroupDown, &QToolButton::clicked, this, &FfProfileView::on_btnGroupPageDown);
    connect(m_ui->btnLstItemUp, &QToolButton::clicked, this, &FfProfileView::on_btnItemPageUp);
    connect(m_ui->btnLstItemDown, &QToolButton::clicked, this, &FfProfileView::on_btnItemPageDown);
    connect(m_ui->labelAbout3DUrl, &QLabel::linkActivated, this,
            [](const QString& link) { uxUrlOpener::openWebUrl(link); });
    setFilterPattern(searchPattern(QString()));
}

FfProfileView::~FfProfileView()
{
    // Frees only the struct of pointers; the widgets it names are children of this view and go
    // with it.
    delete m_ui;
}

void FfProfileView::fitPanesToContents()
{
    if (!m_profileModel)
        return;
    const int groupFloor = m_formMinimums[0];
    const int itemFloor = m_formMinimums[1];
    int groups = 0;
    int profiles = 0;
    // Walks the catalogue and not the two lists, so profiles of groups that are not shown, or that
    // the filter hides, count as well.
    for (int g = 0; g < m_profileModel->rowCount(QModelIndex()); ++g) {
        const QModelIndex group = m_profileModel->index(g, 0, QModelIndex());
        if (FfProfileModelItem* item = m_profileModel->modelItemByModelIndexID(int(group.internalId())))
            groups = qMax(groups, item->contentWidth(m_ui->lstGroup->font()));
        for (int p = 0; p < m_profileModel->rowCount(group); ++p) {
            const QModelIndex profile = m_profileModel->index(p, 0, group);
            if (FfProfileModelItem* item = m_profileModel->modelItemByModelIndexID(int(profile.internalId())))
                profiles = qMax(profiles, item->contentWidth(m_ui->lstItem->font()));
        }
    }
    // The row's own margins at either side.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    groups = qMax(groupFloor, groups + margin);
    profiles = qMax(itemFloor, profiles + margin);
    if (const QScreen* screen = this->screen()) {
        const int room =
            screen->availableGeometry().width() - m_ui->splitter->handleWidth() - 2 * frameWidth();
        // The profile pane gives way first. With room for 1000, groups at 300 and profiles at 900,
        // profiles drop to 700 and groups keep 300. Groups shrink only when the profile floor is
        // reached: groups at 600 and a profile floor of 500 end as 500 and 500. The floors win
        // over the screen, so two wide floors may still exceed the room.
        if (groups + profiles > room) {
            profiles = qMax(itemFloor, room - groups);
            groups = qMax(groupFloor, room - profiles);
        }
    }
    // The minimums come before setSizes, because the splitter keeps its children at least that
    // wide and an older, larger minimum would hold a pane open.
    m_ui->frmLstGroup->setMinimumWidth(groups);
    m_ui->frmLstItem->setMinimumWidth(profiles);
    m_ui->splitter->setSizes({groups, profiles});
    // The combo box sizes its popup by the view's own minimum, which the form's
    // layout does not raise.
    setMinimumWidth(
        qMax(m_formMinimums[2], groups + m_ui->splitter->handleWidth() + profiles + 2 * frameWidth()));
}

void FfProfileView::setModel(QAbstractItemModel* model)
{
    // Null, a model of another type and the catalogue already set are all ignored, and the current
    // catalogue stays in place.
    auto* catalogue = qobject_cast<FfProfileModel*>(model);
    if (!catalogue || catalogue == m_profileModel)
        return;
    QAbstractItemView::setModel(model);
    m_profileModel = catalogue;
    m_delegate->setProfileModel(catalogue);
    m_ui->lstGroup->setModel(catalogue);
    m_itemModel->setSourceModel(catalogue);
    // The list gets a new selection model along with its model, so this connection has to follow
    // setModel and be made again for each catalogue.
    connect(m_ui->lstGroup->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &FfProfileView::on_profileGroup_currentChanged);
}

QModelIndex FfProfileView::proxyRowOf(const QModelIndex& catalogueIndex) const
{
    // An index kept from before a removal names its profile by id; its row may be another's.
    const QModelIndex now = m_profileModel ? m_profileModel->currentIndexOf(catalogueIndex) : catalogueIndex;
    // Only row and column are carried over, so the result is right only while m_itemModel shows
    // the index's own group. Callers that change the profile list's current row show that group
    // first. A profile hidden by the filter gives an invalid index.
    return m_proxyModel->mapFromSource(m_itemModel->index(now.row(), now.column()));
}

void FfProfileView::setCurrentItemIndex(const QModelIndex& index)
{
    if (index == m_currentItemIndex)
        return;
    m_currentItemIndex = index;
    if (index.isValid() && index.model()) {
        const QModelIndex group = index.parent();
        m_ui->lstGroup->setCurrentIndex(group);
        // The line above does this through currentChanged, but only if the current group changes.
        // Hovering can show another group without making it current, so the content is set here in
        // any case.
        changeProfileShowContent(group, false, QString());
    }
    // Has to come after the group is shown and the filter reset, since proxyRowOf looks the row up
    // in what the profile list holds now.
    m_ui->lstItem->setCurrentIndex(proxyRowOf(index));
}

void FfProfileView::resetItemFocus(const QModelIndex& index)
{
    // With no profile to go to, only the focus moves, and the search text and the shown group
    // stay.
    if (!index.isValid()) {
        m_ui->lstGroup->setFocus();
        return;
    }
    // changeProfileShowContent resets the filter but not the typed text, so the field is emptied
    // separately.
    m_ui->editSearch->clear();
    const QModelIndex group = index.parent();
    changeProfileShowContent(group, false, QString());
    m_ui->lstGroup->setFocus();
    m_ui->lstGroup->setCurrentIndex(group);
    // The profile list takes the focus last and so keeps it, and the arrow keys move among the
    // profiles at once.
    m_ui->lstItem->setFocus();
    m_ui->lstItem->setCurrentIndex(proxyRowOf(index));
}

QString FfProfileView::searchPattern(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Escaping makes typed signs literal: " H.264 " becomes ".*H\.264.*", which finds "h.264" but
    // not "H-264". Blank text becomes ".*" and lets every name through.
    return trimmed.isEmpty() ? QString(".*") : ".*" + QRegularExpression::escape(trimmed) + ".*";
}

void FfProfileView::setFilterPattern(const QString& pattern)
{
    m_proxyModel->setFilterRegularExpression(
        QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
    m_proxyModel->setFilterKeyColumn(0);
}

bool FfProfileView::changeProfileShowContent(const QModelIndex& group, bool searching, const QString& text)
{
    // The profile list follows along, because its proxy has m_itemModel as its source.
    m_itemModel->setGroupIndex(group);
    const FfProfileGroup* shown = m_profileModel ? m_profileModel->groupByModelIndex(group) : nullptr;
    // Only the lowest flag bit counts: flags of 3 show the link, flags of 2 hide it, and so does
    // an index that yields no group.
    m_ui->frmAbout3DUrl->setVisible(shown && (shown->flags() & 1));
    // Without searching, text is ignored and the filter opens up, though the words in the search
    // field stay. They apply again when the field next gets the focus.
    setFilterPattern(searchPattern(searching ? text : QString()));
    // True in every case, even without a catalogue, so the result does not tell whether the group
    // was found.
    return true;
}

void FfProfileView::retranslateUi()
{
    const QString url = uxProductInfo::instance()->extendParam("about3DUrl", QString());
    // The url is escaped because a quote in it would end the attribute. Both values go in through
    // one arg call, so a "%2" within the url is not taken for a placeholder.
    m_ui->labelAbout3DUrl->setText(
        QString("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), tr("Learn more about 3D format")));
}

void FfProfileView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's own retranslation puts back the texts from the form, so the texts set in code
        // have to follow it.
        m_ui->retranslateUi(this);
        m_ui->editSearch->setToolTip(tr("Input the profile's name you want to search"));
        m_ui->btnCleanSearch->setText(QString());
        m_ui->btnCleanSearch->setToolTip(tr("Clear search box"));
        retranslateUi();
    }
    QAbstractItemView::changeEvent(event);
}

void FfProfileView::on_profileGroup_clicked(const QModelIndex& idxGroup)
{
    // Needed besides currentChanged: a click on the group that is already current changes nothing
    // there, yet hovering may have shown another group since.
    changeProfileShowContent(idxGroup, false, QString());
}

void FfProfileView::on_profileGroup_currentChanged(const QModelIndex& current, const QModelIndex&)
{
    // Covers the arrow keys and setCurrentIndex calls, which send no click.
    changeProfileShowContent(current, false, QString());
}

void FfProfileView::on_profileGroup_entered(const QModelIndex& idxGroup)
{
    if (!idxGroup.isValid())
        return;
    m_ui->lstGroup->setFocus();
    // Moves the selection but not the current index, so currentChanged stays silent and the
    // profiles do not change until the delay is over.
    m_ui->lstGroup->selectionModel()->select(idxGroup, QItemSelectionModel::ClearAndSelect);
    // Every row entered starts a shot of its own. showGroup reads the selection at the time it
    // fires, not the row that started it.
    QTimer::singleShot(kHoverDelayMs, this, &FfProfileView::showGroup);
}

void FfProfileView::showGroup()
{
    const QModelIndexList selected = m_ui->lstGroup->selectionModel()->selectedIndexes();
    if (selected.size() != 1)
        return;
    // On the way from group A to its profiles the pointer may cross group B and select it. If it
    // has reached the profile list when the shot fires, A is selected again and its profiles stay;
    // otherwise B's would replace the ones the user was heading for.
    const QPoint pointer = m_ui->lstItem->mapFromGlobal(QCursor::pos());
    if (m_ui->lstItem->rect().contains(pointer)) {
        m_ui->lstGroup->selectionModel()->select(m_itemModel->groupIndex(),
                                                 QItemSelectionModel::ClearAndSelect);
        return;
    }
    changeProfileShowContent(selected.first(), false, QString());
}

void FfProfileView::on_profileGroup_more()
{
    m_ui->lstItem->setFocus();
    // A group just shown has no current profile yet.
    if (!m_ui->lstItem->currentIndex().isValid())
        m_ui->lstItem->setCurrentIndex(m_proxyModel->index(0, 0));
    // Read again, as the step above may have set it. If the filter leaves no profile it is still
    // invalid, and the select call below just clears the selection.
    const QModelIndex current = m_ui->lstItem->currentIndex();
    m_ui->lstItem->scrollTo(current, EnsureVisible);
    m_ui->lstItem->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void FfProfileView::on_profileItem_parent()
{
    m_ui->lstGroup->setFocus();
    const QModelIndex current = m_ui->lstGroup->currentIndex();
    m_ui->lstGroup->scrollTo(current, EnsureVisible);
    // Hovering moves the selection alone, so it is brought back to the current group, from which
    // the arrow keys go on.
    m_ui->lstGroup->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void FfProfileView::on_profileItem_clicked(const QModelIndex& idxFilter)
{
    if (!idxFilter.isValid() || !m_profileModel)
        return;
    // Undoes the filter, then adds the group. If the filter leaves rows 2 and 5 of a group, a
    // click on the second is proxy row 1, which maps to row 5 and so to the catalogue's row 5
    // under the shown group.
    const QModelIndex row = m_proxyModel->mapToSource(idxFilter);
    const QModelIndex chosen = m_profileModel->index(row.row(), row.column(), m_itemModel->groupIndex());
    if (!chosen.isValid())
        return;
    // Stored before the signal, so a slot that reads currentItemIndex gets the new value.
    // idxFilter must not be used from here on, because this call can reset the filter and its row
    // may then be another profile.
    setCurrentItemIndex(chosen);
    // Sent even if the same profile is chosen again, when the call above returns early.
    emit currentItemIndexChanged(chosen);
}

void FfProfileView::on_profileItem_entered(const QModelIndex& idxFilter)
{
    if (!idxFilter.isValid())
        return;
    m_ui->lstItem->setFocus();
    // Only the highlight follows the pointer; the current profile stays until a click or a key
    // changes it.
    m_ui->lstItem->selectionModel()->select(idxFilter, QItemSelectionModel::ClearAndSelect);
}

void FfProfileView::on_editSearch_textChanged(const QString& strSearchText)
{
    // The untrimmed text decides, so blanks alone enable the button although they filter nothing.
    const bool any = !strSearchText.isEmpty();
    m_ui->btnCleanSearch->setEnabled(any);
    // The group is left alone here: the field's FocusIn has already switched to the one from
    // groupAll(), so typing searches there.
    setFilterPattern(searchPattern(strSearchText));
}

void FfProfileView::on_btnCleanSearch_clicked()
{
    // Clearing sends textChanged, which opens the filter and disables this button.
    m_ui->editSearch->clear();
}

void FfProfileView::on_btnGroupPageDown()
{
    m_ui->lstGroup->on_btnPageDown_clicked();
}

void FfProfileView::on_btnGroupPageUp()
{
    m_ui->lstGroup->on_btnPageUp_clicked();
}

void FfProfileView::on_btnItemPageDown()
{
    m_ui->lstItem->on_btnPageDown_clicked();
}

void FfProfileView::on_btnItemPageUp()
{
    m_ui->lstItem->on_btnPageUp_clicked();
}

bool FfProfileView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_ui->editSearch) {
        if (type == QEvent::FocusIn && m_profileModel) {
            // Searching runs over the group from groupAll(), whichever group was shown before, and
            // text left in the field filters again at once.
            changeProfileShowContent(m_profileModel->groupModelIndex(m_profileModel->groupAll()), true,
                                     m_ui->editSearch->text());
        } else if (type == QEvent::ShortcutOverride && isReturnKey(event)) {
            // An accepted ShortcutOverride keeps Return from setting off a shortcut, and it then
            // arrives as an ordinary key press.
            event->accept();
            return true;
        }
        return QAbstractItemView::eventFilter(watched, event);
    }
    if ((watched == m_ui->lstGroup || watched == m_ui->lstItem) && isReturnKey(event)) {
        // The combo box's popup would take Return as a choice of the group row
        // it knows; in the profile list it chooses the current profile, in the
        // group list it moves over to that group's profiles.
        if (type == QEvent::KeyPress) {
            if (watched == m_ui->lstItem)
                on_profileItem_clicked(m_ui->lstItem->currentIndex());
            else
                on_profileGroup_more();
        }
        // ShortcutOverride gets here too but is only accepted, so one press of Return acts once,
        // on its KeyPress.
        event->accept();
        return true;
    }
    // Entering a page button starts the scrolling and leaving it stops it. The event is not
    // consumed, so the button still draws its own hover state.
    if (type == QEvent::Enter || type == QEvent::Leave) {
        const bool on = type == QEvent::Enter;
        if (watched == m_ui->btnLstGroupUp)
            m_ui->lstGroup->autoScrollUp(on);
        else if (watched == m_ui->btnLstGroupDown)
            m_ui->lstGroup->autoScrollDown(on);
        else if (watched == m_ui->btnLstItemUp)
            m_ui->lstItem->autoScrollUp(on);
        else if (watched == m_ui->btnLstItemDown)
            m_ui->lstItem->autoScrollDown(on);
    }
    // A frame ignores mouse buttons, and Qt would hand them on to its parent. Stopping them here
    // keeps a click beside the search field or the link from reaching the popup.
    if ((watched == m_ui->frmSearch || watched == m_ui->frmAbout3DUrl) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick)) {
        event->accept();
        return true;
    }
    return QAbstractItemView::eventFilter(watched, event);
}

QRect FfProfileView::visualRect(const QModelIndex& index) const
{
    if (!m_profileModel || !index.isValid())
        return QRect();
    FfProfileModelItem* item = m_profileModel->modelItemByModelIndexID(int(index.internalId()));
    if (!item)
        return QRect();
    // A group index belongs to the model that lstGroup shows and is used as it is; a profile index
    // has to become a proxy row first.
    if (item->itemType() == FfProfileModelItem::GroupType) {
        const QWidget* list = m_ui->lstGroup;
        return m_ui->lstGroup->visualRect(index).translated(list->pos());
    }
    const QWidget* list = m_ui->lstItem;
    return m_ui->lstItem->visualRect(proxyRowOf(index)).translated(list->pos());
}

void FfProfileView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_profileModel || !index.isValid())
        return;
    const quint32 id = quint32(index.internalId());
    // The low 16 bits tell the two kinds apart: with a mark of 0xFFFF, id 0x0003FFFF is a group
    // row and 0x00030002 a profile.
    if ((id & 0xFFFFu) == FfProfileModel::GroupRowMark) {
        m_ui->lstGroup->scrollTo(index, hint);
        return;
    }
    // A profile needs both lists moved, its group on the left and its own row on the right.
    m_ui->lstGroup->scrollTo(index.parent(), hint);
    m_ui->lstItem->scrollTo(proxyRowOf(index), hint);
}

QModelIndex FfProfileView::indexAt(const QPoint& point) const
{
    if (!m_profileModel)
        return QModelIndex();
    if (m_ui->lstGroup->geometry().contains(point))
        return m_ui->lstGroup->indexAt(point);
    if (m_ui->lstItem->geometry().contains(point)) {
        // The same way back as for a click: proxy row, row within the group, catalogue index.
        const QModelIndex row = m_proxyModel->mapToSource(m_ui->lstItem->indexAt(point));
        return m_profileModel->index(row.row(), row.column(), m_itemModel->groupIndex());
    }
    return QModelIndex();
}

QModelIndex FfProfileView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // QAbstractItemView does not move its current index when this is invalid, so cursor keys work
    // only inside the two child lists.
    return QModelIndex();
}

QRegion FfProfileView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    if (!m_profileModel)
        return region;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                region += visualRect(m_profileModel->index(row, column));
        }
    }
    return region;
}
