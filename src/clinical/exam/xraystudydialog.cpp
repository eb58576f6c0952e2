// SPDX-License-Identifier: GPL-2.0-or-later
#include "xraystudydialog.h"
#include "ui_xraystudydialog.h"

#include "clinical/exam/gradedfindingedit.h"
#include "clinical/exam/xrayfindings.h"
#include "controls/clssmartdate.h"
#include "core/msgbox.h"
#include "platform/clock/clock.h"
#include "platform/widgets/fieldrefusal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Edits one X-ray study: setStudy() spreads it over the fields, study() gathers it again, and
// accept() closes the dialog only when canAccept() finds the date and the findings fit to store.
// Finding fields are looked up by the name "txtFinding_" and the item's number, so names in the
// form are part of the logic. Item 7 is not read from a field; it is held in m_item7 and written
// back unchanged. The stop held here is taken off certain items for editing and put back
// afterwards.
const QString Stop = u".  "_s;

// Each number needs a GradedFindingEdit of that name in the form, because canAccept() uses the
// widget it looks up directly.
constexpr int GradedItems[] = { 3, 5, 10, 16 };
// Items that close with their own stop in the record.
constexpr int StopClosedItems[] = { 6, 11, 15, 17 };

bool isIn(int item, const auto &items)
{
    return std::find(std::begin(items), std::end(items), item) != std::end(items);
}

} // namespace

XrayStudyDialog::XrayStudyDialog(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::XrayStudyDialog>())
    , m_date(std::make_unique<clsSmartDate>())
{
    ui->setupUi(this);
    m_date->setTextBox(ui->dtpDate);
    ui->txtFinding_16->setGrades(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &XrayStudyDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &XrayStudyDialog::reject);
    // A change of region rebuilds the list but carries over the views ticked so far, which are
    // read before the list is cleared.
    connect(ui->cboRegion, &QComboBox::currentTextChanged, this,
        [this](const QString &area) { showViews(area, checkedViews()); });
    setStudy({ Clock::today(), u"Cervical"_s, {}, XrayFindings::Record({}) });
}

XrayStudyDialog::~XrayStudyDialog() = default;

// The comparison ignores case, and an area other than cervical or lumbar gets the thoracic views.
QStringList XrayStudyDialog::standardViews(const QString &area)
{
    const QString region = area.toUpper();
    if (region == u"CERVICAL")
        return { u"AP Open Mouth"_s, u"AP Lower Cervical"_s, u"Neutral Lateral"_s,
            u"Flexion Lateral"_s, u"Extension Lateral"_s, u"Right Oblique"_s, u"Left Oblique"_s };
    if (region == u"LUMBAR")
        return { u"AP Lumbopelvic"_s, u"Lateral Lumbar"_s, u"Spot Lateral L5-S1"_s,
            u"Right Oblique"_s, u"Left Oblique"_s, u"Flexion Lateral"_s, u"Extension Lateral"_s };
    return { u"AP Thoracic"_s, u"Lateral Thoracic"_s, u"Swimmer's Lateral"_s };
}

