#pragma once

#include <QFrame>
#include <QRect>

// Sits beneath every other child of a framework window and always covers the
// whole window, so that skins can style "uxBackgroundFrame".
class uxBackgroundWidget : public QFrame
{
    Q_OBJECT
public:
    explicit uxBackgroundWidget(QWidget* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;

public slots:
    void updateOnParentSize(QRect rcParent);
};
