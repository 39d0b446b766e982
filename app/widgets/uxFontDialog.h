/*
 * Keeps three layers of state for choosing a font: the wanted values, the widgets that show what
 * the font database offers for them, and the resulting fonts. The private slots react to the
 * widgets, and the update methods refill the lists from family down to size. Results go out as
 * currentFontChanged during the choice and as fontSelected on acceptance.
 */
#pragma once

#include "uxDialogBase.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class uxFontListView;

// Chooses a font (family, style, size, strike-out and underline) with a live
// sample, on the skinned dialog base, at a fixed square size. Callers
// construct it, run it and read currentFont().
class uxFontDialog : public uxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QFont currentFont READ currentFont WRITE setCurrentFont NOTIFY currentFontChanged)
public:
    explicit uxFontDialog(QWidget* parent = nullptr);
    explicit uxFontDialog(const QFont& initial, QWidget* parent = nullptr);
    ~uxFontDialog() override;

    void setCurrentFont(const QFont& font);
    QFont currentFont() const;
    // The font accepted at the last close; a default QFont before the first close and after a
    // cancel.
    QFont selectedFont() const { return m_selectedFont; }

    using QDialog::open;
    // Shows the dialog window-modal and returns at once; member is called with the font if this
    // run is accepted.
    void open(QObject* receiver, const char* member);
    void done(int result) override;

    static void parseFontName(const QString& name, QString& foundry, QString& family);

    uxFontListView* familyList() const { return m_pFamilyList; }
    uxFontListView* styleList() const { return m_pStyleList; }
    uxFontListView* sizeList() const { return m_pSizeList; }
    QLineEdit* sizeEdit() const { return m_pSizeEdit; }
    QComboBox* writingSystemCombo() const { return m_pWritingSystemCombo; }

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    // Also emitted by done() when the accepted font differs from the last selected one, so it can
    // repeat a font already reported.
    void currentFontChanged(const QFont& font);
    void fontSelected(const QFont& font);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void _q_sizeChanged(const QString& text);
    void _q_familyHighlighted(int row);
    void _q_writingSystemHighlighted(int index);
    void _q_styleHighlighted(int row);
    void _q_sizeHighlighted(int row);
    void _q_updateSample();

private:
    void init();
    void buildLayout();
    void retranslateStrings();
    void updateFamilies();
    void updateStyles();
    void updateSizes();
    // Selects the whole text of edit when list has the focus, where the style asks so.
    void selectAssociatedText(QWidget* focused, QLineEdit* edit);
    bool selectsAssociatedText() const;
    void showSample(const QFont& font);

    QLabel* m_pFamilyLabel = nullptr;
    QLineEdit* m_pFamilyEdit = nullptr;
    uxFontListView* m_pFamilyList = nullptr;
    QLabel* m_pStyleLabel = nullptr;
    QLineEdit* m_pStyleEdit = nullptr;
    uxFontListView* m_pStyleList = nullptr;
    QLabel* m_pSizeLabel = nullptr;
    QLineEdit* m_pSizeEdit = nullptr;
    uxFontListView* m_pSizeList = nullptr;
    QGroupBox* m_pEffects = nullptr;
    QCheckBox* m_pStrikeout = nullptr;
    QCheckBox* m_pUnderline = nullptr;
    QComboBox* m_pColorCombo = nullptr;
    QGroupBox* m_pSample = nullptr;
    QLineEdit* m_pSampleEdit = nullptr;
    QLabel* m_pWritingSystemLabel = nullptr;
    QComboBox* m_pWritingSystemCombo = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    QFontDatabase m_fontDatabase;
    // Follows the highlighted row, so a wanted family that is not on offer gives way to the one
    // chosen instead.
    QString m_family;
    int m_writingSystem = 0;
    QString m_style;
    // The wanted point size, kept even when the list has no such entry; 0 also results from empty
    // text.
    int m_size = 0;
    // When true, updateSizes() shows m_size itself instead of the listed size.
    bool m_smoothScalable = false;
    QFont m_selectedFont;
    // The sample's font as chosen; the edit's own may be the skin's.
    QFont m_sampleFont;
    // Becomes null when the receiver is destroyed, so done() does not disconnect a dead object.
    QPointer<QObject> m_receiverToDisconnect;
    QByteArray m_memberToDisconnect;
};
