/*
 * Gives a node of the conversion list its default behaviour. Questions about children, inputs,
 * outputs, profiles and conversion get neutral answers here, which subclasses replace where they
 * have something to offer. Name, pictures, check state and play state are really stored. A changed
 * check or play state is stored first, then reported to the model under a column key, and a check
 * change also goes up to the parent item. Row notices pass through to the model in begin and end
 * pairs, and an item without a model skips every such call.
 */
#include "FfVideoModelItem.h"

#include "FfProfileItem.h"
#include "FfVideoModel.h"
#include "ProfileExtension.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>

// Each key is also the untranslated header text: QT_TRANSLATE_NOOP marks the literal for the
// translation tools and yields it unchanged. Rewording a key therefore also changes the text that
// translations are looked up by.
const char* FfVideoModelItem::ffvideo_column_index = QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Index");
const char* FfVideoModelItem::ffvideo_column_name =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "File Name");
const char* FfVideoModelItem::ffvideo_column_resolution =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Resolution");
// The key's text differs from its name here: this one reads "Original Length", while "Duration" is
// the text of the trimmed length below. Code that compares with the literal "Duration" reaches the
// trimmed column.
const char* FfVideoModelItem::ffvideo_column_duration =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Original Length");
const char* FfVideoModelItem::ffvideo_column_trimmed_length =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Duration");
const char* FfVideoModelItem::ffvideo_column_profile =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Profile");
const char* FfVideoModelItem::ffvideo_column_status =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Status");
const char* FfVideoModelItem::ffvideo_column_output =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Output Name");
const char* FfVideoModelItem::ffvideo_column_estimated_size =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Estimated Size");
const char* FfVideoModelItem::ffvideo_column_filepath =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "File Path");
const char* FfVideoModelItem::ffvideo_column_operation =
    QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Operation");
const char* FfVideoModelItem::ffvideo_column_3dflags = QT_TRANSLATE_NOOP("FfVideo_ColumnName_String", "Type");
// Has to equal the context written in the macros above, because a translation is found by context
// and source text together.
const char* FfVideoModelItem::ffvideo_columnname_context = "FfVideo_ColumnName_String";
const char* FfVideoModelItem::ffvideo_columntooltip_context = "FfVideo_ColumnToolTip_String";

// Entry n here and entry n of the tooltip table belong to the same column, so a new column goes
// into both at the same position.
const char* FfVideoModelItem::ffvideo_columnname_translate[12] = {
    ffvideo_column_index,    ffvideo_column_name,           ffvideo_column_resolution,
    ffvideo_column_duration, ffvideo_column_trimmed_length, ffvideo_column_profile,
    ffvideo_column_status,   ffvideo_column_output,         ffvideo_column_estimated_size,
    ffvideo_column_filepath, ffvideo_column_operation,      ffvideo_column_3dflags};

// The texts match the headers but carry their own context, so a tooltip can be translated
// differently. They are written out again because the translation tools need literals.
const char* FfVideoModelItem::ffvideo_columntooltip_translate[12] = {
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Index"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "File Name"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Resolution"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Original Length"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Duration"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Profile"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Status"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Output Name"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Estimated Size"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "File Path"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Operation"),
    QT_TRANSLATE_NOOP("FfVideo_ColumnToolTip_String", "Type")};

QSize FfVideoModelItem::smallThumbnailSize()
{
    // The casts cut off fractions: a zoom of 1.5 gives 72 x 54, and 1.33 gives 63 x 47 from 63.84
    // and 47.88.
    const double zoom = uxSrcMgr::getZoomDPI();
    return QSize(int(48 * zoom), int(36 * zoom));
}

FfVideoModelItem::FfVideoModelItem(FfVideoModel* model, QObject* parent) : QObject(parent), m_model(model)
{
}

FfVideoModelItem::~FfVideoModelItem()
{
    // The subclass parts are already destroyed here, so a virtual call that the model makes on
    // this item reaches the base version; itemType() would answer TypeBase. The model has to be
    // alive at this point, or have been cleared with setModel(nullptr).
    if (m_model)
        m_model->forgetItem(this);
}

bool FfVideoModelItem::isDisableAudioCanPerformed(const QModelIndex& profileIndex)
{
    return m_model && m_model->isDisableAudioCanPerformed(profileIndex);
}

// Call this before the children change and the end call after it, with the same model set
// throughout. Both rows are inclusive, so one new child at row 3 is announced as 3, 3.
void FfVideoModelItem::modelBeginInsertRows(FfVideoModelItem* parent, int first, int last)
{
    if (m_model)
        m_model->beginInsertItemRows(parent, first, last);
}

void FfVideoModelItem::modelEndInsertRows()
{
    if (m_model)
        m_model->endInsertItemRows();
}

// The rows must still be in place when this is called, since views may look at them before they
// go.
void FfVideoModelItem::modelBeginRemoveRows(FfVideoModelItem* parent, int first, int last)
{
    if (m_model)
        m_model->beginRemoveItemRows(parent, first, last);
}

