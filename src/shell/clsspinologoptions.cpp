// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsspinologoptions.h"

#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/conversion.h"
#include "shell/frmoptions.h"

#include <QPointer>

namespace {

constexpr int SubscriptOutOfRange = 9;

struct Definition
{
    const char *id;
    QVariant initial;
    QVariant whenNull;
};

const std::array<Definition, clsSpinologOptions::OptionCount> &definitions()
{
    static const std::array<Definition, clsSpinologOptions::OptionCount> table = { {
        { "AUTOOPEN", QStringLiteral("Subjective|"), QString() },
        { "DISPONTOP", QStringLiteral("Subjective"), QString() },
        { "PSINC", QStringLiteral("1"), QStringLiteral("1") },
        { "BODYVIEW", QStringLiteral("0"), QStringLiteral("0") },
        { "BUTTONGRP", QStringLiteral("DAILY NOTES"), QStringLiteral("DAILY NOTES") },
        { "INITIAL", QString(), QString() },
        { "STATUS", QStringLiteral("All"), QStringLiteral("All") },
        { "ONBODYVIEW", QStringLiteral("0"), QStringLiteral("0") },
        { "TONEDIR", false, false },
        { "TONELRB", true, true },
        { "TONETYPE", true, true },
        { "ROMORDER", QString(), QString() },
        { "CUSTOMDX", true, false },
        { "SUBNPSINT", true, false },
    } };
    return table;
}

QString storedText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.isNull() ? QString() : value.toString();
}

} // namespace

clsSpinologOptions::clsSpinologOptions(QString owner)
    : m_owner(std::move(owner))
{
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
    Db::QueryDef query = dataSession().gPublicDB->queryDef(QStringLiteral("qrySGVGetPreference"));
    query.setParameter(QStringLiteral("Owner"), m_owner);
    m_rows = query.openRecordset(Db::RecordsetType::Dynaset);
    for (; !m_rows.eof(); m_rows.moveNext()) {
        const QVariant id = m_rows.value(QStringLiteral("id"));
        if (id.isNull())
            continue;
        for (int i = 0; i < OptionCount; ++i) {
            // The generation order is worked out at every start, never read.
            if (i == ROMORDER || id.toString() != OptionId(i))
                continue;
            const QVariant data = m_rows.value(QStringLiteral("Data"));
            m_values[i] = data.isNull() ? definitions()[i].whenNull : QVariant(data.toString());
        }
    }
}

void clsSpinologOptions::checkIndex(int index) const
{
    if (index < 0 || index >= OptionCount)
        throw SpinologError(SubscriptOutOfRange, QStringLiteral("Subscript out of range"),
            QStringLiteral("clsSpinologOptions"));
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
    for (int i = 0; i < OptionCount; ++i) {
        const QString id = OptionId(i);
        const bool found = m_rows.findFirst([&](const Db::Recordset &row) {
            const QVariant stored = row.value(QStringLiteral("id"));
            return !stored.isNull() && stored.toString() == id;
        });
        if (found) {
            m_rows.edit();
        } else {
            m_rows.addNew();
            m_rows.setValue(QStringLiteral("id"), id);
            m_rows.setValue(QStringLiteral("Owner"), m_owner);
        }
        m_rows.setValue(QStringLiteral("Data"), storedText(m_values[i]));
        m_rows.setValue(QStringLiteral("ReplicationModified"), Clock::now());
        m_rows.update();
    }
}

bool clsSpinologOptions::toBoolean(const QVariant &value)
{
    return Vb::settingIsTrue(value);
}

void clsSpinologOptions::Edit(QWidget *owner)
{
    QPointer<frmOptions> form = new frmOptions(owner);
    form->Form_Load();
    form->showValues(*this);
    form->exec();
    if (form && form->OK) {
        form->takeValues(*this);
        delete form;
        Update();
        return;
    }
    delete form;
}
