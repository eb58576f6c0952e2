// SPDX-License-Identifier: GPL-2.0-or-later
#include "userdefinedpage.h"

#include "ui_userdefinedpage.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "demographics/generalwindowcontext.h"
#include "patient/patienthost.h"
#include "platform/clock/clock.h"
#include "platform/db/recordset.h"
#include "platform/widgets/nullabledateedit.h"

#include <QContextMenuEvent>
#include <QInputDialog>
#include <QPointer>
#include <QSignalBlocker>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const int MemoCount = 3;
const int FieldCount = 8;

// The kinds of field: the caption edit's kind text, the base of the caption
// ids and the caption a field shows until its site names it.
struct CaptionKind
{
    QString kind;
    int base;
    QString builtIn;
};
const CaptionKind MemoKind { u"Memo"_s, 1000, u"Memo"_s };
const CaptionKind DateKind { u"DateTime"_s, 2000, u"DateTime"_s };
const CaptionKind EditKind { u"Edit"_s, 3000, u"Edit 255"_s };
const CaptionKind BooleanKind { u"Boolean"_s, 4000, u"Yes"_s };

const CaptionKind *captionKind(const QString &kind)
{
    for (const CaptionKind *known : { &MemoKind, &DateKind, &EditKind, &BooleanKind }) {
        if (known->kind == kind)
            return known;
    }
    return nullptr;
}

const QString ObjectName = u"frmPatGeneral"_s;

} // namespace

// A date field: a tick that says whether it holds a date, and the date.
// What the program shows in it is no change of the record: only the user's
// tick and typing mark the window.
struct DateField
{
    QCheckBox *set; // not owned
    NullableDateEdit *date; // not owned

    QVariant value() const { return set->isChecked() ? date->value() : QVariant(); }
    void setValue(const QVariant &stored)
    {
        const QSignalBlocker blockDate(date);
        const QSignalBlocker blockSet(set);
        if (!stored.isNull())
            date->setValue(stored.toDateTime());
        set->setChecked(!stored.isNull());
        date->setEnabled(set->isChecked());
    }
    // Unticked, showing the moment given.
    void showUnset(const QDateTime &shown)
    {
        const QSignalBlocker blockDate(date);
        const QSignalBlocker blockSet(set);
        date->setValue(shown);
        set->setChecked(false);
        date->setEnabled(false);
    }
};

struct UserDefinedPage::Fields
{
    std::array<QPlainTextEdit *, MemoCount> memo;
    std::array<DateField, FieldCount> dates;
    std::array<QLineEdit *, FieldCount> edits;
    std::array<QCheckBox *, FieldCount> booleans;
    std::array<QLabel *, MemoCount> memoCaptions;
    std::array<QLabel *, FieldCount> dateCaptions;
    std::array<QLabel *, FieldCount> editCaptions;

    // The widget that shows a caption id, or nullptr.
    QWidget *captionOf(int id) const
    {
        const int index = id % 1000;
        switch (id / 1000) {
        case 1:
            return index < MemoCount ? memoCaptions[std::size_t(index)] : nullptr;
        case 2:
            return index < FieldCount ? dateCaptions[std::size_t(index)] : nullptr;
        case 3:
            return index < FieldCount ? editCaptions[std::size_t(index)] : nullptr;
        case 4:
            return index < FieldCount ? booleans[std::size_t(index)] : nullptr;
        default:
            return nullptr;
        }
    }
};

namespace {

void setCaption(QWidget *control, const QString &caption)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(caption);
    else if (auto *box = qobject_cast<QAbstractButton *>(control))
        box->setText(caption);
}

} // namespace

UserDefinedPage::UserDefinedPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::UserDefinedPage>())
    , m_fields(std::make_unique<Fields>())
    , m_bindings([this] { m_window.MarkDirty(); })
{
    ui->setupUi(this);
    ui->cButton_2->setProperty("tag", u"UPDATE_USER_FIELDS"_s);
    Fields &f = *m_fields;
    f.memo = { ui->cMemo_0, ui->cMemo_1, ui->cMemo_2 };
    f.memoCaptions = { ui->stcMemo_0, ui->stcMemo_1, ui->stcMemo_2 };
    f.dates = { DateField { ui->cDateTimeSet_0, ui->cDateTime_0 },
        DateField { ui->cDateTimeSet_1, ui->cDateTime_1 },
        DateField { ui->cDateTimeSet_2, ui->cDateTime_2 },
        DateField { ui->cDateTimeSet_3, ui->cDateTime_3 },
        DateField { ui->cDateTimeSet_4, ui->cDateTime_4 },
        DateField { ui->cDateTimeSet_5, ui->cDateTime_5 },
        DateField { ui->cDateTimeSet_6, ui->cDateTime_6 },
        DateField { ui->cDateTimeSet_7, ui->cDateTime_7 } };
    f.dateCaptions = { ui->stcDateTime_0, ui->stcDateTime_1, ui->stcDateTime_2, ui->stcDateTime_3,
        ui->stcDateTime_4, ui->stcDateTime_5, ui->stcDateTime_6, ui->stcDateTime_7 };
    f.edits = { ui->cEdit255_0, ui->cEdit255_1, ui->cEdit255_2, ui->cEdit255_3, ui->cEdit255_4,
        ui->cEdit255_5, ui->cEdit255_6, ui->cEdit255_7 };
    f.editCaptions = { ui->stcEdit_0, ui->stcEdit_1, ui->stcEdit_2, ui->stcEdit_3, ui->stcEdit_4,
        ui->stcEdit_5, ui->stcEdit_6, ui->stcEdit_7 };
    f.booleans = { ui->cBoolean_0, ui->cBoolean_1, ui->cBoolean_2, ui->cBoolean_3, ui->cBoolean_4,
        ui->cBoolean_5, ui->cBoolean_6, ui->cBoolean_7 };

    for (int i = 0; i < MemoCount; ++i)
        m_bindings.bindColumn(f.memo[std::size_t(i)], u"Memo%1"_s.arg(i), NullPolicy::emptyText());
    for (int i = 0; i < FieldCount; ++i)
        m_bindings.bindColumn(f.edits[std::size_t(i)], u"Edit%1"_s.arg(i), NullPolicy::emptyText());
    for (int i = 0; i < FieldCount; ++i)
        m_bindings.bindColumn(f.booleans[std::size_t(i)], u"Bool%1"_s.arg(i));
    const auto markModified = [this] { m_window.MarkDirty(); };
    for (const DateField &date : f.dates) {
        date.date->setEnabled(false);
        connect(date.set, &QCheckBox::toggled, date.date, &QWidget::setEnabled);
        connect(date.set, &QCheckBox::toggled, this, markModified);
        connect(date.date, &NullableDateTimeEdit::valueChanged, this, markModified);
        connect(date.date, &NullableDateTimeEdit::typed, this, markModified);
    }
    for (QCheckBox *box : f.booleans)
        box->installEventFilter(this);
    // The captions are renamed in place, with the right mouse button or the
    // context-menu key.
    for (QLabel *caption : f.memoCaptions)
        caption->installEventFilter(this);
    for (QLabel *caption : f.dateCaptions)
        caption->installEventFilter(this);
    for (QLabel *caption : f.editCaptions)
        caption->installEventFilter(this);
}

