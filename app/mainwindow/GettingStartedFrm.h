#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;

// The page the list form shows while the conversion list is empty.
class GettingStartedFrm : public QFrame
{
    Q_OBJECT
public:
    explicit GettingStartedFrm(QWidget* parent = nullptr);
    ~GettingStartedFrm() override;

signals:
    void fileDropped(const QStringList& lstFiles);

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslateUi();

    QLabel* m_pHint;
};
