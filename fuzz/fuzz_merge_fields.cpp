// SPDX-License-Identifier: GPL-2.0-or-later
// Merge-field templates: the fields of a document ("<First>") as the letter
// editor collects them, and the fields of a printed note or narrative
// template («Last») as they are filled. The input is the template's text.
#include "storedstringfuzz.h"

#include "documents/clsdocument.h"
#include "documents/documenteditor.h"
#include "soap/mergefields.h"

#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "%s\n--- template:\n%s\n", what, qPrintable(text));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    StoredStringFuzz::start("fuzz_merge_fields");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = StoredStringFuzz::text(data, size);

    // Filling: every known field goes, values are never read as fields, and
    // what is not a known field stays as it was.
    const QStringList names { u"Last"_s, u"First"_s, u"Chart"_s };
    const QStringList values { u"\u00abFirst\u00bb"_s, u"Jo"_s, QString() };
    QTextDocument note;
    note.setPlainText(text);
    const QString before = note.toPlainText();
    MergeFields::Fill(note, names, values);
    const QString after = note.toPlainText();
    if (!before.contains(QChar(0xab)) && after != before)
        fail("a template without fields changed", text);
    if (after.contains(u"\u00abChart\u00bb"_s))
        fail("a known field was left", text);

    // Collecting: one field of the editor per name found.
    DocumentEditor editor;
    clsDocument document;
    document.SetTextControl(&editor);
    editor.setPlainText(text);
    document.GetFieldIndex(u"First"_s);
    if (document.m_colFields.size() != editor.fieldCount())
        fail("the fields' names and the editor's fields differ", text);
    return 0;
}
