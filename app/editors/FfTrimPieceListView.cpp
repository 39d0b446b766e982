/*
 * Manages the rows of the segment list: creating, ordering, naming, selecting and deleting them.
 * m_items and the layout hold the rows at the same indexes, with a stretch after the last one, so
 * every insertion or removal has to be made in both. Selection runs through procItemClicked,
 * whether it comes from a click, a setter or a removal, and listeners learn of it by
 * currentItemChanged. Moving a row also schedules a delayed scroll, for which m_moved remembers
 * the row.
 */
#include "FfTrimPieceListView.h"

#include "FfTrimPieceWidget.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

namespace {
const char kCurrentProperty[] = "currentSel";
}

FfTrimPieceListView::FfTrimPieceListView(QWidget* parent)
    : QScrollArea(parent), m_content(new QFrame), m_layout(new QVBoxLayout(m_content))
{
    // Registering the pointer type lets it travel as an argument of queued signals.
    qRegisterMetaType<FfTrimPieceWidget*>();
    m_content->setObjectName("smsListContent");
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setAutoFillBackground(false);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch takes up the spare height and keeps a short list at the top.
    m_layout->addStretch();
    setWidget(m_content);
    setWidgetResizable(true);
}

FfTrimPieceListView::~FfTrimPieceListView()
{
    // The rows go first because clear() still uses the layout, which is deleted along with the
    // content. takeWidget() passes ownership of the content to the caller, hence the delete.
    clear();
    delete takeWidget();
}

QString FfTrimPieceListView::itemName(int position)
{
    return tr("Segment %1").arg(position + 1);
}

FfTrimPieceWidget* FfTrimPieceListView::createItem(int position, const QString& name, int total, int start,
                                                   int end, int minLength, void* ownerData)
{
    auto* item = new FfTrimPieceWidget(m_content);
    item->init(name, total, start, end, minLength, ownerData);
    connect(item, &FfTrimPieceWidget::itemClicked, this, &FfTrimPieceListView::procItemClicked);
    m_layout->insertWidget(position, item);
    m_items.insert(position, item);
    item->show();
    return item;
}

FfTrimPieceWidget* FfTrimPieceListView::appendItem(int total, int start, int end, int minLength,
                                                   void* ownerData)
{
    const int position = m_items.size();
    return createItem(position, itemName(position), total, start, end, minLength, ownerData);
}

FfTrimPieceWidget* FfTrimPieceListView::insertItem(FfTrimPieceWidget* after, int total, int start, int end,
                                                   int minLength, void* ownerData)
{
    // A null or unknown row gives index -1, so the new row goes to the top of the list. Its name
    // is left empty here because the rows below shift and need new names as well.
    const int position = m_items.indexOf(after) + 1;
    FfTrimPieceWidget* item = createItem(position, QString(), total, start, end, minLength, ownerData);
    updateItemNames();
    return item;
}

void FfTrimPieceListView::markCurrent(FfTrimPieceWidget* item, bool current)
{
    item->setEditMode(current && !m_readOnly);
    item->setProperty(kCurrentProperty, current ? QStringLiteral("1") : QString());
    item->update();
    // Rules that select on a dynamic property apply again only after the
    // style sheet is set anew.
    setStyleSheet(QStringLiteral("foo{}"));
}

// Passing null clears the selection. The old row is unmarked while m_current still points to it,
// so it must not have been deleted yet. m_current is already the new row when the signal goes out,
// and it is read again afterwards in case a slot has changed the selection.
void FfTrimPieceListView::procItemClicked(FfTrimPieceWidget* item)
{
    if (item == m_current)
        return;
    if (m_current)
        markCurrent(m_current, false);
    m_current = item;
    if (m_current)
        markCurrent(m_current, true);
    emit currentItemChanged(m_current);
    if (m_current)
        ensureItemVisible(m_current);
}

void FfTrimPieceListView::setCurrentItem(FfTrimPieceWidget* item)
{
    procItemClicked(item);
}

void FfTrimPieceListView::setCurrentItem(int index)
{
    if (index >= 0 && index < m_items.size())
        procItemClicked(m_items.at(index));
}

// The neighbour is the row below, or the one above for the last row: of A, B, C, removing B
// selects C and removing C selects B. With selectNeighbour set this happens even if the removed
// row was not current. The row is deleted at once, so the caller's pointer is dead after a true
// result.
bool FfTrimPieceListView::removeItem(FfTrimPieceWidget* item, bool selectNeighbour)
{
    const int index = m_items.indexOf(item);
    if (!item || index < 0)
        return false;
    FfTrimPieceWidget* neighbour = index + 1 < m_items.size() ? m_items.at(index + 1)
                                   : index > 0                ? m_items.at(index - 1)
                                                              : nullptr;
    m_layout->removeWidget(item);
    m_items.removeAt(index);
    // The current row may go without a neighbour to take its place (the
    // only row, or the flag off); it is then unselected before it is deleted.
    if (selectNeighbour && neighbour)
        procItemClicked(neighbour);
    else if (item == m_current)
        procItemClicked(nullptr);
    // A scroll may still be pending for this row, and its timer would otherwise reach a deleted
    // widget.
    if (m_moved == item)
        m_moved = nullptr;
    delete item;
    updateItemNames();
    return true;
}

