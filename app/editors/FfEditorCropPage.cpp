/*
 * Keeps the crop rectangle, zoom mode and aspect lock in step between the form's controls, the
 * source viewer's zone and the editor's working record. A number from a spin box is held within
 * the frame and offered to the viewer, and the zone read back from there is what gets stored; a
 * zone change signalled by the viewer goes to the record first and then to the boxes. Rectangle
 * and zoom edits end in onCropSettingChanged, which feeds the preview, while aspect edits set the
 * viewer's lock and notify the editor directly. m_updating is raised around the page's own writes
 * so that the handlers ignore their echoes.
 */
#include "FfEditorCropPage.h"

#include "FfVideoEditorEx.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditorEx.h"

namespace {

// Smallest crop side in source pixels. It also bounds the edges: for a source 1920 wide, load lets
// the left edge run from 0 to 1904, so 16 pixels still fit to its right.
constexpr int kMinimumSide = 16;

struct Mode
{
    // Kept untranslated; retranslate looks it up on each call, so a language switch needs no
    // change to the table.
    const char* text;
    int code;
};

// Rows stand in display order, not code order. The code travels as item data, so the second row
// has index 1 but stores 5, and rows can be moved without touching stored records.
const Mode kZoomModes[] = {
    {QT_TRANSLATE_NOOP("FfVideoEditorEx", "Letterbox"), 1},
    {QT_TRANSLATE_NOOP("FfVideoEditorEx", "Medium"), 5},
    {QT_TRANSLATE_NOOP("FfVideoEditorEx", "Pan & Scan"), 4},
    {QT_TRANSLATE_NOOP("FfVideoEditorEx", "Full"), 0},
};

} // namespace

// The form's widgets must exist before the page is built. The editor is also the QObject parent,
// so it deletes the page and m_editor stays valid until then.
FfEditorCropPage::FfEditorCropPage(FfVideoEditorEx* editor) : QObject(editor), m_editor(editor)
{
    Ui::FfVideoEditorEx* ui = editor->form();
    // Filled before the signals are connected, so the first fill reaches no handler.
    retranslate();
    connect(ui->spinCropLeft, qOverload<int>(&QSpinBox::valueChanged), this,
            &FfEditorCropPage::onSpinCropLeftChanged);
    connect(ui->spinCropTop, qOverload<int>(&QSpinBox::valueChanged), this,
            &FfEditorCropPage::onSpinCropTopChanged);
    connect(ui->spinCropWidth, qOverload<int>(&QSpinBox::valueChanged), this,
            &FfEditorCropPage::onSpinCropWidthChanged);
    connect(ui->spinCropHeight, qOverload<int>(&QSpinBox::valueChanged), this,
            &FfEditorCropPage::onSpinCropHeightChanged);
    connect(ui->cmbZoomMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfEditorCropPage::onZoomModeCurrendIndexChanged);
    connect(ui->chkKeepAspectRatio, &QCheckBox::stateChanged, this,
            &FfEditorCropPage::onKeepAspectRatioStateChanged);
    connect(ui->cmbAspectRatioMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfEditorCropPage::onAspectRatioModeCurrentIndexChanged);
    connect(ui->frmOrgVideoViewer, &uxVideoOperationViewer::focusRectChanged, this,
            &FfEditorCropPage::onOrgVideoFocusRectChanged);
}

