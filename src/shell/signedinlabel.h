// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QLabel>
#include <QPointer>

class AttendantServer;

// The main window's status bar field that says who is signed in at which
// site, kept up to date when another user signs in.
class SignedInLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SignedInLabel(QWidget *parent = nullptr);

    // Shows the user and site and follows the attendant's user changes; no
    // attendant (a quiet run) shows the user alone.
    void follow(AttendantServer *attendant, const QString &user);

    static QString textFor(const QString &user, const QString &site);

private:
    void showUser(const QString &user);

    QPointer<AttendantServer> m_attendant;
};
