#include "FfVideoConverter.h"

#include "EngineReasons.h"
#include "EngineStreams.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "QFFConverterWrapper.h"
#include "RunArithmetic.h"
#include "ui_FfVideoConverter.h"
#include "uxSettings.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>

#include <vector>

FfVideoConverter::FfVideoConverter(QWidget* parent) : QFrame(parent), m_ui(new Ui::FfVideoConverter)
{
    m_ui->setupUi(this);
    QPixmap black(m_ui->wdgPreview->size());
    black.fill(QColor(0, 0, 0, 255));
    m_ui->wdgPreviewBlack->setPixmap(black);
    m_ui->stackedWidget->setCurrentIndex(0);
}

FfVideoConverter::~FfVideoConverter()
{
    delete m_pConverter;
    delete m_ui;
}

bool FfVideoConverter::setCurrentItem(const QModelIndex& index, int outputNumber)
{
    const auto* model = qobject_cast<const FfVideoModel*>(index.model());
    if (!model)
        return false;
    FfVideoModelItem* item = model->itemByModelIndex(index);
    if (!item)
        return false;
    m_pFfVMItem = item;
    m_nOutputNumber = outputNumber;
    m_nConvertStart = 0;
    m_nConvertLength = 0;
    QCoreApplication::processEvents();
    m_ui->wdgPreview->clearVideo();
    return true;
}

void FfVideoConverter::setTotalConvertLength(double seconds)
{
    m_nConvertFinish = 0;
    m_nConvertTotal = int(seconds);
}

void FfVideoConverter::onConvert()
{
    if (!m_pFfVMItem || m_bFailurePending)
        return;
    m_strLastError.clear();
    QString why;
    if (!startOutput(why)) {
        m_strLastError = why;
        // Nothing runs for this output: without an end of its own the run
        // would wait for ever.
        dropConverter();
        m_bFailurePending = true;
        QTimer::singleShot(0, this, &FfVideoConverter::reportStartFailure);
    }
}

bool FfVideoConverter::startOutput(QString& why)
{
    why = tr("The entry has no source or no output to convert.");
    const int count = m_pFfVMItem->inputList(nullptr, 0);
    COOutput* output = m_pFfVMItem->output(m_nOutputNumber, true);
    if (count <= 0 || !output)
        return false;
    std::vector<CIInput> inputs(static_cast<size_t>(count));
    if (m_pFfVMItem->inputList(inputs.data(), count) != count)
        return false;

    for (CIInput& in : inputs)
        EngineStreams::toStreamNumbers(in);
    m_nConvertStart = 0;
    m_nConvertLength = lengthOf(inputs);

    if (!m_pConverter) {
        m_pConverter = new QFFConverterWrapper(this);
        connect(m_pConverter, &QFFConverterWrapper::gotOutputPicture, this,
                &FfVideoConverter::onGotOutputPicture, Qt::QueuedConnection);
        connect(m_pConverter, &QFFConverterWrapper::gotOutputLog, this, &FfVideoConverter::gotOutputLog);
        connect(m_pConverter, &QFFConverterWrapper::convertStarted, this,
                &FfVideoConverter::onConvertStarted);
        connect(m_pConverter, &QFFConverterWrapper::convertPaused, this, &FfVideoConverter::onConvertPaused);
        connect(m_pConverter, &QFFConverterWrapper::convertStopped, this,
                &FfVideoConverter::onConvertStopped);
        connect(m_pConverter, &QFFConverterWrapper::progressChanged, this,
                &FfVideoConverter::onProgressChanged);

        const QSize preview = m_ui->wdgPreview->calcVideoHint(QSize(output->width, output->height),
                                                              output->ratioW, output->ratioH);
        const RunArithmetic::Layout3D layout =
            RunArithmetic::layout3D((inputs[0].flags & CI_FLAG_3D) ? inputs[0].out3D : 0);
        m_ui->wdgPreview->setInputVideo(preview, layout.is3D, layout.topBottom, layout.halfSize);
        why = tr("The conversion engine could not be set up.");
        if (!m_pConverter->Init(uxSettings::instance()->ffpresetDir(), m_bPreview, preview, m_nThreadCount))
            return false;
        why = tr("The conversion could not be started.");
        const bool queued = count == 1 ? m_pConverter->AddTask(output, &inputs[0])
                                       : m_pConverter->AddMergeTask(output, count, inputs.data());
        if (!queued)
            return false;
        const FfVideoModel* model = m_pFfVMItem->model();
        if (const COOutputAnswer* said = model ? model->outputAnswer(output) : nullptr) {
            if (!m_pConverter->SetOutputAnswer(said))
                return false;
        }
    }
    why = tr("The conversion could not be started.");
    return m_pConverter->ffConverterState() != QFFConverterWrapper::StateIdle || m_pConverter->Start();
}

