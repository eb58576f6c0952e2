// SPDX-License-Identifier: GPL-2.0-or-later
#include "soap/narrativeservice.h"

#include "soap/mergefields.h"

#include "patient/clspatient.h"
#include "platform/error/spinologerror.h"
#include "platform/richtext/notebytes.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Turns a template file and a patient's chart into an RTF document. Initialize has to come first,
// because GenerateNarrative looks up the clinic's values in the database kept there and throws
// error 91 without it. The template name is checked, the file is read up to a limit and loaded
// into a text document, the merge fields are filled in, and the result is written out as RTF. A
// failed check throws before the next step starts, so the caller gets a finished document or an
// error.
const QString Source = u"TemplateNarrativeGenerator"_s;

} // namespace

NarrativeService::~NarrativeService() = default;

TemplateNarrativeGenerator::TemplateNarrativeGenerator(QString narrativeFolder)
    : m_folder(std::move(narrativeFolder))
{ }

void TemplateNarrativeGenerator::Initialize(Db::Database &db, const QString &)
{
    m_db = &db;
}

// The name becomes part of a file path, so whatever could point out of the folder is refused:
// "a/b", "C:a" and also "a..b" fail, while "Re-exam 2" passes.
bool TemplateNarrativeGenerator::isTemplateName(const QString &templateName)
{
    if (templateName.isEmpty() || templateName.contains(QLatin1String("..")))
        return false;
    for (const QChar c : templateName) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QByteArray TemplateNarrativeGenerator::GenerateNarrative(
    const QString &chart, const QString &templateName)
{
    if (!m_db)
        throw SpinologError(91, u"The narrative service has not been initialised."_s, Source);
    if (!isTemplateName(templateName))
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"\"%1\" is not the name of a narrative template."_s.arg(templateName), Source);
    QFile file(QDir(m_folder).filePath(templateName + QLatin1String(".txm")));
    if (!file.open(QIODevice::ReadOnly))
        throw SpinologError(ErrorNumber::FileNotFound,
            u"The narrative template %1 cannot be read."_s.arg(templateName), Source);
    // One byte more than the limit is asked for: a file of 4194304 bytes passes, and a larger one
    // shows itself by the extra byte without being read whole.
    const QByteArray content = file.read(TemplateSizeLimit + 1);
    if (content.size() > TemplateSizeLimit)
        throw SpinologError(ErrorNumber::InvalidProcedureCall,
            u"The narrative template %1 is too large."_s.arg(templateName), Source);

    QTextDocument document;
    RtfReader::read(content, &document);
    clsPatient patient;
    // The chart has to be set first, as the merge fields are read from this patient.
    patient.setChart(chart);
    const MergeFields::List fields = MergeFields::BuildMergeFieldList(patient, *m_db);
    MergeFields::Fill(document, fields.names, fields.values);
    return RtfWriter::write(document);
}
