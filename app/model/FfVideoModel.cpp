/*
 * Presents a tree of entries to Qt views, with a hidden root whose children are the top-level
 * rows. A model index carries the pointer of its entry, so a request goes from index to entry and
 * from column number to key, and the entry itself supplies the data, edits and flags. Changes come
 * back through the begin and end row calls and the note methods, which keep the views and the
 * index of output names in step with the tree. Entries still being loaded wait in a separate
 * locked set until appendItems() puts them under the root.
 */
#include "FfVideoModel.h"

#include "FfBDItem.h"

#include "FfLoadFilesThread.h"
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfTrimItem.h"
#include "FfVideoModelItemContainer.h"
#include "FfVideoView.h"
#include "OutputNaming.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <sys/stat.h>

FfVideoModel::FfVideoModel(QObject* parent)
    : QAbstractItemModel(parent), m_root(new FfVideoModelItemContainer(this))
{
}

FfVideoModel::~FfVideoModel()
{
    // The loader is cancelled and waited for before anything else goes, so its thread is no longer
    // running while the entries are deleted.
    if (m_fileLoader) {
        m_fileLoader->cancelProgress();
        m_fileLoader->wait();
        delete m_fileLoader;
    }
    // Items ask the model to forget them as they go; the root goes first.
    FfVideoModelItemContainer* root = m_root;
    delete root;
    // Cleared only after the delete. From here on the note methods and the lookups that test
    // m_root return early, which covers calls made by the entries deleted below.
    m_root = nullptr;
    // The Blu-ray entry of the mode not shown is off the list, and ours.
    delete (m_bdMode == 0 ? m_bdPlaylistItem : m_bdFileItem);
    releaseDVDBridge();
    // Items off the list still parented to the model go now, while the model
    // they tell of their end is whole; one at a time, as an entry takes its
    // own parts with it.
    while (auto* item = findChild<FfVideoModelItem*>(QString(), Qt::FindDirectChildrenOnly))
        delete item;
}

QModelIndex FfVideoModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || !m_root)
        return QModelIndex();
    // An invalid parent stands for the hidden root, which is how Qt asks for top-level rows.
    const FfVideoModelItem* parentItem = parent.isValid() ? itemByModelIndex(parent) : m_root;
    if (!parentItem)
        return QModelIndex();
    // A null child ends as an invalid index here, because itemIndex() accepts null.
    return itemIndex(parentItem->item(row), column);
}

QModelIndex FfVideoModel::parent(const QModelIndex& index) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    // The root is never a row itself, so its children report no parent. Other parents are named by
    // column 0, the column that holds the children.
    if (!item || !item->parentItem() || item->parentItem() == m_root)
        return QModelIndex();
    return itemIndex(item->parentItem(), 0);
}

int FfVideoModel::rowCount(const QModelIndex& parent) const
{
    if (!m_root)
        return 0;
    // By Qt convention only the first column has children, so indexes in other columns report no
    // rows.
    if (parent.isValid() && parent.column() > 0)
        return 0;
    const FfVideoModelItem* item = parent.isValid() ? itemByModelIndex(parent) : m_root;
    return item ? item->itemCount() : 0;
}

int FfVideoModel::columnCount(const QModelIndex&) const
{
    return m_columns.size();
}

QVariant FfVideoModel::data(const QModelIndex& index, int role) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    const char* key = columnKey(index.column());
    if (!index.isValid() || !item || !key)
        return QVariant();
    // The row height is settled here and not by the entry. With a zoom of 1.5 the hint is 60 high;
    // the width of 0 asks for nothing.
    if (role == Qt::SizeHintRole)
        return QSize(0, int(40.0 * uxSrcMgr::getZoomDPI()));
    return item->data(QString::fromLatin1(key), role);
}

bool FfVideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    FfVideoModelItem* item = itemByModelIndex(index);
    const char* key = columnKey(index.column());
    if (!index.isValid() || !item || !key)
        return false;
    return item->setData(QString::fromLatin1(key), value, role);
}

