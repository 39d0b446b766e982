/*
 * A colour dialog in which wells of basic and custom colours, a hue and saturation picker, a
 * luminance picker and a shower with the typed values all show one colour. The shower holds that
 * colour; the slots copy a change from one part to the others. The two colour tables are file-wide
 * and shared by all dialogs: they are filled once, the custom one is read from the user's settings
 * when a dialog is built and written back when it is destroyed. Setting a custom colour from code
 * switches both off for the rest of the run.
 */
#include "uxColorDialog.h"

#include "ColorGeometry.h"
#include "DialogFrames.h"
#include "QColSpinBox.h"
#include "uxColorLuminancePicker.h"
#include "uxColorPicker.h"
#include "uxColorShower.h"
#include "uxColorWell.h"
#include "uxSettings.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

namespace {
constexpr Qt::WindowFlags kFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr int kStandardRows = 6;
constexpr int kCustomRows = 2;
constexpr int kWellColumns = 8;
constexpr int kStandardCount = kStandardRows * kWellColumns;
constexpr int kCustomCount = kCustomRows * kWellColumns;
constexpr int kSmallWidth = 480;
constexpr int kSmallHeight = 350;
const QSize kSmallField(150, 100);
constexpr int kLuminanceWidth = 20;

// Where Qt's own colour dialog keeps them, so both share the user's colours.
const char* const kSettingsOrganization = "Trolltech";
const char* const kCustomColorKey = "Qt/customColors/";

// The wells are built on these tables, and the static functions change them without needing a
// dialog.
QRgb g_standard[kStandardCount];
QRgb g_custom[kCustomCount];
bool g_tablesInitialised = false;
// True once setCustomColor() has stored a colour. The program's colours then neither get replaced
// by the user's saved ones nor overwrite them.
bool g_customColorsSet = false;

void initRGB()
{
    // Filling just once keeps colours that setStandardColor() or setCustomColor() stored before
    // the first dialog.
    if (g_tablesInitialised)
        return;
    g_tablesInitialised = true;
    // Four greens, four reds and three blues give the 48 entries. For g 1, r 2, b 1 the index is
    // 12 + 6 + 1 = 19 and the colour is red 170, green 85, blue 127.
    for (int g = 0; g < 4; ++g)
        for (int r = 0; r < 4; ++r)
            for (int b = 0; b < 3; ++b)
                g_standard[g * 12 + r * 3 + b] = qRgb(r * 255 / 3, g * 255 / 3, b * 255 / 2);
    for (QRgb& rgb : g_custom)
        rgb = 0xFFFFFFFF;
}

QString customColorKey(int index)
{
    return QLatin1String(kCustomColorKey) + QString::number(index);
}

void loadCustomColors()
{
    uxSettings::setAsideIfUndecodable(QLatin1String(kSettingsOrganization));
    QSettings settings(QSettings::UserScope, QLatin1String(kSettingsOrganization));
    for (int i = 0; i < kCustomCount; ++i) {
        const QVariant value = settings.value(customColorKey(i));
        bool ok = false;
        const uint rgb = value.toUInt(&ok);
        // A missing or non-numeric entry leaves the colour already in the table.
        if (ok)
            g_custom[i] = rgb;
    }
}

void saveCustomColors()
{
    QSettings settings(QSettings::UserScope, QLatin1String(kSettingsOrganization));
    for (int i = 0; i < kCustomCount; ++i)
        settings.setValue(customColorKey(i), uint(g_custom[i]));
}
} // namespace

uxColorDialog::uxColorDialog(QWidget* parent) : uxDialogBase(parent, kFlags)
{
    init(Qt::white);
}

uxColorDialog::uxColorDialog(const QColor& initial, QWidget* parent) : uxDialogBase(parent, kFlags)
{
    init(initial);
}

uxColorDialog::~uxColorDialog()
{
    if (!g_customColorsSet)
        saveCustomColors();
}

