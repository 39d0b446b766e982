/*
 * Wraps a single label: setUrlText fills in the markup, and a click on a link in it goes to
 * uxUrlOpener::openWebUrl.
 */
#include "frmUrlLable.h"

#include "ui_frmUrlLable.h"
#include "uxUrlOpener.h"

frmUrlLable::frmUrlLable(QWidget* parent) : QFrame(parent), ui(new Ui::frmUrlLable)
{
    ui->setupUi(this);
    connect(ui->lblMoreDeals, &QLabel::linkActivated, this,
            [](const QString& link) { uxUrlOpener::openWebUrl(link); });
}

frmUrlLable::~frmUrlLable()
{
    delete ui;
}

void frmUrlLable::setUrlText(QString text)
{
    ui->lblMoreDeals->setText(text);
}

QString frmUrlLable::urlText() const
{
    return ui->lblMoreDeals->text();
}
