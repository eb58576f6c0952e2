// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A treatment plan as its "P" visit record stores it: four fields, each in
// "<" and ">", without tags:
//
//     < ><V1><M1:R1, R2~M2:R3~><Ice at home>
//
// the care status (always blank; the assessment keeps it), the visit status
// id (" " for none), each modality id with its region ids joined by ", " and
// ended by "~", and the travel-card message the office program shows at
// check-out. The appointment book parses the same layout, so it stays byte
// for byte; a "<", ">" or "&" typed into the message is written as an entity
// and read back as typed.
struct TreatmentPlanData
{
    struct Modality
    {
        QString id;
        QStringList regions;
        friend bool operator==(const Modality &, const Modality &) = default;
    };

    QString careStatus;
    QString visitStatus;
    QList<Modality> modalities;
    QString message;

    QString toString() const;

    // The outcome of reading a stored string: the fields read before it
    // ended, and the message for a string cut short where the user is told
    // ("Error Parseing Data String." after the visit status, "Error Parsing
    // Data String." after the modalities; the texts are the program's own).
    struct Parsed;
    static Parsed parse(const QString &data);

    // The modalities of the third field: pieces ended by "~", each a modality
    // id, ":" and its regions; a piece without ":" is no modality.
    static QList<Modality> parseModalities(const QString &field);
};

struct TreatmentPlanData::Parsed
{
    TreatmentPlanData plan;
    int fields = 0; // how many of the four fields were complete
    QString error;
};
