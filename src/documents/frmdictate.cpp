// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmdictate.h"
#include "ui_frmdictate.h"

#include "controls/editedrecord.h"
#include "controls/latchingtoolbutton.h"
#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "documents/clsmci.h"
#include "documents/voicenotelistmodel.h"
#include "documents/voicenoterows.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/spinologerror.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/vb/format.h"
#include "platform/widgets/standardicons.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

const QString ObjectName = u"frmDictate"_s;
using Column = VoiceNoteListModel::Column;

QString userName()
{
    PatientSession *session = PatientSession::current();
    return session ? session->host().userName() : QString();
}

QString dateOrNA(const QVariant &value)
{
    return VoiceNoteListModel::dateText(
        value.isNull() ? std::nullopt : std::optional<QDateTime>(value.toDateTime()));
}

// A file name from a row, usable only as a bare name inside the folder.
bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(u'\\');
}

QString voiceNoteFolder()
{
    return DataSession::current()->gDBEnvironment->VoiceNotePath();
}

// The row of the key, for editing or deleting.
Db::Recordset rowOf(qint64 key)
{
    return VoiceNoteRows::note(DataSession::publicDatabase(ObjectName), key);
}

} // namespace

frmDictate::frmDictate(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::frmDictate>())
    , m_MCI(std::make_unique<clsMCI>())
{
    setUp();
}

