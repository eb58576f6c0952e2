// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientfinder.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "patient/frontdeskfind.h"
#include "platform/widgets/gridcolumns.h"
#include "platform/widgets/unboundgrid.h"
#include "platform/widgets/unboundgridmodel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// Runs patient searches by name or by number into one shared result set and shows it in a grid. A
// search starts from Enter in a box, a status chosen from the dropped list, or a direct call, and
// ends in showResults(), which rebinds the grid, emits the signal and deals with an empty result.
// Each search empties the other box, and that is how RepeatFind() later knows which kind to run.
// The event filter steers the keys of the number box and the status list.
PatientFinder::PatientFinder(const Controls &controls, const QString &windowName, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_windowName(windowName)
    , m_source(&m_results, [](const Db::Recordset &record, QVariantList &cells) {
        cells = FrontDeskFind::findRow(record);
        return true;
    })
{
    GridColumns::addReadOnly(m_controls.grid,
        { { "*Chart", "Chart", 95 }, { "XRay", "XRay", 70 }, { "Patient", "Patient", 0 },
            { "DOB", "DOB", 90 }, { "Type", "Type", 80 }, { "Status", "Status", 90 },
            { "Prov", "Prov", 55 }, { "Home", "Home", 115 }, { "Add. Chart", "Add. Chart", 85 },
            { "Work", "Work", 115 }, { "SSN", "SSN", 95 } });
    m_controls.grid->setSource(&m_source);
    // The window's own caption is kept apart, so the "no patient" text is added to it afresh and
    // disappears after the next successful search.
    if (m_controls.caption)
        m_caption = m_controls.caption->text();
    // The order matters: the current index is compared with FrontDeskFind::Chart and handed to the
    // number search as the lookup type.
    m_controls.lookupType->addItems(
        { u"Chart"_s, u"Add. Chart"_s, u"XRay"_s, u"H. Phone"_s, u"SSN"_s });
    m_controls.lookupType->setCurrentIndex(FrontDeskFind::Chart);

    connect(m_controls.name, &QLineEdit::returnPressed, this, &PatientFinder::FindName);
    for (QObject *watched : { static_cast<QObject *>(m_controls.name),
             static_cast<QObject *>(m_controls.chart), static_cast<QObject *>(m_controls.status),
             static_cast<QObject *>(m_controls.status->view()) })
        watched->installEventFilter(this);
    // A status chosen from the opened list repeats the search; moving
    // through the closed list does not.
    connect(m_controls.status, &QComboBox::activated, this, [this] {
        if (m_statusDropped && !m_controls.status->view()->isVisible()) {
            m_statusDropped = false;
            RepeatFind();
        }
    });
}

PatientFinder::~PatientFinder()
{
    // The source is a member and dies right after this body, so the grid has to let go of it
    // first. The grid must still exist at this point.
    m_controls.grid->releaseSource(&m_source, this);
}

void PatientFinder::FindName()
{
    ErrorTrap trap(m_windowName, u"FindName"_s);
    trap.run(10, [this] {
        m_controls.chart->clear();
        QString status = m_controls.status->currentText();
        // The finder returns the text the box is to show from now on, so the user's entry may be
        // replaced.
        m_controls.name->setText(
            kvFDFindName(*dataSession().gPublicDB, m_controls.name->text(), status, m_results));
        showResults(m_controls.name);
    });
}

void PatientFinder::FindChart()
{
    ErrorTrap trap(m_windowName, u"FindChart"_s);
    trap.run(10, [this] {
        m_controls.name->clear();
        QString chart = m_controls.chart->text();
        m_controls.chart->setText(kvFDFindChart(*dataSession().gPublicDB, chart,
            m_controls.status->currentText(), m_controls.lookupType->currentIndex(), m_results));
        showResults(m_controls.chart);
    });
}

void PatientFinder::RepeatFind()
{
    // A search that fails has told the user already; nothing else is to do.
    ignoringErrors([this] {
        // The name box wins when both hold text, as when the user has typed in one after searching
        // by the other. With both empty nothing runs.
        if (!m_controls.name->text().isEmpty())
            FindName();
        else if (!m_controls.chart->text().isEmpty())
            FindChart();
    });
}

void PatientFinder::showResults(QLineEdit *searchedBox)
{
    // A search that left no open result set changes neither grid nor caption, and searched() is
    // not emitted.
    if (!m_results.isOpen())
        return;
    // The grid shows what it could read; an unreadable row is no reason to stop.
    ignoringErrors([this] {
        // A grid in view reads the patients it has room for, and one more
        // so that it does not ask for more at once; the rest as it scrolls.
        UnboundGrid *grid = m_controls.grid;
        grid->gridModel()->setBatchSize(
            grid->isVisible() ? grid->rowsShown() + 1 : UnboundGridModel::DefaultBatchSize);
        grid->rebind();
        grid->moveFirst();
    });
    Q_EMIT searched();
    const bool none = m_source.recordCount() == 0;
    if (m_controls.caption)
        m_controls.caption->setText(
            none ? m_caption + u" (No patient matches the search.)"_s : m_caption);
    if (none) {
        ErrorBeep();
        // When the box already has the focus no FocusIn event comes, so the text is selected here
        // as well; the next typing then replaces the failed entry.
        searchedBox->setFocus();
        SelectAllText(searchedBox);
    }
}

// Changes the key in place: 0 means the character is to be dropped, any other value is the
// character to enter. Lookup types other than Chart take the key as typed.
void PatientFinder::chartKeyPress(int &key) const
{
    // The number search reads a "/" inside a chart number.
    if (key == u'/')
        return;
    if (m_controls.lookupType->currentIndex() == FrontDeskFind::Chart)
        ignoringErrors([&] { key = FilterKey(0, key, true); });
}

bool PatientFinder::eventFilter(QObject *watched, QEvent *event)
{
    // Opening the list is noted here, because the activated signal alone does not tell a choice in
    // the open list from a step through the closed one.
    if (watched == m_controls.status->view() && event->type() == QEvent::Show)
        m_statusDropped = true;
    if (event->type() == QEvent::FocusIn
        && (watched == m_controls.name || watched == m_controls.chart))
        SelectAllText(static_cast<QLineEdit *>(watched));
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const bool enter = keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter;
    // With the list open, Enter belongs to the list and picks the entry; that choice then repeats
    // the search through the activated signal.
    if (watched == m_controls.status && enter && !m_controls.status->view()->isVisible()) {
        RepeatFind();
        return true;
    }
    if (watched != m_controls.chart)
        return QObject::eventFilter(watched, event);
    if (enter) {
        FindChart();
        return true;
    }
    const QString typed = keyEvent->text();
    // Arrows, Backspace and similar keys carry no single printable character and go on to the box
    // unfiltered.
    if (typed.size() != 1 || !typed.at(0).isPrint())
        return QObject::eventFilter(watched, event);
    int key = typed.at(0).unicode();
    chartKeyPress(key);
    if (key == 0)
        return true;
    // A changed character is inserted in place of the typed one, whose event is swallowed: "a"
    // (97) filtered to 65 enters "A". Like normal typing, insert() replaces the selected text.
    if (key != typed.at(0).unicode()) {
        m_controls.chart->insert(QString(QChar(key)));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
