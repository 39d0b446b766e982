/*
 * Joins two colour wells, a hue and saturation field, a value strip and a panel of number boxes in
 * one dialog around a single current colour. The private slots take input in the form it arrives
 * in: a cell of a well, a typed RGB value, or hue, saturation and value. The custom and standard
 * colours are reached through static functions, so reading or setting them needs no dialog object.
 * The selected colour is held in a field of its own, apart from the current one.
 */
#pragma once

#include "uxDialogBase.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QRgb>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class uxColorLuminancePicker;
class uxColorPicker;
class uxColorShower;
class uxColorWell;

// Chooses one opaque RGB colour, with a well of standard colours and one of
// custom colours that persist across dialogs and runs, on the skinned dialog
// base. Callers construct it, run it and read currentColor().
class uxColorDialog : public uxDialogBase
{
    Q_OBJECT
    Q_PROPERTY(QColor currentColor READ currentColor WRITE setCurrentColor NOTIFY currentColorChanged)
public:
    explicit uxColorDialog(QWidget* parent = nullptr);
    explicit uxColorDialog(const QColor& initial, QWidget* parent = nullptr);
    ~uxColorDialog() override;

    void setCurrentColor(const QColor& color);
    QColor currentColor() const;
    QColor selectedColor() const { return m_selectedColor; }

    using QDialog::open;
    // The using line above keeps QDialog's own open() callable, because declaring this overload
    // would otherwise hide it by name.
    void open(QObject* receiver, const char* member);
    // QDialog's accept() and reject() both end in done(), so this override sees either way of
    // closing.
    void done(int result) override;

    static int customCount();
    static QRgb customColor(int index);
    static void setCustomColor(int index, QRgb color);
    static void setStandardColor(int index, QRgb color);

    uxColorWell* standardWell() const { return m_pStandard; }
    uxColorWell* customWell() const { return m_pCustom; }
    uxColorPicker* colorPicker() const { return m_pPicker; }
    uxColorLuminancePicker* luminancePicker() const { return m_pLuminance; }
    uxColorShower* shower() const { return m_pShower; }
    QPushButton* addCustomButton() const { return m_pAddCustom; }

signals:
    void currentColorChanged(const QColor& color);
    void colorSelected(const QColor& color);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void _q_addCustom();
    void _q_newHsv(int h, int s, int v);
    void _q_newColorTypedIn(QRgb rgb);
    void _q_newCustom(int row, int column);
    void _q_newStandard(int row, int column);

private:
    void init(const QColor& initial);
    void buildWells(QVBoxLayout* leftLayout);
    void retranslateStrings();
    void setCurrentRgbColor(QRgb rgb);
    bool selectColor(const QColor& color);

    uxColorWell* m_pCustom = nullptr;
    uxColorWell* m_pStandard = nullptr;
    QDialogButtonBox* m_pButtons = nullptr;
    QVBoxLayout* m_pLeftLayout = nullptr;
    uxColorPicker* m_pPicker = nullptr;
    uxColorLuminancePicker* m_pLuminance = nullptr;
    uxColorShower* m_pShower = nullptr;
    QLabel* m_pBasicLabel = nullptr;
    QLabel* m_pCustomLabel = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPushButton* m_pAddCustom = nullptr;
    // A default QColor is invalid, so selectedColor() returns an invalid colour until one is
    // stored here.
    QColor m_selectedColor;
    // Belongs to the object, so each new dialog starts again at 0.
    int m_nextCustom = 0;
    bool m_smallDisplay = false;
    // QPointer turns null by itself when the receiver is destroyed, so a receiver that dies before
    // the dialog leaves no dangling pointer.
    QPointer<QObject> m_receiverToDisconnect;
    QByteArray m_memberToDisconnect;
};
