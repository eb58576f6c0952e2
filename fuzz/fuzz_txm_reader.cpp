// SPDX-License-Identifier: GPL-2.0-or-later
// The document file (".txm"): its header and layout, then the editor's
// data. What was read, written again, must read back to the same layout and
// data, and the editor's data must come back as it was saved.
#include "storedstringfuzz.h"

#include "documents/documenteditor.h"
#include "documents/txmfile.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_txm_reader");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<TxmFile::Contents> contents = TxmFile::parse(bytes);
    if (!contents)
        return 0;
    const TxmFile::PageSetup layout = contents->layout.value_or(TxmFile::PageSetup());
    const QByteArray written = TxmFile::compose(layout, contents->editorData);
    const std::optional<TxmFile::Contents> again = TxmFile::parse(written);
    if (!again || again->layout != layout || again->editorData != contents->editorData)
        fail("the file written does not read back");

    // The editor's data, as a document opens it: only rich text is taken.
    if (!contents->editorData.startsWith("{\\rtf"))
        return 0;
    DocumentEditor editor;
    if (!editor.loadData(contents->editorData))
        return 0;
    const QByteArray saved = editor.saveData();
    DocumentEditor reopened;
    if (!reopened.loadData(saved))
        fail("the editor's saved data does not open");
    if (reopened.saveData() != saved)
        fail("the editor's saved data changes when opened and saved again");
    return 0;
}
