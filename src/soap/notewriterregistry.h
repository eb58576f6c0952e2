// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/notewriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The note writers by record type code. Registering a code again replaces its
// writer in its place; the note takes the writers of each section in the
// order the note order names their codes, then the others in the order they
// were registered.
class NoteWriterRegistry
{
public:
    NoteWriterRegistry();
    ~NoteWriterRegistry();
    NoteWriterRegistry(const NoteWriterRegistry &) = delete;
    NoteWriterRegistry &operator=(const NoteWriterRegistry &) = delete;

    void registerWriter(std::unique_ptr<NoteWriter> writer);
    // The writer of the code, or nullptr.
    const NoteWriter *writer(const QString &typeCode) const;
    QList<const NoteWriter *> writers() const;

    // The record type codes in the order their paragraphs are written.
    void setNoteOrder(const QStringList &typeCodes);

private:
    std::vector<std::unique_ptr<NoteWriter>> m_writers;
    QStringList m_order;
};
