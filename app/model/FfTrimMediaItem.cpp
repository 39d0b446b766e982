/*
 * Makes a segment behave as a full media item while its clip is unmerged, and as a silent part of
 * the clip once the clip is merged. Each init method copies a source and sets the cut through
 * takeCut, then prepares the segment's own output. The overrides ask isMerged on each call and
 * either pass to FfMediaItem or answer that there is no output here. A joined segment still takes
 * 3D and watermark settings, as its input is what the clip reads.
 */
#include "FfTrimMediaItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfTrimItem.h"

#include <QFileInfo>

// The parent must be the clip itself. With another parent the cast gives null, and the segment
// then shows no data, takes no edits and reports no outputs.
FfTrimMediaItem::FfTrimMediaItem(FfVideoModel* model, QObject* parent)
    : FfMediaItem(model, parent), m_trimItem(qobject_cast<FfTrimItem*>(parent))
{
}

FfTrimMediaItem::~FfTrimMediaItem() = default;

QString FfTrimMediaItem::buildOutputName(const QString& address)
{
    // An ordinary path is left to QFileInfo, which drops only the last suffix: "Film.part1.mkv"
    // gives "Film.part1".
    if (!address.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive))
        return QFileInfo(address).completeBaseName();
    const int slash = address.lastIndexOf(QLatin1Char('/'));
    const int dot = address.lastIndexOf(QLatin1Char('.'));
    const int from = slash + 1;
    // A dot counts only after the last slash. "apple:a/b.m4v" has its slash at 7 and its dot at 9,
    // giving "b"; in "apple:a.b/c" the dot comes before the slash, so the name runs to the end and
    // gives "c".
    const int to = dot > slash ? dot : address.size();
    return address.mid(from, to - from);
}

bool FfTrimMediaItem::takeCut(FfVideoModelItem* source, double start, double end)
{
    if (!m_inputItem->copy(source))
        return false;
    CIInput* record = m_inputItem->input();
    // Written after the copy, which would otherwise bring in the source's own cut. The record
    // holds a length, not an end: a cut from 12.5 to 20 stores 12.5 and 7.5.
    record->trimStart = start;
    record->trimLength = end - start;
    return true;
}

bool FfTrimMediaItem::initByMediaItem(FfVideoModelItem* media, double start, double end,
                                      const QModelIndex& profileIndex)
{
    if (!media || !takeCut(media, start, end))
        return false;
    outputItem(0)->init(profileIndex, buildOutputName(m_inputItem->path()));
    m_inputItem->onSetProfileIndex(profileIndex, nullptr);
    return true;
}

bool FfTrimMediaItem::initByTrimMediaItem(FfTrimMediaItem* old, double start, double end, bool copyOutput,
                                          const QModelIndex& profileIndex)
{
    // start and end replace the old segment's cut and are not added to it, so both count from the
    // start of the source.
    if (!old || !takeCut(old->inputItem(), start, end))
        return false;
    if (copyOutput) {
        // The copied output brings its own settings, so the profile index is left unused on this
        // path.
        outputItem(0)->copy(old->outputItem(0));
        return true;
    }
    outputItem(0)->init(profileIndex, buildOutputName(m_inputItem->path()));
    m_inputItem->onSetProfileIndex(profileIndex, nullptr);
    return true;
}

bool FfTrimMediaItem::initByTrimItem(FfTrimItem* clip, double start, double end,
                                     const QModelIndex& profileIndex)
{
    // The segment keeps the 3D settings of the clip's source copy.
    if (!clip || !takeCut(clip->sourceItem(), start, end))
        return false;
    // onSetProfileIndex is not called here, unlike in the other two init methods, because it would
    // change the 3D settings just copied from the clip.
    outputItem(0)->init(profileIndex, buildOutputName(m_inputItem->path()));
    return true;
}

bool FfTrimMediaItem::setOutputNameWithoutCheck(const QString& name)
{
    FfMediaOutputItem* first = outputItem(0);
    return first && first->setOutputNameWithoutCheck(name);
}

bool FfTrimMediaItem::isMerged() const
{
    // Also false without a clip, which is why several methods test m_trimItem separately.
    return m_trimItem && m_trimItem->isMerged();
}

int FfTrimMediaItem::itemType() const
{
    return TypeTrimMedia;
}

QModelIndex FfTrimMediaItem::profileIndex() const
{
    // A joined segment has no profile of its own to show; the clip's output holds it.
    return m_trimItem && !isMerged() ? FfMediaItem::profileIndex() : QModelIndex();
}

