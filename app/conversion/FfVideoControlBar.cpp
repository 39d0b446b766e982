#include "FfVideoControlBar.h"

#include "ui_FfVideoControlBar.h"

#include <QEvent>

FfVideoControlBar::FfVideoControlBar(QWidget* parent) : QFrame(parent), m_ui(new Ui::FfVideoControlBar)
{
    m_ui->setupUi(this);
}

FfVideoControlBar::~FfVideoControlBar()
{
    delete m_ui;
}

void FfVideoControlBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    QFrame::changeEvent(event);
}
