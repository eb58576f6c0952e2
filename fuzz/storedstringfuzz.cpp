// SPDX-License-Identifier: GPL-2.0-or-later
#include "storedstringfuzz.h"

#include "core/coresession.h"
#include "core/msgbox.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace StoredStringFuzz {

void start(const char *name)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets arguments of its own so that it takes none of the fuzzer's.
    static int argc = 1;
    static char *argv[] = { const_cast<char *>(name), nullptr };
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QApplication *application = new QApplication(argc, argv);
    static CoreSession *session = new CoreSession;
    Q_UNUSED(application);
    session->setTrapHandler([](const TrapCall &) { return int(TrapResult::Leave); });
    session->hooks.beep = [] {};
    setMsgBoxResponder([](const MsgBoxRequest &) { return int(MsgBoxAnswer::OK); });
}

QString text(const std::uint8_t *data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void differs(const char *what, const QString &first, const QString &second)
{
    std::fprintf(stderr, "%s: round trip differs\n--- first:\n%s\n--- second:\n%s\n", what,
        qPrintable(first), qPrintable(second));
    std::abort();
}

} // namespace StoredStringFuzz