void FfVideoModelItem::modelEndRemoveRows()
{
    if (m_model)
        m_model->endRemoveItemRows();
}

// A node is a leaf by default: no children, a null item for any row, and -1 for any child that is
// looked up.
int FfVideoModelItem::itemCount() const
{
    return 0;
}

FfVideoModelItem* FfVideoModelItem::item(int) const
{
    return nullptr;
}

int FfVideoModelItem::itemIndex(const FfVideoModelItem*) const
{
    return -1;
}

void FfVideoModelItem::setItemIndex(FfVideoModelItem*, int)
{
}
void FfVideoModelItem::onItemCheckStateChanged(FfVideoModelItem*, Qt::CheckState)
{
}
// Adding to a leaf does nothing: the child is neither stored nor deleted, so it stays with the
// caller. The insert calls below behave alike.
void FfVideoModelItem::appendItem(FfVideoModelItem*)
{
}
void FfVideoModelItem::appendItem(const QList<FfVideoModelItem*>&)
{
}
void FfVideoModelItem::insertItem(int, FfVideoModelItem*)
{
}
void FfVideoModelItem::insertItem(int, const QList<FfVideoModelItem*>&)
{
}
void FfVideoModelItem::removeItem(int)
{
}
void FfVideoModelItem::removeItem(FfVideoModelItem*)
{
}
void FfVideoModelItem::removeAll(bool)
{
}

int FfVideoModelItem::itemType() const
{
    return TypeBase;
}

int FfVideoModelItem::index() const
{
    // The row is looked up in the parent on each call instead of being stored, so it cannot go
    // stale when siblings move. A node without a parent answers -1.
    return m_parentItem ? m_parentItem->itemIndex(this) : -1;
}

void FfVideoModelItem::setIndex(int row)
{
    // Only the parent can reorder its children, so a node without one ignores the request.
    if (m_parentItem)
        m_parentItem->setItemIndex(this, row);
}

Qt::CheckState FfVideoModelItem::checkState() const
{
    return m_checkState;
}

void FfVideoModelItem::setCheckState(Qt::CheckState state)
{
    // An unchanged state ends here, which also stops a change from circling when a parent sets its
    // children in answer to one of them.
    if (state == m_checkState)
        return;
    // Stored before anyone is told, so that a parent working out its own state from its children
    // already reads the new value.
    m_checkState = state;
    notifyDataChanged(ffvideo_column_name);
    if (m_parentItem)
        m_parentItem->onItemCheckStateChanged(this, state);
}

QString FfVideoModelItem::name() const
{
    return m_name;
}

void FfVideoModelItem::setName(const QString& name)
{
    // No notice goes out, unlike with the check state; a caller that renames a shown item has to
    // report the change itself.
    m_name = name;
}

bool FfVideoModelItem::isDecorationThumbnailValid() const
{
    return !m_decorationThumbnail.isNull();
}