UserDefinedPage::~UserDefinedPage() = default;

QWidget *UserDefinedPage::firstField() const
{
    return ui->cMemo_0;
}

QAbstractButton *UserDefinedPage::updateButton() const
{
    return ui->cButton_2;
}

bool UserDefinedPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    const Fields &f = *m_fields;
    for (const CaptionKind *kind : { &MemoKind, &DateKind, &EditKind, &BooleanKind }) {
        const int count = kind == &MemoKind ? MemoCount : FieldCount;
        for (int index = 0; index < count; ++index) {
            if (f.captionOf(kind->base + index) == watched) {
                editCaption(kind->kind, index);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UserDefinedPage::editCaption(const QString &kind, int index)
{
    QPointer<UserDefinedPage> self(this);
    bool ok = false;
    const QString caption = QInputDialog::getText(
        this, u"User Defined"_s, u"Enter new caption."_s, QLineEdit::Normal, QString(), &ok);
    // Cancel keeps the caption: only an answer given with OK renames the field.
    if (!self || !ok)
        return;
    UpdateUserDefinedCaption(kind, index, caption);
}

void UserDefinedPage::LoadUserDefinedCaptions()
{
    const Fields &f = *m_fields;
    for (QLabel *caption : f.memoCaptions)
        caption->setText(MemoKind.builtIn);
    for (QLabel *caption : f.dateCaptions)
        caption->setText(DateKind.builtIn);
    for (QLabel *caption : f.editCaptions)
        caption->setText(EditKind.builtIn);
    for (QCheckBox *box : f.booleans)
        box->setText(BooleanKind.builtIn);
    for (const UserDefinedRecord::Caption &caption :
        UserDefinedRecord::captions(DataSession::publicDatabase(ObjectName))) {
        if (QWidget *control = f.captionOf(caption.id))
            setCaption(control, caption.description);
    }
}

void UserDefinedPage::InitializeUserDefinedDates()
{
    const QDateTime opened = Clock::now();
    for (DateField &date : m_fields->dates)
        date.showUnset(opened);
}

void UserDefinedPage::clearFields()
{
    m_bindings.showEmptyRecord();
    for (DateField &date : m_fields->dates)
        date.setValue(QVariant());
}

bool UserDefinedPage::LoadUserDefinedData()
{
    if (!m_record.read(DataSession::publicDatabase(ObjectName), m_window.chartText()))
        return false;
    const Db::Recordset &row = m_record.row();
    m_bindings.showColumns(row);
    for (int i = 0; i < FieldCount; ++i)
        m_fields->dates[std::size_t(i)].setValue(row.value(u"Date%1"_s.arg(i)));
    return true;
}

void UserDefinedPage::UpdateUserFields()
{
    m_record.write(DataSession::publicDatabase(ObjectName), m_window.chartText(),
        m_window.isExistingPatient(), [this](Db::Recordset &row) {
            m_bindings.writeColumns(row);
            for (int i = 0; i < FieldCount; ++i)
                row.setValue(u"Date%1"_s.arg(i), m_fields->dates[std::size_t(i)].value());
        });
}

bool UserDefinedPage::UpdateUserDefinedCaption(
    const QString &kind, int index, const QString &caption)
{
    if (!SharedRows::mayChange(u"You are not allowed to rename the user-defined fields."_s))
        return false;
    const CaptionKind *known = captionKind(kind);
    const int id = known ? known->base + index : 0;
    const bool written = known && m_fields->captionOf(id);
    if (written)
        UserDefinedRecord::setCaption(DataSession::publicDatabase(ObjectName), id, caption);
    LoadUserDefinedCaptions();
    return written;
}
