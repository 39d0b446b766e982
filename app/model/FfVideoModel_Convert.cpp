/*
 * Checks the ticked entries of the item tree before a conversion and builds the list of entries to
 * run. Two checks, for entries that cannot be converted and for QuickTime codecs that are absent,
 * walk the tree with visitAsked and show a dialog when they find something. createConvertItemList
 * then prepares the entries through appendConvertItems and adds up the expected time. RunListRules
 * decides which items are visited and which rows are walked, while anyTicked uses a rule of its
 * own.
 */
#include "FfFileCannotConvertDlg.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoModelItemContainer.h"
#include "FfmpegWrapper.h"
#include "RecordText.h"
#include "RunListRules.h"
#include "uxMessageBox.h"

namespace {

const char* const kQuickTimePrefixes[] = {"qtv_aic",       "qtv_dv",        "qtv_prores_",      "qtv_hdv_",
                                          "qtv_xdcam_ex_", "qtv_xdcam_hd_", "qtv_xdcam_hd422_", "qtv_imx_"};

const char kCodecPackageUrl[] = "https://support.apple.com/downloads/";

// Visits the items the pre-run checks look at; stops when visit says so.
template <typename Visit> bool visitAsked(FfVideoModelItem* from, Visit& visit)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (!item)
            continue;
        const int state = item->checkState();
        // The item itself and its rows are separate decisions, so an entry can be visited and its
        // rows walked as well. A true from visit ends the whole walk, through each level of
        // recursion.
        if (RunListRules::isAsked(item->outputCount(true), state) && visit(item))
            return true;
        if (RunListRules::walksRowsWhenChecking(item->itemType(), state) && visitAsked(item, visit))
            return true;
    }
    return false;
}

bool anyTicked(const FfVideoModelItem* from)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        const FfVideoModelItem* item = from->item(i);
        if (!item)
            continue;
        // Partially checked counts as ticked, and rows are searched even when their entry is
        // unchecked.
        if ((item->outputCount(true) > 0 && item->checkState() != Qt::Unchecked) || anyTicked(item))
            return true;
    }
    return false;
}

bool needsQuickTime(const QByteArray& codec)
{
    // Only the start of the name is compared. The qtv_xdcam_hd422_ names need their own prefix,
    // since qtv_xdcam_hd_ does not match them.
    for (const char* prefix : kQuickTimePrefixes) {
        if (codec.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

bool FfVideoModel::canPerformConvert() const
{
    return anyTicked(m_root);
}

bool FfVideoModel::isAllItemsConvertable(QWidget* parent)
{
    QStringList names, reasons;
    auto ask = [&](FfVideoModelItem* item) {
        QString why;
        if (!item->isConvertExecutable(why)) {
            names << item->data(FfVideoModelItem::ffvideo_column_name, Qt::DisplayRole).toString();
            reasons << why;
        }
        // Going on after a failure gathers all refused entries for one table; names and reasons
        // stay paired by index.
        return false;
    };
    visitAsked(m_root, ask);
    if (names.isEmpty())
        return true;
    FfFileCannotConvertDlg dialog(parent);
    dialog.createTable(names, reasons);
    dialog.exec();
    return false;
}

bool FfVideoModel::isAllPlugInsCheckOK(QWidget* parent)
{
    bool missing = false;
    auto ask = [&](FfVideoModelItem* item) {
        const COOutput* output = item->output(0, true);
        if (!output)
            return false;
        const QByteArray codec = RecordText::read(output->vcodec);
        // The wrapper is asked only about names with a listed prefix. The first codec it lacks
        // stops the walk, which keeps missing from being overwritten by a later item.
        missing = needsQuickTime(codec) && !FfmpegWrapper::isCPVideoCodecExist(QString::fromUtf8(codec));
        return missing;
    };
    visitAsked(m_root, ask);
    if (!missing)
        return true;
    const QString text =
        tr("The selected profile in the group of Final Cut Pro requires FCP 6(or above version) installed, "
           "otherwise the converted files will have audio only without image. If you have installed FCP X "
           "and "
           "still appear this message, you need to install the ProAppsQTCodecs.dmg. Please download from:") +
        QString("<a href=\"%1\">%1</a>").arg(QLatin1String(kCodecPackageUrl)) +
        tr("<br />Are you sure to continue converting?");
    uxMessageBox box(parent);
    box.setIcon(uxMessageBox::Question);
    box.setLabelTextFormat(Qt::RichText);
    return uxMessageBox::run(box, tr("Conversion"), text, QDialogButtonBox::Yes | QDialogButtonBox::No,
                             QDialogButtonBox::No, QDialogButtonBox::Cancel) == QDialogButtonBox::Yes;
}

bool FfVideoModel::createConvertItemList(QList<QModelIndex>& list, double& total, QWidget* parent,
                                         const QString& outputFolder)
{
    // Conflict answers from an earlier run must not decide this one. The list and total are added
    // to, not reset, so the caller sets their starting values.
    setGlobalOutputConflictMethod(false, false);
    m_outputAnswers.clear();
    return appendConvertItems(m_root, list, total, parent, outputFolder);
}

bool FfVideoModel::appendConvertItems(FfVideoModelItem* from, QList<QModelIndex>& list, double& total,
                                      QWidget* parent, const QString& outputFolder)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (!item)
            continue;
        const int n = item->outputCount(true);
        const RunListRules::Step step = RunListRules::step(item->itemType(), n, item->checkState());
        if (step.prepare) {
            // A false here ends the building of the whole list, and entries added before it stay
            // in list.
            if (!item->prepareConvert(outputFolder, parent))
                return false;
            // Output rows are converted with their entry; the run holds
            // entries only, which have the input records to convert from.
            if (item->inputList(nullptr, 0) > 0) {
                list << itemIndex(item, 0);
                // Each output costs a full conversion: three outputs of an entry estimated at 20
                // add 60.
                total += n * item->calcConvertTime();
            }
        }
        if (step.prepareOutputRows) {
            for (int r = 0; r < item->itemCount(); ++r) {
                FfVideoModelItem* row = item->item(r);
                if (row && row->itemType() == FfVideoModelItem::TypeMediaOutput &&
                    row->outputCount(true) > 0 && !row->prepareConvert(outputFolder, parent))
                    return false;
            }
        }
        if (step.walkRows && !appendConvertItems(item, list, total, parent, outputFolder))
            return false;
    }
    return true;
}
