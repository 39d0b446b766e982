/*
 * Translates between the 3D widgets and the three values a profile or input record stores: output
 * type, depth and left/right swap. controls3D takes a snapshot of the widgets, Profile3DRules
 * works on that snapshot, and set3DOutputType writes back what differs. The change handlers first
 * refresh the enabled states and then the preview picture, both from a new snapshot.
 */
#include "FfProfileSettingDlg.h"

#include "FfProfileItem.h"
#include "ff_records.h"
#include "ui_FfProfileSettingDlg.h"

#include <QPixmap>
#include <QUrl>

namespace {

// Layouts are numbered 1 to 4. Any other number gives null, including the 0 that controls3D uses
// for no layout, so a caller that may hold 0 must test the result.
QRadioButton* layoutButton(Ui_FfProfileSettingDlg* ui, int layout)
{
    switch (layout) {
    case 1:
        return ui->radio3DSide;
    case 2:
        return ui->radio3DSideHalf;
    case 3:
        return ui->radioTopBottom;
    case 4:
        return ui->radioTopBottomHalf;
    default:
        return nullptr;
    }
}

} // namespace

Profile3DRules::Controls FfProfileSettingDlg::controls3D() const
{
    Profile3DRules::Controls c;
    c.enabled = m_ui->chk3DEnable->isChecked();
    c.anaglyph = m_ui->radio3DAnaglyph->isChecked();
    c.splitScreen = m_ui->radio3DSplitScreen->isChecked();
    // With no current entry the code is 0 instead of whatever an invalid item would convert to.
    c.anaglyphCode =
        m_ui->cmb3DAnaglyph->currentIndex() >= 0 ? m_ui->cmb3DAnaglyph->currentData().toInt() : 0;
    c.layout = 0;
    // The loop ends at the first checked button; if none is checked, the layout stays 0.
    for (int layout = 1; layout <= 4 && c.layout == 0; ++layout) {
        if (layoutButton(m_ui, layout)->isChecked())
            c.layout = layout;
    }
    c.depth = m_ui->spin3DDepth->value();
    c.switchLR = m_ui->chk3DSwitchLR->isChecked();
    return c;
}

void FfProfileSettingDlg::set3DOutputType(int type, int depth, bool switchLR)
{
    // The old state is both the input of the rules and the reference for the comparisons below,
    // which leave mode, list and layout alone when they already fit.
    const Profile3DRules::Controls before = controls3D();
    const Profile3DRules::Controls c = Profile3DRules::set3DOutputType(before, type, depth, switchLR);
    m_ui->chk3DEnable->setChecked(c.enabled);
    // Nothing is unchecked here: if the rules ask for neither mode, both buttons keep their state.
    if (c.anaglyph != before.anaglyph || c.splitScreen != before.splitScreen) {
        if (c.anaglyph)
            m_ui->radio3DAnaglyph->setChecked(true);
        else if (c.splitScreen)
            m_ui->radio3DSplitScreen->setChecked(true);
    }
    // A code that the list does not contain makes findData return -1, which clears the selection.
    if (c.anaglyphCode != before.anaglyphCode)
        m_ui->cmb3DAnaglyph->setCurrentIndex(m_ui->cmb3DAnaglyph->findData(c.anaglyphCode));
    if (c.layout != before.layout) {
        if (QRadioButton* button = layoutButton(m_ui, c.layout))
            button->setChecked(true);
    }
    m_ui->slider3DDepth->setValue(c.depth);
    m_ui->spin3DDepth->setValue(c.depth);
    m_ui->chk3DSwitchLR->setChecked(c.switchLR);
}

int FfProfileSettingDlg::get3DOutputType(int& depth, bool& switchLR, bool ignoreEnable) const
{
    return Profile3DRules::get3DOutputType(controls3D(), depth, switchLR, ignoreEnable);
}

void FfProfileSettingDlg::init3DSettingsData(FfProfileItem* profile, const CIInput* input, const COOutput*)
{
    // An input record decides alone: without CI_FLAG_3D, or with out3D at 0, the controls are
    // reset even if the profile has a 3D output of its own.
    if (input) {
        if ((input->flags & CI_FLAG_3D) && input->out3D != 0)
            set3DOutputType(input->out3D, input->depth, input->swap != 0);
        else
            set3DOutputType(0, 0, false);
        return;
    }
    if (profile && profile->a3d_output != 0)
        set3DOutputType(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    else
        set3DOutputType(0, 0, false);
}

void FfProfileSettingDlg::update3DControlsState()
{
    const Profile3DRules::Enables e = Profile3DRules::controlsState(controls3D());
    m_ui->radio3DAnaglyph->setEnabled(e.modes);
    m_ui->radio3DSplitScreen->setEnabled(e.modes);
    m_ui->label3DDepth->setEnabled(e.modes);
    m_ui->slider3DDepth->setEnabled(e.modes);
    m_ui->spin3DDepth->setEnabled(e.modes);
    m_ui->chk3DSwitchLR->setEnabled(e.modes);
    m_ui->cmb3DAnaglyph->setEnabled(e.anaglyphList);
    for (int layout = 1; layout <= 4; ++layout)
        layoutButton(m_ui, layout)->setEnabled(e.layouts);
}

void FfProfileSettingDlg::on3DSettingChanged()
{
    int depth = 0;
    bool switchLR = false;
    // Passing true for ignoreEnable lets the preview be asked for regardless of the enable box.
    const int type = get3DOutputType(depth, switchLR, true);
    const QString path = property(Profile3DRules::previewProperty(type)).toString();
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        picture = picture.scaled(m_ui->label3DPreview->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // With an empty path or a failed load the pixmap is still null, and setting it removes the
    // previous picture.
    m_ui->label3DPreview->setPixmap(picture);
}

void FfProfileSettingDlg::on3DOutputTypeChanged()
{
    update3DControlsState();
    on3DSettingChanged();
}

void FfProfileSettingDlg::on3DEnableStateChanged(int)
{
    update3DControlsState();
    on3DSettingChanged();
}
