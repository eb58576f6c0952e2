// SPDX-License-Identifier: GPL-2.0-or-later
#include "referraltest.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QApplication>
#include <QTimer>

QVariantMap CatalogueShell::BrowseCatalog(QWidget *, int Kind)
{
    kinds.append(Kind);
    if (unreachable)
        return {};
    if (failure)
        throw *failure;
    return { { QStringLiteral("ID"), pickedId }, { QStringLiteral("Name"), pickedName } };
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
    addPatient(QStringLiteral("2024-00017"), QStringLiteral("Smi"), QStringLiteral("Jo"),
        QStringLiteral("Active"),
        { { QStringLiteral("MI"), QStringLiteral("Q") }, { QStringLiteral("title"), QStringLiteral("Dr.") },
            { QStringLiteral("SFX"), QStringLiteral("Jr") }, { QStringLiteral("XRay"), QStringLiteral("X-17") } });
    addPatient(QStringLiteral("2024-00018"), QStringLiteral("Smith"), QStringLiteral("Anna"),
        QStringLiteral("Inactive"), { { QStringLiteral("ChartAdd"), QStringLiteral("OLD-18") } });
}

void ReferralTestSession::addAttorney(const QString &id, const QVariant &name)
{
    db().execute(
        QStringLiteral("INSERT INTO \"tblAttorney\" (\"ID\", \"Name\", \"Status\") VALUES (?, ?, ?)"),
        { id, name, QStringLiteral("Inactive") });
}

QVariantList ReferralTestSession::referral(const QString &chart)
{
    Db::Recordset row = db().openRecordset(
        QStringLiteral("SELECT \"ReferralType\", \"ReferredBy\" FROM \"SG_DP\" WHERE \"Chart\" = ?"),
        Db::RecordsetType::Snapshot, { chart });
    if (row.eof())
        return {};
    const QVariant type = row.value(0);
    return { type.isNull() ? QVariant() : QVariant(type.toInt()), row.value(1) };
}

void ReferralTestSession::setReferral(
    const QString &chart, const QVariant &type, const QVariant &referredBy)
{
    db().execute(QStringLiteral("UPDATE \"SG_DP\" SET \"ReferralType\" = ?, \"ReferredBy\" = ? "
                                "WHERE \"Chart\" = ?"),
        { type, referredBy, chart });
}
