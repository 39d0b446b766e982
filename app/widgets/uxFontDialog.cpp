/*
 * Runs a font chooser as a cascade: updateFamilies() fills the family list and calls
 * updateStyles(), which calls updateSizes(), which ends in _q_updateSample(). m_family, m_style
 * and m_size hold what is wanted, the lists show the matching entries on offer, and m_sampleFont
 * is the resulting font that currentFont() returns. A row that becomes current, by the user or by
 * code, emits highlighted and enters the cascade again at its level, except where signals are
 * blocked. On acceptance done() makes the sample's font the selected one.
 */
#include "uxFontDialog.h"

#include "DialogFrames.h"
#include "FontMatching.h"
#include "uxFontListView.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr Qt::WindowFlags kFontDialogFlags = Qt::Dialog | Qt::WindowSystemMenuHint;
constexpr int kLabelIndent = 2;
constexpr int kMinPointSize = 1;
constexpr int kMaxPointSize = 512;
constexpr double kDialogSide = 500.0;
constexpr int kWritingSystemCount = 34;

// The focus proxy sends the focus of the edit to its list, so that the arrow keys move through the
// rows there.
QLineEdit* readOnlyEdit(QWidget* parent, QWidget* proxy)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFocusProxy(proxy);
    return edit;
}

// The buddy gets the focus when the user presses the shortcut marked by & in the label's text,
// which retranslateStrings() sets later.
QLabel* caption(QWidget* parent, QWidget* buddy)
{
    auto* label = new QLabel(parent);
    label->setBuddy(buddy);
    label->setIndent(kLabelIndent);
    return label;
}
} // namespace

uxFontDialog::uxFontDialog(QWidget* parent) : uxDialogBase(parent, kFontDialogFlags)
{
    init();
    postCreateDerivedDialog(true, false, nullptr);
}

// The form must exist before setCurrentFont(), which writes to its boxes and lists, and the font
// is set before postCreateDerivedDialog() finishes the window.
uxFontDialog::uxFontDialog(const QFont& initial, QWidget* parent) : uxDialogBase(parent, kFontDialogFlags)
{
    init();
    setCurrentFont(initial);
    postCreateDerivedDialog(true, false, nullptr);
}

uxFontDialog::~uxFontDialog() = default;

