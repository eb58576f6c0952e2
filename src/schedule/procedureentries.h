// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <memory>

// The eight procedure entries of a plan line. A line that carries only its
// modality (the book's rows of a day) holds none and costs one pointer;
// entries are made when the first one is set.
class ProcedureEntries
{
public:
    using Entries = std::array<QString, 8>;

    ProcedureEntries() = default;
    ProcedureEntries(const ProcedureEntries &other);
    ProcedureEntries(ProcedureEntries &&) noexcept = default;
    ~ProcedureEntries() = default;
    ProcedureEntries &operator=(const ProcedureEntries &other);
    ProcedureEntries &operator=(ProcedureEntries &&) noexcept = default;
    ProcedureEntries &operator=(const Entries &entries);

    const QString &operator[](std::size_t entry) const { return entries()[entry]; }
    QString &operator[](std::size_t entry) { return made()[entry]; }
    // All eight, empty ones when none was set.
    const Entries &entries() const { return m_entries ? *m_entries : none(); }
    operator const Entries &() const { return entries(); }

    // Every entry `value`; an empty value leaves none.
    void fill(const QString &value);

    friend bool operator==(const ProcedureEntries &a, const ProcedureEntries &b)
    {
        return a.entries() == b.entries();
    }

private:
    static const Entries &none();
    Entries &made();

    std::unique_ptr<Entries> m_entries;
};
