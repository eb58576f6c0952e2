// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds arbitrary bytes to the RTF reader, then checks that what the writer
// makes of the result reads back and writes again to the same bytes.
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets arguments of its own so that it takes none of the fuzzer's.
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char *argv[] = { name, nullptr };
    // Never destroyed: at exit Qt's own globals may already be gone.
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument document;
    RtfReader::read(input, &document);

    const QByteArray written = RtfWriter::write(document);
    QTextDocument copy;
    const QStringList warnings = RtfReader::read(written, &copy);
    const QByteArray rewritten = RtfWriter::write(copy);
    if (!warnings.isEmpty() || rewritten != written) {
        std::fprintf(stderr,
            "round trip differs\n--- written:\n%s\n--- rewritten:\n%s\n--- warnings: %s\n",
            written.constData(), rewritten.constData(),
            qPrintable(warnings.join(QLatin1Char('\n'))));
        std::abort();
    }
    return 0;
}