void uxColorDialog::init(const QColor& initial)
{
    setSizeGripEnabled(false);
    setWindowTitle(tr("Select Color"));

    // The frames come first because the content layout and the button box used below belong to
    // them.
    const DialogFrames frames = DialogFrames::build(this);
    m_pButtons = frames.buttons;
    auto* contentLayout = new QVBoxLayout(frames.content);
    contentLayout->setSizeConstraint(QLayout::SetFixedSize);
    auto* topRow = new QHBoxLayout;
    contentLayout->addLayout(topRow);

    m_nextCustom = 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->virtualSize() : QSize();
    // Without a screen the size is -1 by -1, which counts as small. This choice decides whether
    // the wells exist at all, so later code must not assume them.
    m_smallDisplay = desktop.width() < kSmallWidth || desktop.height() < kSmallHeight;
    const int luminanceSpacing = topRow->spacing() / 2;
    if (!m_smallDisplay) {
        m_pLeftLayout = new QVBoxLayout;
        topRow->addLayout(m_pLeftLayout);
    }

    initRGB();
    if (!g_customColorsSet)
        loadCustomColors();

    // The smaller field is set on the picker class before the picker itself is created below.
    if (m_smallDisplay)
        uxColorPicker::setFieldSize(kSmallField);
    else
        buildWells(m_pLeftLayout);

    auto* rightLayout = new QVBoxLayout;
    topRow->addLayout(rightLayout);
    auto* pickRow = new QHBoxLayout;
    rightLayout->addLayout(pickRow);
    auto* pickerColumn = new QVBoxLayout;
    pickRow->addLayout(pickerColumn);
    m_pPicker = new uxColorPicker(this);
    m_pPicker->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pickerColumn->addSpacing(luminanceSpacing);
    pickerColumn->addWidget(m_pPicker);
    pickerColumn->addSpacing(luminanceSpacing);
    m_pLuminance = new uxColorLuminancePicker(this);
    m_pLuminance->setFixedWidth(kLuminanceWidth);
    pickRow->addWidget(m_pLuminance);
    // The picker has no direct connection to the dialog. Its hue and saturation go to the
    // luminance picker, whose newHsv signal is the one the dialog listens to.
    connect(m_pPicker, &uxColorPicker::newCol, m_pLuminance,
            QOverload<int, int>::of(&uxColorLuminancePicker::setCol));
    connect(m_pLuminance, &uxColorLuminancePicker::newHsv, this, &uxColorDialog::_q_newHsv);
    rightLayout->addStretch();
    m_pShower = new uxColorShower(this);
    connect(m_pShower, &uxColorShower::newCol, this, &uxColorDialog::_q_newColorTypedIn);
    connect(m_pShower, &uxColorShower::currentColorChanged, this, &uxColorDialog::currentColorChanged);
    rightLayout->addWidget(m_pShower);

    m_pOk = m_pButtons->addButton(QDialogButtonBox::Ok);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    m_pOk->setDefault(true);
    m_pCancel = m_pButtons->addButton(QDialogButtonBox::Cancel);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    retranslateStrings();
    // This writes to the shower, both pickers and the wells, so all of them must exist by now.
    setCurrentColor(initial);
    postCreateDerivedDialog(true, false, nullptr);
}

void uxColorDialog::buildWells(QVBoxLayout* leftLayout)
{
    m_pStandard = new uxColorWell(kStandardRows, kWellColumns, g_standard, this);
    m_pBasicLabel = new QLabel(this);
    m_pBasicLabel->setBuddy(m_pStandard);
    connect(m_pStandard, &uxColorWell::selected, this, &uxColorDialog::_q_newStandard);
    leftLayout->addWidget(m_pBasicLabel);
    leftLayout->addWidget(m_pStandard);
    leftLayout->addStretch();

    m_pCustom = new uxColorWell(kCustomRows, kWellColumns, g_custom, this);
    m_pCustom->setAcceptDrops(true);
    connect(m_pCustom, &uxColorWell::selected, this, &uxColorDialog::_q_newCustom);
    m_pCustomLabel = new QLabel(this);
    m_pCustomLabel->setBuddy(m_pCustom);
    leftLayout->addWidget(m_pCustomLabel);
    leftLayout->addWidget(m_pCustom);
    m_pAddCustom = new QPushButton(this);
    connect(m_pAddCustom, &QPushButton::clicked, this, &uxColorDialog::_q_addCustom);
    leftLayout->addWidget(m_pAddCustom);
}

void uxColorDialog::retranslateStrings()
{
    // On a small display buildWells() was skipped, so these labels and the button were not
    // created.
    if (!m_smallDisplay) {
        m_pBasicLabel->setText(tr("&Basic colors"));
        m_pCustomLabel->setText(tr("&Custom colors"));
        m_pAddCustom->setText(tr("&Add to Custom Colors"));
    }
    m_pShower->retranslateStrings();
}

void uxColorDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateStrings();
    uxDialogBase::changeEvent(event);
}

void uxColorDialog::setCurrentRgbColor(QRgb rgb)
{
    // The shower is set directly because _q_newColorTypedIn() updates just the two pickers; it
    // also serves as the slot for values typed into the shower.
    m_pShower->setRgb(rgb);
    _q_newColorTypedIn(rgb);
}

void uxColorDialog::setCurrentColor(const QColor& color)
{
    setCurrentRgbColor(color.rgb());
    // A match picks its well, which sets the RGB value a second time, so the alpha box is filled
    // after that.
    selectColor(color);
    m_pShower->alphaBox()->setValue(color.alpha());
    m_pShower->rgbEd();
}

QColor uxColorDialog::currentColor() const
{
    QColor color = m_pShower->currentQColor();
    // The result is opaque whatever the alpha box holds, and so is the colour that done() reports.
    color.setAlpha(255);
    return color;
}

