#pragma once

#include <QFrame>
#include <QStringList>

namespace Ui {
class GettingStartedFrm;
}

// The page the list form shows while the conversion list is empty: numbered
// notes on how to work, worded for the inputs and editors the product offers.
class GettingStartedFrm : public QFrame
{
    Q_OBJECT
public:
    explicit GettingStartedFrm(QWidget* parent = nullptr);
    ~GettingStartedFrm() override;

    Ui::GettingStartedFrm* form() const { return m_pUi; }

signals:
    void fileDropped(const QStringList& lstFiles);

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Ui::GettingStartedFrm* m_pUi;
};