void uxFontDialog::init()
{
    setWindowTitle(tr("Select Font"));

    // Created in tab order; the edits of family and style hand the focus to their lists.
    m_pFamilyList = new uxFontListView(this);
    m_pFamilyEdit = readOnlyEdit(this, m_pFamilyList);
    m_pFamilyLabel = caption(this, m_pFamilyList);
    m_pStyleList = new uxFontListView(this);
    m_pStyleEdit = readOnlyEdit(this, m_pStyleList);
    m_pStyleLabel = caption(this, m_pStyleList);
    m_pSizeEdit = new QLineEdit(this);
    m_pSizeEdit->setFocusPolicy(Qt::ClickFocus);
    // The validator limits typing only. Text set from code passes unchecked, and an emptied edit
    // is still possible, which toInt() reads as 0.
    m_pSizeEdit->setValidator(new QIntValidator(kMinPointSize, kMaxPointSize, this));
    m_pSizeList = new uxFontListView(this);
    m_pSizeLabel = caption(this, m_pSizeEdit);
    setTabOrder(m_pFamilyEdit, m_pFamilyList);
    setTabOrder(m_pFamilyList, m_pStyleEdit);
    setTabOrder(m_pStyleEdit, m_pStyleList);
    setTabOrder(m_pStyleList, m_pSizeEdit);
    setTabOrder(m_pSizeEdit, m_pSizeList);

    m_pEffects = new QGroupBox(this);
    auto* effectsLayout = new QVBoxLayout(m_pEffects);
    m_pStrikeout = new QCheckBox(m_pEffects);
    effectsLayout->addWidget(m_pStrikeout);
    m_pUnderline = new QCheckBox(m_pEffects);
    effectsLayout->addWidget(m_pUnderline);

    m_pSample = new QGroupBox(this);
    auto* sampleLayout = new QHBoxLayout(m_pSample);
    m_pSampleEdit = new QLineEdit(m_pSample);
    m_pSampleEdit->setObjectName(QStringLiteral("sampleEdit"));
    m_pSampleEdit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_pSampleEdit->setAlignment(Qt::AlignCenter);
    // Not translated: which letters show depends on the writing system, not the language.
    m_pSampleEdit->setText(QStringLiteral("AaBbYyZz"));
    sampleLayout->addWidget(m_pSampleEdit);

    m_pWritingSystemCombo = new QComboBox(this);
    m_pWritingSystemLabel = caption(this, m_pWritingSystemCombo);

    // activated fires for the user's choices only, so changing the combo box from code would not
    // refill the families.
    connect(m_pWritingSystemCombo, QOverload<int>::of(&QComboBox::activated), this,
            &uxFontDialog::_q_writingSystemHighlighted);
    connect(m_pFamilyList, &uxFontListView::highlighted, this, &uxFontDialog::_q_familyHighlighted);
    connect(m_pStyleList, &uxFontListView::highlighted, this, &uxFontDialog::_q_styleHighlighted);
    connect(m_pSizeList, &uxFontListView::highlighted, this, &uxFontDialog::_q_sizeHighlighted);
    connect(m_pSizeEdit, &QLineEdit::textChanged, this, &uxFontDialog::_q_sizeChanged);
    connect(m_pStrikeout, &QCheckBox::clicked, this, &uxFontDialog::_q_updateSample);
    connect(m_pUnderline, &QCheckBox::clicked, this, &uxFontDialog::_q_updateSample);

    // Stopping at the first empty name, instead of skipping it, keeps each combo row equal to its
    // WritingSystem value; _q_writingSystemHighlighted() casts the row straight back.
    for (int i = 0; i < kWritingSystemCount; ++i) {
        const QString name = QFontDatabase::writingSystemName(QFontDatabase::WritingSystem(i));
        if (name.isEmpty())
            break;
        m_pWritingSystemCombo->addItem(name);
    }

    updateFamilies();
    // Moves from the default family that updateFamilies() looked for to the first row. The
    // constructor that is given a font replaces this choice afterwards.
    if (m_pFamilyList->count() != 0)
        m_pFamilyList->setCurrentItem(0);

    // Must come before the buttons are added, as it sets m_pButtons.
    buildLayout();

    QPushButton* ok = m_pButtons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_pButtons->addButton(QDialogButtonBox::Cancel);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Equal minimum and maximum sizes fix the window: a zoom factor of 1.5 gives 750 by 750.
    const int side = int(uxSrcMgr::getZoomDPI() * kDialogSide);
    resize(side, side);
    setMinimumSize(side, side);
    setMaximumSize(side, side);

    for (QWidget* watched :
         std::initializer_list<QWidget*>{m_pSizeEdit, m_pFamilyList, m_pStyleList, m_pSizeList})
        watched->installEventFilter(this);
    m_pFamilyList->setFocus();
    retranslateStrings();
}

void uxFontDialog::buildLayout()
{
    const DialogFrames frames = DialogFrames::build(this);
    m_pButtons = frames.buttons;
    auto* grid = new QGridLayout(frames.content);
    const int spacing = grid->spacing();
    // spacing() is -1 when the horizontal and vertical spacing differ, and the grid then keeps its
    // own. Otherwise the gaps become explicit: columns 1 and 3 between the lists, row 3 above the
    // effects, and row 6 as two pixels between the writing system's label and its combo box.
    if (spacing >= 0) {
        grid->setSpacing(0);
        grid->setColumnMinimumWidth(1, spacing);
        grid->setColumnMinimumWidth(3, spacing);
        int bottomMargin = 0;
        grid->getContentsMargins(nullptr, nullptr, nullptr, &bottomMargin);
        grid->setRowMinimumHeight(3, bottomMargin);
        grid->setRowMinimumHeight(6, 2);
    }
    QWidget* const columns[3][3] = {{m_pFamilyLabel, m_pFamilyEdit, m_pFamilyList},
                                    {m_pStyleLabel, m_pStyleEdit, m_pStyleList},
                                    {m_pSizeLabel, m_pSizeEdit, m_pSizeList}};
    // Label, edit and list take rows 0 to 2 of columns 0, 2 and 4, leaving the odd columns as
    // gaps.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            grid->addWidget(columns[c][row], row, c * 2);
    grid->setColumnStretch(0, 38);
    grid->setColumnStretch(2, 24);
    grid->setColumnStretch(4, 10);
    grid->addWidget(m_pEffects, 4, 0);
    // Covers rows 4 to 7 and columns 2 to 4, beside the effects and the writing system.
    grid->addWidget(m_pSample, 4, 2, 4, 3);
    grid->addWidget(m_pWritingSystemLabel, 5, 0);
    grid->addWidget(m_pWritingSystemCombo, 7, 0);
}

