// SPDX-License-Identifier: GPL-2.0-or-later
#include "patientwindowregistry.h"

#include "patient/patientwindow.h"

// Keeps window kinds in a list, at most one per key, and finds them by linear search. Lookups lend
// plain pointers to entries the list owns, and create() runs the found entry's factory.
PatientWindowRegistry::PatientWindowRegistry() = default;

PatientWindowRegistry::~PatientWindowRegistry() = default;

void PatientWindowRegistry::registerKind(PatientWindowKind kind)
{
    Q_ASSERT_X(!kind.key.isEmpty() && !kind.formName.isEmpty() && kind.factory,
        "PatientWindowRegistry::registerKind", "a kind needs a key, a form name and a factory");
    // Each kind has its own heap block, so pointers from kind() survive growth of the list; they
    // end when their key is replaced or unregistered.
    auto entry = std::make_shared<const PatientWindowKind>(std::move(kind));
    for (auto &existing : m_kinds) {
        if (existing->key == entry->key) {
            existing = std::move(entry);
            return;
        }
    }
    m_kinds.append(std::move(entry));
}

void PatientWindowRegistry::unregisterKind(const QString &key)
{
    m_kinds.removeIf([&key](const auto &entry) { return entry->key == key; });
}

const PatientWindowKind *PatientWindowRegistry::kind(const QString &key) const
{
    for (const auto &entry : m_kinds) {
        if (entry->key == key)
            return entry.get();
    }
    return nullptr;
}

QList<const PatientWindowKind *> PatientWindowRegistry::kinds() const
{
    QList<const PatientWindowKind *> result;
    result.reserve(m_kinds.size());
    for (const auto &entry : m_kinds)
        result.append(entry.get());
    return result;
}

std::unique_ptr<PatientWindow> PatientWindowRegistry::create(const QString &key) const
{
    for (const auto &entry : m_kinds) {
        // The factory is handed the registered entry, so settings assigned after makeKind() reach
        // the window too.
        if (entry->key == key)
            return entry->factory(*entry);
    }
    return nullptr;
}
