// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmactionalarm.h"

#include "core/modsgocommonfunctions.h"
#include "messages/clsaction.h"
#include "messages/frmaction.h"
#include "messages/spinnerbox.h"
#include "platform/vb/format.h"
#include "platform/widgets/standardicons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs the alarm window of one action. The constructor builds the controls, presets a snooze of 30
// minutes and plays the sound; setId loads the action, and each show event fills caption and text
// from it through showAction, so setId has to come before the showing. The buttons all lead to
// choose, which acts on m_action directly and then accepts the dialog, except for Properties,
// which leaves it open. The enum's numbers travel to choose and also end the buttons' object
// names, cCommand_0 to cCommand_4.
enum Button { OK = 0, Skip = 1, Complete = 2, Properties = 3, SkipAllButton = 4 };

} // namespace

frmActionAlarm::frmActionAlarm(MessageHost &host, QWidget *parent)
    : QDialog(parent)
    , m_action(std::make_unique<clsAction>(host))
{
    setObjectName(u"frmActionAlarm"_s);
    setWindowIcon(StandardIcons::icon(QStyle::SP_MessageBoxWarning));
    auto *layout = new QVBoxLayout(this);
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(u"Description"_s);
    m_description->setReadOnly(true);
    m_description->setFocusPolicy(Qt::NoFocus);
    m_description->setAccessibleName(u"Project"_s);
    m_description->setMinimumSize(340, 80);
    layout->addWidget(m_description);

    auto *choices = new QGridLayout;
    layout->addLayout(choices);
    m_remind = new QRadioButton(u"Remind me again in"_s, this);
    m_remind->setObjectName(u"cAlarm_0"_s);
    m_dontRemind = new QRadioButton(u"Don't remind me again"_s, this);
    m_dontRemind->setObjectName(u"cAlarm_1"_s);
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(u"cAlarmValue"_s);
    m_amount->setReadOnly(true);
    m_amount->setFocusPolicy(Qt::NoFocus);
    m_amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_amount->setMaximumWidth(40);
    m_amount->setAccessibleName(u"Remind me again in"_s);
    m_amountScroll = new QScrollBar(Qt::Vertical, this);
    m_amountScroll->setObjectName(u"cAlarmValueScroll"_s);
    // The amount box is read-only and takes no focus, so the number is changed through this bar,
    // and its range is the range of the snooze amount.
    m_amountScroll->setRange(1, 99);
    m_amountScroll->setFocusPolicy(Qt::StrongFocus);
    m_amountScroll->setMaximumHeight(m_amount->sizeHint().height());
    m_period = new QComboBox(this);
    m_period->setObjectName(u"cAlarmPeriod"_s);
    m_period->setAccessibleName(u"Unit"_s);
    // An entry's position is passed to Snooze as the unit, so the order must agree with
    // clsAction's period numbers.
    m_period->addItems({ u"Minute(s)"_s, u"Hour(s)"_s, u"Day(s)"_s, u"Week(s)"_s, u"Month(s)"_s });
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(m_remind);
    amountRow->addWidget(m_amount);
    amountRow->addWidget(m_amountScroll);
    amountRow->addWidget(m_period);
    amountRow->addStretch();
    choices->addLayout(amountRow, 0, 0);
    choices->addWidget(m_dontRemind, 1, 0);
    coupleSpinner(m_amount, m_amountScroll);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const std::pair<int, QString> captions[] = {
        { OK, u"OK"_s },
        { Skip, u"&Skip"_s },
        { Complete, u"&Complete"_s },
        { Properties, u"P&roperties..."_s },
        { SkipAllButton, u"Skip &All"_s },
    };
    for (const auto &[index, caption] : captions) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(u"cCommand_%1"_s.arg(index));
        // An auto-default button would take over Enter while it has the focus. With this off,
        // Enter goes to OK wherever the focus is.
        button->setAutoDefault(false);
        button->setDefault(index == OK);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, index = index] { choose(index); });
    }

    // The close box and Esc leave the action as it is, like "&Skip".
    connect(this, &QDialog::rejected, this, [this] { Skipped = true; });

    m_remind->setChecked(true);
    m_amount->setText(u"30"_s);
    m_period->setCurrentIndex(clsAction::Minutes);
    // The sound belongs to making the window, not to showing it: showing the same window again is
    // silent.
    PlaySoundAndWait(u"alarm.wav"_s);
}

frmActionAlarm::~frmActionAlarm() = default;

bool frmActionAlarm::setId(qint32 id)
{
    // This only loads. A call on a window already visible would leave the former action's text
    // standing until showAction runs.
    return m_action->setId(id, clsAction::IfGone::PassOver);
}

void frmActionAlarm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showAction();
}

void frmActionAlarm::showAction()
{
    const clsAction &action = *m_action;
    // Without an alarm moment the caption stays empty. An alarm on Monday 3 March at 14:05 reads
    // "Mon, Mar 3, 2:05 pm".
    setWindowTitle(action.Alarm.isNull()
            ? QString()
            : Vb::format(action.Alarm.toDateTime(), u"ddd, mmm d, h:nn am/pm"_s));
    // Without a patient the description stands alone, with no blank first line.
    m_description->setPlainText(action.Patient.isEmpty()
            ? action.Description
            : action.Patient + QLatin1Char('\n') + action.Description);
}

void frmActionAlarm::choose(int button)
{
    clsAction &action = *m_action;
    switch (button) {
    case OK:
        // Amount and unit are passed along even when reminders are to stop; the first argument
        // tells the two cases apart.
        action.Snooze(m_dontRemind->isChecked(), qint16(spinnerNumber(m_amount)),
            qint16(m_period->currentIndex()));
        break;
    case Complete:
        action.Complete();
        break;
    case Properties:
        frmAction::ShowPropertyDialog(action, this);
        // The property dialog may have changed the alarm or the description, so both are shown
        // anew. The return passes by accept(), which keeps this window open for a further choice.
        showAction();
        return;
    case SkipAllButton:
        SkipAll = true;
        Skipped = true;
        break;
    // Skip has no case of its own and lands here.
    default:
        Skipped = true;
        break;
    }
    // accept() does not emit rejected, so OK and Complete leave Skipped false.
    accept();
}