// The widgets are created without these texts, so init() must call this once; changeEvent() calls
// it again when the language changes.
void uxFontDialog::retranslateStrings()
{
    m_pFamilyLabel->setText(tr("&Font"));
    m_pStyleLabel->setText(tr("Font st&yle"));
    m_pSizeLabel->setText(tr("&Size"));
    m_pEffects->setTitle(tr("Effects"));
    m_pStrikeout->setText(tr("Stri&keout"));
    m_pUnderline->setText(tr("&Underline"));
    m_pSample->setTitle(tr("Sample"));
    m_pWritingSystemLabel->setText(tr("Wr&iting System"));
}

void uxFontDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateStrings();
    uxDialogBase::changeEvent(event);
}

bool uxFontDialog::selectsAssociatedText() const
{
    return style()->styleHint(QStyle::SH_FontDialog_SelectAssociatedText, nullptr, this);
}

void uxFontDialog::selectAssociatedText(QWidget* focused, QLineEdit* edit)
{
    if (selectsAssociatedText() && focused->hasFocus())
        edit->selectAll();
}

void uxFontDialog::parseFontName(const QString& name, QString& foundry, QString& family)
{
    FontMatching::parseFontName(name, foundry, family);
}

// setList() drops the current row, so setCurrentItem() emits highlighted, and
// _q_familyHighlighted() stores the matched family in m_family and runs the lower levels. The
// closing updateStyles() is still needed for an empty list, where nothing gets highlighted.
void uxFontDialog::updateFamilies()
{
    const QStringList families = m_fontDatabase.families(QFontDatabase::WritingSystem(m_writingSystem));
    m_pFamilyList->setList(families);
    const QFont defaultFont;
    const int row =
        FontMatching::familyRow(families, m_family, defaultFont.defaultFamily(), defaultFont.family());
    // A negative row means that no family matched, and the first one is taken.
    m_pFamilyList->setCurrentItem(row >= 0 ? row : 0);
    m_pFamilyEdit->setText(m_pFamilyList->currentText());
    selectAssociatedText(m_pFamilyList, m_pFamilyEdit);
    updateStyles();
}

void uxFontDialog::updateStyles()
{
    const QStringList styles = m_fontDatabase.styles(m_pFamilyList->currentText());
    m_pStyleList->setList(styles);
    if (styles.isEmpty()) {
        m_pStyleEdit->clear();
        m_smoothScalable = false;
    } else {
        // Highlighting the row makes _q_styleHighlighted() store it in m_style and refresh the
        // sizes while m_smoothScalable still belongs to the previous style. The updateSizes() at
        // the end repeats this with the right value.
        m_pStyleList->setCurrentItem(FontMatching::styleRow(styles, m_style));
        m_pStyleEdit->setText(m_pStyleList->currentText());
        selectAssociatedText(m_pStyleList, m_pStyleEdit);
        m_smoothScalable =
            m_fontDatabase.isSmoothlyScalable(m_pFamilyList->currentText(), m_pStyleList->currentText());
    }
    updateSizes();
}

