/*
 * Shows one segment's times in labels, edit fields and a bar, and lets the user change them
 * through the fields. m_start and m_end are the truth and the displays follow them. An edit in a
 * field goes to the matching rule in FfTrimRules, which ignores it, accepts it or names a
 * corrected value. A corrected value is written back to a field, whose change signal brings it
 * through the handlers again until it is accepted or matches what is stored. For this the members
 * have to be set before the displays are updated.
 */
#include "FfTrimPieceWidget.h"

#include "FfTrimRules.h"
#include "ui_FfTrimPieceWidget.h"

#include <QMouseEvent>
#include <QPainter>

using namespace FfTrimRules;

namespace {

// Counting starts at 1, which leaves 0 free to mean that no row is waiting for a picture.
quintptr nextRowId()
{
    static quintptr last = 0;
    return ++last;
}

} // namespace

FfTrimPieceWidget::FfTrimPieceWidget(QWidget* parent)
    : QFrame(parent), ui(new Ui::FfTrimPieceWidget), m_id(nextRowId())
{
    ui->setupUi(this);
    ui->sliderTrimRange->setTrimRangeShowOnly(true);
    // The bar and the thumbnail label are child widgets with events of their own; eventFilter
    // takes over the label's painting and the bar's left clicks.
    ui->sliderTrimRange->installEventFilter(this);
    ui->labelThumbnail->installEventFilter(this);
    for (uxLongTimeEdit* field : {ui->tmTrimStart, ui->tmTrimEnd, ui->tmTrimDuration})
        field->setContextMenuPolicy(Qt::NoContextMenu);
    const auto changed = qOverload<int>(&QSpinBox::valueChanged);
    connect(ui->tmTrimStart, changed, this, &FfTrimPieceWidget::onTimeTrimStartChanged);
    connect(ui->tmTrimEnd, changed, this, &FfTrimPieceWidget::onTimeTrimEndChanged);
    connect(ui->tmTrimDuration, changed, this, &FfTrimPieceWidget::onTimeTrimDurationChanged);
    setEditMode(false);
}

FfTrimPieceWidget::~FfTrimPieceWidget()
{
    delete ui;
}

bool FfTrimPieceWidget::init(const QString& name, int total, int start, int end, int minLength,
                             void* ownerData)
{
    ui->labelName->setText(name);
    // Both times are stored before any display is updated, because updateStartDisplay also shows
    // the duration and needs the end as well.
    m_total = total;
    m_start = start;
    m_end = end;
    m_minLength = minLength;
    m_ownerData = ownerData;
    for (uxLongTimeEdit* field : {ui->tmTrimStart, ui->tmTrimEnd, ui->tmTrimDuration})
        field->setRange(0, qMax(0, total));
    ui->sliderTrimRange->setRange(0, total);
    ui->sliderTrimRange->setUsableRange(start, end);
    updateStartDisplay();
    updateEndDisplay();
    return true;
}

void FfTrimPieceWidget::updateName(const QString& name)
{
    ui->labelName->setText(name);
}

QString FfTrimPieceWidget::name() const
{
    return ui->labelName->text();
}

bool FfTrimPieceWidget::setThumbnail(const QImage& picture, bool exact)
{
    m_thumbnail = picture;
    m_exactThumbnail = exact;
    ui->labelThumbnail->update();
    return true;
}

void FfTrimPieceWidget::setEditMode(bool edit)
{
    m_editMode = edit;
    ui->labelPieceTrimStart->setVisible(!edit);
    ui->labelPieceTrimEnd->setVisible(!edit);
    ui->labelPieceTrimDuration->setVisible(!edit);
    ui->tmTrimStart->setVisible(edit);
    ui->tmTrimEnd->setVisible(edit);
    ui->tmTrimDuration->setVisible(edit);
}

