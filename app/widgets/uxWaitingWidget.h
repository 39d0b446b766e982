#pragma once

#include <QDialog>

class QLabel;
class QMovie;

// A frameless busy dialog playing the skin's animation. The user cannot end
// it: it stays open until its owner calls closeDialog().
class uxWaitingWidget : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString waitingImage READ waitingImage WRITE setWaitingImage)
public:
    explicit uxWaitingWidget(QWidget* parent = nullptr);
    ~uxWaitingWidget() override;

    QString waitingImage() const { return m_strWaitingImage; }
    void setWaitingImage(const QString& path);
    QMovie* movie() const { return m_pMovie; }

    void closeDialog();

public slots:
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Form
    {
        QLabel* labelMovie = nullptr;
    };

    Form* m_pForm;
    QString m_strWaitingImage;
    QMovie* m_pMovie = nullptr;
    bool m_bCloseAllowed = false;
};