void uxFontDialog::updateSizes()
{
    if (!m_pFamilyList->currentText().isEmpty()) {
        const QList<int> sizes =
            m_fontDatabase.pointSizes(m_pFamilyList->currentText(), m_pStyleList->currentText());
        QStringList texts;
        for (int size : sizes)
            texts << QString::number(size);
        m_pSizeList->setList(texts);
        // The listed size a wanted one falls on must not replace it.
        const bool wasBlocked = m_pSizeList->blockSignals(true);
        m_pSizeList->setCurrentItem(FontMatching::sizeRow(sizes, m_size));
        m_pSizeList->blockSignals(wasBlocked);
        const bool editBlocked = m_pSizeEdit->blockSignals(true);
        // With a wanted size of 13, a smoothly scalable font shows 13 even if the list lacks it,
        // while another font shows the text of the chosen row. m_size stays 13 in both cases, so a
        // later scalable font gets it back.
        m_pSizeEdit->setText(m_smoothScalable ? QString::number(m_size) : m_pSizeList->currentText());
        selectAssociatedText(m_pSizeList, m_pSizeEdit);
        m_pSizeEdit->blockSignals(editBlocked);
    } else {
        m_pSizeEdit->clear();
    }
    _q_updateSample();
}

// Takes the size from the edit, not from m_size, so a font that is not scalable is sampled at its
// listed size. currentFontChanged goes out only when the font differs from the last sample, so the
// repeated calls of the cascade add no signals.
void uxFontDialog::_q_updateSample()
{
    const int pointSize = m_pSizeEdit->text().toInt();
    QFont font = m_fontDatabase.font(m_pFamilyList->currentText(), m_style, pointSize);
    font.setStrikeOut(m_pStrikeout->isChecked());
    font.setUnderline(m_pUnderline->isChecked());
    if (m_pFamilyList->currentText().isEmpty())
        m_pSampleEdit->clear();
    if (font != m_sampleFont) {
        showSample(font);
        emit currentFontChanged(font);
    }
}

void uxFontDialog::showSample(const QFont& font)
{
    m_sampleFont = font;
    m_pSampleEdit->setFont(font);
    // A skin's font rules override a widget's own font, so the sample says its font in a rule of its own.
    QString family = font.family();
    // A quote in the name would end the quoted font-family value early.
    family.remove(QLatin1Char('"'));
    // pointSize() is -1 for a font whose size was set in pixels.
    const QString size = font.pointSize() > 0 ? QString::number(font.pointSize()) + QStringLiteral("pt")
                                              : QString::number(font.pixelSize()) + QStringLiteral("px");
    QStringList decoration;
    if (font.underline())
        decoration << QStringLiteral("underline");
    if (font.strikeOut())
        decoration << QStringLiteral("line-through");
    // This form of arg() fills all places in one pass, so a family name that contains %2 stays as
    // it is. A bold, underlined 12 point font gives 12pt, bold, normal and underline. The rule
    // knows only two weights, while m_sampleFont keeps the exact one.
    m_pSampleEdit->setStyleSheet(
        QStringLiteral("QLineEdit#sampleEdit { font-family: \"%1\"; font-size: %2; font-weight: %3; "
                       "font-style: %4; text-decoration: %5; }")
            .arg(family, size, font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
                 font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
                 decoration.isEmpty() ? QStringLiteral("none") : decoration.join(QLatin1Char(' '))));
}

// Runs for rows made current by code as well as by the user, so m_family ends up as a family from
// the list.
void uxFontDialog::_q_familyHighlighted(int row)
{
    m_family = m_pFamilyList->text(row);
    m_pFamilyEdit->setText(m_family);
    selectAssociatedText(m_pFamilyList, m_pFamilyEdit);
    updateStyles();
}

void uxFontDialog::_q_styleHighlighted(int row)
{
    const QString text = m_pStyleList->text(row);
    m_pStyleEdit->setText(text);
    selectAssociatedText(m_pStyleList, m_pStyleEdit);
    m_style = text;
    updateSizes();
}

void uxFontDialog::_q_sizeHighlighted(int row)
{
    const QString text = m_pSizeList->text(row);
    // Changed text fires textChanged, so _q_sizeChanged() has already stored the size and
    // refreshed the sample when this returns; the refresh below then finds the same font.
    m_pSizeEdit->setText(text);
    selectAssociatedText(m_pSizeEdit, m_pSizeEdit);
    m_size = text.toInt();
    _q_updateSample();
}

