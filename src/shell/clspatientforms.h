// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/clspatientform.h"

#include <QHash>
#include <QList>

class QListWidget;

// The patient windows the per-user options offer: the active rows of the
// local verbiage table "tblFormsList", by group and order, keyed by window
// key. Read once, when the object is made.
class clsPatientForms
{
public:
    // Reads the list; tells the user when it is empty. A window key that
    // stands twice raises error 457 to the caller.
    clsPatientForms();

    // Nothing to prepare.
    void InitCCAvalPatFormMenu() { }
    // Fills the list with the captions; each item's data is its position (1 for the first).
    void ListAvailForms(QListWidget *list) const;
    // The window key at the position (1 for the first); empty when there is none.
    QString GetFormName(int position) const;
    // The caption of the window key; empty when there is none.
    QString GetFormCaption(const QString &key) const;

    int count() const { return int(m_forms.size()); }
    const QList<clsPatientForm> &forms() const { return m_forms; }

private:
    QList<clsPatientForm> m_forms;
    QHash<QString, int> m_byName;
};
