// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/clsdocument.h"

#include "documents/documenteditor.h"
#include "documents/documentsession.h"
#include "documents/mergevalues.h"

#include "controls/editedrecord.h"
#include "controls/frmprocessing.h"
#include "core/clssgdatabase.h"
#include "core/commondialogs.h"
#include "core/datasession.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/system/privatefiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString Untitled = u"Untitled"_s;
// The file types as the dialogs offer them: a description, then its pattern.
const QString FileFilter = u"Tamberlinex (*.txm)|*.txm|RichText (*.rtf)|*.rtf"_s;
const QString DefaultExtension = u"*.rtf"_s;
const QString LastFolderSection = u"Quillmoor"_s;
const QString LastFolderKey = u"Last Folder"_s;

// The page layout every document of the program shares.
TxmFile::PageSetup &sharedPageSetup()
{
    return documentSession(u"clsDocument"_s).pageSetup;
}

// "Description|pattern|..." as the file dialogs take it.
QString dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    for (int index = 0; index + 1 < parts.size(); index += 2)
        descriptions.append(parts.at(index));
    return descriptions.join(QLatin1String(";;"));
}

QString documentFolder()
{
    if (DataSession *data = DataSession::current(); data && data->gDBEnvironment)
        return data->gDBEnvironment->DocumentPath();
    return QDir::homePath();
}

// The system cuts a file name at a NUL: the file would be another one.
bool holdsNul(const QString &name)
{
    return name.contains(QChar(u'\0'));
}

void playSaveChime()
{
    if (PatientSession *session = PatientSession::current())
        session->host().playSaveChime();
    else
        PlayChime();
}

} // namespace

clsDocument::clsDocument(QObject *parent)
    : QObject(parent)
    , m_record(new EditedRecord(u"document"_s, this))
{
    m_record->setSteps({ .show = {}, .write = {}, .commitPendingEdits = {}, .save = [this] {
                            return SaveFile();
                        } });
    m_record->setCloseQuestion([this] {
        return MsgBox(QLatin1String("Do you want to save your changes to:\r\n") + m_strName,
            MsgBoxStyle::YesNo | MsgBoxStyle::Question);
    });
    m_record->setModified(false);
}

clsDocument::~clsDocument()
{
    unloadProgress();
}

qint16 clsDocument::fileTypeOf(const QString &name, qint16 otherwise)
{
    const QString ending = name.right(3).toUpper();
    if (ending == QLatin1String("TXM"))
        return TxmDocument;
    if (ending == QLatin1String("RTF"))
        return RichText;
    return otherwise;
}

void clsDocument::setName(const QString &sName)
{
    m_strName = sName;
    m_intFileType = fileTypeOf(sName, m_intFileType);
    if (Parent)
        Parent->setWindowTitle(m_strCaption + QLatin1Char(' ') + sName.toLower());
}

void clsDocument::setCaption(const QString &caption)
{
    m_strCaption = caption;
    if (Parent) {
        Parent->setWindowTitle(caption + QLatin1Char(' ') + m_strName);
        Parent->show();
    }
}

void clsDocument::SetTextControl(DocumentEditor *editor)
{
    TextControl = editor;
}

void clsDocument::SetParent(QWidget *parent)
{
    Parent = parent;
    m_record->setEditor(parent);
}

bool clsDocument::DataChanged() const
{
    return m_record->isModified();
}

void clsDocument::setDataChanged(bool changed)
{
    if (!m_record->isModified())
        m_record->setModified(changed);
}

bool clsDocument::NewFile()
{
    if (!SaveAsk())
        return false;
    setName(Untitled);
    TxmFile::PageSetup &shared = sharedPageSetup();
    shared = TxmFile::PageSetup();
    m_colFields.clear(); // the editor's fields go with its text
    if (TextControl) {
        TextControl->setPageWidth(shared.PageWidth);
        TextControl->setPageHeight(shared.PageHeight);
        TextControl->applyNewDocumentSettings();
        TextControl->clearText();
    }
    m_record->setModified(false);
    return true;
}