bool uxColorDialog::selectColor(const QColor& color)
{
    if (!m_pStandard || !m_pCustom)
        return false;
    // rgb() gives an alpha of 255, so the alpha of the colour asked for plays no part in the
    // comparison.
    const QRgb rgb = color.rgb();
    const struct
    {
        uxColorWell* well;
        const QRgb* table;
        int rows;
        void (uxColorDialog::*pick)(int, int);
    } wells[] = {{m_pStandard, g_standard, kStandardRows, &uxColorDialog::_q_newStandard},
                 {m_pCustom, g_custom, kCustomRows, &uxColorDialog::_q_newCustom}};
    // Basic colours are searched first and the first match wins. With unchanged tables, white is
    // found as the last basic colour (index 47) even though unused custom entries are white too.
    // Without a match the wells keep their selection.
    for (const auto& w : wells) {
        for (int row = 0; row < w.rows; ++row) {
            for (int column = 0; column < kWellColumns; ++column) {
                if (w.table[ColorGeometry::tableIndex(row, column, w.rows)] != rgb)
                    continue;
                (this->*w.pick)(row, column);
                w.well->setCurrent(row, column);
                w.well->setSelected(row, column);
                w.well->setFocus();
                return true;
            }
        }
    }
    return false;
}

void uxColorDialog::_q_newColorTypedIn(QRgb rgb)
{
    int h = 0;
    int s = 0;
    int v = 0;
    // Qt reports hue -1 for greys, so for white the picker receives -1 and 0.
    QColor(rgb).getHsv(&h, &s, &v);
    m_pPicker->setCol(h, s);
    m_pLuminance->setCol(h, s, v);
}

void uxColorDialog::_q_newStandard(int row, int column)
{
    setCurrentRgbColor(g_standard[ColorGeometry::tableIndex(row, column, kStandardRows)]);
    // Clears the selection in the other well, so that just one well shows a selected colour. The
    // pointer check allows for a table being picked while the other well does not exist.
    if (m_pCustom)
        m_pCustom->setSelected(-1, -1);
}

void uxColorDialog::_q_newCustom(int row, int column)
{
    const int index = ColorGeometry::tableIndex(row, column, kCustomRows);
    setCurrentRgbColor(g_custom[index]);
    // The next added colour replaces the custom colour picked last.
    m_nextCustom = index;
    if (m_pStandard)
        m_pStandard->setSelected(-1, -1);
}

void uxColorDialog::_q_addCustom()
{
    // Only the table changes here; the settings are written when the dialog is destroyed.
    g_custom[m_nextCustom] = m_pShower->currentColor();
    if (m_pCustom)
        m_pCustom->update();
    // Wraps around after the last of the 16 entries: 15 + 1 gives 0, so the oldest additions are
    // overwritten first when no custom colour is picked in between.
    m_nextCustom = (m_nextCustom + 1) % kCustomCount;
}

void uxColorDialog::_q_newHsv(int h, int s, int v)
{
    m_pShower->setHsv(h, s, v);
    m_pPicker->setCol(h, s);
    m_pLuminance->setCol(h, s, v);
}

void uxColorDialog::open(QObject* receiver, const char* member)
{
    // Receiver and member are kept so that done() can undo this connection; it lasts for one
    // showing of the dialog.
    connect(this, SIGNAL(colorSelected(QColor)), receiver, member);
    m_receiverToDisconnect = receiver;
    m_memberToDisconnect = member;
    QDialog::open();
}

void uxColorDialog::done(int result)
{
    // The base class closes the dialog and emits finished, and accepted or rejected, before
    // colorSelected goes out.
    QDialog::done(result);
    if (result == QDialog::Accepted) {
        m_selectedColor = currentColor();
        emit colorSelected(m_selectedColor);
    } else {
        // An invalid colour marks a cancelled dialog, so an earlier choice does not linger.
        m_selectedColor = QColor();
    }
    // Disconnecting comes after the signal, so the receiver still gets this result but not those
    // of later showings.
    if (m_receiverToDisconnect) {
        disconnect(this, SIGNAL(colorSelected(QColor)), m_receiverToDisconnect,
                   m_memberToDisconnect.constData());
        m_receiverToDisconnect = nullptr;
    }
    m_memberToDisconnect.clear();
}

int uxColorDialog::customCount()
{
    return kCustomCount;
}

QRgb uxColorDialog::customColor(int index)
{
    // An index out of range reads as opaque white, the same value as an unused entry.
    if (index < 0 || index >= kCustomCount)
        return 0xFFFFFFFF;
    // Only the defaults are ensured here. The user's saved colours enter the table when a dialog
    // is built.
    initRGB();
    return g_custom[index];
}

void uxColorDialog::setCustomColor(int index, QRgb color)
{
    if (index < 0 || index >= kCustomCount)
        return;
    initRGB();
    g_customColorsSet = true;
    g_custom[index] = color;
}

void uxColorDialog::setStandardColor(int index, QRgb color)
{
    if (index < 0 || index >= kStandardCount)
        return;
    // Without this the first dialog would fill the table later and overwrite the colour stored
    // here. Basic colours are not written to the settings.
    initRGB();
    g_standard[index] = color;
}
