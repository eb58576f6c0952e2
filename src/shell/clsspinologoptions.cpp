// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsspinologoptions.h"

#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/querydef.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/modaldialog.h"
#include "shell/frmoptions.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps one owner's options in memory as an array indexed by clsSpinologOptions::Index and moves
// them to and from database rows matched by option id. Construction fills the array from a fixed
// table, then ReadData lays the stored rows over it. Later changes stay in memory until Update
// writes them through the same recordset that ReadData opened, so a read has to come before any
// write.
constexpr int SubscriptOutOfRange = 9;

struct Definition
{
    const char *id;
    QVariant initial;
    QVariant whenNull;
};

// The position of an entry is its option index, so the entries must stand in the order of the
// Index enumeration; a swap would store values under the wrong id.
const std::array<Definition, clsSpinologOptions::OptionCount> &definitions()
{
    static const std::array<Definition, clsSpinologOptions::OptionCount> table = { {
        { "AUTOOPEN", u"Subjective|"_s, QString() },
        { "DISPONTOP", u"Subjective"_s, QString() },
        { "PSINC", u"1"_s, u"1"_s },
        { "BODYVIEW", u"0"_s, u"0"_s },
        { "BUTTONGRP", u"DAILY NOTES"_s, u"DAILY NOTES"_s },
        { "INITIAL", QString(), QString() },
        { "STATUS", u"All"_s, u"All"_s },
        { "ONBODYVIEW", u"0"_s, u"0"_s },
        { "TONEDIR", false, false },
        { "TONELRB", true, true },
        { "TONETYPE", true, true },
        { "ROMORDER", QString(), QString() },
        { "CUSTOMDX", true, false },
        { "SUBNPSINT", true, false },
    } };
    return table;
}

// Booleans become the words "True" and "False", which toBoolean understands when the row is read
// back.
QString storedText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? u"True"_s : u"False"_s;
    return Db::textOf(value);
}

} // namespace

clsSpinologOptions::clsSpinologOptions(QString owner)
    : m_owner(std::move(owner))
{
    // Runs before ReadData, which touches only options that have a row; the others would otherwise
    // stay invalid.
    for (int i = 0; i < OptionCount; ++i)
        m_values[i] = definitions()[i].initial;
    ReadData();
}

QString clsSpinologOptions::OptionId(int index)
{
    return index >= 0 && index < OptionCount ? QLatin1String(definitions()[index].id) : QString();
}

void clsSpinologOptions::ReadData()
{
    Db::QueryDef query = dataSession().gPublicDB->queryDef(u"qrySGVGetPreference"_s);
    query.setParameter(u"Owner"_s, m_owner);
    m_rows = query.openRecordset(Db::RecordsetType::Dynaset);
    for (; !m_rows.eof(); m_rows.moveNext()) {
        const QVariant id = m_rows.value(u"id"_s);
        if (id.isNull())
            continue;
        for (int i = 0; i < OptionCount; ++i) {
            // The generation order is worked out at every start, never read.
            if (i == ROMORDER || id.toString() != OptionId(i))
                continue;
            const QVariant data = m_rows.value(u"Data"_s);
            // CUSTOMDX shows why there are two defaults: with no row it stays true, with a Null
            // row it becomes false. Any other stored value arrives as text, even for Boolean
            // options.
            m_values[i] = data.isNull() ? definitions()[i].whenNull : QVariant(data.toString());
        }
    }
}

void clsSpinologOptions::checkIndex(int index) const
{
    if (index < 0 || index >= OptionCount)
        throw SpinologError(
            SubscriptOutOfRange, u"Subscript out of range"_s, u"clsSpinologOptions"_s);
}

QVariant clsSpinologOptions::GetOption(int index) const
{
    checkIndex(index);
    return m_values[index];
}

QVariant clsSpinologOptions::SetOption(int index, const QVariant &value)
{
    checkIndex(index);
    m_values[index] = value;
    return QVariant();
}

void clsSpinologOptions::Update()
{
    // Rows are looked up by id, so a missing option gets a new row with its owner and a found one
    // is changed in place. ROMORDER is written too, although ReadData skips it.
    for (int i = 0; i < OptionCount; ++i) {
        const QString id = OptionId(i);
        const bool found = m_rows.findFirst([&](const Db::Recordset &row) {
            const QVariant stored = row.value(u"id"_s);
            return !stored.isNull() && stored.toString() == id;
        });
        if (found) {
            m_rows.edit();
        } else {
            m_rows.addNew();
            m_rows.setValue(u"id"_s, id);
            m_rows.setValue(u"Owner"_s, m_owner);
        }
        m_rows.setValue(u"Data"_s, storedText(m_values[i]));
        m_rows.setValue(u"ReplicationModified"_s, Clock::now());
        m_rows.update();
    }
}

bool clsSpinologOptions::toBoolean(const QVariant &value)
{
    return Vb::settingIsTrue(value);
}

void clsSpinologOptions::Edit(QWidget *owner)
{
    {
        ModalDialog<frmOptions> form(owner);
        form->Form_Load();
        form->showValues(*this);
        // Gone is tested first, so OK is not read from the form after that result.
        if (form.exec() == ModalResult::Gone || !form->OK)
            return;
        form->takeValues(*this);
    }
    Update();
}
