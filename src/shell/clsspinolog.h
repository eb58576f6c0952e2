// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/clsuser.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class AttendantServer;
class CatalogServer;
class PhraseGlossaryServer;
class QWidget;

// The session object: holds the attendant, the catalogue server and the
// phrase glossary, relays their events into the program, and carries the
// program-wide busy flag Working (while it is set the main window refuses to
// close and the attendant's terminate request is refused).
class clsSpinolog : public QObject
{
    Q_OBJECT

public:
    using AttendantFactory = std::function<std::unique_ptr<AttendantServer>()>;
    using CatalogServerFactory = std::function<std::unique_ptr<CatalogServer>()>;

    // Creates the attendant, then the catalogue server; one that cannot be
    // created (no factory, nothing made, or an error) leaves its member empty.
    clsSpinolog(const AttendantFactory &attendant, const CatalogServerFactory &catalog,
        QObject *parent = nullptr);
    // Releases the phrase glossary, then the attendant, then the catalogue server.
    ~clsSpinolog() override;

    clsUser &User() { return m_user; }

    AttendantServer *Attendant() const { return m_attendant.get(); }
    void setAttendant(std::unique_ptr<AttendantServer> attendant);
    CatalogServer *CatalogDLL() const { return m_catalog.get(); }
    void setCatalogDLL(std::unique_ptr<CatalogServer> catalog);
    PhraseGlossaryServer *PhraseGlossary() const { return m_glossary.get(); }
    void setPhraseGlossary(std::unique_ptr<PhraseGlossaryServer> glossary);

    bool Working() const { return m_working; }
    void setWorking(bool working);

    // The stored desktop name, or the attendant's user when none is stored.
    QString Desktop() const;
    void setDesktop(const QString &desktop) { m_desktop = desktop; }

    // A free-text control that gained the focus (or nullptr to send the
    // remembered one again to an attached glossary).
    void SetActiveControl(QWidget *Control);
    QWidget *activeControl() const;

    // The servers' events.
    void Attendant_Terminate(bool &Cancel);
    void Attendant_UserChange(const QString &NewUser);
    void PhraseGlossary_Terminate();
    void CatalogDLL_RefreshData(const QVariant &Argument);

private:
    clsUser m_user;
    std::unique_ptr<AttendantServer> m_attendant;
    std::unique_ptr<CatalogServer> m_catalog;
    std::unique_ptr<PhraseGlossaryServer> m_glossary;
    bool m_working = false;
    QString m_desktop;
    QPointer<QWidget> m_activeControl;
};
