// SPDX-License-Identifier: GPL-2.0-or-later
#include "documents/frmrichtext.h"

#include "documents/pagedprint.h"

#include "core/appinfo.h"
#include "core/commondialogs.h"
#include "core/modsgocommonfunctions.h"
#include "patient/clspatient.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/settings/settings.h"
#include "platform/system/privatefiles.h"
#include "platform/widgets/modaldialog.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shows a finished document read-only and passes it on to a printer, a page preview or an RTF
// file. The caller fills Toc1() and, before an export, calls SetPatient(), whose names make up the
// proposed file name. Tool bar actions carry a text key that Toolbar1_ButtonClick() matches to the
// method to run. Printing and the page preview both draw through PagedPrint with the same optional
// page header, while the export writes the editor's document alone. The two names below are where
// the last export folder is kept in the settings.
const QString FileIO = u"FileIO"_s;
const QString InitialPath = u"InitialPath"_s;

// The documents location is empty when the system can't tell it; the home folder then stands in.
QString defaultFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

frmRichText::frmRichText(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"frmRichText"_s);
    setWindowTitle(u"Print Preview"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(u"Toolbar1"_s);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::array<std::pair<const char *, QString>, 3> buttons { {
        { "Print", u"&Print"_s },
        { "Preview", u"Page Pre&view"_s },
        { "Save", u"&Export to RTF"_s },
    } };
    for (const auto &[key, text] : buttons) {
        QAction *action = m_toolBar->addAction(text);
        // The key, not the caption, decides what a button does, so captions can be reworded
        // freely. The keys here must match those compared in Toolbar1_ButtonClick().
        action->setObjectName(QString::fromLatin1(key));
        connect(action, &QAction::triggered, this,
            [this, key = QString::fromLatin1(key)] { Toolbar1_ButtonClick(key); });
    }
    layout->addWidget(m_toolBar);
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(u"Toc1"_s);
    m_editor->setAccessibleName(u"Document"_s);
    m_editor->setReadOnly(true);
    // Must follow setReadOnly(), which sets interaction flags of its own and would overwrite
    // these.
    m_editor->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(m_editor);
    resize(900, 640);
}

frmRichText::~frmRichText() = default;

// Takes copies of the texts and keeps no reference to the patient.
void frmRichText::SetPatient(const clsPatient &patient)
{
    m_last = patient.LastName();
    m_first = patient.FirstName();
    m_mi = patient.MI();
    m_chart = patient.Chart();
}

void frmRichText::setPageHeader(const QTextDocument &header)
{
    // The clone has no parent, so m_pageHeader is its only owner; a second call frees the former
    // header.
    m_pageHeader.reset(header.clone());
}

// "Smith", "Ann", "B" and "1001" give "Smith, Ann B [1001].rtf". An empty middle initial leaves
// two spaces before the bracket.
QString frmRichText::ProposedFileName(
    const QString &last, const QString &first, const QString &mi, const QString &chart)
{
    return last + u", "_s + first + u' ' + mi + u" ["_s + chart + u"].rtf"_s;
}

// The window closes only after a print or export that succeeded, so the user can try again.
// SaveRichTextAs() returns false for a cancelled file dialog as well as for a failed write, so
// both beep.
void frmRichText::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Print")) {
        if (PrintDocument())
            accept();
    } else if (key == QLatin1String("Preview")) {
        ShowPagePreview();
    } else if (key == QLatin1String("Save")) {
        if (SaveRichTextAs())
            accept();
        else
            ErrorBeep();
    }
}

bool frmRichText::SaveRichTextAs()
{
    const QString folder
        = Settings::getSetting(AppInfo::title(), FileIO, InitialPath, defaultFolder());
    const QString proposed
        = QDir(folder).filePath(ProposedFileName(m_last, m_first, m_mi, m_chart));
    const QString fileName = CommonDialogs::chooseSaveFileName(
        this, u"Save As"_s, u"Rich Text Format (*.rtf)"_s, u"rtf"_s, proposed);
    if (fileName.isEmpty())
        return false;
    // An exported note is the owner's alone, like the data.
    const bool saved = PrivateFiles::writeWhole(fileName, RtfWriter::write(*m_editor->document()));
    // Remembers the folder whether or not the write succeeded; a cancelled dialog has returned
    // before this and changes nothing.
    Settings::saveSetting(
        AppInfo::title(), FileIO, InitialPath, QFileInfo(fileName).absolutePath());
    return saved;
}

bool frmRichText::PrintDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!CommonDialogs::choosePrinter(printer, this))
        return false;
    // The header pointer is null when setPageHeader() was never called.
    PagedPrint::print(*m_editor->document(), m_pageHeader.get(), &printer);
    // The state is read after printing, so an error during the job makes the result false, just as
    // cancelling does.
    return printer.printerState() != QPrinter::Error;
}

void frmRichText::ShowPagePreview()
{
    // Declared before the preview, which holds a pointer to it: locals are destroyed in reverse
    // order, so the printer outlives the dialog.
    QPrinter printer(QPrinter::HighResolution);
    CommonDialogs::applyPrinterSetup(printer);
    ModalDialog<QPrintPreviewDialog> preview(&printer, this);
    // The preview asks for its pages when it opens and again when page settings change, so the
    // document is laid out anew each time for the printer handed in.
    connect(preview.get(), &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        CommonDialogs::keepPrintFilePrivate(*target);
        PagedPrint::print(*m_editor->document(), m_pageHeader.get(), target);
    });
    preview.exec();
}