// Rebuilds both lists in the current language and reselects by item data, as the texts change.
void FfEditorCropPage::retranslate()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    // The former value is put back at the end instead of false, so a caller that already holds the
    // guard keeps it.
    const bool updating = m_updating;
    m_updating = true;
    // Has to be read before clear(), which drops the items and their data. On the first call the
    // lists have no data to restore, and the first item of each stays selected.
    const QVariant zoom = ui->cmbZoomMode->currentData();
    const QVariant aspect = ui->cmbAspectRatioMode->currentData();
    ui->cmbZoomMode->clear();
    for (const Mode& m : kZoomModes)
        ui->cmbZoomMode->addItem(QIcon(), QCoreApplication::translate("FfVideoEditorEx", m.text), m.code);
    ui->cmbAspectRatioMode->clear();
    ui->cmbAspectRatioMode->addItem(QIcon(), QCoreApplication::translate("FfVideoEditorEx", "Original"), 0);
    ui->cmbAspectRatioMode->addItem(QIcon(), QCoreApplication::translate("FfVideoEditorEx", "Crop area"), 1);
    ui->cmbAspectRatioMode->addItem(QIcon(), QStringLiteral("16:9"), 2);
    ui->cmbAspectRatioMode->addItem(QIcon(), QStringLiteral("4:3"), 3);
    if (zoom.isValid())
        ui->cmbZoomMode->setCurrentIndex(ui->cmbZoomMode->findData(zoom));
    if (aspect.isValid())
        ui->cmbAspectRatioMode->setCurrentIndex(ui->cmbAspectRatioMode->findData(aspect));
    m_updating = updating;
}

int FfEditorCropPage::sourceWidth() const
{
    return m_editor->workingInput().mediaInfo.width;
}

int FfEditorCropPage::sourceHeight() const
{
    return m_editor->workingInput().mediaInfo.height;
}

// The guard stays up throughout, so showing a record neither writes to it nor notifies the editor.
void FfEditorCropPage::load()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    const CIInput& input = m_editor->workingInput();
    const FfCropHelper& options = m_editor->cropOptions();
    const int w = sourceWidth(), h = sourceHeight();
    m_updating = true;
    ui->chkKeepAspectRatio->setChecked(options.keepAspect);
    ui->cmbAspectRatioMode->setEnabled(options.keepAspect);
    ui->cmbAspectRatioMode->setCurrentIndex(ui->cmbAspectRatioMode->findData(options.aspectMode));
    ui->cmbZoomMode->setCurrentIndex(ui->cmbZoomMode->findData(input.zoom));
    // Ranges come before values: a spin box clamps to its range, and one left from a smaller
    // source would cut the new numbers.
    ui->spinCropLeft->setRange(0, w - kMinimumSide);
    ui->spinCropWidth->setRange(kMinimumSide, w);
    ui->spinCropTop->setRange(0, h - kMinimumSide);
    ui->spinCropHeight->setRange(kMinimumSide, h);
    ui->spinCropLeft->setValue(input.crop.left);
    ui->spinCropTop->setValue(input.crop.top);
    ui->spinCropWidth->setValue(input.crop.width);
    ui->spinCropHeight->setValue(input.crop.height);
    ui->frmOrgVideoViewer->onFocusRectChanged(
        QRect(input.crop.left, input.crop.top, input.crop.width, input.crop.height));
    m_updating = false;
}

// Shows a corrected number without starting another round of moveEdge or resize; nesting inside a
// raised guard is allowed.
void FfEditorCropPage::setSpin(QSpinBox* spin, int value)
{
    const bool updating = m_updating;
    m_updating = true;
    spin->setValue(value);
    m_updating = updating;
}

// Moves one side of the rectangle and leaves its size alone. The reference to left or top lets one
// body serve both axes.
void FfEditorCropPage::moveEdge(int value, bool horizontal)
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CICrop& crop = m_editor->workingInput().crop;
    int& edge = horizontal ? crop.left : crop.top;
    const int size = horizontal ? crop.width : crop.height;
    const int frame = horizontal ? sourceWidth() : sourceHeight();
    QSpinBox* spin = horizontal ? ui->spinCropLeft : ui->spinCropTop;
    if (m_updating || value == edge)
        return;
    // Too far right or down is pulled back, not refused. With a frame of 1920 and a width of 1280,
    // typing 800 sets the box to 640; that signal runs this method again with a value that fits.
    if (value + size > frame) {
        spin->setValue(frame - size);
        return;
    }
    uxVideoOperationViewer* viewer = ui->frmOrgVideoViewer;
    if (horizontal)
        viewer->onFocusLeftChanged(value);
    else
        viewer->onFocusTopChanged(value);
    // The viewer has the last word on the position, so its zone is read back and the typed value
    // is not stored directly.
    const QRect zone = viewer->focusRect();
    const int placed = horizontal ? zone.left() : zone.top();
    if (placed != edge) {
        edge = placed;
        if (placed != value)
            setSpin(spin, placed);
        onCropSettingChanged();
    } else {
        // The stored edge already equals the zone's, so the box goes back to it; the repeated call
        // ends at the value == edge test.
        spin->setValue(placed);
    }
}

