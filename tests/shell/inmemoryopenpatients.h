// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/openpatienttable.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

// An open-patient table kept in memory for the shell's tests: it knows a patient's chart and name,
// when it was opened, and which of the patient's windows are open. Names come from the patients
// table of the public database (or from the lookup a test gives).
class InMemoryOpenPatients : public OpenPatientTable
{
    Q_OBJECT

public:
    explicit InMemoryOpenPatients(QObject *parent = nullptr);
    ~InMemoryOpenPatients() override;

    // The display name of a chart; nothing when there is no such patient.
    using NameLookup = std::function<std::optional<QString>(const QString &chart)>;
    void setNameLookup(NameLookup lookup) { m_lookup = std::move(lookup); }

    qint16 gOpenPatientCount() const override { return qint16(m_entries.size()); }
    qint16 gActivePatient() const override { return qint16(m_active); }
    void setActivePatient(int index) override;
    int FindOpenPatient(const QString &chart) const override;
    QString Chart(int index) const override;
    QString FullName(int index) const override;
    QDateTime OpenedAt(int index) const override;
    void setSOAPNotesWindow(int index, QWidget *window) override;
    void setSubjectiveWindow(int index, QWidget *window) override;
    void setNextAppointment(int index, const QDateTime &when) override;

    void resetTable() override;
    bool OpenPatientByChart(const QString &chart, bool autoOpen) override;
    void NewPatient() override;
    bool ClosePatient() override;
    bool CloseAllPatients() override;

    // Opens the patient; false (after saying why) when it cannot be.
    bool OpenPatient(const QString &chart, bool autoOpen);

private:
    struct Entry
    {
        QString chart;
        QString fullName;
        QDateTime openedAt;
        QDateTime nextAppointment;
        QPointer<QWidget> soapNotesWindow;
        QPointer<QWidget> subjectiveWindow;
    };

    std::optional<QString> lookUp(const QString &chart) const;
    bool valid(int index) const { return index >= 0 && index < m_entries.size(); }

    QList<Entry> m_entries;
    int m_active = -1;
    NameLookup m_lookup;
};