// Showing m_start in the field can trigger onTimeTrimStartChanged, but the value then equals
// m_start and the rule ignores it, so the update does not loop or announce anything.
void FfTrimPieceWidget::updateStartDisplay()
{
    ui->labelPieceTrimStart->setText(clockText(m_start));
    ui->tmTrimStart->showSeconds(m_start);
    ui->sliderTrimRange->setMinUsablePos(m_start);
    updateDurationDisplay();
}

void FfTrimPieceWidget::updateEndDisplay()
{
    ui->labelPieceTrimEnd->setText(clockText(m_end));
    ui->tmTrimEnd->showSeconds(m_end);
    ui->sliderTrimRange->setMaxUsablePos(m_end);
    updateDurationDisplay();
}

void FfTrimPieceWidget::updateDurationDisplay()
{
    ui->labelPieceTrimDuration->setText(clockText(m_end - m_start));
    ui->tmTrimDuration->showSeconds(m_end - m_start);
}

// Takes the owner's value without checking it against the end or the minimum length; keeping the
// range valid is up to the caller.
void FfTrimPieceWidget::onTrimStartChanged(int value)
{
    if (value == m_start)
        return;
    m_start = value;
    updateStartDisplay();
}

void FfTrimPieceWidget::onTrimEndChanged(int value)
{
    if (value == m_end)
        return;
    m_end = value;
    updateEndDisplay();
}

// With 10 to 20 and a minimum of 1, typing 25 sets the field to 19, and the signal from that
// change brings 19 back here to be accepted and announced. If the start was already 19, the field
// is just put back.
void FfTrimPieceWidget::onTimeTrimStartChanged(int value)
{
    const Edit e = startEdited(value, m_start, m_end, m_minLength);
    if (e.kind == Edit::SetField) {
        ui->tmTrimStart->showSeconds(e.value);
    } else if (e.kind == Edit::Accept) {
        m_start = e.value;
        updateStartDisplay();
        emit trimStartChanged(m_start);
    }
}

void FfTrimPieceWidget::onTimeTrimEndChanged(int value)
{
    const Edit e = endEdited(value, m_start, m_end, m_minLength);
    if (e.kind == Edit::SetField) {
        ui->tmTrimEnd->showSeconds(e.value);
    } else if (e.kind == Edit::Accept) {
        m_end = e.value;
        updateEndDisplay();
        emit trimEndChanged(m_end);
    }
}

// The duration is not stored. A valid one is turned into an end and written to the end field,
// whose handler then updates m_end and emits trimEndChanged.
void FfTrimPieceWidget::onTimeTrimDurationChanged(int value)
{
    const Edit e = durationEdited(value, m_start, m_end, m_minLength, m_total);
    if (e.kind == Edit::SetField)
        ui->tmTrimDuration->showSeconds(e.value);
    else if (e.kind == Edit::SetEnd)
        ui->tmTrimEnd->showSeconds(e.value);
}

// The picture is stretched to the label's rectangle whatever its shape. Returning false for a null
// picture lets the label paint itself.
bool FfTrimPieceWidget::paintThumbnail()
{
    if (m_thumbnail.isNull())
        return false;
    QPainter p(ui->labelThumbnail);
    p.drawImage(ui->labelThumbnail->rect(), m_thumbnail);
    return true;
}

bool FfTrimPieceWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->labelThumbnail && event->type() == QEvent::Paint)
        return paintThumbnail();
    if (watched == ui->sliderTrimRange && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit itemClicked(this);
        // Consuming the press keeps it from the slider, so a left click on the bar selects the
        // row.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void FfTrimPieceWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QFrame::mousePressEvent(event);
        return;
    }
    emit itemClicked(this);
    event->accept();
}

void FfTrimPieceWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts include placeholders for the name and the times.
        const QString shown = name();
        ui->retranslateUi(this);
        ui->labelName->setText(shown);
        updateStartDisplay();
        updateEndDisplay();
    }
    QFrame::changeEvent(event);
}
