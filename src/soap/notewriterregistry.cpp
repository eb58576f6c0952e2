// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/notewriterregistry.h"

#include <algorithm>

// Holds the note writers, one per type code, and hands them out in the order of the note. Writers
// are owned here and lent as plain pointers. The order is kept apart from them as a list of codes,
// so it may be set before or after registering; writers() applies it at each call.
NoteWriterRegistry::NoteWriterRegistry() = default;

NoteWriterRegistry::~NoteWriterRegistry() = default;

void NoteWriterRegistry::registerWriter(std::unique_ptr<NoteWriter> writer)
{
    Q_ASSERT(writer);
    const QString code = writer->typeCode();
    auto same = std::find_if(m_writers.begin(), m_writers.end(),
        [&code](const std::unique_ptr<NoteWriter> &known) { return known->typeCode() == code; });
    // The new writer takes the old one's place in the list. The old one is destroyed, so pointers
    // to it must not be kept across a registration.
    if (same != m_writers.end())
        *same = std::move(writer);
    else
        m_writers.push_back(std::move(writer));
}

const NoteWriter *NoteWriterRegistry::writer(const QString &typeCode) const
{
    for (const std::unique_ptr<NoteWriter> &known : m_writers) {
        if (known->typeCode() == typeCode)
            return known.get();
    }
    return nullptr;
}

QList<const NoteWriter *> NoteWriterRegistry::writers() const
{
    QList<const NoteWriter *> all;
    all.reserve(qsizetype(m_writers.size()));
    for (const std::unique_ptr<NoteWriter> &known : m_writers)
        all.append(known.get());
    // Codes not in the order share the place after its end, and the stable sort leaves them as
    // registered. With the order B, A and the writers A, C, B the places are 1, 2, 0, giving B, A,
    // C.
    const auto place = [this](const NoteWriter *writer) {
        const qsizetype index = m_order.indexOf(writer->typeCode());
        return index < 0 ? m_order.size() : index;
    };
    std::stable_sort(all.begin(), all.end(),
        [&place](const NoteWriter *a, const NoteWriter *b) { return place(a) < place(b); });
    return all;
}

void NoteWriterRegistry::setNoteOrder(const QStringList &typeCodes)
{
    m_order = typeCodes;
}
