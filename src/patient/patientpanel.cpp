// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientpanel.h"

#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "patient/modpatient.h"
#include "patient/panelvalueaccessible.h"
#include "patient/patientsession.h"
#include "platform/widgets/itemviewlayout.h"
#include "platform/widgets/listtextdelegate.h"
#include "platform/widgets/standardicons.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The parent owns the label, so the panel keeps plain pointers and deletes none of them itself.
// The object name carries the control's index, as in "cActPat_3".
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A double click, or from the keyboard Enter or the space bar.
bool isDoubleClickOrEnter(const QEvent *event)
{
    // The mouse case is settled first. The cast to QKeyEvent further down is valid only because
    // every event but a key press has been turned away by then.
    if (event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    // Key_Return is the main Enter key, Key_Enter the one on the number pad.
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

// The order of building matters: buildActivePatient makes m_alert, which the delegate loop needs,
// and buildOtherPatients makes m_folder and the pulled-patient labels, which the size policy loop
// needs. Moved above those calls, the loops would work on null pointers.
PatientPanel::PatientPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"PatientPanel"_s);
    buildActivePatient();
    m_carriersLabel = makeLabel(this, u"cLabel_5"_s, u"Copay; Active Insurance Carriers;"_s);
    m_carriers = new QListWidget(this);
    m_carriers->setObjectName(u"cListActiveCarriers"_s);
    m_carriersLabel->setBuddy(m_carriers);
    m_carriers->setAccessibleName(m_carriersLabel->text());
    // Both lists show one line a row, written anew for every patient.
    for (QListWidget *list : { m_alert, m_carriers })
        list->setItemDelegate(new ListTextDelegate(list));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_activePatient);
    layout->addWidget(m_carriersLabel);
    layout->addWidget(m_carriers);
    layout->addLayout(buildOtherPatients());

    // What is hidden keeps its room: the pages beside the panel stay where
    // they are as patients are opened and closed (nothing moves under the
    // pointer, and only the panel is painted again).
    for (QWidget *part : std::initializer_list<QWidget *> { m_activePatient, m_carriersLabel,
             m_carriers, m_folder, m_pulledPatients[0], m_pulledPatients[1] }) {
        // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }

    // Nothing is open until the first refresh.
    m_activePatient->hide();
    // The close folder, the summary list and the value labels need no hide() of their own: they
    // are children of the frame and vanish with it.
    m_carriersLabel->hide();
    m_carriers->hide();
    m_folder->hide();
    for (QLabel *label : m_pulledPatients)
        label->hide();
}