// Ticked films outside the area's standard views are added at the end, so none is lost. With "AP
// Open Mouth" ticked, changing to Lumbar shows the seven lumbar views and then that one, still
// ticked; a shared name such as "Right Oblique" appears once.
void XrayStudyDialog::showViews(const QString &area, const QStringList &checked)
{
    QStringList views = standardViews(area);
    for (const QString &film : checked) {
        if (!views.contains(film))
            views.append(film);
    }
    ui->lstViews->clear();
    for (const QString &view : std::as_const(views)) {
        auto *item = new QListWidgetItem(view, ui->lstViews);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(view) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList XrayStudyDialog::checkedViews() const
{
    QStringList checked;
    for (int row = 0; row < ui->lstViews->count(); ++row) {
        const QListWidgetItem *item = ui->lstViews->item(row);
        if (item->checkState() == Qt::Checked)
            checked.append(item->text());
    }
    return checked;
}

QString XrayStudyDialog::itemText(int item) const
{
    const QString name = u"txtFinding_"_s + QString::number(item);
    // A graded value is returned untrimmed, since trimming would cut the two blanks that close its
    // last segment.
    if (auto *graded = findChild<GradedFindingEdit *>(name))
        return graded->value();
    if (auto *combo = findChild<QComboBox *>(name))
        return combo->currentText().trimmed();
    if (auto *line = findChild<QLineEdit *>(name))
        return line->text().trimmed();
    return QString();
}

void XrayStudyDialog::setItemText(int item, const QString &text)
{
    const QString name = u"txtFinding_"_s + QString::number(item);
    if (auto *graded = findChild<GradedFindingEdit *>(name))
        graded->setValue(text);
    else if (auto *combo = findChild<QComboBox *>(name))
        combo->setCurrentText(text);
    else if (auto *line = findChild<QLineEdit *>(name))
        line->setText(text);
}

void XrayStudyDialog::setStudy(const XrayStudy &study)
{
    m_date->setValue(QDateTime(study.date.isValid() ? study.date : Clock::today(), QTime(0, 0)));
    // Matches the whole name without regard to case; an unknown area falls back to the first
    // entry.
    const int region = ui->cboRegion->findText(study.area, Qt::MatchFixedString);
    {
        // Without the blocker, the change would run showViews() with the ticks of the study shown
        // before. The list is built once below, from this study's films.
        const QSignalBlocker quiet(ui->cboRegion);
        ui->cboRegion->setCurrentIndex(region < 0 ? 0 : region);
    }
    showViews(ui->cboRegion->currentText(), study.films);
    const QStringList items = XrayFindings::Items(study.findings);
    m_item7 = items.at(6);
    for (int item = 1; item <= XrayFindings::ItemCount; ++item) {
        QString value = items.at(item - 1);
        // Hides the closing stop while editing: "C5.  " is shown as "C5", and study() adds it
        // again.
        if (isIn(item, StopClosedItems) && value.endsWith(Stop))
            value.chop(Stop.size());
        setItemText(item, value);
    }
    // Shown from its first page, with the focus in its first field: what is
    // typed at once is the study's date.
    ui->tabStudy->setCurrentIndex(0);
    ui->dtpDate->setFocus();
}

XrayStudy XrayStudyDialog::study() const
{
    QStringList items;
    for (int item = 1; item <= XrayFindings::ItemCount; ++item) {
        QString value = item == 7 ? m_item7 : itemText(item);
        // "C5" becomes "C5.  ", and a value typed with a full stop is left as it is. An empty
        // value must stay empty, because any text in an item counts as a finding.
        if (isIn(item, StopClosedItems) && !value.isEmpty() && !value.endsWith(u'.')
            && !value.endsWith(Stop))
            value += Stop;
        items.append(value);
    }
    const QVariant date = m_date->Value();
    return { date.isNull() ? QDate() : date.toDate(), ui->cboRegion->currentText(), checkedViews(),
        XrayFindings::Record(items) };
}

// Stops at the first problem, brings its page forward and puts the focus in the field before
// showing the message, so the user returns to the right place.
bool XrayStudyDialog::canAccept()
{
    // The date as typed: a date the box cannot hold has been reported.
    if (!m_date->Validate())
        return false;
    const QVariant date = m_date->Value();
    // December 31, 9999 is refused in the same way as an empty date.
    if (date.isNull() || date.toDate() == QDate(9999, 12, 31)) {
        ui->tabStudy->setCurrentWidget(ui->tabGeneral);
        ui->dtpDate->setFocus();
        MsgBox(u"Please enter the date of the study."_s, MsgBoxStyle::Exclamation);
        return false;
    }
    for (int item : GradedItems) {
        auto *graded = findChild<GradedFindingEdit *>(u"txtFinding_"_s + QString::number(item));
        // A negative row means that all levels are valid. A full stop would end the segment early
        // when the record is read: merging "Mild at C5.6.  " would keep only "C5".
        if (graded->invalidRow() >= 0) {
            ui->tabStudy->setCurrentWidget(ui->tabGraded);
            graded->levels(graded->invalidRow())->setFocus();
            MsgBox(u"The levels of a graded finding cannot hold a full stop or "
                   "\"|\".  Separate levels with \"and\" or a comma."_s,
                MsgBoxStyle::Exclamation);
            return false;
        }
    }
    for (int item = 1; item <= XrayFindings::ItemCount; ++item) {
        // The bar separates items, so "a|b" in item 1 would put "b" in item 2 and push the later
        // ones along. Item 7 came from splitting at the bars and cannot hold one.
        if (item != 7 && itemText(item).contains(u'|')) {
            ui->tabStudy->setCurrentWidget(ui->tabFindings);
            if (QWidget *field = findChild<QWidget *>(u"txtFinding_"_s + QString::number(item)))
                field->setFocus();
            MsgBox(u"A finding cannot hold the character \"|\"."_s, MsgBoxStyle::Exclamation);
            return false;
        }
    }
    return true;
}

// canAccept() runs only once the typed entry has been taken, so it checks what the user sees; a
// refusal by either leaves the dialog open with its fields unchanged by this method.
void XrayStudyDialog::accept()
{
    // The study's date as typed, or its message and the dialog left open.
    if (FieldRefusal::takeTypedEntry(this) && canAccept())
        QDialog::accept();
}