// Changes one side with the opposite edge fixed. Under an aspect lock the viewer may alter the
// other side too, so both are read back from its zone.
void FfEditorCropPage::resize(int value, bool horizontal)
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CICrop& crop = m_editor->workingInput().crop;
    int& size = horizontal ? crop.width : crop.height;
    int& other = horizontal ? crop.height : crop.width;
    const int edge = horizontal ? crop.left : crop.top;
    const int frame = horizontal ? sourceWidth() : sourceHeight();
    QSpinBox* spin = horizontal ? ui->spinCropWidth : ui->spinCropHeight;
    QSpinBox* otherSpin = horizontal ? ui->spinCropHeight : ui->spinCropWidth;
    if (m_updating || value == size)
        return;
    if (value < kMinimumSide) {
        spin->setValue(kMinimumSide);
        return;
    }
    // Cuts the size at the frame's border: with left at 1000 in a 1920 frame, a typed 1280 becomes
    // 920, and the box's signal brings that value back here.
    if (edge + value > frame) {
        spin->setValue(frame - edge);
        return;
    }
    uxVideoOperationViewer* viewer = ui->frmOrgVideoViewer;
    if (horizontal)
        viewer->onFocusWidthChanged(value);
    else
        viewer->onFocusHeightChanged(value);
    const QRect zone = viewer->focusRect();
    const int newSize = horizontal ? zone.width() : zone.height();
    const int newOther = horizontal ? zone.height() : zone.width();
    if (newSize == size) {
        spin->setValue(size);
        return;
    }
    size = newSize;
    if (newSize != value)
        setSpin(spin, newSize);
    // The second box is set under the guard; otherwise its signal would start a resize along the
    // other axis.
    if (newOther != other) {
        other = newOther;
        setSpin(otherSpin, newOther);
    }
    onCropSettingChanged();
}

void FfEditorCropPage::onSpinCropLeftChanged(int nVal)
{
    moveEdge(nVal, true);
}

void FfEditorCropPage::onSpinCropTopChanged(int nVal)
{
    moveEdge(nVal, false);
}

void FfEditorCropPage::onSpinCropWidthChanged(int nVal)
{
    resize(nVal, true);
}

void FfEditorCropPage::onSpinCropHeightChanged(int nVal)
{
    resize(nVal, false);
}

void FfEditorCropPage::onZoomModeCurrendIndexChanged(int nIndex)
{
    if (m_updating)
        return;
    m_editor->workingInput().zoom = m_editor->form()->cmbZoomMode->itemData(nIndex).toInt();
    onCropSettingChanged();
}

void FfEditorCropPage::onKeepAspectRatioStateChanged(int nState)
{
    if (m_updating)
        return;
    // A partly checked box counts as unlocked.
    const bool keep = nState == Qt::Checked;
    FfCropHelper& options = m_editor->cropOptions();
    if (keep == options.keepAspect)
        return;
    m_editor->form()->cmbAspectRatioMode->setEnabled(keep);
    options.keepAspect = keep;
    // Reads the options, so they must be stored first. The guard is down here, so a zone change
    // that the viewer signals still reaches the record.
    onProcKeepAspectRatio(false);
    m_editor->notifySettingChanged();
}

void FfEditorCropPage::onAspectRatioModeCurrentIndexChanged(int nIndex)
{
    if (m_updating)
        return;
    const int mode = m_editor->form()->cmbAspectRatioMode->itemData(nIndex).toInt();
    FfCropHelper& options = m_editor->cropOptions();
    if (mode == options.aspectMode)
        return;
    options.aspectMode = mode;
    onProcKeepAspectRatio(false);
    m_editor->notifySettingChanged();
}

