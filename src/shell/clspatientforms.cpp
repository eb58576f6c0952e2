// SPDX-License-Identifier: GPL-2.0-or-later
#include "clspatientforms.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Loads the active patient windows in query order and answers lookups by position or window key.
// The constructor does all the reading, and the other methods only consult the list and its index,
// so positions hold for the life of the object. Positions handed out start at 1, while the index
// by name holds list offsets from 0.
constexpr int DuplicateCollectionKey = 457;

// Only null gives the fallback; a value that does not convert to a number gives 0.
qint16 smallInteger(const QVariant &value, qint16 whenNull)
{
    return value.isNull() ? whenNull : qint16(value.toInt());
}

} // namespace

clsPatientForms::clsPatientForms()
{
    Db::Database *verbiage = dataSession().gVerbiageDB.get();
    if (!verbiage)
        throw ObjectNotSetError(u"clsPatientForms"_s);
    Db::Recordset rows = verbiage->openRecordset(
        u"SELECT * FROM \"tblFormsList\" ORDER BY \"Group\", \"ZOrder\""_s,
        Db::RecordsetType::Snapshot);
    // The message is for a table without rows. When rows exist but none is active, the list stays
    // empty and nothing is said.
    if (rows.eof()) {
        MsgBox(u"There are not any patient windows defined.  Please contact customer "
               "service ASAP."_s,
            MsgBoxStyle::Information);
        return;
    }
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant id = rows.value(u"id"_s);
        const QVariant name = rows.value(u"Name"_s);
        const QVariant active = rows.value(u"Active"_s);
        // Rows are dropped before the duplicate test below, so an inactive row may share its name
        // with an active one.
        if (id.isNull() || name.isNull() || active.isNull() || active.toInt() == 0)
            continue;
        clsPatientForm form;
        form.id = id.toInt();
        form.Name = name.toString();
        const QVariant caption = rows.value(u"Caption"_s);
        form.Caption = caption.isNull() ? u"<No Caption>"_s : caption.toString();
        const QVariant description = rows.value(u"Description"_s);
        form.Description = Db::textOf(description);
        form.Picture = smallInteger(rows.value(u"Picture"_s), -1);
        form.PictureType = smallInteger(rows.value(u"PictureType"_s), -1);
        const QVariant generate = rows.value(u"Generate"_s);
        form.Generate = !generate.isNull() && generate.toInt() != 0;
        form.Group = smallInteger(rows.value(u"Group"_s), 999);
        // Throwing here leaves the constructor, so the caller gets no object at all. Names are
        // compared by case: "A" and "a" are two keys.
        if (m_byName.contains(form.Name))
            throw SpinologError(DuplicateCollectionKey,
                u"This key is already associated with an element of this collection"_s,
                u"clsPatientForms"_s);
        // The size before the append is the offset the form is about to take: 0 for the first.
        m_byName.insert(form.Name, int(m_forms.size()));
        m_forms.append(form);
    }
}

void clsPatientForms::ListAvailForms(QListWidget *list) const
{
    list->clear();
    for (int i = 0; i < m_forms.size(); ++i) {
        auto *item = new QListWidgetItem(m_forms.at(i).Caption, list);
        // The third item carries 3, and GetFormName(3) reads offset 2.
        item->setData(Qt::UserRole, i + 1);
    }
}

QString clsPatientForms::GetFormName(int position) const
{
    return position >= 1 && position <= m_forms.size() ? m_forms.at(position - 1).Name : QString();
}

QString clsPatientForms::GetFormCaption(const QString &key) const
{
    const auto found = m_byName.constFind(key);
    return found == m_byName.constEnd() ? QString() : m_forms.at(*found).Caption;
}
