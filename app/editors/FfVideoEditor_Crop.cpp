/*
 * Keeps the crop in step between the working record, the spin boxes and the zone drawn on the
 * source view, then passes it to the preview. A spin box edit is checked, offered to the zone and
 * read back, so what the zone accepts is what gets stored. A change of the zone itself travels the
 * other way, into the record and then the boxes. While m_cropSync is false, the box handlers may
 * write the record but leave the zone and the preview alone, which stops the two directions from
 * feeding each other.
 */
#include "FfVideoEditor.h"
#include "QFFPreviewWrapper.h"
#include "ui_FfVideoEditor.h"

using namespace FfVideoEditorArithmetic;

void FfVideoEditor::loadCropPage()
{
    // The controls are set from the stored members, so the aspect handlers find nothing changed
    // and return without reshaping the zone.
    ui->chkKeepAspectRatio->setChecked(m_keepAspect);
    ui->cmbAspectRatioMode->setEnabled(m_keepAspect);
    ui->cmbAspectRatioMode->setCurrentIndex(ui->cmbAspectRatioMode->findData(m_aspectMode));
    ui->cmbZoomMode->setCurrentIndex(ui->cmbZoomMode->findData(m_input->zoom));
    const QSize source = sourceSize();
    // Narrowing a range can move a spin box, and its handler stores what it
    // shows: the entry's values are taken first.
    const CICrop crop = m_input->crop;
    m_cropSync = false;
    // The qMax calls keep each range valid for a source smaller than the minimum crop: the offset
    // is then fixed at 0 and the side at its minimum.
    ui->spinCropLeft->setRange(0, qMax(0, source.width() - MinCropWidth));
    ui->spinCropWidth->setRange(MinCropWidth, qMax(MinCropWidth, source.width()));
    ui->spinCropTop->setRange(0, qMax(0, source.height() - MinCropHeight));
    ui->spinCropHeight->setRange(MinCropHeight, qMax(MinCropHeight, source.height()));
    ui->spinCropLeft->setValue(crop.left);
    ui->spinCropWidth->setValue(crop.width);
    ui->spinCropTop->setValue(crop.top);
    ui->spinCropHeight->setValue(crop.height);
    m_cropSync = true;
}

void FfVideoEditor::on_cropLeftChanged(int value)
{
    cropOffsetChanged(true, value);
}

void FfVideoEditor::on_cropTopChanged(int value)
{
    cropOffsetChanged(false, value);
}

void FfVideoEditor::on_cropWidthChanged(int value)
{
    cropSideChanged(true, value);
}

void FfVideoEditor::on_cropHeightChanged(int value)
{
    cropSideChanged(false, value);
}

void FfVideoEditor::cropOffsetChanged(bool horizontal, int value)
{
    int& offset = horizontal ? m_input->crop.left : m_input->crop.top;
    const int side = horizontal ? m_input->crop.width : m_input->crop.height;
    const int extent = horizontal ? sourceSize().width() : sourceSize().height();
    QSpinBox* spin = horizontal ? ui->spinCropLeft : ui->spinCropTop;
    // This test also ends the recursion, since every setValue below can call the handler again.
    if (value == offset)
        return;
    const int allowed = cropOffset(value, side, extent);
    if (allowed != value) {
        // The corrected value comes back through the handler, and that nested call does the
        // storing. If cropOffset turns 1500 into 1280, this call ends and the one for 1280 goes
        // on.
        spin->setValue(allowed);
        return;
    }
    if (!m_cropSync) {
        offset = value;
        return;
    }
    if (horizontal)
        ui->wdgOrgVideo->onFocusLeftChanged(value);
    else
        ui->wdgOrgVideo->onFocusTopChanged(value);
    // The zone may settle on another value than the one asked for, so its answer is stored and not
    // the request. Asked for 101 and answering 100, it leaves 100 in the record, and the box is
    // then put back to 100, which the handler sees as no change.
    const QRect zone = ui->wdgOrgVideo->focusRect();
    const int shown = horizontal ? zone.left() : zone.top();
    if (shown != offset) {
        offset = shown;
        on_cropChanged();
    }
    if (shown != value)
        spin->setValue(shown);
}

void FfVideoEditor::cropSideChanged(bool horizontal, int value)
{
    CICrop& c = m_input->crop;
    int& side = horizontal ? c.width : c.height;
    const int offset = horizontal ? c.left : c.top;
    const int extent = horizontal ? sourceSize().width() : sourceSize().height();
    QSpinBox* spin = horizontal ? ui->spinCropWidth : ui->spinCropHeight;
    if (value == side)
        return;
    // The side is checked against the present offset as well as the source extent and the minimum,
    // so the offset has to be up to date first.
    const int allowed = cropSide(value, offset, extent, horizontal ? MinCropWidth : MinCropHeight);
    if (allowed != value) {
        spin->setValue(allowed);
        return;
    }
    if (!m_cropSync) {
        side = value;
        return;
    }
    if (horizontal)
        ui->wdgOrgVideo->onFocusWidthChanged(value);
    else
        ui->wdgOrgVideo->onFocusHeightChanged(value);
    const QRect zone = ui->wdgOrgVideo->focusRect();
    const int shown = horizontal ? zone.width() : zone.height();
    if (shown != side) {
        side = shown;
        // Under an aspect lock the other side follows the zone.
        int& other = horizontal ? c.height : c.width;
        const int otherShown = horizontal ? zone.height() : zone.width();
        if (otherShown != other) {
            other = otherShown;
            // The other side is already stored, so its handler normally returns at once. With the
            // flag down, even a value altered by the box's range cannot go back to the zone and
            // start another round.
            m_cropSync = false;
            (horizontal ? ui->spinCropHeight : ui->spinCropWidth)->setValue(otherShown);
            m_cropSync = true;
        }
        on_cropChanged();
    }
    if (shown != value)
        spin->setValue(shown);
}

