// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace FieldRefusal {
class TypedEntry;
}

// What the platform's program-wide helpers keep while a session runs: the
// hooks the session or a test puts in (the clock's time, the settings
// folder, the reporter of refused typing), the application's event filters
// those helpers install, and the little state they remember between calls.
// The session that owns an instance installs it for its life (Installation);
// when it ends, all of it goes. With none installed every helper acts as
// without a hook: the system's clock, the usual settings folder, a beep for
// refused typing, no filters, nothing remembered. Putting a hook in (a fixed
// clock, a settings folder, a refusal reporter) while none is installed is a
// programmer's mistake, and every such helper treats it alike (forHook).
class PlatformServices
{
public:
    PlatformServices();
    ~PlatformServices();
    PlatformServices(const PlatformServices &) = delete;
    PlatformServices &operator=(const PlatformServices &) = delete;

    // The installed services, or nullptr.
    static PlatformServices *installed();
    // The installed services, to put the hook named `hook` in. Without them
    // the hook would be dropped and the helper would go on with the
    // workstation's own (its clock, the user's settings): the program stops
    // instead, before anything is read or written.
    static PlatformServices &forHook(const char *hook);

    // Installs the services for its own life (nullptr: none); those
    // installed before come back at its end.
    class Installation
    {
    public:
        explicit Installation(PlatformServices *services);
        ~Installation();
        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;

    private:
        PlatformServices *m_previous = nullptr; // not owned
    };

    // The time the clock shows instead of the system's (see Clock::setNow).
    std::optional<QDateTime> fixedNow;

    // The folder of the settings files instead of the environment's or the
    // default one (see Settings::setFolder); empty for those.
    QString settingsFolder() const;
    void setSettingsFolder(const QString &folder);

    // Tells the user that a control refuses what was typed (see FieldRefusal).
    std::function<void(QWidget *field, const QString &message)> refusalReporter;

    // A control that takes what was typed only when it is left, with the
    // widget it answers for (see FieldRefusal::attach and left()).
    struct TypedField
    {
        QPointer<QWidget> widget;
        FieldRefusal::TypedEntry *entry = nullptr; // not owned
    };
    // The editors bound to widgets that are not typed entries themselves.
    std::vector<TypedField> attachedFields;
    // The control left last with a text it has still to check.
    TypedField leftField;

    // The application's event filter that spares item views a repaint when
    // their window's activation changes (see ItemViewActivation).
    std::unique_ptr<QObject> itemViewActivation;
    // The application's event filter that gives every spin box the error
    // beep for a key it refuses (see RefusedKeyBeep).
    std::unique_ptr<QObject> refusedKeyBeep;

    // The state codes the address fields list, read from the database the
    // first time they are asked for (see LoadStateCombo).
    QStringList gStateCodes;

private:
    mutable QMutex m_settingsMutex;
    QString m_settingsFolder;
};