void uxFontDialog::_q_sizeChanged(const QString& text)
{
    const int size = text.toInt();
    // Text that reads as the same number, such as 012 for 12, changes nothing.
    if (size == m_size)
        return;
    m_size = size;
    if (m_pSizeList->count() != 0) {
        // Finds the first listed size not below the typed one, or else the last row. With 8, 10
        // and 12 listed, 11 marks 12 and 20 also marks 12, while m_size keeps 11 or 20. Blocked
        // signals stop the marked row from overwriting what is being typed.
        int row = 0;
        while (row < m_pSizeList->count() - 1 && m_pSizeList->text(row).toInt() < m_size)
            ++row;
        const bool wasBlocked = m_pSizeList->blockSignals(true);
        m_pSizeList->setCurrentItem(row);
        m_pSizeList->blockSignals(wasBlocked);
    }
    _q_updateSample();
}

// The old m_family stays the wanted one while updateFamilies() searches the new system's list.
void uxFontDialog::_q_writingSystemHighlighted(int index)
{
    m_writingSystem = index;
    m_pSampleEdit->setText(QFontDatabase::writingSystemSample(QFontDatabase::WritingSystem(index)));
    updateFamilies();
}

// The wanted values and the two boxes are set first because updateFamilies() reads them on its way
// down to the sample. setChecked() emits no clicked signal, so the boxes do not refresh the sample
// themselves.
void uxFontDialog::setCurrentFont(const QFont& font)
{
    m_family = font.family();
    m_style = m_fontDatabase.styleString(font);
    m_size = font.pointSize();
    // A font sized in pixels has no point size of its own, so QFontInfo supplies the one in use.
    if (m_size == -1)
        m_size = QFontInfo(font).pointSize();
    m_pStrikeout->setChecked(font.strikeOut());
    m_pUnderline->setChecked(font.underline());
    updateFamilies();
}

QFont uxFontDialog::currentFont() const
{
    return m_sampleFont;
}

bool uxFontDialog::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys move through the size list although the edit has the focus; the list's
        // highlighted signal then writes the new size into the edit. At either end the row stays
        // the same and the text is not selected again.
        if (object == m_pSizeEdit && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                      key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
            const int before = m_pSizeList->currentItem();
            QApplication::sendEvent(m_pSizeList, key);
            if (before != m_pSizeList->currentItem() && selectsAssociatedText())
                m_pSizeEdit->selectAll();
            return true;
        }
        // Enter on a family or style accepts the dialog at once, and the list itself does not see
        // the key.
        if ((object == m_pFamilyList || object == m_pStyleList) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            key->accept();
            accept();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && selectsAssociatedText()) {
        if (object == m_pFamilyList)
            m_pFamilyEdit->selectAll();
        else if (object == m_pStyleList)
            m_pStyleEdit->selectAll();
        else if (object == m_pSizeList)
            m_pSizeEdit->selectAll();
    } else if (event->type() == QEvent::MouseButtonPress && object == m_pSizeList) {
        m_pSizeEdit->setFocus();
    }
    return uxDialogBase::eventFilter(object, event);
}

// The connection lasts for one run: done() removes it, so opening the dialog for another receiver
// does not call the old one. member must be a string made by SLOT() or SIGNAL().
void uxFontDialog::open(QObject* receiver, const char* member)
{
    connect(this, SIGNAL(fontSelected(QFont)), receiver, member);
    m_receiverToDisconnect = receiver;
    m_memberToDisconnect = member;
    QDialog::open();
}

// QDialog::done() emits finished and accepted first, so their handlers still see the previous
// selectedFont() but the right currentFont(). fontSelected must come before the disconnect below,
// or the receiver given to open() would miss it.
void uxFontDialog::done(int result)
{
    QDialog::done(result);
    if (result == QDialog::Accepted) {
        const QFont font = currentFont();
        if (font != m_selectedFont)
            emit currentFontChanged(font);
        m_selectedFont = font;
        emit fontSelected(m_selectedFont);
    } else {
        m_selectedFont = QFont();
    }
    // Null when the dialog was not opened with a receiver, or when that object has been destroyed
    // since.
    if (m_receiverToDisconnect) {
        disconnect(this, SIGNAL(fontSelected(QFont)), m_receiverToDisconnect,
                   m_memberToDisconnect.constData());
        m_receiverToDisconnect = nullptr;
    }
    m_memberToDisconnect.clear();
}