frmDictate::frmDictate(std::shared_ptr<AudioBackend> audio, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , ui(std::make_unique<Ui::frmDictate>())
    , m_MCI(std::make_unique<clsMCI>(std::move(audio)))
{
    setUp();
}

frmDictate::~frmDictate() = default;

void frmDictate::setUp()
{
    ui->setupUi(this);
    setObjectName(ObjectName);
    m_shown.setStamps({ u"TranscribeDate"_s });
    m_note = new EditedRecord(u"voice note"_s, this);
    m_note->setWhat(u"The voice note"_s);
    m_note->setChangedElsewhereAdvice(
        u"choose the note in the list again to see the other workstation's version."_s);
    // Merged with another workstation's save, column by column (SaveVoiceNote).
    m_note->setMergesColumns();
    m_note->setSteps({ .show = {}, .write = {}, .commitPendingEdits = {}, .save = [this] {
                          return SaveVoiceNote();
                      } });
    // After a save that kept another workstation's values: the note as stored.
    m_note->setShowStored([this] { GetVoiceNoteInformation(); });
    m_note->setCloseQuestion([this] {
        return MsgBox(u"Would you like to save your changes to "_s + windowTitle() + u'?',
            MsgBoxStyle::YesNoCancel | MsgBoxStyle::Question);
    });
    m_note->setModified(false);
    // What the user changes of the note shown; not what showing it fills in.
    connect(ui->cTitle, &QLineEdit::textChanged, m_note, &EditedRecord::markModified);
    connect(ui->cTranscribe, &QCheckBox::toggled, m_note, &EditedRecord::markModified);
    connect(ui->cPrivate, &QCheckBox::toggled, m_note, &EditedRecord::markModified);
    connect(ui->cTranscription, &QTextEdit::textChanged, m_note, &EditedRecord::markModified);
    m_notes = new VoiceNoteListModel(this);
    // One picture for every note: the style reads its image files each time.
    m_notes->setIcon(StandardIcons::icon(QStyle::SP_MediaVolume));
    ui->lvwVoiceNotes->setModel(m_notes);
    for (int index = 0; index <= 7; ++index) {
        if (auto *button
            = findChild<LatchingToolButton *>(u"cRecorderCmd_"_s + QString::number(index)))
            connect(button, &LatchingToolButton::latched, this,
                [this, index] { cRecorderCmd_Click(index); });
    }
    for (int index = 0; index <= 2; ++index) {
        connect(findChild<LatchingToolButton *>(u"cTranscribeCmd_"_s + QString::number(index)),
            &LatchingToolButton::latched, this, [this, index] { cTranscribeCmd_Click(index); });
    }
    for (int index = 1; index <= 4; ++index) {
        connect(findChild<LatchingToolButton *>(u"cPrevNotesCmd_"_s + QString::number(index)),
            &LatchingToolButton::latched, this, [this, index] { cPrevNotesCmd_Click(index); });
    }
    connect(ui->cDisplayOption_0, &QRadioButton::clicked, this, &frmDictate::cDisplayOption_Click);
    connect(ui->cDisplayOption_1, &QRadioButton::clicked, this, &frmDictate::cDisplayOption_Click);
    connect(ui->lvwVoiceNotes, &QTreeView::clicked, this, &frmDictate::lvwVoiceNotes_Click);
    connect(ui->lvwVoiceNotes, &QTreeView::activated, this, &frmDictate::lvwVoiceNotes_Click);
    // Nothing here keeps what is recorded: recording stays with the recorder.
    ui->cRecorderCmd_4->setEnabled(false);
    enablePlayer(false);
    ui->cTranscription->installEventFilter(this);
    // The tool bar shows pictures; its texts are the buttons' tips and names.
    const std::pair<const char *, QStyle::StandardPixmap> pictures[] = {
        { "cTranscribeCmd_2", QStyle::SP_DialogSaveButton },
        { "cTranscribeCmd_0", QStyle::SP_DialogSaveButton },
        { "cTranscribeCmd_1", QStyle::SP_TrashIcon },
        { "cRecorderCmd_6", QStyle::SP_ArrowUp },
        { "cRecorderCmd_7", QStyle::SP_ArrowDown },
        { "cRecorderCmd_0", QStyle::SP_MediaSkipBackward },
        { "cRecorderCmd_1", QStyle::SP_MediaSkipForward },
        { "cRecorderCmd_2", QStyle::SP_MediaPlay },
        { "cRecorderCmd_3", QStyle::SP_MediaStop },
        { "cRecorderCmd_4", QStyle::SP_DialogNoButton },
    };
    for (const auto &[name, picture] : pictures) {
        auto *button = findChild<LatchingToolButton *>(QLatin1StringView(name));
        button->setIcon(StandardIcons::icon(picture));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setFixedSize(30, 30);
    }
    ui->cSplitter->setSizes({ 400, 280, 360 });
    resize(1100, 620);
    ui->cDetailsPane->setMinimumWidth(260);
    ui->lvwVoiceNotes->setColumnWidth(Column::ColPatient, 170);
    ui->lvwVoiceNotes->setColumnWidth(Column::ColDate, 140);
    m_MCI->setDeviceType(u"WaveAudio"_s);
    m_MCI->setNotify(true);
}

void frmDictate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmDictate::Form_Load()
{
    ErrorTrap::runProcedure(ObjectName, u"Form_Load"_s, [this] {
        const WaitCursor wait;
        QCoreApplication::processEvents();
        ui->cDisplayOption_0->setChecked(true);
        QCoreApplication::processEvents();
        ListVoiceNotes();
    });
}

void frmDictate::ListVoiceNotes()
{
    ErrorTrap::runProcedure(ObjectName, u"ListVoiceNotes"_s, [this] {
        // Read once from first to last into the list's rows: nothing else
        // keeps the rows.
        m_listsEverybody = ui->cDisplayOption_1->isChecked();
        Db::Recordset rows = VoiceNoteRows::listed(DataSession::publicDatabase(ObjectName),
            m_listsEverybody ? u"*"_s : userName(), userName());
        m_current.reset();
        // No note is current: the details left on show are no record's.
        m_note->setModified(false);
        m_notes->clear();
        m_notes->read(rows);
    });
}

void frmDictate::cDisplayOption_Click()
{
    // The refill leaves no note current: the one shown is left first, with
    // the one leave question when it has edits. Cancel, a box closed
    // unanswered and a failed save keep it, and the list as it was.
    if (!m_note->mayLeave()) {
        (m_listsEverybody ? ui->cDisplayOption_1 : ui->cDisplayOption_0)->setChecked(true);
        return;
    }
    ListVoiceNotes();
}

void frmDictate::lvwVoiceNotes_Click()
{
    const QModelIndex chosen = ui->lvwVoiceNotes->currentIndex();
    if (!chosen.isValid())
        return;
    const qint64 picked = m_notes->key(chosen.row());
    // The note shown is left first, with the one leave question when it has
    // edits (also when it is the one picked again: it is read anew). Cancel,
    // a box closed unanswered and a failed save keep it, edits and all.
    if (!m_note->mayLeave()) {
        if (m_current)
            selectNote(*m_current);
        return;
    }
    // A save read the list again: the note picked is chosen in it anew.
    if (!selectNote(picked))
        return;
    m_current = picked;
    GetVoiceNoteInformation();
}

bool frmDictate::selectNote(qint64 key)
{
    const int listed = m_notes->rowOf(key);
    if (listed < 0)
        return false;
    ui->lvwVoiceNotes->setCurrentIndex(m_notes->index(listed, Column::ColPatient));
    return true;
}

void frmDictate::GetVoiceNoteInformation()
{
    ErrorTrap::runProcedure(ObjectName, u"GetVoiceNoteInformation"_s, [this] {
        Db::Recordset row = rowOf(*m_current);
        m_shown.remember(row);
        m_note->fillQuietly([&] {
            ui->cNoteFor->setText(row.value(u"Patient"_s).toString());
            ui->cCreateDate->setText(dateOrNA(row.value(u"NoteDate"_s)));
            ui->cRevisedDate->setText(dateOrNA(row.value(u"RevisedDate"_s)));
            ui->cTitle->setText(row.value(u"title"_s).toString());
            ui->cTranscribe->setChecked(row.value(u"Transcribe"_s).toInt() != 0);
            ui->cPrivate->setChecked(row.value(u"Private"_s).toInt() != 0);
            ui->cTranscribeDate->setText(dateOrNA(row.value(u"TranscribeDate"_s)));
            ui->cOwner->setText(row.value(u"Owner"_s).toString());
            ui->cTranscription->clear();
            const QByteArray notes = row.value(u"Notes"_s).toString().toLatin1();
            if (!notes.isEmpty())
                RtfReader::read(notes, ui->cTranscription->document());
        });
        m_note->setModified(false);
        // The transcription is written only once it is edited.
        m_shownTranscription = RtfWriter::write(*ui->cTranscription->document());
        // A name with a folder part is not this folder's file: nothing is
        // played from it (and a delete leaves it alone).
        const QString file = row.value(u"FileName"_s).toString();
        m_sVoiceFile = isBareFileName(file) ? file : QString();
        m_MCI->mciClose();
        if (m_sVoiceFile.isEmpty()) {
            enablePlayer(false);
            return;
        }
        m_MCI->setFileName(voiceNoteFolder() + m_sVoiceFile);
        m_MCI->mciOpen(false);
        enablePlayer(m_MCI->ErrorFlag() == 0);
    });
}

void frmDictate::enablePlayer(bool enable)
{
    ui->cRecorderCmd_0->setEnabled(enable);
    ui->cRecorderCmd_1->setEnabled(enable);
    ui->cRecorderCmd_2->setEnabled(enable);
}

void frmDictate::cRecorderCmd_Click(int index)
{
    // Each press acts once: the latching buttons are up again by now.
    if (m_bRecorderBusy)
        return;
    m_bRecorderBusy = true;
    ErrorTrap::runProcedure(ObjectName, u"cRecorderCmd_Click"_s, [&] {
        switch (index) {
        case 0:
            m_MCI->mciRewind();
            break;
        case 1:
            m_MCI->mciForward();
            break;
        case 2:
            m_MCI->mciPlay();
            break;
        case 3:
            m_MCI->mciStop();
            break;
        default:
            break;
        }
    });
    m_bRecorderBusy = false;
}

void frmDictate::cTranscribeCmd_Click(int index)
{
    if (m_bTranscribeBusy)
        return;
    m_bTranscribeBusy = true;
    if (index == 0)
        m_note->runOwnSave([this] { return SaveVoiceNote(); });
    else if (index == 1)
        DeleteVoiceNote();
    m_bTranscribeBusy = false;
}

void frmDictate::cPrevNotesCmd_Click(int index)
{
    // 1 and 2 large and small icons, 3 a list: the patient alone; 4 every column.
    QTreeView *list = ui->lvwVoiceNotes;
    const bool detail = index == 4;
    for (int column = Column::ColTitle; column <= Column::ColRevised; ++column)
        list->setColumnHidden(column, !detail);
    list->setHeaderHidden(!detail);
    const int extent = index == 1 ? 32 : 16;
    list->setIconSize(QSize(extent, extent));
}

bool frmDictate::SaveVoiceNote()
{
    bool saved = false;
    ErrorTrap::runProcedure(
        ObjectName, u"SaveVoiceNote"_s,
        [this, &saved] {
            if (!m_current)
                throw SpinologError(3021, u"No current record."_s);
            const WaitCursor wait;
            const QDateTime now = Clock::now();
            const QByteArray transcription = RtfWriter::write(*ui->cTranscription->document());
            try {
                // Merged with what another workstation saved since the note
                // was shown; a field both changed is refused.
                Db::TransactionGuard transaction(*DataSession::current()->gWorkspace);
                Db::Recordset row = rowOf(*m_current);
                row.setLockEdits(false);
                row.edit();
                m_shown.merge(row, [&] {
                    if (transcription != m_shownTranscription)
                        row.setValue(u"Notes"_s, QString::fromLatin1(transcription));
                    row.setValue(u"title"_s, ui->cTitle->text());
                    row.setValue(u"Transcribe"_s, ui->cTranscribe->isChecked() ? -1 : 0);
                    row.setValue(u"Private"_s, ui->cPrivate->isChecked() ? -1 : 0);
                    row.setValue(u"TranscribeDate"_s, now);
                    row.setValue(u"ReplicationModified"_s, now);
                });
                row.update();
                transaction.commit();
            } catch (const SpinologError &error) {
                if (error.number() != ErrorNumber::ChangedByOther)
                    throw;
                m_note->reportSaveFailure(error);
                return;
            }
            m_shown.savedAsWritten();
            m_shownTranscription = transcription;
            m_note->setModified(false);
            saved = true;
            // The list shows what was saved; the note stays the one shown.
            const qint64 kept = *m_current;
            ListVoiceNotes();
            m_current = kept;
            selectNote(kept);
            ui->cTranscribeDate->setText(dateOrNA(now));
        },
        u"Unable to save voice note."_s, true);
    return saved;
}

void frmDictate::DeleteVoiceNote()
{
    ErrorTrap::runProcedure(
        ObjectName, u"DeleteVoiceNote"_s,
        [this] {
            if (!m_current)
                throw SpinologError(3021, u"No current record."_s);
            if (MsgBox(u"Delete the voice note for "_s + ui->cNoteFor->text() + u"?"_s,
                    MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2)
                != MsgBoxAnswer::Yes)
                return;
            const WaitCursor wait;
            // The device lets go of the file before it is deleted.
            m_MCI->mciClose();
            {
                Db::TransactionGuard transaction(*DataSession::current()->gWorkspace);
                Db::Recordset row = rowOf(*m_current);
                row.remove();
                transaction.commit();
            }
            // A file already gone is no error.
            if (!m_sVoiceFile.isEmpty())
                QFile::remove(voiceNoteFolder() + m_sVoiceFile);
            m_sVoiceFile.clear();
            enablePlayer(false);
            ListVoiceNotes();
        },
        u"Unable to delete voice note."_s, true);
}

void frmDictate::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmDictate::closeEvent(QCloseEvent *event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frmDictate::mayClose()
{
    const EditedRecord::LeaveResult left = m_note->leave();
    if (left == EditedRecord::Dropped && m_current) {
        // Shown again as stored, for the next time the window is opened.
        GetVoiceNoteInformation();
    }
    return left != EditedRecord::Stay;
}

void frmDictate::keyReleaseEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::ControlModifier) {
        LatchingToolButton *button = nullptr;
        switch (event->key()) {
        case Qt::Key_P:
            button = ui->cRecorderCmd_2;
            break;
        case Qt::Key_T:
            button = ui->cRecorderCmd_3;
            break;
        case Qt::Key_R:
            button = ui->cRecorderCmd_0;
            break;
        case Qt::Key_F:
            button = ui->cRecorderCmd_1;
            break;
        default:
            break;
        }
        if (button && button->isEnabled()) {
            button->press();
            return;
        }
    }
    QWidget::keyReleaseEvent(event);
}

bool frmDictate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->cTranscription && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::ControlModifier
            && (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U)) {
            toggleFormat(key->key());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDictate::toggleFormat(int key)
{
    QTextEdit *editor = ui->cTranscription;
    QTextCharFormat format;
    const QTextCharFormat current = editor->currentCharFormat();
    if (key == Qt::Key_B)
        format.setFontWeight(current.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    else if (key == Qt::Key_I)
        format.setFontItalic(!current.fontItalic());
    else
        format.setFontUnderline(!current.fontUnderline());
    editor->mergeCurrentCharFormat(format);
}
