// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmmsgprop.h"

#include "ui_frmmsgprop.h"

#include "controls/textlimit.h"
#include "core/msgbox.h"
#include "messages/messagetexts.h"
#include "messages/patientmessage.h"
#include "platform/widgets/fieldrefusal.h"

#include <QSignalBlocker>
#include <limits>

namespace {

// Edits one patient message under two rules: OK follows whether something was changed, and setting
// the status to Complete needs the completion right. Callers fill the fields, show the dialog and
// read the fields back when OK is true. The edit signals end in markDirty, and showEvent clears
// the mark, so filling before the showing does not count as a change. Status changes run through
// statusChanged, except for a stored Complete shown without the right, which showStoredStatus sets
// with signals blocked.
constexpr int DescriptionLength = 200;

} // namespace

frmMsgProp::frmMsgProp(std::function<bool()> completionRight, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmMsgProp>())
    , m_completionRight(std::move(completionRight))
{
    ui->setupUi(this);
    TextLimit::apply(ui->cDescription, DescriptionLength);
    // A note takes any length, but never a NUL, which no column keeps.
    TextLimit::apply(ui->cNote, std::numeric_limits<int>::max());

    DueDate.setTextBox(ui->cDueDate);
    Status.setCombo(ui->cStatus);
    // The status signal is connected further down, so the starting state has to be set by hand.
    showCompletion(false);
    m_dirty.setParent(this);
    m_dirty.setApplyButton(ui->cCommand_0);

    connect(ui->cStatus, &QComboBox::currentIndexChanged, this, &frmMsgProp::statusChanged);
    connect(ui->cDescription, &QPlainTextEdit::textChanged, this, &frmMsgProp::markDirty);
    connect(ui->cNote, &QPlainTextEdit::textChanged, this, &frmMsgProp::markDirty);
    connect(ui->cDueDate, &QLineEdit::textChanged, this, &frmMsgProp::markDirty);
    // Qt emits clicked for the user's click but not for setChecked, so ticking the boxes from code
    // leaves no mark. Text set from code does emit textChanged.
    connect(ui->cDeleteAfter, &QCheckBox::clicked, this, &frmMsgProp::markDirty);
    connect(ui->UseInSG, &QCheckBox::clicked, this, &frmMsgProp::markDirty);
    connect(ui->cTab, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            ui->cDescription->setFocus();
        else
            ui->cNote->setFocus();
    });
    connect(ui->cCommand_0, &QPushButton::clicked, this, [this] {
        // The due date as typed, or its message and the dialog left open.
        if (!FieldRefusal::takeTypedEntry(this))
            return;
        OK = true;
        m_dirty.setDirty(false);
        accept();
    });
    // Cancel, Esc and the close box all reject: OK stays False.
    connect(ui->cCommand_1, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { OK = false; });
}

frmMsgProp::~frmMsgProp() = default;

void frmMsgProp::showStoredStatus(qint16 code)
{
    // An empty completionRight function counts as no right.
    if (code == PatientMessage::Complete && !(m_completionRight && m_completionRight())) {
        // Unblocked, this value would run statusChanged, which would put the list back to Open and
        // show the refusal. With signals off, the completion line must be switched on by hand
        // below.
        const QSignalBlocker blocker(ui->cStatus);
        Status.setValue(code);
        // Neither this flag nor the disabled list is set back, so a dialog that kept a status
        // serves that one message only.
        m_statusKept = true;
        ui->cStatus->setEnabled(false);
        showCompletion(true);
        return;
    }
    // Signals are live here: a change of the list runs statusChanged, which asks for the right
    // again and shows or hides the completion line.
    Status.setValue(code);
}

QString frmMsgProp::descriptionText() const
{
    return ui->cDescription->toPlainText();
}

QString frmMsgProp::noteText() const
{
    return ui->cNote->toPlainText();
}

void frmMsgProp::setDescriptionText(const QString &text)
{
    ui->cDescription->setPlainText(text);
}

void frmMsgProp::setNoteText(const QString &text)
{
    ui->cNote->setPlainText(text);
}

void frmMsgProp::setEnteredCaption(const QString &caption)
{
    ui->cEntered->setText(caption);
}

void frmMsgProp::setCompletedCaption(const QString &caption)
{
    ui->cCompleteBy->setText(caption);
}

bool frmMsgProp::deleteWhenComplete() const
{
    return ui->cDeleteAfter->isChecked();
}

void frmMsgProp::setDeleteWhenComplete(bool ticked)
{
    ui->cDeleteAfter->setChecked(ticked);
}

bool frmMsgProp::availableInSG() const
{
    return ui->UseInSG->isChecked();
}

void frmMsgProp::setAvailableInSG(bool ticked)
{
    ui->UseInSG->setChecked(ticked);
}

void frmMsgProp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts clean: OK waits for the first change.
    m_dirty.setDirty(false);
    // A dialog shown a second time must not carry over the OK of the first.
    OK = false;
}

void frmMsgProp::statusChanged()
{
    markDirty();
    // A list without a value counts as Open.
    if (Status.Value().value_or(PatientMessage::Open) != PatientMessage::Complete) {
        showCompletion(false);
        return;
    }
    if (m_completionRight && m_completionRight()) {
        showCompletion(true);
        return;
    }
    // No right: back to Open (which runs this rule again), and say why.
    Status.setValue(PatientMessage::Open);
    showCompletion(false);
    // The message comes last, when the list behind it already stands at Open again.
    MsgBox(MessageTexts::noCompletionRight(), MsgBoxStyle::OKOnly, MessageTexts::userSecurity());
}

void frmMsgProp::showCompletion(bool complete)
{
    ui->cCompleteBy->setVisible(complete);
    ui->cDeleteAfter->setVisible(!complete);
}

void frmMsgProp::markDirty()
{
    m_dirty.setDirty(true);
}
