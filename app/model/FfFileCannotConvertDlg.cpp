/*
 * Shows rejected entries with their reasons in a two-column table and exports them as text.
 * createTable keeps copies of both lists, and onExport asks for a path and writes those copies,
 * not the table's cells. The static exportText and saveTable do the same work without a dialog.
 * Just before the dialog is shown, fitRows enlarges it to suit the wrapped rows. Two process-wide
 * hooks can step in before the dialog runs and when a file name is needed.
 */
#include "FfFileCannotConvertDlg.h"

#include "ExportText.h"
#include "ui_FfFileCannotConvertDlg.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"

#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QSaveFile>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace {
// Shared by all instances of the dialog and in force until replaced; null means the normal
// behaviour.
FfFileCannotConvertDlg::SaveNameHook g_cannotConvertSaveNameHook = nullptr;
FfFileCannotConvertDlg::RunHook g_cannotConvertRunHook = nullptr;
} // namespace

FfFileCannotConvertDlg::FfFileCannotConvertDlg(QWidget* parent)
    : uxDialogBase(parent), m_ui(new Ui::FfFileCannotConvertDlg)
{
    m_ui->setupUi(this);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &FfFileCannotConvertDlg::accept);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &FfFileCannotConvertDlg::onExport);
    postCreateDerivedDialog(true, false, nullptr);
}

FfFileCannotConvertDlg::~FfFileCannotConvertDlg()
{
    delete m_ui;
}

void FfFileCannotConvertDlg::setSaveNameHook(SaveNameHook hook)
{
    g_cannotConvertSaveNameHook = hook;
}

void FfFileCannotConvertDlg::setRunHook(RunHook hook)
{
    g_cannotConvertRunHook = hook;
}

int FfFileCannotConvertDlg::exec()
{
    // The hook runs before the modal loop and does not replace it: the base exec still follows.
    if (g_cannotConvertRunHook)
        g_cannotConvertRunHook(this);
    return uxDialogBase::exec();
}

void FfFileCannotConvertDlg::createTable(const QStringList& fileNames, const QStringList& reasons)
{
    m_fileNames = fileNames;
    m_reasons = reasons;
    QTableWidget* table = m_ui->tableErrorFiles;
    table->clear();
    // The columns must exist before their labels are set, as setHorizontalHeaderLabels fills only
    // columns already there.
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("File Name"), tr("Reason")});
    table->setRowCount(fileNames.size());
    table->setColumnWidth(0, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < fileNames.size(); ++row) {
        // The file names decide the number of rows. With three names and two reasons, value()
        // gives the third row an empty reason instead of reading past the end.
        const QString reason = reasons.value(row);
        auto* name = new QTableWidgetItem(fileNames.at(row));
        name->setToolTip(fileNames.at(row));
        auto* why = new QTableWidgetItem(reason);
        why->setToolTip(reason);
        table->setItem(row, 0, name);
        table->setItem(row, 1, why);
    }
    // A reason reads whole: its row grows to the wrapped text whenever the
    // column takes its width.
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    // The unique connection keeps a second createTable call from resizing the rows twice per
    // column change.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, table, &QTableView::resizeRowsToContents,
            Qt::UniqueConnection);
    // Sized once directly as well, since no column need change its width after the text is set.
    table->resizeRowsToContents();
}

void FfFileCannotConvertDlg::setLabelMessage(const QString& text)
{
    m_ui->label->setText(text);
}

QByteArray FfFileCannotConvertDlg::exportText(const QStringList& fileNames, const QStringList& reasons)
{
    QByteArray text;
    for (int row = 0; row < fileNames.size(); ++row) {
        text += ExportText::oneLine(fileNames.at(row)).toUtf8();
        text += '\t';
        // A missing reason still leaves its TAB in place, so the line keeps an empty second field.
        text += ExportText::oneLine(reasons.value(row)).toUtf8();
        text += '\n';
    }
    return text;
}

bool FfFileCannotConvertDlg::exportTo(const QString& path) const
{
    return saveTable(path, m_fileNames, m_reasons);
}

bool FfFileCannotConvertDlg::saveTable(const QString& path, const QStringList& fileNames,
                                       const QStringList& reasons)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing file at
    // path survives a failed export.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = exportText(fileNames, reasons);
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    // Reports late failures too, such as an error while flushing or renaming.
    return file.commit();
}

void FfFileCannotConvertDlg::onExport()
{
    const QString caption = tr("Save");
    const QString proposed = QStringLiteral("CannotConvert.txt");
    const QString path = g_cannotConvertSaveNameHook
                             ? g_cannotConvertSaveNameHook(this, caption, proposed)
                             : uxFileUtils::getSaveFileName(this, caption, proposed, QString());
    // An empty path means the question was cancelled, which is no error and gets no message.
    if (path.isEmpty())
        return;
    if (!exportTo(path))
        uxMessageBox::critical(this, tr("Export"), tr("Could not write the file \"%1\".").arg(path),
                               QDialogButtonBox::Ok);
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored, and leave the current size alone.
void FfFileCannotConvertDlg::showEvent(QShowEvent* event)
{
    // Grown before the base places the dialog, so that it is centred at the
    // size it shows.
    if (!event->spontaneous())
        fitRows();
    uxDialogBase::showEvent(event);
}

// A reason reads whole without scrolling its row: the dialog grows to the
// rows' height at the columns' widths, as far as the screen allows.
void FfFileCannotConvertDlg::fitRows()
{
    QTableWidget* table = m_ui->tableErrorFiles;
    // Brings the table's geometry up to date before it is measured; pending layout changes would
    // otherwise give old widths and heights.
    if (layout())
        layout()->activate();
    table->resizeRowsToContents();
    int rows = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        rows += table->rowHeight(row);
    // The height the table lacks. Rows of 300, a header of 25 and a frame of 1 on both edges need
    // 327; a table 200 high is missing 127.
    const int missing =
        rows + table->horizontalHeader()->height() + 2 * table->frameWidth() - table->height();
    if (missing <= 0)
        return;
    const QScreen* shownOn = screen();
    // The limit is four fifths of the usable screen height, so 864 of 1080. Without a screen there
    // is no limit beyond the wanted height.
    const int most = shownOn ? shownOn->availableGeometry().height() * 4 / 5 : height() + missing;
    // Never shrinks the dialog: one of 400 missing 600 stops at 864, while one already taller than
    // the limit keeps its height.
    resize(width(), std::max(height(), std::min(height() + missing, most)));
}

void FfFileCannotConvertDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    uxDialogBase::changeEvent(event);
}
