#pragma once

#include "uxDialogBase.h"

#include <QStringList>

class QStringListModel;
namespace Ui {
class ConvertErrorDlg;
}

// The outputs of a run that failed, one file name a row; the list can be
// saved as a text file.
class ConvertErrorDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit ConvertErrorDlg(QWidget* parent = nullptr);
    ~ConvertErrorDlg() override;

    void setErrorFileNames(const QStringList& names);
    QStringList errorFileNames() const { return m_names; }
    QStringListModel* listModel() const { return m_model; }

    // Tests answer the save-file question here instead of a file dialog, and
    // see every dialog before it runs.
    using SaveNameHook = QString (*)(QWidget* parent, const QString& caption, const QString& proposed);
    static void setSaveNameHook(SaveNameHook hook);
    using RunHook = void (*)(ConvertErrorDlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void exportErrorFileList();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::ConvertErrorDlg* m_ui;
    QStringList m_names;
    QStringListModel* m_model = nullptr;
};