bool clsDocument::OpenFile(const QString &fileName)
{
    const EditedRecord::LeaveResult left = m_record->leave();
    if (left == EditedRecord::Stay)
        return false;
    // No let the changes go for another document; when none replaces them
    // they are still on screen, and still unsaved.
    const auto keepChanges = [&] {
        if (left == EditedRecord::Dropped)
            m_record->setModified(true);
        return false;
    };
    QString name = fileName;
    if (name.isEmpty()) {
        const QString start = Settings::getSetting(
            Settings::SgoIni, LastFolderSection, LastFolderKey, documentFolder());
        name = CommonDialogs::chooseOpenFileName(
            Parent, u"Open file"_s, dialogFilter(FileFilter), start);
        if (name.isEmpty())
            return keepChanges();
        Settings::saveSetting(Settings::SgoIni, LastFolderSection, LastFolderKey, name);
    }
    return readDocument(name) || keepChanges();
}

bool clsDocument::OpenFileRead()
{
    return readDocument(m_strName);
}

bool clsDocument::readDocument(const QString &fileName)
{
    const qint16 type = fileTypeOf(fileName, m_intFileType);
    if (type == NoFileType || !TextControl)
        return false;
    if (holdsNul(fileName)) {
        MsgBox(u"Unable to open: a file name cannot contain a NUL character."_s,
            MsgBoxStyle::Critical);
        return false;
    }
    bool read = false;
    {
        const WaitCursor wait;
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (type == RichText) {
                TextControl->loadRichText(bytes);
                read = true;
            } else if (const std::optional<TxmFile::Contents> contents = TxmFile::parse(bytes);
                       contents && contents->editorData.startsWith("{\\rtf")) {
                const TxmFile::PageSetup layout = contents->layout.value_or(TxmFile::PageSetup());
                if (contents->layout)
                    sharedPageSetup() = layout;
                for (const auto &[index, twips] :
                    { std::pair { 0, layout.Margin1 }, std::pair { 1, layout.Margin2 },
                        std::pair { 2, layout.Margin3 }, std::pair { 3, layout.Margin4 } })
                    TextControl->setMargin(index, twips);
                TextControl->setPageWidth(layout.PageWidth);
                TextControl->setPageHeight(layout.PageHeight);
                read = TextControl->loadData(contents->editorData);
            }
        }
    }
    if (!read) {
        MsgBox(QLatin1String("Unable to open: ") + fileName, MsgBoxStyle::Critical);
        return false;
    }
    m_colFields.clear();
    setName(fileName);
    m_intFileType = type;
    m_record->setModified(false);
    return true;
}

bool clsDocument::SaveFile()
{
    if (m_strName == Untitled || fileTypeOf(m_strName, NoFileType) == NoFileType)
        return SaveFileAs();
    return WriteDocument();
}

bool clsDocument::SaveFileAs()
{
    return ShowSaveAsDialog() && WriteDocument();
}

bool clsDocument::ShowSaveAsDialog()
{
    QString chosen = CommonDialogs::chooseSaveFileName(Parent,
        QLatin1String("Save ") + m_strCaption + QLatin1String(" As"), dialogFilter(FileFilter),
        DefaultExtension.mid(2), documentFolder(), true);
    if (chosen.isEmpty())
        return false;
    // A name the type cannot be told from is saved as rich text.
    if (fileTypeOf(chosen, NoFileType) == NoFileType)
        chosen += DefaultExtension.mid(1);
    setName(chosen);
    return true;
}

bool clsDocument::WriteDocument()
{
    if (!TextControl)
        return false;
    if (holdsNul(m_strName)) {
        MsgBox(u"Unable to save: a file name cannot contain a NUL character."_s,
            MsgBoxStyle::Critical);
        return false;
    }
    bool written = false;
    {
        const WaitCursor wait;
        QByteArray bytes;
        if (m_intFileType == TxmDocument) {
            TxmFile::PageSetup &shared = sharedPageSetup();
            shared.Margin1 = TextControl->margin(0);
            shared.Margin2 = TextControl->margin(1);
            shared.Margin3 = TextControl->margin(2);
            shared.Margin4 = TextControl->margin(3);
            shared.PageHeight = TextControl->pageHeight();
            shared.PageWidth = TextControl->pageWidth();
            bytes = TxmFile::compose(shared, TextControl->saveData());
        } else {
            bytes = TextControl->richText();
        }
        // A document is the owner's alone, like the data.
        written = PrivateFiles::writeWhole(m_strName, bytes);
    }
    if (!written) {
        MsgBox(QLatin1String("Unable to save: ") + m_strName, MsgBoxStyle::Critical);
        return false;
    }
    playSaveChime();
    m_record->setModified(false);
    return true;
}

