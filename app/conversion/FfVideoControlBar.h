#pragma once

#include <QFrame>

namespace Ui {
class FfVideoControlBar;
}

// The floating control bar of the full-screen preview. The preview panel
// creates, wires and drives it; the bar is only its form.
class FfVideoControlBar : public QFrame
{
    Q_OBJECT
public:
    explicit FfVideoControlBar(QWidget* parent = nullptr);
    ~FfVideoControlBar() override;

    Ui::FfVideoControlBar* form() const { return m_ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::FfVideoControlBar* m_ui;
};
