// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

class frmCatalogRecord;

// Answers the catalogue editor's entry forms in a test: each form that
// opens records the values it shows, takes the next step's values and is
// accepted (or cancelled); a form that stays open after OK (a missing field)
// is cancelled and counted.
class RecordFormDriver : public QObject
{
public:
    struct Step
    {
        QVariantMap values; // by field name
        bool accept = true;
    };

    RecordFormDriver();

    QList<Step> steps;
    QList<QVariantMap> shown; // what each form showed when it opened
    int refusedAccepts = 0;

private:
    void poll();

    QTimer m_timer;
    QPointer<frmCatalogRecord> m_last;
};
