// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/frmsoapdialg.h"
#include "ui_frmsoapdialg.h"

#include "platform/widgets/fieldrefusal.h"

// Lets the user choose the date, time and category of a note. The caller fills the fields with
// setNote and reads them back through noteDate, noteTime and category after the dialog ends.
// Changes to the fields mark m_dirty, which is tied to the OK button, and both buttons and Escape
// end in cCmd_Click.
frmSOAPDialg::frmSOAPDialg(const QStringList &categories, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmSOAPDialg>())
{
    ui->setupUi(this);
    // A note always has a date and a time.
    ui->cNoteDate->setNullable(false);
    ui->cNoteTime->setNullable(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui->cCategory->addItems(categories);
    m_dirty.setApplyButton(ui->cCmd_0);
    m_dirty.setDirty(false);
    const auto changed = [this] { m_dirty.setDirty(true); };
    connect(ui->cCategory, &QComboBox::editTextChanged, this, changed);
    connect(ui->cCategory, &QComboBox::activated, this, changed);
    connect(ui->cNoteDate, &QDateTimeEdit::dateChanged, this, changed);
    connect(ui->cNoteTime, &NullableDateTimeEdit::valueChanged, this, changed);
    connect(ui->cNoteTime, &NullableDateTimeEdit::typed, this, changed);
    connect(ui->cCmd_0, &QPushButton::clicked, this, [this] { cCmd_Click(0); });
    connect(ui->cCmd_1, &QPushButton::clicked, this, [this] { cCmd_Click(1); });
}

frmSOAPDialg::~frmSOAPDialg() = default;

void frmSOAPDialg::setNote(const QDateTime &when, const QString &category)
{
    ui->cCategory->setCurrentText(category);
    ui->cNoteDate->setDate(when.date());
    // Seconds are dropped, so 14:37:52 is entered as 14:37:00, and the time sits on the control's
    // fixed base date, apart from the date field.
    ui->cNoteTime->setValue(QDateTime(
        NullableDateTimeEdit::timeBaseDate(), QTime(when.time().hour(), when.time().minute())));
    // Filling the fields fires the same change signals as the user's typing, so the mark is
    // cleared after the last one is set.
    m_dirty.setDirty(false);
    ui->cNoteDate->setFocus();
}

QDate frmSOAPDialg::noteDate() const
{
    return ui->cNoteDate->date();
}

QTime frmSOAPDialg::noteTime() const
{
    const QTime time = ui->cNoteTime->value().toDateTime().time();
    return QTime(time.hour(), time.minute());
}

QString frmSOAPDialg::category() const
{
    return ui->cCategory->currentText();
}

void frmSOAPDialg::reject()
{
    // Escape presses Cancel.
    cCmd_Click(1);
}

// Index 0 is OK and 1 is Cancel. Only OK checks the typed entry, so Cancel works even with an
// unfinished date.
void frmSOAPDialg::cCmd_Click(int index)
{
    // OK takes the date as typed, or leaves the dialog open with its message.
    if (index == 0 && !FieldRefusal::takeTypedEntry(this))
        return;
    m_ok = index == 0;
    m_dirty.setDirty(false);
    done(m_ok ? QDialog::Accepted : QDialog::Rejected);
}