QVariant FfVideoModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    const char* key = columnKey(section);
    if (!key)
        return QVariant();
    switch (role) {
    case Qt::ToolTipRole:
        return QCoreApplication::translate(FfVideoModelItem::ffvideo_columntooltip_context, key);
    case Qt::TextAlignmentRole:
        if (key == FfVideoModelItem::ffvideo_column_duration ||
            key == FfVideoModelItem::ffvideo_column_trimmed_length)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::DisplayRole:
        // The name column shows no header text, although headerName() still returns its translated
        // name.
        if (key == FfVideoModelItem::ffvideo_column_name)
            return QString();
        // The key doubles as the source text for the translation, so changing its wording also
        // changes what is looked up.
        return QCoreApplication::translate(FfVideoModelItem::ffvideo_columnname_context, key);
    }
    return QVariant();
}

Qt::ItemFlags FfVideoModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    const FfVideoModelItem* item = itemByModelIndex(index);
    const char* key = columnKey(index.column());
    // The entry can add flags to those of the base class but cannot take any away.
    if (index.isValid() && item && key)
        result |= item->flags(QString::fromLatin1(key));
    return result;
}

void FfVideoModel::setShownColumns(const char** keys)
{
    beginResetModel();
    m_columns.clear();
    // The array ends with a null pointer, and a null array leaves no columns. Columns are numbered
    // from 0 without gaps, so three keys become columns 0, 1 and 2 and the size of the map is the
    // column count.
    for (int i = 0; keys && keys[i]; ++i)
        m_columns.insert(i, keys[i]);
    endResetModel();
}

const char* FfVideoModel::columnKey(int column) const
{
    return m_columns.value(column, nullptr);
}

int FfVideoModel::keyColumn(const char* key) const
{
    // The search below compares text, so a key held at another address is found too. A result of
    // -1 means the column is not shown, and itemDataChanged() then has nothing to signal.
    if (!key)
        return -1;
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (qstrcmp(it.value(), key) == 0)
            return it.key();
    }
    return -1;
}

QString FfVideoModel::headerName(int column) const
{
    const char* key = columnKey(column);
    return key ? QCoreApplication::translate(FfVideoModelItem::ffvideo_columnname_context, key) : QString();
}

FfVideoModelItem* FfVideoModel::itemByModelIndex(const QModelIndex& index) const
{
    // Only the presence of a model is tested, not which one it is. The internal pointer is cast as
    // it stands, so an index from a proxy has to be mapped to this model first.
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    return static_cast<FfVideoModelItem*>(index.internalPointer());
}

QModelIndex FfVideoModel::itemIndex(const FfVideoModelItem* item, int column) const
{
    // The root maps to the invalid index, so the row calls at the end of the file address the top
    // level when they are given the root as parent.
    if (!item || item == m_root)
        return QModelIndex();
    // The row is asked of the entry each time, so the index matches its present place even after a
    // move.
    const int row = item->index();
    if (row < 0)
        return QModelIndex();
    return createIndex(row, column, const_cast<FfVideoModelItem*>(item));
}

bool FfVideoModel::visitTree(const FfVideoModelItem* from, ItemVisitor visit, void* context)
{
    // Goes depth first, visiting an entry before its children and leaving out the starting entry.
    // The first visitor call that returns true ends the whole walk, as each level passes that true
    // upwards.
    for (int i = 0; i < from->itemCount(); ++i) {
        FfVideoModelItem* child = from->item(i);
        if (!child)
            continue;
        if (visit(child, context) || visitTree(child, visit, context))
            return true;
    }
    return false;
}

bool FfVideoModel::isItemValid(const FfVideoModelItem* item) const
{
    if (!item || !m_root || item == m_root)
        return false;
    // Only addresses are compared and the wanted pointer is never followed, so the question can be
    // put about an entry that may already be deleted.
    auto found = [](FfVideoModelItem* candidate, void* wanted) { return candidate == wanted; };
    return visitTree(m_root, found, const_cast<FfVideoModelItem*>(item));
}

bool FfVideoModel::isIndexValid(const QModelIndex& index) const
{
    return isItemValid(itemByModelIndex(index));
}

bool FfVideoModel::isItemVirtualRootItem(const QModelIndex& index) const
{
    return !index.isValid();
}

bool FfVideoModel::isItemFirstLevelItem(const QModelIndex& index) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    return item && item->parentItem() == m_root;
}

