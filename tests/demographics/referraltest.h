// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "frontdesktestsession.h"

#include "demographics/generalwindowcontext.h"
#include "platform/error/spinologerror.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

// The shell with a scripted catalogue server: the picker answers with the
// entry set here, cannot be made, or fails.
class CatalogueShell : public FakeShell
{
public:
    QString pickedId;
    QString pickedName;
    bool unreachable = false;
    std::optional<SpinologError> failure;
    QList<int> kinds; // the catalogues browsed

    QVariantMap BrowseCatalog(QWidget *Owner, int Kind) override;
};

// The General window as its pages see it: counts its changes, and loads or
// edits an existing patient as the test says.
class ReferralTestWindow : public GeneralWindowContext
{
public:
    int dirty = 0;
    bool loading = false;
    bool existing = true;
    QString chart;
    CatalogueShell shell;

    void MarkDirty() override { ++dirty; }
    bool isLoading() const override { return loading; }
    bool isExistingPatient() const override { return existing; }
    QString chartText() const override { return chart; }
    PatientHost &host() const override { return const_cast<CatalogueShell &>(shell); }
};

// Answers the next modal dialog (the patient picker, the referrals list)
// once it is up: `answer` runs with the dialog, which it must close.
void whenModal(const std::function<void(QWidget *dialog)> &answer);

// A small practice for the picker and the referral tests: the front desk's
// search patients plus a few with full names, referrers and attorneys.
class ReferralTestSession : public FrontDeskTestSession
{
public:
    ReferralTestSession();

    void addAttorney(const QString &id, const QVariant &name);
    // The patient's ReferralType and ReferredBy as stored.
    QVariantList referral(const QString &chart);
    void setReferral(const QString &chart, const QVariant &type, const QVariant &referredBy);
};
