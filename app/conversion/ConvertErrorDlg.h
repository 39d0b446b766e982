#pragma once

#include "uxDialogBase.h"

#include <QStringList>

namespace Ui {
class ConvertErrorDlg;
}

// The outputs of a run that failed, one a row: the source it was made from,
// as the list names it, and the reason; the list can be saved as a text file.
class ConvertErrorDlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit ConvertErrorDlg(QWidget* parent = nullptr);
    ~ConvertErrorDlg() override;

    void setErrorFileNames(const QStringList& names, const QStringList& reasons = QStringList());
    QStringList errorFileNames() const { return m_names; }
    QStringList errorReasons() const { return m_reasons; }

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
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::ConvertErrorDlg* m_ui;
    QStringList m_names;
    bool m_fitted = false;
    QStringList m_reasons; // one per name, empty where none is known
};
