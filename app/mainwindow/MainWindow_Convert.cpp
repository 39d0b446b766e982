#include "ConvertStartRules.h"
#include "DiscCheck.h"
#include "FfMediaInputItem.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoModelItemContainer.h"
#include "MainWindow.h"
#include "MainWindowBase.h"
#include "RunListRules.h"
#include "VideoConverterDlg.h"
#include "ff_records.h"
#include "ui_MainWindow.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <sys/statvfs.h>
#include <vector>

namespace {

quint64 freeBytes(const QString& folder)
{
    struct statvfs info;
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return 0;
    return quint64(info.f_frsize) * quint64(info.f_bavail);
}

// The entries a run would convert, in list order, that a merge can join.
void collectTickedSources(FfVideoModel* model, FfVideoModelItem* from, QList<QModelIndex>& sources)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (!item)
            continue;
        const RunListRules::Step step =
            RunListRules::step(item->itemType(), item->outputCount(true), item->checkState());
        if (step.prepare && FfVideoModel::isMergeCandidate(item)) {
            sources << model->itemIndex(item, 0);
            continue;
        }
        if (step.walkRows)
            collectTickedSources(model, item, sources);
    }
}

using Ticks = QVector<QPair<QPointer<FfVideoModelItem>, Qt::CheckState>>;

// The tick of every row that has no rows below it: the others follow them.
void collectTicks(FfVideoModelItem* from, Ticks& ticks)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (item && item->itemCount() == 0)
            ticks.append({item, item->checkState()});
        else
            collectTicks(item, ticks);
    }
}

// Whether a ticked entry, at any depth, reads from the DVD or the Blu-ray
// disc (merged parts included, which sit outside their disc's branch).
void tickedDiscSources(FfVideoModelItem* from, bool* dvd, bool* bd)
{
    for (int i = 0; from && i < from->itemCount(); ++i) {
        FfVideoModelItem* item = from->item(i);
        if (!item || item->checkState() == Qt::Unchecked)
            continue;
        if (auto* source = qobject_cast<FfMediaInputItem*>(item)) {
            *dvd = *dvd || source->isDVDSourceItem();
            *bd = *bd || source->isBDSourceItem();
        }
        tickedDiscSources(item, dvd, bd);
    }
}

} // namespace

// The conversion opens the discs in this process: a disc that changed since
// it was loaded (another one in the drive, a folder copied over) is read by
// the checking child first, so a damaged one is refused, not crashed on.
bool MainWindow::tickedDiscsReadable()
{
    FfVideoModel* model = m_pUi->ffVideoForm->ffVideoModel();
    if (!model)
        return true;
    bool dvd = false, bd = false;
    tickedDiscSources(model->rootItem(), &dvd, &bd);
    for (FfVideoModelItem* disc : {dvd ? model->getDVDItem() : nullptr, bd ? model->getBDItem() : nullptr}) {
        if (disc && DiscCheck::recheckEntry(this, disc, tr("Conversion")) != DiscCheck::Readable)
            return false;
    }
    return true;
}