// Passes the chosen ratio to the viewer, with keep saying whether to hold it. An unknown mode
// leaves the viewer's lock as it was.
void FfEditorCropPage::onProcKeepAspectRatio(bool bInit)
{
    uxVideoOperationViewer* viewer = m_editor->form()->frmOrgVideoViewer;
    const FfCropHelper& options = m_editor->cropOptions();
    const CICrop& crop = m_editor->workingInput().crop;
    const bool keep = options.keepAspect;
    switch (options.aspectMode) {
    case 0:
        viewer->setFocusZoneKeepAspectRatioByLogic(keep, sourceWidth(), sourceHeight(), bInit);
        break;
    // Takes the crop's proportions at the moment of the call: a crop of 800 by 600 passes 800 and
    // 600, and later resizing does not come back here.
    case 1:
        viewer->setFocusZoneKeepAspectRatioByLogic(keep, crop.width, crop.height, bInit);
        break;
    case 2:
        viewer->setFocusZoneKeepAspectRatioByView(keep, 16, 9, bInit);
        break;
    case 3:
        viewer->setFocusZoneKeepAspectRatioByView(keep, 4, 3, bInit);
        break;
    default:
        break;
    }
}

void FfEditorCropPage::onOrgVideoFocusRectChanged(const QRect& rcCrop)
{
    if (m_updating)
        return;
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CICrop& crop = m_editor->workingInput().crop;
    crop.left = rcCrop.left();
    crop.top = rcCrop.top();
    // QRect's right() is left + width - 1, hence the + 1: left 100 and right 739 make a width of
    // 640.
    crop.width = rcCrop.right() - rcCrop.left() + 1;
    crop.height = rcCrop.bottom() - rcCrop.top() + 1;
    m_updating = true;
    ui->spinCropLeft->setValue(crop.left);
    ui->spinCropTop->setValue(crop.top);
    ui->spinCropWidth->setValue(crop.width);
    ui->spinCropHeight->setValue(crop.height);
    m_updating = false;
    onCropSettingChanged();
}

// Does nothing while the guard is up, so callers lower it first. The preview may be absent; the
// editor is notified either way.
void FfEditorCropPage::onCropSettingChanged()
{
    if (m_updating)
        return;
    CIInput& input = m_editor->workingInput();
    if (QFFPreviewWrapper* preview = m_editor->preview())
        preview->SetCropAndZoom(&input.crop, input.zoom);
    m_editor->notifySettingChanged();
}

// Returns to the whole frame, Letterbox (code 1) and a lock on the source's own ratio.
void FfEditorCropPage::onCropSettingReset()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    CIInput& input = m_editor->workingInput();
    const int w = sourceWidth(), h = sourceHeight();
    m_updating = true;
    input.crop = CICrop{0, 0, w, h};
    input.zoom = 1;
    m_editor->cropOptions().keepAspect = true;
    m_editor->cropOptions().aspectMode = 0;
    ui->chkKeepAspectRatio->setChecked(true);
    ui->cmbAspectRatioMode->setEnabled(true);
    ui->cmbAspectRatioMode->setCurrentIndex(ui->cmbAspectRatioMode->findData(0));
    // Needs the new aspectMode and keepAspect in place, and runs before the full rectangle is
    // handed to the viewer below.
    onProcKeepAspectRatio(true);
    ui->spinCropLeft->setValue(0);
    ui->spinCropTop->setValue(0);
    ui->spinCropWidth->setValue(w);
    ui->spinCropHeight->setValue(h);
    // The corner points are inclusive, so w - 1 and h - 1 give a zone of exactly w by h.
    ui->frmOrgVideoViewer->onFocusRectChanged(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)));
    ui->cmbZoomMode->setCurrentIndex(ui->cmbZoomMode->findData(1));
    m_updating = false;
    // One report for the whole reset, possible only now that the guard is down.
    onCropSettingChanged();
}
