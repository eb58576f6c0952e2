// SPDX-License-Identifier: GPL-2.0-or-later
#include "procedureentries.h"

// Keeps the entries behind one pointer that is null until a write needs them. Reads of a null
// pointer go to the shared blank array of none(), while made() allocates before a write; copies
// are deep.
ProcedureEntries::ProcedureEntries(const ProcedureEntries &other)
    : m_entries(other.m_entries ? std::make_unique<Entries>(*other.m_entries) : nullptr)
{ }

ProcedureEntries &ProcedureEntries::operator=(const ProcedureEntries &other)
{
    if (this != &other)
        m_entries = other.m_entries ? std::make_unique<Entries>(*other.m_entries) : nullptr;
    return *this;
}

ProcedureEntries &ProcedureEntries::operator=(const Entries &entries)
{
    // Allocates even when all the given entries are empty; comparison still treats both forms as
    // equal.
    made() = entries;
    return *this;
}

void ProcedureEntries::fill(const QString &value)
{
    if (value.isEmpty())
        m_entries.reset();
    else
        made().fill(value);
}

const ProcedureEntries::Entries &ProcedureEntries::none()
{
    static const Entries empty;
    return empty;
}

ProcedureEntries::Entries &ProcedureEntries::made()
{
    if (!m_entries)
        m_entries = std::make_unique<Entries>();
    return *m_entries;
}
