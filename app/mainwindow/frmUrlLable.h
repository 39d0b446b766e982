#pragma once

#include <QFrame>
#include <QString>

namespace Ui {
class frmUrlLable;
}

// The promotional link beside the menus. Its address comes from product
// files, so a click goes through the web-only link opener.
class frmUrlLable : public QFrame
{
    Q_OBJECT
public:
    explicit frmUrlLable(QWidget* parent = nullptr);
    ~frmUrlLable() override;

    // Link markup; the caller escapes what it puts into it.
    void setUrlText(QString text);
    QString urlText() const;

private:
    Ui::frmUrlLable* ui;
};
