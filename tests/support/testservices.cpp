// SPDX-License-Identifier: GPL-2.0-or-later
// Every test program runs with platform services of its own, installed as its
// application starts and gone as it ends: what a test puts in them (the
// clock's time, the settings folder, a refusal reporter) lives no longer than
// the program, and a session the test builds finds them installed and uses
// them. A test that wants services of its own for a while installs them over
// these.
#include "platform/services/platformservices.h"

#include <QCoreApplication>

#include <optional>

namespace {

struct TestServices
{
    PlatformServices services;
    PlatformServices::Installation installation { &services };
};

std::optional<TestServices> s_testServices;

void removeTestServices()
{
    s_testServices.reset();
}

void installTestServices()
{
    if (s_testServices)
        return;
    s_testServices.emplace();
    qAddPostRoutine(&removeTestServices);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installTestServices)
