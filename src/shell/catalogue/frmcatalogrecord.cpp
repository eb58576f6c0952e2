// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmcatalogrecord.h"

#include "core/msgbox.h"
#include "platform/db/fieldtext.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

using Kind = CatalogueColumn::Kind;

namespace {

QString plainCaption(const QString &caption)
{
    QString text = caption;
    return text.remove(QLatin1Char('&'));
}

} // namespace

// The form keeps a reference to the table, not a copy, so the caller must keep the table alive as
// long as the form. Column order decides both the layout and the tab order.
frmCatalogRecord::frmCatalogRecord(
    const CatalogueTable &table, const QVariantMap &values, bool newEntry, QWidget *parent)
    : QDialog(parent)
    , m_table(table)
{
    setObjectName(u"frmCatalogRecord"_s);
    setWindowTitle(table.title);

    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QWidget *previous = nullptr;
    for (const CatalogueColumn &column : table.columns) {
        // The key identifies the stored row during an update, so its fields are locked unless the
        // entry is new.
        const bool isKey = table.key.contains(column.field);
        QWidget *field = addField(column, values.value(column.field), isKey && !newEntry);
        // The caption keeps its ampersand here: with the buddy set below, it gives the field its
        // shortcut key.
        auto *label = new QLabel(column.caption + QLatin1Char(':'), this);
        label->setBuddy(field);
        form->addRow(label, field);
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(u"cmdButtons"_s);
    // OK leads to the overridden accept(), so a failed check leaves the form open with its
    // contents.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &frmCatalogRecord::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &frmCatalogRecord::reject);

    auto *frame = new QVBoxLayout(this);
    frame->addLayout(form);
    frame->addWidget(m_buttons);
    setMinimumWidth(460);
}

frmCatalogRecord::~frmCatalogRecord() = default;

// The widget chosen for a kind also decides how values() reads it back, since that tells fields
// apart by widget class. A new kind needs a branch in both places.
QWidget *frmCatalogRecord::addField(
    const CatalogueColumn &column, const QVariant &value, bool locked)
{
    QWidget *field = nullptr;
    switch (column.kind) {
    case Kind::Memo: {
        auto *memo = new QPlainTextEdit(value.toString(), this);
        // Tab moves on to the next field instead of putting a tab character in the text.
        memo->setTabChangesFocus(true);
        memo->setReadOnly(locked);
        // Room for four lines of text plus 12 pixels for the frame: a line spacing of 15 gives 72.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
        field = memo;
        break;
    }
    case Kind::YesNo: {
        auto *check = new QCheckBox(this);
        check->setChecked(value.toInt() != 0);
        check->setEnabled(!locked);
        field = check;
        break;
    }
    // Both kinds share a line edit; an integer only adds a validator. A maxLength of 0 sets no
    // limit of its own.
    case Kind::Integer:
    case Kind::Text: {
        auto *line = new QLineEdit(Db::textOf(value), this);
        if (column.kind == Kind::Integer)
            line->setValidator(new QIntValidator(line));
        if (column.maxLength > 0)
            line->setMaxLength(column.maxLength);
        line->setReadOnly(locked);
        field = line;
        break;
    }
    }
    field->setObjectName(column.field);
    field->setAccessibleName(plainCaption(column.caption));
    m_fields.append({ column, field });
    return field;
}

// Line edits give trimmed text, also for integer columns, memos give their text untouched, and
// check boxes give a bool.
QVariantMap frmCatalogRecord::values() const
{
    QVariantMap result;
    for (const auto &[column, field] : m_fields) {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            result.insert(column.field, line->text().trimmed());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            result.insert(column.field, memo->toPlainText());
        else if (auto *check = qobject_cast<QCheckBox *>(field))
            result.insert(column.field, check->isChecked());
    }
    return result;
}

// Required fields are checked first, in column order, and the key only once they are all filled.
// It stops at the first problem, so the user sees one message at a time.
bool frmCatalogRecord::canAccept()
{
    const QVariantMap typed = values();
    for (const auto &[column, field] : m_fields) {
        // A memo holding only spaces counts as empty. A yes/no column always passes, because an
        // unticked box reads as "false", which is not empty text.
        if (!column.required || !typed.value(column.field).toString().trimmed().isEmpty())
            continue;
        MsgBox(u"Please enter the %1."_s.arg(plainCaption(column.caption).toLower()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        field->setFocus();
        return false;
    }
    // A key already stored (not editable here) is not the user's to mend.
    const std::optional<CatalogueTable::KeyProblem> problem = m_table.keyProblem(typed);
    if (!problem)
        return true;
    for (const auto &[column, field] : m_fields) {
        if (column.field != problem->field)
            continue;
        if (!field->isEnabled())
            return true;
        MsgBox(problem->message, MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        field->setFocus();
        return false;
    }
    // Reached when no field of the form belongs to the problem's column; the entry is then
    // accepted without a message.
    return true;
}

void frmCatalogRecord::accept()
{
    if (canAccept())
        QDialog::accept();
}
