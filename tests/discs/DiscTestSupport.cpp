/*
 * Gives the disc tests their shared setup and a few readers for model entries. The engines and the
 * Blu-ray fixture are made on first use and kept in function-local statics, so tests may ask for
 * them in any order and the work is done once. ProgressWatch listens on the application object
 * while it lives, so it needs no pointer to the dialogs it counts.
 */
#include "DiscTestSupport.h"

#include "BdmvFixture.h"
#include "FfAddDVDProcessingDlg.h"
#include "FfVideoModelItem.h"
#include "PlugLoader.h"
#include "QFFBDInfoWrapper.h"
#include "TestEnv.h"
#include "ff_records.h"
#include "helper/plug_share_memory.h"
#include "plug_standard.h"

#include <QApplication>
#include <QEvent>

namespace DiscTestSupport {

void loadEngines()
{
    static const bool loaded = [] {
        Plug::CreateShareMemory("Plug5.0");
        // Static, so that the loader outlives this call and stays until the process ends.
        static PlugLoader loader;
        loader.load(QByteArray(VC_MODULE_DIR), Plug::PlugShareMemory_GLOBAL);
        return QFFBDInfoWrapper::loadLibrary(QStringLiteral(VC_BIN_DIR "/libbluscan.so"));
    }();
    (void)loaded;
}

QString bdFolder()
{
    static const QString folder = [] {
        const QString root = TestEnv::newDir("bd") + "/MOVIE";
        // A failed build gives an empty string that is then kept for the whole process, so callers
        // have to check for it.
        return BdmvFixture::make(root, 31) ? root : QString();
    }();
    return folder;
}

QStringList rowNames(FfVideoModelItem* item)
{
    QStringList names;
    for (int r = 0; item && r < item->itemCount(); ++r)
        names << item->item(r)->name();
    return names;
}

QString audioLanguage(FfVideoModelItem* item, int i)
{
    const CIInput* input = item ? item->input() : nullptr;
    if (!input || i >= input->mediaInfo.audioCount)
        return QString();
    const AVAudioInfo& a = input->mediaInfo.audio[i];
    // The length is bounded by the field, so a language that fills it without a terminator is not
    // read past its end.
    return QString::fromLatin1(a.language, int(qstrnlen(a.language, sizeof a.language)));
}

ProgressWatch::ProgressWatch(bool cancel) : m_cancel(cancel)
{
    qApp->installEventFilter(this);
}

ProgressWatch::~ProgressWatch()
{
    qApp->removeEventFilter(this);
}

bool ProgressWatch::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = qobject_cast<FfAddDVDProcessingDlg*>(watched);
    if (dialog && event->type() == QEvent::Show) {
        ++shown;
        if (m_cancel)
            dialog->onBtnCancelClicked();
    }
    // False lets the event go on to the dialog; true would swallow its show event.
    return false;
}

} // namespace DiscTestSupport
