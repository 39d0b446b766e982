#pragma once

#include "uxDialogBase.h"

#include <QStringList>

namespace Ui {
class ffMissingFilesdlg;
}

// The outputs that the missing-outputs check did not find, each with its
// reason, and their export to a text file.
class ffMissingFilesdlg : public uxDialogBase
{
    Q_OBJECT
public:
    explicit ffMissingFilesdlg(QWidget* parent = nullptr);
    ~ffMissingFilesdlg() override;

    void setLabel(const QString& text);
    // One row per name that has a reason; extra entries of the longer list are left out.
    void createTable(const QStringList& fileNames, const QStringList& reasons);
    void setVerticalHeaderWidth(int rows);

    Ui::ffMissingFilesdlg* form() const { return m_ui; }
    // Writes the rows to path; false when the file cannot be written.
    bool exportTo(const QString& path) const;

    // Tests watch the dialog run here.
    using RunHook = void (*)(ffMissingFilesdlg* dialog);
    static void setRunHook(RunHook hook);

    int exec() override;

public slots:
    void onExport();

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui::ffMissingFilesdlg* m_ui;
    QStringList m_fileNames;
    QStringList m_reasons;
    QString m_label;
};