// "Merge into one file": the ticked entries become one merged entry, as the
// list's merge command makes it, and only that entry stays ticked. With fewer
// than two there is nothing to join and the run goes on as it is.
bool MainWindow::mergeTickedEntries(FfVideoModelItem*& merged)
{
    merged = nullptr;
    FfVideoForm* form = m_pUi->ffVideoForm;
    FfVideoModel* model = form->ffVideoModel();
    if (!m_pUi->chkmerge->isChecked() || !model)
        return true;
    QList<QModelIndex> sources;
    collectTickedSources(model, model->rootItem(), sources);
    if (!model->isMergeCanPerformed(sources))
        return true;
    form->stopPreview();
    if (!model->appendMergedItem(sources)) {
        uxMessageBox::information(this, uxProductInfo::instance()->productName(),
                                  tr("The checked files cannot be merged into one file."),
                                  QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        return false;
    }
    const QModelIndex mergedRow = model->index(model->rowCount() - 1, 0);
    merged = model->itemByModelIndex(mergedRow);
    model->uncheckAll();
    model->checkIndex(mergedRow);
    return true;
}

// A run the user called off leaves the list as it was before its merge.
void MainWindow::undoMerge(FfVideoModelItem* merged, const Ticks& ticks)
{
    FfVideoModel* model = m_pUi->ffVideoForm->ffVideoModel();
    FfVideoModelItem* focus = nullptr;
    if (merged && model->isItemValid(merged))
        model->removeIndexes({model->itemIndex(merged, 0)}, focus);
    for (const auto& tick : ticks) {
        if (tick.first && model->isItemValid(tick.first))
            tick.first->setCheckState(tick.second);
    }
}

void MainWindow::onChkMergeToggled(bool checked)
{
    if (checked || !m_lastMerged)
        return;
    const QPointer<FfVideoModelItem> merged = m_lastMerged;
    const Ticks ticks = m_ticksBeforeMerge;
    m_lastMerged = nullptr;
    m_ticksBeforeMerge.clear();
    m_pUi->ffVideoForm->stopPreview();
    undoMerge(merged, ticks);
}

void MainWindow::onPrepareConvertStart()
{
    FfVideoForm* form = m_pUi->ffVideoForm;
    if (!form->canPerformConvert()) {
        uxMessageBox::information(this, tr("Conversion"),
                                  ConvertStartRules::nothingToConvertNotice(form->totalItemCount()),
                                  QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        return;
    }
    Ticks ticks;
    collectTicks(form->ffVideoModel() ? form->ffVideoModel()->rootItem() : nullptr, ticks);
    FfVideoModelItem* merged = nullptr;
    if (!mergeTickedEntries(merged))
        return;
    // The merged entry is checked and named like any other, but it stays in
    // the list only once every check has passed and every question was
    // answered to go on.
    const auto callOff = [this, merged, &ticks] {
        if (merged)
            undoMerge(merged, ticks);
    };
    if (!form->isAllItemsConvertable() || !form->isAllPlugInsCheckOK() || !tickedDiscsReadable()) {
        callOff();
        return;
    }
    form->stopPreview();

    const QString folder = m_pUi->editDestination->text();
    // Outputs written into a folder that is not there would all fail one by
    // one; say so once and run nothing.
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        uxMessageBox::critical(this, uxProductInfo::instance()->productName(),
                               tr("The output folder \"%1\" cannot be created.").arg(folder),
                               QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        callOff();
        return;
    }

    QList<QModelIndex> items;
    double total = 0.0;
    if (!form->prepareConvert(folder, items, total) || !outputDiskSpace(folder, items)) {
        callOff();
        return;
    }
    if (merged) {
        const QModelIndex mergedRow = form->ffVideoModel()->itemIndex(merged, 0);
        form->expandItem(mergedRow);
        form->selectLastRow();
        m_lastMerged = merged;
        m_ticksBeforeMerge = ticks;
    }
    runConversion(folder, items, total);
}

void MainWindow::runConversion(const QString& folder, const QList<QModelIndex>& items, double total)
{
    VideoConverterDlg dialog;
    const QString product = uxProductInfo::instance()->productName();
    dialog.setDestination(folder);
    dialog.setWindowTitle(product);

    QWidget* top = m_pMainWindowBase ? static_cast<QWidget*>(m_pMainWindowBase) : window();
    top->hide();
    m_bConverting = true;
    emit stateConvertChanged(true);
    if (m_pMainWindowBase)
        m_pMainWindowBase->setMainWindowInteractionEnabled(false);
    uxSingleInstance::instance()->setTopLevelWidget(&dialog);

    dialog.setWindowTitle(product);
    dialog.setVideoModel(m_pUi->ffVideoForm->ffVideoModel());
    dialog.setTotalConvertLength(int(total));
    dialog.adjustSize();
    dialog.setModal(true);
    dialog.setConvertItemsList(items);
    dialog.show();
    dialog.startConvert();
    dialog.setModal(false);
    dialog.exec();

    QTimer::singleShot(1, this, &MainWindow::postConvertRemoveDiscItems);
    emit stateConvertChanged(false);
    if (m_pMainWindowBase)
        m_pMainWindowBase->setMainWindowInteractionEnabled(true);
    m_bConverting = false;
    top->show();
    uxSingleInstance::instance()->setTopLevelWidget(top);
}

bool MainWindow::outputDiskSpace(const QString& folder, const QList<QModelIndex>& items)
{
    FfVideoModel* model = m_pUi->ffVideoForm->ffVideoModel();
    qint64 needed = 0;
    for (const QModelIndex& index : items) {
        FfVideoModelItem* item = model ? model->itemByModelIndex(index) : nullptr;
        COOutput* output = item ? item->output(0, true) : nullptr;
        const int count = item ? item->inputList(nullptr, 0) : 0;
        if (!output || count <= 0)
            continue;
        std::vector<CIInput> inputs(static_cast<size_t>(count));
        const int copied = item->inputList(inputs.data(), count);
        std::vector<double> lengths;
        for (int i = 0; i < copied && i < count; ++i)
            lengths.push_back(double(inputs[size_t(i)].trimLength)); // a copy: the record is packed
        needed += ConvertStartRules::entryNeededBytes(lengths.data(), int(lengths.size()), output->abitrate,
                                                      output->vbitrate);
    }
    if (!ConvertStartRules::isDiskSpaceShort(freeBytes(folder), needed))
        return true;
    const QString canonical = QDir(folder).canonicalPath();
    const QString shown = canonical.isEmpty() ? folder : canonical;
    const int answer = uxMessageBox::question(
        this, uxProductInfo::instance()->productName(),
        tr("%1 Disk space may be inadequate,Are you sure to continue?").arg(shown),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No, QDialogButtonBox::Cancel);
    return answer == QDialogButtonBox::Yes;
}

void MainWindow::onDiscMoveComplete(unsigned int volume)
{
    if (m_bConverting)
        m_vecPendingDiscRemovals.append(volume);
    else
        m_pUi->ffVideoForm->removeDiscItem(volume);
}

void MainWindow::postConvertRemoveDiscItems()
{
    const QVector<unsigned int> pending = m_vecPendingDiscRemovals;
    m_vecPendingDiscRemovals.clear();
    for (unsigned int volume : pending)
        m_pUi->ffVideoForm->removeDiscItem(volume);
}