QImage FfVideoModelItem::decorationThumbnail() const
{
    // A picture set for the cell wins. Otherwise one is scaled from the full thumbnail on each
    // call and not kept; with neither, the result is a null image.
    if (!m_decorationThumbnail.isNull() || m_thumbnail.isNull())
        return m_decorationThumbnail;
    return m_thumbnail.scaled(smallThumbnailSize(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void FfVideoModelItem::setDecorationThumbnail(const QImage& picture)
{
    // Scaled once, at the zoom of this moment. A null picture clears the stored one, so
    // decorationThumbnail() falls back to the full thumbnail. The aspect ratio is ignored: at zoom
    // 1 a 1920 x 1080 frame is squeezed to 48 x 36.
    m_decorationThumbnail = picture.isNull() ? QImage()
                                             : picture.scaled(smallThumbnailSize(), Qt::IgnoreAspectRatio,
                                                              Qt::FastTransformation);
}

void FfVideoModelItem::setDecorationThumbnailByFile(const QString& path)
{
    // A file that cannot be read gives a null image and so clears the cell's picture.
    setDecorationThumbnail(QImage(path));
}

QImage FfVideoModelItem::thumbnail() const
{
    return m_thumbnail;
}

void FfVideoModelItem::setThumbnail(const QImage& picture)
{
    m_thumbnail = picture;
}

void FfVideoModelItem::setThumbnailByFile(const QString& path)
{
    setThumbnail(QImage(path));
}

QModelIndex FfVideoModelItem::profileIndex() const
{
    return QModelIndex();
}

bool FfVideoModelItem::checkProfileUsablity(FfProfileItem*, bool, bool, QString&)
{
    return true;
}

bool FfVideoModelItem::setProfileIndex(const QModelIndex&, const FfProfileItem*, bool, bool, QString&)
{
    // Reports success although nothing is stored: profileIndex() stays invalid for a node that
    // does not override both.
    return true;
}

CIInput* FfVideoModelItem::input()
{
    return nullptr;
}

FfCropHelper* FfVideoModelItem::ffCropHelper()
{
    return nullptr;
}

FfWatermarkHelper* FfVideoModelItem::ffWatermarkHelper()
{
    return nullptr;
}

bool FfVideoModelItem::updateInputData(const CIInput*, const FfCropHelper*, const FfWatermarkHelper*)
{
    return false;
}

void FfVideoModelItem::onApplyWatermark2All(const CIInput*, const FfWatermarkHelper*)
{
}

int FfVideoModelItem::inputList(CIInput*, int)
{
    return 0;
}

int FfVideoModelItem::outputCount(bool) const
{
    // Agrees with output() below, which has nothing to return, so a loop over the count never
    // meets the null.
    return 0;
}

COOutput* FfVideoModelItem::output(int, bool)
{
    return nullptr;
}

bool FfVideoModelItem::onPrevOutputItemChanged(FfVideoModelItem*, const FfProfileItem*, bool, bool, QString&)
{
    return true;
}

int FfVideoModelItem::getKeepOriginalFrameRateValue()
{
    return 0;
}

FfVideoModelItem::SnapshotResult FfVideoModelItem::saveSnapshotPicture(QImage, bool, QString*)
{
    // Neither saved nor failed; path is left as the caller set it.
    return SnapshotNotKept;
}

FfVideoModelItem::ProcessState FfVideoModelItem::processState() const
{
    return ProcessNone;
}

void FfVideoModelItem::setProcessState(ProcessState)
{
}

int FfVideoModelItem::processPercentage() const
{
    // -1 keeps "no progress to show" apart from 0 percent.
    return -1;
}

void FfVideoModelItem::setProcessPercentage(int)
{
}

FfVideoModelItem::PlayState FfVideoModelItem::playState() const
{
    return m_playState;
}

void FfVideoModelItem::setPlayState(PlayState state)
{
    // Repeated reports of the same state cause no repaint. A real change refreshes the File Name
    // cell and, unlike a tick, is not passed to the parent.
    if (state == m_playState)
        return;
    m_playState = state;
    notifyDataChanged(ffvideo_column_name);
}

bool FfVideoModelItem::setAudioTrack(int)
{
    return true;
}

bool FfVideoModelItem::setSubtitleTrack(int)
{
    return true;
}

void FfVideoModelItem::getAudioInputsEx(QMap<int, CI_AudioInfo>** out)
{
    // The caller's pointer is set to null, not left as it was, so it can be tested after the call.
    // A null out is accepted.
    if (out)
        *out = nullptr;
}

void FfVideoModelItem::getSubtitleEx(QMap<int, CI_Subtitle>** out)
{
    if (out)
        *out = nullptr;
}

bool FfVideoModelItem::isContainDVDItem()
{
    return false;
}

bool FfVideoModelItem::isContainBDItem()
{
    return false;
}

bool FfVideoModelItem::checkOutputFileNameUsablity(FfVideoModelItem*, const QString&) const
{
    return true;
}

void FfVideoModelItem::collectOutputItems(QVector<const FfMediaOutputItem*>&) const
{
}

QVariant FfVideoModelItem::nameData(int role) const
{
    // Flags and states are handed over as int, the form in which views read these roles. Any other
    // role gets an invalid QVariant, which leaves the view to its default.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return name();
    case Qt::DecorationRole:
        return decorationThumbnail();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::CheckStateRole:
        return int(checkState());
    }
    return QVariant();
}

bool FfVideoModelItem::setCheckStateData(const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole)
        return false;
    // The number is taken as a Qt::CheckState: 0 unchecked, 1 partially checked, 2 checked. The
    // edit counts as accepted even when the state was already set.
    setCheckState(Qt::CheckState(value.toInt()));
    return true;
}

bool FfVideoModelItem::hasUsableProfile(const QModelIndex& profileIndex, QString& why,
                                        const QString& emptyText) const
{
    // An index that was never set, or whose row has gone, is refused with the caller's own
    // wording.
    if (profileIndex.row() < 0 || profileIndex.column() < 0 || !profileIndex.model()) {
        why = emptyText;
        return false;
    }
    // Without a model there is no catalogue to ask, so an index that passed the test above counts
    // as usable. With a model, a null profile means the entry has left the catalogue.
    const FfProfileItem* profile = m_model ? m_model->profileByModelIndex(profileIndex) : nullptr;
    if (m_model && !profile) {
        why = QCoreApplication::translate("FfVideoModelItem", "The output profile no longer exists.");
        return false;
    }
    if (profile) {
        // The refusal text doubles as the verdict: empty means usable, so why is emptied on
        // success here, while the path without a profile leaves it untouched.
        why = ProfileExtension::refusal(profile->name(), profile->format_ext);
        return why.isEmpty();
    }
    return true;
}

bool FfVideoModelItem::isConvertExecutable(QString&)
{
    return true;
}

bool FfVideoModelItem::prepareConvert(const QString&, QWidget*)
{
    return true;
}

double FfVideoModelItem::calcConvertTime()
{
    // Adds nothing to the total seconds of a run.
    return 0.0;
}

void FfVideoModelItem::notifyDataChanged(const char* key)
{
    if (m_model)
        m_model->itemDataChanged(this, key);
}