bool FfTrimMediaItem::setProfileIndex(const QModelIndex& index, const FfProfileItem* profile, bool skipCheck,
                                      bool quiet, QString& why)
{
    if (m_trimItem && !isMerged())
        return FfMediaItem::setProfileIndex(index, profile, skipCheck, quiet, why);
    // A joined segment follows its clip's output: only the 3D settings change.
    m_inputItem->onSetProfileIndex(index, profile);
    return true;
}

void FfTrimMediaItem::onApplyWatermark2All(const CIInput* input, const FfWatermarkHelper* watermark)
{
    if (!m_trimItem)
        return;
    if (!isMerged()) {
        FfMediaItem::onApplyWatermark2All(input, watermark);
        return;
    }
    // The watermark is fitted to the clip's output size, because a joined segment's own output is
    // not the one written.
    if (const COOutput* clipOutput = m_trimItem->output(0, false))
        m_inputItem->procApplyWatermark2All(input, watermark, clipOutput->width, clipOutput->height);
}

int FfTrimMediaItem::outputCount(bool checkedOnly) const
{
    // Zero when joined, so the segment's unused output is not counted beside the clip's.
    return m_trimItem && !isMerged() ? FfMediaItem::outputCount(checkedOnly) : 0;
}

COOutput* FfTrimMediaItem::output(int n, bool checkedOnly)
{
    return m_trimItem && !isMerged() ? FfMediaItem::output(n, checkedOnly) : nullptr;
}

namespace {

bool hiddenWhileJoined(const QString& key)
{
    // These columns are settled by the clip's output once the segments are joined, so data,
    // setData and flags all close them.
    return key == QLatin1String(FfVideoModelItem::ffvideo_column_profile) ||
           key == QLatin1String(FfVideoModelItem::ffvideo_column_output) ||
           key == QLatin1String(FfVideoModelItem::ffvideo_column_3dflags);
}

} // namespace

QVariant FfTrimMediaItem::data(const QString& key, int role) const
{
    if (!m_trimItem)
        return QVariant();
    if (key == QLatin1String(ffvideo_column_name)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return name();
        // An empty value for this role makes the view draw no check box.
        if (role == Qt::CheckStateRole && isMerged())
            return QVariant();
        return FfMediaItem::data(key, role);
    }
    // The status is tested here and not in hiddenWhileJoined, so only its display is suppressed;
    // setData and flags leave it to the base class.
    if (isMerged() && (hiddenWhileJoined(key) || key == QLatin1String(ffvideo_column_status)))
        return QVariant();
    return FfMediaItem::data(key, role);
}

bool FfTrimMediaItem::setData(const QString& key, const QVariant& value, int role)
{
    if (!m_trimItem || (isMerged() && hiddenWhileJoined(key)))
        return false;
    return FfMediaItem::setData(key, value, role);
}

Qt::ItemFlags FfTrimMediaItem::flags(const QString& key) const
{
    if (!m_trimItem)
        return Qt::NoItemFlags;
    // The name column has no flags either when joined, so the segment cannot be ticked apart from
    // its clip.
    if (isMerged() && (key == QLatin1String(ffvideo_column_name) || hiddenWhileJoined(key)))
        return Qt::NoItemFlags;
    return FfMediaItem::flags(key);
}

bool FfTrimMediaItem::checkOutputFileNameUsablity(FfVideoModelItem* asker, const QString& fileName) const
{
    // A joined segment writes no file, so any name is free as far as it is concerned.
    return isMerged() || FfMediaItem::checkOutputFileNameUsablity(asker, fileName);
}

void FfTrimMediaItem::collectOutputItems(QVector<const FfMediaOutputItem*>& outputs) const
{
    if (!isMerged())
        FfMediaItem::collectOutputItems(outputs);
}

bool FfTrimMediaItem::isConvertExecutable(QString& why)
{
    // The clip checks its own output when joined, so the segment must not block the conversion
    // over an output that is not used.
    return isMerged() || FfMediaItem::isConvertExecutable(why);
}

bool FfTrimMediaItem::prepareConvert(const QString& outputFolder, QWidget* parent)
{
    return isMerged() || FfMediaItem::prepareConvert(outputFolder, parent);
}

double FfTrimMediaItem::calcConvertTime()
{
    return FfMediaItem::calcConvertTime();
}
