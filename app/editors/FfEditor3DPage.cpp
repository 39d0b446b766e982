/*
 * Connects the 3D controls of the editor's form with the working input record. A user's change
 * ends in on3DSettingChanged, which writes the record, then updates the preview, the output
 * information and the output viewer, and last notifies the editor. Loading goes the other way
 * through set3DOutputType and show, with m_updating set so that the controls' signals do not write
 * back. Code that loads values and wants them in the record has to call on3DSettingChanged
 * afterwards, as on3DSettingReset does.
 */
#include "FfEditor3DPage.h"

#include "FfProfileItem.h"
#include "FfVideoEditorEx.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "QFFPreviewWrapper.h"
#include "RunArithmetic.h"
#include "ui_FfVideoEditorEx.h"

#include <QButtonGroup>

namespace {

struct Scheme
{
    int code;
    const char* text;
};

// The codes are the type codes of the anaglyph schemes and go into the combo box as item data, so
// the rows' order carries no meaning. The macro only marks the texts; retranslate looks them up
// under the same context name.
const Scheme kSchemes[] = {
    {10, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Red/cyan anaglyph, monochrome")},
    {11, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Red/cyan anaglyph, half color")},
    {12, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Red/cyan anaglyph, full color")},
    {13, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Red/cyan anaglyph, high quality Dubois")},
    {14, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Green/magenta anaglyph, monochrome")},
    {15, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Green/magenta anaglyph, half color")},
    {16, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Green/magenta anaglyph, full color")},
    {17, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Amber/blue anaglyph, monochrome")},
    {18, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Amber/blue anaglyph, half color")},
    {19, QT_TRANSLATE_NOOP("FfVideoEditorEx", "Amber/blue anaglyph, full color")},
};

} // namespace

FfEditor3DPage::FfEditor3DPage(FfVideoEditorEx* editor)
    : QObject(editor), m_editor(editor), m_modes(new QButtonGroup(editor)),
      m_layouts(new QButtonGroup(editor))
{
    Ui::FfVideoEditorEx* ui = editor->form();
    // Two groups keep mode and layout exclusive separately, so choosing a mode does not clear the
    // layout.
    m_modes->addButton(ui->radio3DAnaglyph);
    m_modes->addButton(ui->radio3DSplitScreen);
    m_layouts->addButton(ui->radio3DSideHalf);
    m_layouts->addButton(ui->radio3DSide);
    m_layouts->addButton(ui->radioTopBottomHalf);
    m_layouts->addButton(ui->radioTopBottom);
    // Fills the combo box before its signal is connected and before set3DOutputType looks up a
    // scheme by its code.
    retranslate();

    connect(ui->chk3DEnable, &QCheckBox::stateChanged, this, &FfEditor3DPage::on3DEnableStateChanged);
    connect(ui->radio3DAnaglyph, &QRadioButton::toggled, this, &FfEditor3DPage::on3DOutputTypeChanged);
    connect(ui->radio3DSplitScreen, &QRadioButton::toggled, this, &FfEditor3DPage::on3DOutputTypeChanged);
    connect(ui->cmb3DAnaglyph, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FfEditor3DPage::on3DSettingChanged);
    for (QRadioButton* layout :
         {ui->radio3DSideHalf, ui->radio3DSide, ui->radioTopBottomHalf, ui->radioTopBottom})
        connect(layout, &QRadioButton::toggled, this, &FfEditor3DPage::on3DSettingChanged);
    connect(ui->slider3DDepth, &QSlider::valueChanged, this, &FfEditor3DPage::onSlider3DDepthChanged);
    connect(ui->spin3DDepth, qOverload<int>(&QSpinBox::valueChanged), this,
            &FfEditor3DPage::onSpin3DDepthChanged);
    connect(ui->chk3DSwitchLR, &QCheckBox::stateChanged, this, &FfEditor3DPage::on3DSettingChanged);

    set3DOutputType(0, 0, false);
    update3DControlsState();
}

void FfEditor3DPage::retranslate()
{
    QComboBox* combo = m_editor->form()->cmb3DAnaglyph;
    // Clearing and filling change the current index, which would otherwise reach
    // on3DSettingChanged and write a passing choice. The former flag is restored, rather than
    // false, in case an update is already under way.
    const bool updating = m_updating;
    m_updating = true;
    // The selection is kept by code across the clearing; the first fill has no current item and
    // takes 12.
    const int shownCode = combo->currentData().isValid() ? combo->currentData().toInt() : 12;
    combo->clear();
    for (const Scheme& s : kSchemes) {
        const QString text = QCoreApplication::translate("FfVideoEditorEx", s.text);
        combo->addItem(QIcon(), text, s.code);
        combo->setItemData(combo->count() - 1, text, Qt::ToolTipRole);
    }
    combo->setCurrentIndex(combo->findData(shownCode));
    m_updating = updating;
}

AdvancedEditRules::Controls3D FfEditor3DPage::shown() const
{
    const Ui::FfVideoEditorEx* ui = m_editor->form();
    AdvancedEditRules::Controls3D c;
    c.enabled = ui->chk3DEnable->isChecked();
    c.anaglyph = ui->radio3DAnaglyph->isChecked();
    c.split = ui->radio3DSplitScreen->isChecked();
    c.layout = ui->radio3DSide->isChecked()          ? 1
               : ui->radio3DSideHalf->isChecked()    ? 2
               : ui->radioTopBottom->isChecked()     ? 3
               : ui->radioTopBottomHalf->isChecked() ? 4
                                                     : 0;
    c.anaglyphCode = ui->cmb3DAnaglyph->currentData().toInt();
    c.depth = ui->spin3DDepth->value();
    c.swap = ui->chk3DSwitchLR->isChecked();
    return c;
}

void FfEditor3DPage::show(const AdvancedEditRules::Controls3D& c)
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    ui->chk3DEnable->setChecked(c.enabled);
    ui->cmb3DAnaglyph->setCurrentIndex(ui->cmb3DAnaglyph->findData(c.anaglyphCode));
    (c.anaglyph ? ui->radio3DAnaglyph : ui->radio3DSplitScreen)->setChecked(c.anaglyph || c.split);
    QRadioButton* layouts[] = {ui->radio3DSide, ui->radio3DSideHalf, ui->radioTopBottom,
                               ui->radioTopBottomHalf};
    if (c.layout >= 1 && c.layout <= 4)
        layouts[c.layout - 1]->setChecked(true);
    // Both are set here because under m_updating neither handler passes its value to the other.
    ui->slider3DDepth->setValue(c.depth);
    ui->spin3DDepth->setValue(c.depth);
    ui->chk3DSwitchLR->setChecked(c.swap);
}

void FfEditor3DPage::set3DOutputType(int type, int depth, bool switchLR)
{
    m_updating = true;
    // The controls' present state goes in as well, because show3D keeps parts of it for a type it
    // has no place for.
    show(AdvancedEditRules::show3D(type, depth, switchLR, shown()));
    m_updating = false;
    update3DControlsState();
}

int FfEditor3DPage::get3DOutputType(int& depth, bool& switchLR) const
{
    return AdvancedEditRules::read3D(shown(), &depth, &switchLR);
}

void FfEditor3DPage::update3DControlsState()
{
    Ui::FfVideoEditorEx* ui = m_editor->form();
    const bool e = ui->chk3DEnable->isChecked();
    // The depth's caption greys with it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->radio3DAnaglyph, ui->radio3DSplitScreen, ui->label_20,
                                         ui->slider3DDepth, ui->spin3DDepth, ui->chk3DSwitchLR})
        w->setEnabled(e);
    // The schemes belong to anaglyph and the layouts to split screen, so each is open only when 3D
    // is on and its mode is chosen.
    ui->cmb3DAnaglyph->setEnabled(e && ui->radio3DAnaglyph->isChecked());
    const bool split = e && ui->radio3DSplitScreen->isChecked();
    for (QRadioButton* layout :
         {ui->radio3DSideHalf, ui->radio3DSide, ui->radioTopBottomHalf, ui->radioTopBottom})
        layout->setEnabled(split);
}

void FfEditor3DPage::getInput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& halfSize)
{
    const RunArithmetic::Layout3D l = RunArithmetic::layout3D(type);
    is3D = l.is3D;
    topBottom = l.topBottom;
    halfSize = l.halfSize;
}

void FfEditor3DPage::getOutput3DScreenInfo(int type, bool& is3D, bool& topBottom, bool& halfSize)
{
    // Input and output types share the same layout codes, so one lookup serves both.
    getInput3DScreenInfo(type, is3D, topBottom, halfSize);
}

void FfEditor3DPage::on3DEnableStateChanged(int)
{
    // Enabling follows the check box even while m_updating is set; only the writing in
    // on3DSettingChanged is held back.
    update3DControlsState();
    on3DSettingChanged();
}

// Connected to both mode buttons, so a switch of mode runs it twice; the last run sees the final
// state.
void FfEditor3DPage::on3DOutputTypeChanged()
{
    update3DControlsState();
    on3DSettingChanged();
}

void FfEditor3DPage::onSlider3DDepthChanged(int value)
{
    if (m_updating)
        return;
    // The flag stops onSpin3DDepthChanged from answering; cleared again, it lets the one write
    // below through.
    m_updating = true;
    m_editor->form()->spin3DDepth->setValue(value);
    m_updating = false;
    on3DSettingChanged();
}

void FfEditor3DPage::onSpin3DDepthChanged(int value)
{
    if (m_updating)
        return;
    m_updating = true;
    m_editor->form()->slider3DDepth->setValue(value);
    m_updating = false;
    on3DSettingChanged();
}

void FfEditor3DPage::on3DSettingChanged()
{
    if (m_updating)
        return;
    CIInput& input = m_editor->workingInput();
    if (m_editor->form()->chk3DEnable->isChecked()) {
        int depth = 0;
        bool swap = false;
        input.flags |= CI_FLAG_3D;
        input.out3D = get3DOutputType(depth, swap);
        input.depth = depth;
        input.swap = swap ? 1 : 0;
    } else {
        // Only the record is cleared. The controls keep their values, so checking the box again
        // writes the same type, depth and swap back.
        input.flags &= ~CI_FLAG_3D;
        input.out3D = 0;
        input.depth = 0;
        input.swap = 0;
    }
    if (QFFPreviewWrapper* preview = m_editor->preview()) {
        AVVideo3D v3d{input.in3D, input.sdarW, input.sdarH, input.out3D, input.depth, input.swap};
        preview->SetV3D(&v3d);
    }
    m_editor->updateOutputFileInfo(&input, m_editor->output());
    bool is3D = false, topBottom = false, half = false;
    // The flag decides, as in outputPane: without it the viewer gets the layout for type 0.
    getOutput3DScreenInfo((input.flags & CI_FLAG_3D) ? input.out3D : 0, is3D, topBottom, half);
    m_editor->form()->frmOutVideoViewer->update3DInput(is3D, topBottom, half);
    m_editor->notifySettingChanged();
}

void FfEditor3DPage::on3DSettingReset()
{
    FfVideoModelItem* item = m_editor->item();
    FfVideoModel* model = m_editor->model();
    if (!item || !model)
        return;
    const FfProfileItem* profile = model->profileByModelIndex(item->profileIndex());
    if (!profile)
        return;
    // Loading alone leaves the record unchanged because m_updating is set meanwhile, so the write
    // follows explicitly. A profile type of 0 turns 3D off and sets the controls to their
    // defaults.
    set3DOutputType(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    on3DSettingChanged();
}
