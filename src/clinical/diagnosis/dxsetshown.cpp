// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetshown.h"

#include "clinical/diagnosis/dxsetstore.h"

using namespace Qt::StringLiterals;

// Holds what a save is compared with, one RowMerge for the set's row and one for its counter's.
// The constructor settles which columns belong together, remember() fills both from what is shown,
// and savedAsWritten() moves both on after a commit.
DxSetShown::DxSetShown()
{
    QStringList codes;
    for (int slot = 0; slot < DxSlotCount; ++slot)
        codes << DxSetStore::CodeColumn(slot) << DxSetStore::ModifierColumn(slot);
    m_set.addColumnGroup(codes);
    // The counter's EnteredOn follows the set's diagnosis date at every save.
    m_counter.setStamps({ u"EnteredOn"_s });
}

void DxSetShown::remember(
    const DxSetRecord &set, const std::optional<DxCounter> &stored, const DxCounter &onScreen)
{
    QHash<QString, QVariant> setValues { { u"DxDate"_s, set.dxDate },
        { u"Narrative"_s, set.narrative } };
    for (int slot = 0; slot < DxSlotCount; ++slot) {
        setValues.insert(DxSetStore::CodeColumn(slot), set.ids[slot]);
        setValues.insert(DxSetStore::ModifierColumn(slot), set.modifiers[slot]);
    }
    m_set.remember(setValues);

    // A counter not stored counts as one of Nulls.
    const DxCounter counter = stored.value_or(DxCounter());
    m_counter.remember(QHash<QString, QVariant> {
        { u"ExpiresOn"_s, counter.expiresOn }, { u"VisitsAllowed"_s, counter.visitsAllowed } });
    // Kept beside the stored value, not in its place: with Null stored and "0" in the box, an
    // untouched "0" is not taken for the user's change.
    m_counter.rememberOnScreen(u"ExpiresOn"_s, onScreen.expiresOn);
    m_counter.rememberOnScreen(u"VisitsAllowed"_s, onScreen.visitsAllowed);
}

void DxSetShown::savedAsWritten()
{
    m_set.savedAsWritten();
    m_counter.savedAsWritten();
}
