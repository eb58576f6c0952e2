// SPDX-License-Identifier: GPL-2.0-or-later
#include "wc2page.h"

#include "ui_wc2page.h"

#include "controls/clssmartdate.h"
#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"

#include <limits>

using namespace Qt::StringLiterals;

// Sets up the work-compensation form and reports edits of its boxes and ticks through one
// callback. The lists are filled, with nothing picked, and the discharge date is attached before
// the signals are connected, so that this setup marks nothing as changed. Boxes are found by their
// type, so one added to the form is connected without new code here. Beside that, the MMI tick
// governs the next-visit box, and an event filter checks the percentage when its box loses the
// focus.
WC2Page::WC2Page(std::function<void()> markChanged, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::WC2Page>())
    , m_dischargeDate(std::make_unique<clsSmartDate>())
    , m_markChanged(std::move(markChanged))
{
    ui->setupUi(this);
    ui->ccboReportType->addItems({ u"48 Hr"_s, u"15 Day"_s, u"45 Day"_s });
    Q_ASSERT(ui->ccboReportType->count() == ReportTypes);
    ui->cboC2ReportType->addItems(
        { u"First"_s, u"First & Final"_s, u"Final"_s, u"Interim"_s, u"Consulting"_s, u"Rating"_s });
    ui->ccboReportType->setCurrentIndex(-1);
    ui->cboC2ReportType->setCurrentIndex(-1);
    m_dischargeDate->setTextBox(ui->DischargeDate);

    const auto changed = [this] {
        // The callback may be empty; the page then works without reporting edits.
        if (m_markChanged)
            m_markChanged();
    };
    const QList<QLineEdit *> boxes = findChildren<QLineEdit *>();
    for (QLineEdit *box : boxes)
        connect(box, &QLineEdit::textChanged, this, changed);
    const QList<QPlainTextEdit *> texts = findChildren<QPlainTextEdit *>();
    for (QPlainTextEdit *text : texts)
        connect(text, &QPlainTextEdit::textChanged, this, changed);
    const QList<QAbstractButton *> choices = findChildren<QAbstractButton *>();
    for (QAbstractButton *choice : choices) {
        if (choice != ui->PrintC2)
            connect(choice, &QAbstractButton::toggled, this, changed);
    }
    connect(ui->cchkMMI, &QCheckBox::toggled, this, &WC2Page::applyMmiRule);
    ui->ctxtDisabilityPercent->installEventFilter(this);
}

WC2Page::~WC2Page() = default;

QComboBox *WC2Page::reportType() const
{
    return ui->ccboReportType;
}

void WC2Page::clearForBlankPolicy()
{
    // The boxes are cleared with their signals connected, so this can call the callback too. Ticks
    // and lists stay as they are.
    for (QPlainTextEdit *text : { ui->ctxtOccurance, ui->ctxtPreexistingInjury,
             ui->ctxtInjuryDescription, ui->ctxtTreatment, ui->ctxtDisability })
        text->clear();
    ui->cInjuryAddr->clear();
    ui->ctxtSeenAgain->clear();
}

void WC2Page::applyMmiRule()
{
    const bool reached = ui->cchkMMI->isChecked();
    // Unticking enables the box again but does not bring the cleared text back.
    if (reached)
        ui->ctxtSeenAgain->clear();
    ui->ctxtSeenAgain->setEnabled(!reached);
}

void WC2Page::checkDisabilityPercent()
{
    // The leading number of the text as Basic's Val reads it ("1e3" is
    // 1000); none reads as 0, and one too large for a number is out of range.
    double value = 0;
    try {
        value = Vb::val(ui->ctxtDisabilityPercent->text());
    } catch (const SpinologError &) {
        value = std::numeric_limits<double>::infinity();
    }
    // An empty box counts as 0 and passes, as does 100; 100.5 and -1 are refused. An accepted text
    // stays as it was typed.
    if (value >= 0 && value <= 100)
        return;
    MsgBox(u"Please enter a number between 0 and 100"_s, MsgBoxStyle::OKOnly, u"Tamberlinex"_s);
    // The text is made valid before the focus is asked back, so leaving the box again does not
    // bring up the same message.
    ui->ctxtDisabilityPercent->setText(u"0"_s);
    ui->ctxtDisabilityPercent->setFocus();
}

bool WC2Page::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ctxtDisabilityPercent && event->type() == QEvent::FocusOut)
        checkDisabilityPercent();
    return QWidget::eventFilter(watched, event);
}
