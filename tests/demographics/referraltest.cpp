// SPDX-License-Identifier: GPL-2.0-or-later
#include "referraltest.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QApplication>
#include <QTimer>

using namespace Qt::StringLiterals;

QVariantMap CatalogueShell::BrowseCatalog(QWidget *, int Kind)
{
    kinds.append(Kind);
    if (unreachable)
        return {};
    if (failure)
        throw *failure;
    return { { u"ID"_s, pickedId }, { u"Name"_s, pickedName } };
}

void whenModal(const std::function<void(QWidget *dialog)> &answer)
{
    QTimer::singleShot(0, qApp, [answer] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            answer(dialog);
        else
            whenModal(answer);
    });
}

ReferralTestSession::ReferralTestSession()
{
    if (!isValid())
        return;
    addSearchPatients();
    addPatient(u"2024-00017"_s, u"Smi"_s, u"Jo"_s, u"Active"_s,
        { { u"MI"_s, u"Q"_s }, { u"title"_s, u"Dr."_s }, { u"SFX"_s, u"Jr"_s },
            { u"XRay"_s, u"X-17"_s } });
    addPatient(
        u"2024-00018"_s, u"Smith"_s, u"Anna"_s, u"Inactive"_s, { { u"ChartAdd"_s, u"OLD-18"_s } });
}

void ReferralTestSession::addAttorney(const QString &id, const QVariant &name)
{
    db().execute(u"INSERT INTO \"tblAttorney\" (\"ID\", \"Name\", \"Status\") VALUES (?, ?, ?)"_s,
        { id, name, u"Inactive"_s });
}

QVariantList ReferralTestSession::referral(const QString &chart)
{
    Db::Recordset row = db().openRecordset(
        u"SELECT \"ReferralType\", \"ReferredBy\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s,
        Db::RecordsetType::Snapshot, { chart });
    if (row.eof())
        return {};
    const QVariant type = row.value(0);
    return { type.isNull() ? QVariant() : QVariant(type.toInt()), row.value(1) };
}

void ReferralTestSession::setReferral(
    const QString &chart, const QVariant &type, const QVariant &referredBy)
{
    db().execute(u"UPDATE \"SG_DP\" SET \"ReferralType\" = ?, \"ReferredBy\" = ? "
                 "WHERE \"Chart\" = ?"_s,
        { type, referredBy, chart });
}