// Fills the frame as a grid. Rows 0 to 2 hold the phones and the appointment on the left and a
// balance with its caption on the right, row 3 the last payments, row 4 the summary list across
// four columns. The close folder sits in a fifth column at the top.
void PatientPanel::buildActivePatient()
{
    m_activePatient = new QGroupBox(this);
    m_activePatient->setObjectName(u"cActivePatient"_s);
    for (int i = 0; i < 3; ++i)
        m_disPat[i] = makeLabel(m_activePatient, u"cDisPat_%1"_s.arg(i));
    // No caption label stands beside the phones, so their captions are given as text here; the
    // appointment and the balances take theirs from the labels on show.
    PanelValueAccessible::setCaption(m_disPat[0], tr("Home phone"));
    PanelValueAccessible::setCaption(m_disPat[1], tr("Work phone"));
    m_nextAppointmentLabel = makeLabel(m_activePatient, u"cLabel_2"_s, u"Next Appointment"_s);
    PanelValueAccessible::setCaption(m_disPat[2], m_nextAppointmentLabel->text());
    for (int i = 0; i < 8; ++i)
        m_actPat[i] = makeLabel(m_activePatient, u"cActPat_%1"_s.arg(i));
    m_actPat[3]->setText(u"Pat"_s);
    m_actPat[4]->setText(u"Ins"_s);
    m_actPat[5]->setText(u"Total"_s);
    m_actPat[6]->setText(u"Last Pat. Pymt:"_s);
    m_actPat[7]->setText(u"Last Ins. Pymt:"_s);
    // Value i belongs to caption i + 3: 0 to "Pat", 1 to "Ins", 2 to "Total". This must follow the
    // setText calls above, since it reads the captions' text.
    for (int i = 0; i < 3; ++i) {
        PanelValueAccessible::setCaption(m_actPat[i], m_actPat[i + 3]->text());
        m_actPat[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_alert = new QListWidget(m_activePatient);
    m_alert->setObjectName(u"cAlert"_s);
    m_alert->setAccessibleName(tr("Patient summary"));
    m_alert->setSelectionMode(QAbstractItemView::NoSelection);

    auto *frame = new QGridLayout(m_activePatient);
    frame->addWidget(m_disPat[0], 0, 0, 1, 2);
    frame->addWidget(m_actPat[3], 0, 2);
    frame->addWidget(m_actPat[0], 0, 3);
    frame->addWidget(m_disPat[1], 1, 0, 1, 2);
    frame->addWidget(m_actPat[4], 1, 2);
    frame->addWidget(m_actPat[1], 1, 3);
    frame->addWidget(m_nextAppointmentLabel, 2, 0);
    frame->addWidget(m_disPat[2], 2, 1);
    frame->addWidget(m_actPat[5], 2, 2);
    frame->addWidget(m_actPat[2], 2, 3);
    frame->addWidget(m_actPat[6], 3, 0, 1, 2);
    frame->addWidget(m_actPat[7], 3, 2, 1, 2);
    frame->addWidget(m_alert, 4, 0, 1, 4);

    // The current patient's folder: a double click (or Enter) closes the
    // patient and all its windows.
    m_closeFolder = makeLabel(m_activePatient, u"cFolder_1"_s);
    m_closeFolder->setPixmap(StandardIcons::pixmap(QStyle::SP_DirClosedIcon, 16));
    m_closeFolder->setAccessibleName(tr("Close this patient"));
    m_closeFolder->setToolTip(tr("Double-click to close this patient"));
    // A QLabel takes no keyboard focus by default; without this the key presses that eventFilter
    // looks for would not reach it.
    m_closeFolder->setFocusPolicy(Qt::StrongFocus);
    m_closeFolder->setCursor(Qt::PointingHandCursor);
    m_closeFolder->installEventFilter(this);
    frame->addWidget(m_closeFolder, 0, 4, Qt::AlignRight | Qt::AlignTop);
}

// The labels are children of the panel from the start, but the layout returned has no parent until
// the constructor adds it to its own.
QHBoxLayout *PatientPanel::buildOtherPatients()
{
    m_folder = makeLabel(this, u"cFolder_0"_s);
    m_folder->setPixmap(StandardIcons::pixmap(QStyle::SP_DirIcon, 16));
    m_folder->setAccessibleName(tr("Other open patients"));
    auto *others = new QHBoxLayout;
    others->addWidget(m_folder);
    for (int i = 0; i < 2; ++i) {
        QLabel *label = makeLabel(this, u"cPulledPatients_%1"_s.arg(i));
        label->setProperty("Tag", QString());
        label->setFocusPolicy(Qt::StrongFocus);
        label->setCursor(Qt::PointingHandCursor);
        label->setToolTip(tr("Double-click to make this patient current"));
        label->installEventFilter(this);
        // eventFilter tells the labels apart by this pointer, and the position in the array is the
        // index it passes on.
        m_pulledPatients[i] = label;
        others->addWidget(label);
    }
    others->addStretch();
    return others;
}

PatientPanel::~PatientPanel() = default;

// An index outside the array gives nullptr, here and in the lookups below, so a caller with a
// computed index must check the result.
QLabel *PatientPanel::cDisPat(int index) const
{
    return index >= 0 && index < 3 ? m_disPat[index] : nullptr;
}

QLabel *PatientPanel::cActPat(int index) const
{
    return index >= 0 && index < 8 ? m_actPat[index] : nullptr;
}

// Only the numbers 2 and 5 have a label; 0, 1, 3 and 4 give nullptr like any other.
QLabel *PatientPanel::cLabel(int index) const
{
    if (index == 2)
        return m_nextAppointmentLabel;
    if (index == 5)
        return m_carriersLabel;
    return nullptr;
}

QLabel *PatientPanel::cPulledPatients(int index) const
{
    return index >= 0 && index < 2 ? m_pulledPatients[index] : nullptr;
}

QLabel *PatientPanel::cFolder(int index) const
{
    if (index == 0)
        return m_folder;
    if (index == 1)
        return m_closeFolder;
    return nullptr;
}

void PatientPanel::showLines(QListWidget *list, const QStringList &lines)
{
    // The counts are compared first, so that item(row) exists for every row the loop reads. Two
    // empty lists count as the same and are left alone.
    bool same = list->count() == lines.size();
    for (int row = 0; same && row < lines.size(); ++row)
        same = list->item(row)->text() == lines.at(row);
    if (same)
        return;
    list->clear();
    list->addItems(lines);
    // Tells layOutLists that there is work to do.
    m_listsChanged = true;
}

void PatientPanel::layOutLists()
{
    // Reads the flag and clears it in one step, so a second call without a new change returns
    // here. One flag serves both lists: a change in either lays out both.
    if (!std::exchange(m_listsChanged, false))
        return;
    ItemViewLayout::layOutNow(*m_alert);
    ItemViewLayout::layOutNow(*m_carriers);
}

int PatientPanel::heightWithPatient()
{
    // The frame's caption takes a line of its own only while it has text,
    // and it has none while no one is open: the panel is measured with one.
    if (!m_activePatient->title().isEmpty())
        return sizeHint().height();
    m_activePatient->setTitle(u"X"_s);
    const int height = sizeHint().height();
    m_activePatient->setTitle(QString());
    return height;
}

// Sees the events of the close folder and the pulled-patient labels before they do. Returning true
// ends the event here once it has been acted on; everything else, such as a single click or the
// Tab key, goes on to the label.
bool PatientPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_closeFolder && isDoubleClickOrEnter(event)) {
        cFolder_DblClick();
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != m_pulledPatients[i])
            continue;
        if (isDoubleClickOrEnter(event)) {
            cPulledPatients_DblClick(i);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PatientPanel::cPulledPatients_DblClick(int index)
{
    ErrorTrap trap(u"frmFrontDesk"_s, u"cPulledPatients_DblClick"_s);
    trap.run(10, [&] {
        bool ok = false;
        // toInt gives 0 for text that is not a number, and 0 is also the first entry's index. The
        // ok flag keeps such a tag from picking that entry.
        const int entry = m_pulledPatients[index]->property("Tag").toString().toInt(&ok);
        if (!ok || !PatientSession::current())
            return;
        // The entry must be current before the refresh, which writes the panel from the table. An
        // index that has left the table makes no patient current instead of throwing.
        patientSession().setActivePatient(entry);
        RefreshPatientPanel();
    });
}

// Without a session there is nothing to close. The result of ClosePatient is dropped, so nothing
// here depends on whether the patient really closed.
void PatientPanel::cFolder_DblClick()
{
    // Errors are passed over: the patient closes as far as it can.
    if (PatientSession::current())
        ignoringErrors([] { ClosePatient(); });
}