// to is the index the row ends up at. Moving A to 2 in A, B, C, D first leaves B, C, D and then
// gives B, C, A, D. A target outside the list or equal to the present place is refused, which is
// how moving the first row up comes to nothing.
bool FfTrimPieceListView::moveItem(FfTrimPieceWidget* item, int to)
{
    const int from = m_items.indexOf(item);
    if (!item || from < 0 || to < 0 || to >= m_items.size() || to == from)
        return false;
    m_layout->removeWidget(item);
    m_items.removeAt(from);
    m_layout->insertWidget(to, item);
    m_items.insert(to, item);
    m_moved = item;
    // The row's y() is still the old one until the layout has run, so the scroll waits for the
    // event loop. After two quick moves the first timer shows the latest row and the second finds
    // null.
    QTimer::singleShot(1, this, &FfTrimPieceListView::procEnsureMoveItemVisible);
    updateItemNames();
    return true;
}

bool FfTrimPieceListView::moveItemUp(FfTrimPieceWidget* item)
{
    return moveItem(item, m_items.indexOf(item) - 1);
}

bool FfTrimPieceListView::moveItemDown(FfTrimPieceWidget* item)
{
    const int index = m_items.indexOf(item);
    return index >= 0 && moveItem(item, index + 1);
}

bool FfTrimPieceListView::moveItemTop(FfTrimPieceWidget* item)
{
    return moveItem(item, 0);
}

bool FfTrimPieceListView::moveItemBottom(FfTrimPieceWidget* item)
{
    return moveItem(item, m_items.size() - 1);
}

void FfTrimPieceListView::procEnsureMoveItemVisible()
{
    ensureItemVisible(m_moved);
    m_moved = nullptr;
}

FfTrimPieceWidget* FfTrimPieceListView::itemByIndex(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

FfTrimPieceWidget* FfTrimPieceListView::itemById(quintptr id) const
{
    for (FfTrimPieceWidget* item : m_items) {
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

int FfTrimPieceListView::itemIndex(const FfTrimPieceWidget* item) const
{
    return m_items.indexOf(const_cast<FfTrimPieceWidget*>(item));
}

// Compares addresses without touching the row, so a pointer to a deleted row may be asked about.
bool FfTrimPieceListView::isItemValid(const FfTrimPieceWidget* item) const
{
    return item && itemIndex(item) >= 0;
}

// Overlapping segments count in full: 0 to 10 and 5 to 15 add up to 20.
int FfTrimPieceListView::totalDuration() const
{
    int total = 0;
    for (const FfTrimPieceWidget* item : m_items)
        total += item->trimEnd() - item->trimStart();
    return total;
}

FfTrimPieceWidget* FfTrimPieceListView::siblingItem(FfTrimPieceWidget* item) const
{
    const int index = m_items.indexOf(item);
    return index >= 0 ? itemByIndex(index + 1) : nullptr;
}

void FfTrimPieceListView::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    // The current row is the only one that can be in edit mode, so the others need no update.
    if (m_current)
        m_current->setEditMode(!m_readOnly);
}

void FfTrimPieceListView::ensureItemVisible(FfTrimPieceWidget* item)
{
    if (!item)
        return;
    // The content's y turns negative as the list is scrolled: at -100, a row at y 80 has its top
    // at -20 and is partly hidden above.
    const int top = item->y() + m_content->y();
    const int bottom = top + item->height();
    if (top < 0)
        ensureVisible(item->x(), item->y(), 0, 0);
    else if (bottom > height() - 1)
        ensureVisible(item->x(), item->y(), 0, item->height());
}

void FfTrimPieceListView::updateItemNames()
{
    for (int i = 0; i < m_items.size(); ++i)
        m_items.at(i)->updateName(itemName(i));
}

void FfTrimPieceListView::retranslateUi()
{
    updateItemNames();
}

// No currentItemChanged is emitted, so listeners must drop their row pointers themselves.
void FfTrimPieceListView::clear()
{
    m_current = nullptr;
    m_moved = nullptr;
    while (!m_items.isEmpty()) {
        FfTrimPieceWidget* item = m_items.takeLast();
        m_layout->removeWidget(item);
        delete item;
    }
}