void FfVideoEditor::on_cropChanged()
{
    // Every path that changes the crop ends here, so the zoom is read fresh from its list. Without
    // a preview the record alone carries the change.
    m_input->zoom = ui->cmbZoomMode->currentData().toInt();
    if (m_pPreview)
        m_pPreview->SetCropAndZoom(&m_input->crop, m_input->zoom);
}

void FfVideoEditor::onKeepAspectRatioStateChanged(int state)
{
    // Any state but fully checked counts as off.
    const bool keep = state == Qt::Checked;
    if (keep == m_keepAspect)
        return;
    ui->cmbAspectRatioMode->setEnabled(keep);
    m_keepAspect = keep;
    onProcKeepAspectRatio(false);
}

void FfVideoEditor::onAspectRatioModeCurrentIndexChanged(int index)
{
    const int mode = ui->cmbAspectRatioMode->itemData(index).toInt();
    // The index test is needed besides the comparison: an index of -1 yields mode 0, which is a
    // real choice.
    if (index < 0 || mode == m_aspectMode)
        return;
    m_aspectMode = mode;
    onProcKeepAspectRatio(false);
}

void FfVideoEditor::onProcKeepAspectRatio(bool keepCurrentZone)
{
    const QSize source = sourceSize();
    // Mode 0 locks to the proportions of the source and mode 1 to those of the crop as it stands,
    // so a crop of 800 by 600 locks to 4:3 in source pixels. Modes 2 and 3 lock 16:9 and 4:3
    // through the view instead. Any other mode leaves the zone as it is.
    switch (m_aspectMode) {
    case 0:
        ui->wdgOrgVideo->setFocusZoneKeepAspectRatioByLogic(m_keepAspect, source.width(), source.height(),
                                                            keepCurrentZone);
        break;
    case 1:
        ui->wdgOrgVideo->setFocusZoneKeepAspectRatioByLogic(m_keepAspect, m_input->crop.width,
                                                            m_input->crop.height, keepCurrentZone);
        break;
    case 2:
        ui->wdgOrgVideo->setFocusZoneKeepAspectRatioByView(m_keepAspect, 16, 9, keepCurrentZone);
        break;
    case 3:
        ui->wdgOrgVideo->setFocusZoneKeepAspectRatioByView(m_keepAspect, 4, 3, keepCurrentZone);
        break;
    default:
        break;
    }
}

void FfVideoEditor::onOrgVideoFocusRectChanged(const QRect& rect)
{
    // The record is filled before the boxes, so their handlers find equal values and return.
    m_cropSync = false;
    CICrop& c = m_input->crop;
    c.left = rect.left();
    c.top = rect.top();
    c.width = rect.width();
    c.height = rect.height();
    // The order keeps the right edge shown between the two calls from passing both the old and the
    // new one. Going from left 100, width 300 to left 50, width 350, left first passes through an
    // edge at 350, while width first would show 450.
    if (c.left < ui->spinCropLeft->value()) {
        ui->spinCropLeft->setValue(c.left);
        ui->spinCropWidth->setValue(c.width);
    } else {
        ui->spinCropWidth->setValue(c.width);
        ui->spinCropLeft->setValue(c.left);
    }
    if (c.top < ui->spinCropTop->value()) {
        ui->spinCropTop->setValue(c.top);
        ui->spinCropHeight->setValue(c.height);
    } else {
        ui->spinCropHeight->setValue(c.height);
        ui->spinCropTop->setValue(c.top);
    }
    m_cropSync = true;
    on_cropChanged();
}

void FfVideoEditor::on_cropReset()
{
    ui->chkKeepAspectRatio->setChecked(true);
    ui->cmbAspectRatioMode->setCurrentIndex(ui->cmbAspectRatioMode->findData(0));
    // Offsets return to 0 before the sides grow, because a side is checked together with its
    // offset and the full width fits only from 0.
    ui->spinCropLeft->setValue(0);
    ui->spinCropTop->setValue(0);
    const QSize source = sourceSize();
    ui->spinCropWidth->setValue(source.width());
    ui->spinCropHeight->setValue(source.height());
    ui->cmbZoomMode->setCurrentIndex(ui->cmbZoomMode->findData(1));
    // Called outright because boxes that already hold these values signal nothing, and the zoom
    // must still reach the record and the preview.
    on_cropChanged();
}