bool FfVideoModel::isItemSecondLevelItem(const QModelIndex& index) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    return item && item->parentItem() && item->parentItem()->parentItem() == m_root;
}

bool FfVideoModel::isItemFirstChild(const QModelIndex& index) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    return item && item->index() == 0;
}

bool FfVideoModel::isItemLastChild(const QModelIndex& index) const
{
    const FfVideoModelItem* item = itemByModelIndex(index);
    // The last row is one less than the count: row 2 of 3 entries. A lone entry is both first and
    // last.
    return item && item->parentItem() && item->index() + 1 == item->parentItem()->itemCount();
}

bool FfVideoModel::isAncestorItem(const FfVideoModelItem* ancestor, const FfVideoModelItem* item) const
{
    // The walk starts at the entry itself, so an entry counts as its own ancestor.
    // isDescendantItem() differs here, because visitTree() leaves out its starting entry.
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

bool FfVideoModel::isDescendantItem(const FfVideoModelItem* ancestor, const FfVideoModelItem* item) const
{
    if (!ancestor || !item)
        return false;
    auto found = [](FfVideoModelItem* candidate, void* wanted) { return candidate == wanted; };
    return visitTree(ancestor, found, const_cast<FfVideoModelItem*>(item));
}

FfVideoModelItem* FfVideoModel::topItemOfType(int type) const
{
    // Only the top level is searched and the first match wins, so a disc used inside a merge or a
    // clip is not found this way.
    for (int i = 0; m_root && i < m_root->itemCount(); ++i) {
        if (m_root->item(i)->itemType() == type)
            return m_root->item(i);
    }
    return nullptr;
}

FfVideoModelItem* FfVideoModel::getDVDItem() const
{
    return topItemOfType(FfVideoModelItem::TypeDVD);
}

FfVideoModelItem* FfVideoModel::getBDItem() const
{
    return topItemOfType(FfVideoModelItem::TypeBD);
}

QList<FfVideoModelItem*> FfVideoModel::discEntries(int discType,
                                                   bool (FfMediaInputItem::*isSource)() const) const
{
    QList<FfVideoModelItem*> entries;
    for (int i = 0; m_root && i < m_root->itemCount(); ++i) {
        FfVideoModelItem* top = m_root->item(i);
        const int type = top->itemType();
        // A disc can be in use in three ways: as an entry of its own, as a part of a merged entry,
        // or as the source of a clip. A merged entry adds one result for each matching part, while
        // a disc entry or a clip adds itself once.
        if (type == discType) {
            entries << top;
        } else if (type == FfVideoModelItem::TypeMerged) {
            for (int j = 0; j < top->itemCount(); ++j) {
                auto* input = qobject_cast<FfMediaInputItem*>(top->item(j));
                if (input && (input->*isSource)())
                    entries << input;
            }
        } else if (auto* clip = qobject_cast<FfTrimItem*>(top)) {
            // A clip reads from its source, whatever its segments are called.
            if ((clip->sourceItem()->*isSource)())
                entries << clip;
        }
    }
    return entries;
}

bool FfVideoModel::hasDVDItem() const
{
    // Unlike getDVDItem(), this also counts merges and clips that read from a DVD.
    return !discEntries(FfVideoModelItem::TypeDVD, &FfMediaInputItem::isDVDSourceItem).isEmpty();
}

bool FfVideoModel::hasBDItem() const
{
    return !discEntries(FfVideoModelItem::TypeBD, &FfMediaInputItem::isBDSourceItem).isEmpty();
}

void FfVideoModel::setProfileModel(FfProfileModel* model)
{
    // The old connection is dropped first, so a replaced profile model no longer reaches this one,
    // and setting the same model twice does not connect it twice.
    if (m_profileModel)
        disconnect(m_profileModel, &FfProfileModel::userprofileDelete, this,
                   &FfVideoModel::itemProfileDelete);
    m_profileModel = model;
    if (m_profileModel)
        connect(m_profileModel, &FfProfileModel::userprofileDelete, this, &FfVideoModel::itemProfileDelete);
}

FfProfileItem* FfVideoModel::profileByModelIndex(const QModelIndex& index) const
{
    return m_profileModel ? m_profileModel->profileByModelIndex(index) : nullptr;
}

QVariant FfVideoModel::profileData(const QModelIndex& index, int role) const
{
    return m_profileModel ? m_profileModel->data(index, role) : QVariant();
}

bool FfVideoModel::isDisableAudioCanPerformed(const QModelIndex& profileIndex) const
{
    const FfProfileItem* profile = profileByModelIndex(profileIndex);
    // False when no profile is found, and for the pair of .mp4 and psp. Both parts have to match,
    // so another format with the .mp4 extension still passes.
    return profile &&
           !(profile->format_ext == QLatin1String(".mp4") && profile->format_name == QLatin1String("psp"));
}

void FfVideoModel::checkAll()
{
    m_root->setCheckState(Qt::Checked);
}

void FfVideoModel::uncheckAll()
{
    m_root->setCheckState(Qt::Unchecked);
}

bool FfVideoModel::isVirtualRootChecked() const
{
    return m_root->checkState() == Qt::Checked;
}

bool FfVideoModel::isVirtualRootUnchecked() const
{
    return m_root->checkState() == Qt::Unchecked;
}

bool FfVideoModel::isAllFirstLevelItemStatus(Qt::CheckState state) const
{
    // An empty list passes for whatever state is asked, as there is no entry to contradict it.
    for (int i = 0; i < m_root->itemCount(); ++i) {
        if (m_root->item(i)->checkState() != state)
            return false;
    }
    return true;
}

void FfVideoModel::checkIndex(const QModelIndex& index)
{
    if (FfVideoModelItem* item = itemByModelIndex(index))
        item->setCheckState(Qt::Checked);
}

void FfVideoModel::uncheckIndex(const QModelIndex& index)
{
    if (FfVideoModelItem* item = itemByModelIndex(index))
        item->setCheckState(Qt::Unchecked);
}

bool FfVideoModel::isShownItem(const FfVideoModelItem* item) const
{
    // An item built off the tree, or an output folded into its entry's row,
    // has a row number but no row in the model.
    for (; item && item != m_root; item = item->parentItem()) {
        const FfVideoModelItem* parent = item->parentItem();
        if (!parent)
            return false;
        // The row has to lie within the count the parent reports to the views. If a parent counts
        // 1 row, an entry it numbers 1 is not shown, and neither is anything below that entry.
        const int row = parent->itemIndex(item);
        if (row < 0 || row >= parent->itemCount())
            return false;
    }
    return item == m_root;
}

void FfVideoModel::itemDataChanged(FfVideoModelItem* item, int column)
{
    if (!item || column == -1 || !m_root)
        return;
    // The root has no index that dataChanged() could name, so its check state is announced by a
    // signal of its own.
    if (item == m_root) {
        emit virtualRootCheckStateChanged();
        return;
    }
    if (isShownItem(item))
        emit dataChanged(itemIndex(item, column), itemIndex(item, column));
}

void FfVideoModel::itemDataChanged(FfVideoModelItem* item, const char* key)
{
    if (!item || !key)
        return;
    const int column = keyColumn(key);
    if (column >= 0)
        itemDataChanged(item, column);
}

void FfVideoModel::itemChanged(FfVideoModelItem* item)
{
    const QModelIndex first = itemIndex(item, 0);
    // One signal covers the row from column 0 to the last column. Without columns the last one
    // would be -1, hence the test of the count.
    if (first.isValid() && columnCount() > 0 && isShownItem(item))
        emit dataChanged(first, itemIndex(item, columnCount() - 1));
}

bool FfVideoModel::notifyModelIndexChanged(const QModelIndex& index)
{
    emit dataChanged(index, index);
    return true;
}

bool FfVideoModel::notifyIndexEditDataChanged(const QModelIndex& index)
{
    emit editDataChanged(index);
    return true;
}

bool FfVideoModel::appendItems(const QList<FfVideoModelItem*>& items)
{
    // Entries go under the root before they leave the incoming set, so they are in at least one of
    // the two places throughout. If the root refuses them they stay incoming.
    if (!m_root->addItemsWithUpdate(items, -1))
        return false;
    for (FfVideoModelItem* item : items)
        removeIncomingItem(item);
    return true;
}

void FfVideoModel::addIncomingItem(FfVideoModelItem* item)
{
    if (!item)
        return;
    {
        // The lock covers the set alone and is released before the name index is called.
        QMutexLocker lock(&m_incomingLock);
        m_incomingItems.insert(item);
    }
    m_outputNames.count(item, OutputNameIndex::Incoming);
}

void FfVideoModel::removeIncomingItem(FfVideoModelItem* item)
{
    {
        QMutexLocker lock(&m_incomingLock);
        // Only an entry that was in the set is uncounted, so appendItems() can pass entries that
        // were never incoming without upsetting the count.
        if (!m_incomingItems.remove(item))
            return;
    }
    m_outputNames.uncount(item, OutputNameIndex::Incoming);
}

void FfVideoModel::noteChildrenChanged(FfVideoModelItem* container, const QList<FfVideoModelItem*>& children,
                                       bool added)
{
    // Once the root is gone the model is going: an entry kept off the list
    // still names the old root as its parent, and no name is asked for again.
    if (!m_root)
        return;
    // Only top-level entries are counted in the name index. A change further down just marks its
    // container as changed.
    if (container != m_root) {
        m_outputNames.markChanged(container);
        return;
    }
    for (FfVideoModelItem* child : children) {
        if (added)
            m_outputNames.count(child, OutputNameIndex::InList);
        else
            m_outputNames.uncount(child, OutputNameIndex::InList);
    }
}

void FfVideoModel::noteOutputsChanged(FfVideoModelItem* item)
{
    if (!m_root)
        return;
    m_outputNames.markChanged(item);
}

void FfVideoModel::forgetItem(FfVideoModelItem* item)
{
    // There is no test of m_root, unlike in the note methods: entries are also deleted after the
    // root, and the index must not keep their pointers.
    m_outputNames.forget(item);
}

bool FfVideoModel::isOutputNameFree(FfVideoModelItem* asker, const QString& fileName)
{
    if (!m_root->checkOutputFileNameUsablity(asker, fileName))
        return false;
    // The lock is held for the whole loop so that the set cannot change under it.
    QMutexLocker lock(&m_incomingLock);
    for (FfVideoModelItem* item : qAsConst(m_incomingItems)) {
        // An incoming asker is not compared with itself, or its present name could block the very
        // name it asks about.
        if (item != asker && !item->checkOutputFileNameUsablity(asker, fileName))
            return false;
    }
    return true;
}

QString FfVideoModel::buildUsableOutputBaseName(FfVideoModelItem* item, const QString& base,
                                                const QString& extension)
{
    // An output asking is the usual case and is answered from the names kept;
    // any other asker walks the list.
    auto* output = qobject_cast<FfMediaOutputItem*>(item);
    // A null item is also answered from the kept names, with a null asker.
    if (!item || output)
        return m_outputNames.usableBaseName(output, base, extension);
    QString candidate = base;
    // Each number is put on the original base and not on the last candidate, so numbers do not
    // pile up. The extension takes part in the test but is not in the result.
    for (int n = 1; !isOutputNameFree(item, candidate + extension); ++n)
        candidate = OutputNaming::numbered(base, n);
    return candidate;
}

QString FfVideoModel::buildUsableMergeItemName() const
{
    const QString base = tr("Merge");
    auto used = [this](const QString& name) {
        for (int i = 0; i < m_root->itemCount(); ++i) {
            const FfVideoModelItem* top = m_root->item(i);
            if (top->itemType() == FfVideoModelItem::TypeMerged && top->name() == name)
                return true;
        }
        return false;
    };
    QString name = base;
    // The lowest free number is taken. With "Merge" and "Merge(1)" in use the result is
    // "Merge(2)", and if "Merge(1)" is later removed its name is given out again.
    for (int n = 1; used(name); ++n)
        name = tr("Merge(%1)").arg(n);
    return name;
}

QString FfVideoModel::buildUsableTrimItemName(const QString& base, QString& usedBase) const
{
    auto used = [this](const QString& name) {
        for (int i = 0; i < m_root->itemCount(); ++i) {
            const FfVideoModelItem* top = m_root->item(i);
            if (top->itemType() == FfVideoModelItem::TypeTrim && top->name() == name)
                return true;
        }
        return false;
    };
    // The caller gets back the base that ended up in the name, without the "Clip-" part. It is set
    // even when the first name is free.
    usedBase = base;
    QString name = tr("Clip-%1").arg(usedBase);
    for (int n = 1; used(name); ++n) {
        // The number goes into the base before the prefix is added, so the returned base and the
        // clip's name carry the same number.
        usedBase = OutputNaming::numbered(base, n);
        name = tr("Clip-%1").arg(usedBase);
    }
    return name;
}

int FfVideoModel::move(const QModelIndex& index, int (FfVideoModelItemContainer::*step)(FfVideoModelItem*))
{
    FfVideoModelItem* item = itemByModelIndex(index);
    // Only an entry whose parent is a container can move. In other cases, including an invalid
    // index, the result is -1; otherwise it is whatever the container's step returns.
    auto* container = item ? qobject_cast<FfVideoModelItemContainer*>(item->parentItem()) : nullptr;
    return container ? (container->*step)(item) : -1;
}

int FfVideoModel::moveTop(const QModelIndex& index)
{
    return move(index, &FfVideoModelItemContainer::moveItemTopWithUpdate);
}

int FfVideoModel::moveUp(const QModelIndex& index)
{
    return move(index, &FfVideoModelItemContainer::moveItemUpWithUpdate);
}

int FfVideoModel::moveDown(const QModelIndex& index)
{
    return move(index, &FfVideoModelItemContainer::moveItemDownWithUpdate);
}

int FfVideoModel::moveBottom(const QModelIndex& index)
{
    return move(index, &FfVideoModelItemContainer::moveItemBottomWithUpdate);
}

bool FfVideoModel::useGlobalOutputConflictMethod(bool& overwrite) const
{
    // The choice is written out even when the result is false, so the caller should heed it only
    // when the result is true.
    overwrite = m_conflictChoiceOverwrite;
    return m_conflictChoiceInForce;
}

void FfVideoModel::setGlobalOutputConflictMethod(bool inForce, bool overwrite)
{
    m_conflictChoiceInForce = inForce;
    m_conflictChoiceOverwrite = overwrite;
}

namespace {

QByteArray fileTextOf(const COOutput* output)
{
    // The length is capped at the size of the field, so a path that fills it without a closing
    // zero is not read past its end.
    return QByteArray(output->file, int(qstrnlen(output->file, sizeof output->file)));
}

} // namespace

void FfVideoModel::setOutputAnswer(const COOutput* output, const COOutputAnswer& answer)
{
    // The key is the path text and not the record's address, so another record with the same path
    // finds the same answer. A later answer for that path replaces the earlier one.
    if (output)
        m_outputAnswers.insert(fileTextOf(output), answer);
}

const COOutputAnswer* FfVideoModel::outputAnswer(const COOutput* output) const
{
    // A null output takes the same way out as an unknown path. The pointer returned leads into the
    // stored answers, so use it before they are changed again.
    const auto it = output ? m_outputAnswers.constFind(fileTextOf(output)) : m_outputAnswers.constEnd();
    return it == m_outputAnswers.constEnd() ? nullptr : &it.value();
}

bool FfVideoModel::isAddedItemByItemPath(const QString& path) const
{
    // The same file may be named through a link, with "." and ".." parts, or
    // by another hard link: the kernel's file is compared.
    struct Search
    {
        QString wanted;
        struct stat file;
        bool found = false;
    } search{QFileInfo(path).canonicalFilePath(), {}};
    // A path that leads to no existing file has an empty canonical form. With nothing to compare,
    // it counts as not added.
    if (search.wanted.isEmpty() || ::stat(QFile::encodeName(search.wanted).constData(), &search.file) != 0)
        return false;
    visitTree(
        m_root,
        [](FfVideoModelItem* item, void* context) {
            auto* state = static_cast<Search*>(context);
            CIInput* input = item->input();
            // An entry without an input record is passed over; returning false lets the walk go on
            // to its children.
            if (!input)
                return false;
            QString source = QString::fromUtf8(input->file, int(qstrnlen(input->file, sizeof(input->file))));
            // The six characters of the prefix are cut off so that the rest can be used as a path:
            // "ufile:/a/b.mp4" becomes "/a/b.mp4".
            if (source.startsWith(QLatin1String("ufile:")))
                source = source.mid(6);
            struct stat st;
            // Equal canonical paths settle links and dotted parts. Hard links keep different
            // paths, so device and inode numbers are compared next. A source that no longer exists
            // matches neither way, since its canonical path is empty and the wanted one is not.
            state->found = QFileInfo(source).canonicalFilePath() == state->wanted ||
                           (::stat(QFile::encodeName(source).constData(), &st) == 0 &&
                            st.st_dev == state->file.st_dev && st.st_ino == state->file.st_ino);
            return state->found;
        },
        &search);
    return search.found;
}

QImage FfVideoModel::viewThumb(QImage (FfVideoView::*getter)()) const
{
    // Without a view there are no pictures, and the caller gets a null image.
    return m_view ? (m_view->*getter)() : QImage();
}

// The getters from here on differ only in the view method they pass, so a new kind of thumbnail
// needs a matching getter in the view.
QImage FfVideoModel::imgThumbVideoImage() const
{
    return viewThumb(&FfVideoView::imgThumbVideoImage);
}
QImage FfVideoModel::imgThumbAudioImage() const
{
    return viewThumb(&FfVideoView::imgThumbAudioImage);
}
QImage FfVideoModel::imgThumbMergeImage() const
{
    return viewThumb(&FfVideoView::imgThumbMergeImage);
}
QImage FfVideoModel::imgThumbTrimImage() const
{
    return viewThumb(&FfVideoView::imgThumbTrimImage);
}
QImage FfVideoModel::imgThumbTrimMergeImage() const
{
    return viewThumb(&FfVideoView::imgThumbTrimMergeImage);
}
QImage FfVideoModel::imgThumbDVDImage() const
{
    return viewThumb(&FfVideoView::imgThumbDVDImage);
}
QImage FfVideoModel::imgThumbBDImage() const
{
    return viewThumb(&FfVideoView::imgThumbBDImage);
}
QImage FfVideoModel::imgThumbCueImage() const
{
    return viewThumb(&FfVideoView::imgThumbCueImage);
}
QImage FfVideoModel::imgThumbChapterImage() const
{
    return viewThumb(&FfVideoView::imgThumbChapterImage);
}
// The small pictures come from view getters of their own; nothing is scaled down here.
QImage FfVideoModel::imgThumbVideoImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbVideoImageSmall);
}
QImage FfVideoModel::imgThumbAudioImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbAudioImageSmall);
}
QImage FfVideoModel::imgThumbMergeImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbMergeImageSmall);
}
QImage FfVideoModel::imgThumbTrimImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbTrimImageSmall);
}
QImage FfVideoModel::imgThumbTrimMergeImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbTrimMergeImageSmall);
}
QImage FfVideoModel::imgThumbDVDImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbDVDImageSmall);
}
QImage FfVideoModel::imgThumbBDImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbBDImageSmall);
}
QImage FfVideoModel::imgThumbCueImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbCueImageSmall);
}
QImage FfVideoModel::imgThumbChapterImageSmall() const
{
    return viewThumb(&FfVideoView::imgThumbChapterImageSmall);
}

void FfVideoModel::beginInsertItemRows(FfVideoModelItem* parent, int first, int last)
{
    // Qt wants this call before the list changes and endInsertItemRows() after it. The rows are
    // those the new entries will have, both ends included: three entries added after two existing
    // ones are rows 2 to 4.
    beginInsertRows(itemIndex(parent, 0), first, last);
}

void FfVideoModel::endInsertItemRows()
{
    endInsertRows();
}

void FfVideoModel::beginRemoveItemRows(FfVideoModelItem* parent, int first, int last)
{
    // The rows are numbered as they stand before the removal, both ends included, so taking the
    // first two of five entries is 0 to 1. The entries must still be in place when this is called.
    beginRemoveRows(itemIndex(parent, 0), first, last);
}

void FfVideoModel::endRemoveItemRows()
{
    endRemoveRows();
}