int FfVideoConverter::lengthOf(const std::vector<CIInput>& inputs)
{
    double trimSum = 0;
    for (const CIInput& in : inputs)
        trimSum += in.trimLength;
    return RunArithmetic::convertLength(trimSum);
}

int FfVideoConverter::currentOutputLength() const
{
    const int count = m_pFfVMItem ? m_pFfVMItem->inputList(nullptr, 0) : 0;
    if (count <= 0)
        return 0;
    std::vector<CIInput> inputs(static_cast<size_t>(count));
    if (m_pFfVMItem->inputList(inputs.data(), count) != count)
        return 0;
    return lengthOf(inputs);
}

void FfVideoConverter::reportStartFailure()
{
    if (!m_bFailurePending)
        return;
    m_bFailurePending = false;
    if (m_pFfVMItem)
        m_pFfVMItem->setProcessState(FfVideoModelItem::ProcessFailed);
    m_nConvertFinish += m_nConvertLength;
    emit convertStopped(true, false);
}

// The bridge is still inside its own signal here; the next output's bridge
// is made from the handlers of ours, and the engine module serves one bridge
// at a time, so the engine goes now and the bridge once its signal returned.
void FfVideoConverter::dropConverter()
{
    if (!m_pConverter)
        return;
    QFFConverterWrapper* bridge = m_pConverter;
    m_pConverter = nullptr;
    disconnect(bridge, nullptr, this, nullptr);
    bridge->releaseEngine();
    bridge->deleteLater();
}

void FfVideoConverter::onPause()
{
    if (m_pConverter)
        m_pConverter->Pause();
}

void FfVideoConverter::onContinue()
{
    if (m_pConverter)
        m_pConverter->Continue();
}

void FfVideoConverter::onCancel()
{
    if (m_pConverter)
        m_pConverter->Stop();
}

void FfVideoConverter::showPreview(bool checked)
{
    m_bPreview = checked;
    m_ui->stackedWidget->setCurrentIndex(checked ? 0 : 1);
    if (m_pConverter)
        m_pConverter->TogglePreview();
}

void FfVideoConverter::showAudioPriview(bool audioOnly)
{
    m_bAudioOnly = audioOnly;
    if (audioOnly) {
        m_ui->stackedWidget->setCurrentIndex(1);
        return;
    }
    QCoreApplication::processEvents();
    m_ui->wdgPreview->clearVideo();
    m_ui->stackedWidget->setCurrentIndex(m_bPreview ? 0 : 1);
}

void FfVideoConverter::onConvertStarted()
{
    if (!m_pFfVMItem)
        return;
    m_pFfVMItem->setProcessState(FfVideoModelItem::ProcessRunning);
    emit convertStarted();
}

void FfVideoConverter::onConvertPaused()
{
    if (!m_pFfVMItem)
        return;
    m_pFfVMItem->setProcessState(FfVideoModelItem::ProcessPaused);
    emit convertPaused();
}

void FfVideoConverter::onConvertStopped(bool bError, bool bCanceled)
{
    m_strLastError.clear();
    // One sentence in the user's language; the engine's words are the log's.
    if (bError)
        m_strLastError =
            EngineReasons::conversionText(m_pConverter ? m_pConverter->engineReason() : QString());
    dropConverter();
    if (!m_pFfVMItem)
        return;
    m_pFfVMItem->setProcessState(bError ? FfVideoModelItem::ProcessFailed
                                        : FfVideoModelItem::ProcessFinished);
    m_nConvertFinish += m_nConvertLength;
    emit convertStopped(bError, bCanceled);
}

void FfVideoConverter::onProgressChanged(int nProgress)
{
    emit progressChanged(nProgress);
    emit totalProgressChanged(nProgress - m_nConvertStart + m_nConvertFinish);
}

void FfVideoConverter::onGotOutputPicture()
{
    if (!m_pConverter)
        return;
    QImage picture;
    if (m_pConverter->retrieveOutputPicture(picture))
        m_ui->wdgPreview->onUpdateVideo(picture);
}
