// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/questionnaire/questionnairenotes.h"

#include "clinical/questionnaire/clsfindings.h"
#include "clinical/questionnaire/dailylivingnotewriter.h"
#include "clinical/questionnaire/historyoccurrencenotewriter.h"
#include "clinical/questionnaire/prognosisnotewriter.h"
#include "clinical/questionnaire/vasnotewriter.h"
#include "clinical/questionnaire/workcompnotewriter.h"

#include "controls/checklistcatalogue.h"
#include "core/datasession.h"
#include "patient/taggeddata.h"
#include "soap/notewriterregistry.h"

#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"
#include "platform/vb/conversion.h"

#include <QHash>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace QuestionnaireNotes {

// Holds the wording helpers and the base class shared by the questionnaire note writers, and
// registers those writers. write() fetches the newest record of the writer's type, parses it into
// tagged items and passes them to the subclass's paragraphs(), so a subclass deals only with
// wording. The helpers return an empty string or list when there is nothing to say, and callers
// have to test for that or remove it.
QStringList checkListItems(const QString &data)
{
    QStringList items;
    for (const QString &item : CheckListCatalogue::splitItems(data)) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

QString listSentence(const QString &label, const QStringList &items)
{
    if (items.isEmpty())
        return QString();
    return label + u": "_s + NoteSeries(items) + u'.';
}

QString decimalText(const QString &stored)
{
    bool ok = false;
    const double value = Vb::readStoredDecimal(stored.trimmed(), &ok);
    // The C locale keeps the decimal point whatever the system's language, and 'g' drops trailing
    // zeros: "4.50" becomes "4.5".
    return ok ? QLocale::c().toString(value, 'g', 6) : QString();
}

// Loads the category's catalogue into two lookup tables and then walks the selection, so sentences
// and items follow the order of the stored text and not that of the query.
QStringList findingsSentences(int category, const QString &text)
{
    const QList<clsFindings::Selection> selection = clsFindings::readSelection(text);
    // With nothing selected the catalogue database is not opened.
    if (selection.isEmpty())
        return {};
    QHash<QString, QString> sections;
    QHash<QString, QString> items; // by section and item id
    Db::QueryDef query = DataSession::catalogueDatabase(u"QuestionnaireNotes"_s)
                             .queryDef(u"qrySGVFindingRelation"_s);
    query.setParameter(u"Category"_s, category);
    for (Db::Recordset rows = query.openRecordset(Db::RecordsetType::Snapshot); !rows.eof();
         rows.moveNext()) {
        const QString sectionId = rows.value(u"SectionID"_s).toString().trimmed();
        sections.insert(sectionId, rows.value(u"Description"_s).toString().trimmed());
        // Section and item id form the key together, so an item id used in two sections keeps both
        // names. The ids are trimmed, as padding would make the lookups below miss.
        items.insert(sectionId + u'|' + rows.value(u"ItemID"_s).toString().trimmed(),
            rows.value(u"BriefDescription"_s).toString().trimmed());
    }
    QStringList sentences;
    for (const clsFindings::Selection &section : selection) {
        QStringList named;
        for (const QString &itemId : section.itemIds) {
            const QString item = items.value(section.sectionId + u'|' + itemId);
            if (!item.isEmpty())
                named.append(item);
        }
        const QString heading = sections.value(section.sectionId);
        // A section the catalogue lacks is skipped whole. A known section without any known item
        // gives an empty string, removed below.
        if (!heading.isEmpty())
            sentences.append(listSentence(heading, named));
    }
    sentences.removeAll(QString());
    return sentences;
}

} // namespace QuestionnaireNotes

TaggedRecordNoteWriter::TaggedRecordNoteWriter(QLatin1StringView type, NoteSection section)
    : m_type(type)
    , m_section(section)
{ }

QString TaggedRecordNoteWriter::typeCode() const
{
    return m_type;
}

QStringList TaggedRecordNoteWriter::write(NoteContext &context) const
{
    const std::optional<QString> stored = context.newestRecord(m_type);
    if (!stored)
        return {};
    return paragraphs(TaggedData::parse(*stored));
}

void registerQuestionnaireNoteWriters(NoteWriterRegistry &writers)
{
    // Each writer is handed over as a unique_ptr, so this function keeps none of them.
    writers.registerWriter(std::make_unique<HistoryOccurrenceNoteWriter>());
    writers.registerWriter(std::make_unique<WorkCompNoteWriter>());
    writers.registerWriter(std::make_unique<VasNoteWriter>());
    writers.registerWriter(std::make_unique<DailyLivingNoteWriter>());
    writers.registerWriter(std::make_unique<PrognosisNoteWriter>());
}