bool clsDocument::SaveAsk()
{
    return m_record->mayLeave();
}

void clsDocument::removeInterruptedSaves()
{
    const QString documents = documentFolder();
    PrivateFiles::removeLeftoversIn(documents);
    const QString last
        = Settings::getSetting(Settings::SgoIni, LastFolderSection, LastFolderKey, QString());
    if (const QString folder = QFileInfo(last).absolutePath();
        !last.isEmpty() && QDir(folder) != QDir(documents))
        PrivateFiles::removeLeftoversIn(folder);
}

void clsDocument::Edit(int iItem)
{
    if (!TextControl)
        return;
    switch (iItem) {
    case 0:
        TextControl->undo();
        break;
    case 1:
        TextControl->redo();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        TextControl->clipboardCommand(iItem - 2);
        break;
    case 7: {
        const WaitCursor wait;
        TextControl->selectAll();
        break;
    }
    case 9:
        TextControl->showFindDialog(DocumentEditor::Find);
        break;
    case 10:
        TextControl->showFindDialog(DocumentEditor::Replace);
        break;
    default:
        break; // 2, 8 and the numbers of no command
    }
}

void clsDocument::SpellCheck()
{
    if (TextControl)
        TextControl->checkSpelling();
}

// --- Merge fields ----------------------------------------------------------------

void clsDocument::InsertField(const QString &sField)
{
    if (!TextControl)
        return;
    QTextCursor cursor = TextControl->textCursor();
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(QLatin1Char('<') + sField + QLatin1Char('>'));
    TextControl->setTextCursor(cursor);
}

void clsDocument::CollectFields()
{
    m_colFields.clear();
    if (!TextControl)
        return;
    TextControl->clearFields();
    const QString text = TextControl->toPlainText();
    qsizetype position = 0;
    while (position < text.size() - 1) {
        const qsizetype start = text.indexOf(QLatin1Char('<'), position);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1Char('>'), start);
        if (end < 0) {
            position = start + 1;
            continue;
        }
        QTextCursor selection(TextControl->document());
        selection.setPosition(int(start));
        selection.setPosition(int(end + 1), QTextCursor::KeepAnchor);
        TextControl->setTextCursor(selection);
        TextControl->makeField();
        m_colFields.append(text.mid(start + 1, end - start - 1));
        position = end;
    }
    QTextCursor caret(TextControl->document());
    TextControl->setTextCursor(caret);
}

bool clsDocument::fieldsCollected() const
{
    // The names describe the editor's fields; text replaced as a whole has
    // none of them left.
    return !m_colFields.isEmpty() && m_colFields.size() == TextControl->fieldCount();
}

qint16 clsDocument::GetFieldIndex(const QString &sFieldName)
{
    if (!TextControl)
        return 0;
    if (!fieldsCollected())
        CollectFields();
    return qint16(m_colFields.indexOf(sFieldName) + 1);
}

void clsDocument::MergeFields(clsPatient &patient)
{
    if (!TextControl)
        return;
    if (!fieldsCollected())
        CollectFields();
    if (!m_prompts) {
        if (!m_ownPrompts)
            m_ownPrompts = std::make_unique<MergePrompts>(Parent);
        m_prompts = m_ownPrompts.get();
    }
    MergeValues values(patient, *m_prompts);
    QStringList unfilled;
    for (int number = 1; number <= m_colFields.size(); ++number) {
        const QString &name = m_colFields.at(number - 1);
        try {
            const std::optional<QString> value = values.value(name);
            TextControl->setCurrentField(number);
            if (value)
                TextControl->setFieldText(*value);
        } catch (const SpinologError &) {
            // The field keeps its name; the user hears of it below.
            if (!unfilled.contains(name))
                unfilled.append(name);
        }
    }
    if (!unfilled.isEmpty()) {
        for (QString &name : unfilled)
            name = QLatin1Char('<') + name + QLatin1Char('>');
        MsgBox(QLatin1String("These fields could not be filled and keep their names:\r\n")
                + unfilled.join(QLatin1String("\r\n")),
            MsgBoxStyle::Information);
    }
}

// --- Printing ----------------------------------------------------------------------

QPrinter &clsDocument::printer()
{
    if (m_printer)
        return *m_printer;
    if (!m_ownPrinter) {
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        CommonDialogs::applyPrinterSetup(*m_ownPrinter);
    }
    return *m_ownPrinter;
}

void clsDocument::unloadProgress()
{
    delete m_frmProgress.data();
}

bool clsDocument::PrintFile(bool ShowPrinter, bool UnloadStatusForm, bool ShowStatusForm)
{
    if (!TextControl)
        return false;
    QPrinter &device = printer();
    const int pages = TextControl->pageCount();
    int first = 1;
    int last = pages;
    bool printed = false;
    bool cancelled = false;
    bool chosen = true;
    if (ShowPrinter) {
        device.setCopyCount(1);
        device.setPrintRange(QPrinter::AllPages);
        device.setFromTo(1, pages);
        chosen = CommonDialogs::choosePrinter(device, Parent, pages);
        if (chosen && device.printRange() == QPrinter::PageRange) {
            first = std::max(1, device.fromPage());
            last = std::min(pages, device.toPage());
        }
    }
    if (chosen) {
        if (ShowStatusForm) {
            if (!m_frmProgress)
                m_frmProgress = new frmProcessing(Parent);
            m_frmProgress->setDocument(PrintFileName.isEmpty() ? m_strName : PrintFileName);
            m_frmProgress->show();
        }
        QCoreApplication::processEvents();
        device.setPageLayout(TextControl->pageLayout());
        QPainter painter;
        std::unique_ptr<QTextDocument> laidOut;
        bool failed = false;
        for (int page = first; page <= last; ++page) {
            if (ShowStatusForm && m_frmProgress && m_frmProgress->Cancelled()) {
                cancelled = true;
                break;
            }
            if (ShowStatusForm && m_frmProgress)
                m_frmProgress->setPage(page);
            QCoreApplication::processEvents();
            if (!painter.isActive()) {
                if (!painter.begin(&device)) {
                    failed = true;
                    break;
                }
                laidOut = TextControl->layoutFor(&device);
            }
            DocumentEditor::drawPage(*laidOut, page, painter);
            if (page < last)
                device.newPage();
        }
        if (cancelled) {
            device.abort();
            if (painter.isActive())
                painter.end();
            // What was begun of a PDF file is no document: it goes.
            if (device.outputFormat() == QPrinter::PdfFormat && !device.outputFileName().isEmpty())
                QFile::remove(device.outputFileName());
            unloadProgress();
        } else if (painter.isActive()) {
            printed = painter.end() && device.printerState() != QPrinter::Error;
        } else {
            printed = !failed;
        }
    }
    if (UnloadStatusForm)
        unloadProgress();
    return printed;
}

void clsDocument::PrintComposite(QPainter &painter, bool newPageAfter)
{
    auto *device = dynamic_cast<QPagedPaintDevice *>(painter.device());
    if (!TextControl || !device)
        return;
    std::unique_ptr<QTextDocument> laidOut = TextControl->layoutFor(device);
    const int pages = laidOut->pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (!newPageAfter && page > 1)
            device->newPage();
        DocumentEditor::drawPage(*laidOut, page, painter);
        if (newPageAfter)
            device->newPage();
    }
}

void clsDocument::PrintCompositeFirstPage(QPainter &painter)
{
    QPaintDevice *device = painter.device();
    if (!TextControl || !device)
        return;
    std::unique_ptr<QTextDocument> laidOut
        = TextControl->layoutOn(device, QSizeF(device->width(), device->height()));
    DocumentEditor::drawPage(*laidOut, 1, painter);
}

bool clsDocument::SelectPrinter()
{
    QPrinter &device = printer();
    device.setCopyCount(1);
    return CommonDialogs::choosePrinter(device, Parent);
}
