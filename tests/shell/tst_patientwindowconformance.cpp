// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"
#include "windowsaves.h"

#include "controls/editedrecord.h"
#include "core/datasession.h"
#include "core/msg.h"
#include "core/openpatienttable.h"
#include "documents/frmdictate.h"
#include "patient/clssoapdatarecords.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "patient/recordbindings.h"
#include "patient/recordlistpicker.h"
#include "patient/visitrecordwindow.h"
#include "platform/audio/scriptedaudio.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/widgets/bodyview.h"
#include "schedule/frmappointmentedit.h"
#include "schedule/frmappointmentresolution.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"
#include "support/testshard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

// Every registered patient window kind, opened through the dispatch, keeps
// the frame's promises. A new kind joins by being registered, with what its
// save writes and its sample edit declared in windowsaves.cpp; the sample kind
// below is a window with a record, as the clinical windows have, so that
// the checks on saving bite even while most keys have stand-ins. The office
// windows that save a record (the messages window's properties dialogs, the
// appointment editor, the resolution dialog, the voice notes) keep the same
// promises of their closing question and of another workstation's change.
class tst_PatientWindowConformance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void declaresWhatItSaves_data() { everyKind(); }
    void declaresWhatItSaves();
    void opensAsItsKind_data() { everyKind(); }
    void opensAsItsKind();
    void closingADirtyWindowAsksFirst_data() { everyKind(); }
    void closingADirtyWindowAsksFirst();
    void sampleEditMarksTheWindow_data() { everyKind(); }
    void sampleEditMarksTheWindow();
    void saveLockedOnItsOwnRow_data() { everyKind(); }
    void saveLockedOnItsOwnRow();
    void sampleEditOverAnotherWorkstationsChange_data() { everyKind(); }
    void sampleEditOverAnotherWorkstationsChange();
    void rowChangedElsewhereBetweenShowAndSave_data();
    void rowChangedElsewhereBetweenShowAndSave();
    void officeRowChangedElsewhereBetweenShowAndSave_data();
    void officeRowChangedElsewhereBetweenShowAndSave();
    void officeRecordClosingAsksOnce_data();
    void officeRecordClosingAsksOnce();
    void officeRecordChangedElsewhereBetweenShowAndSave_data();
    void officeRecordChangedElsewhereBetweenShowAndSave();
    void yesWhoseSaveFailsKeepsTheWindow_data();
    void yesWhoseSaveFailsKeepsTheWindow();
    void closingThePatientWaitsForAFailedSave_data() { everyKind(); }
    void closingThePatientWaitsForAFailedSave();

private:
    static void everyKind();
    // Every registered kind and the sample.
    static QList<PatientWindowKind> kinds();
    PatientWindow *open(const QString &key);
    // Opens the window with what its kind says it shows first stored (the
    // chart's record of its type, a patient, a policy ...), so that its save
    // writes what the test can hold from another workstation.
    PatientWindow *openToSave(const QString &key);
    // The user's edit before a save: the kind's sample edit (the control the
    // user finished on), or where the kind cannot take one, its record
    // marked as edited (the window). Null when the edit could not be made.
    static QWidget *editToSave(PatientWindow *window);
    // For a window that lists the chart's dated records of its type: one
    // stored, the window opened again and that record picked from its list.
    // Null for a window without such a list.
    PatientWindow *pickStoredRecord(const QString &key);
    static QString storedRecordType(PatientWindow *window);

    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"T-400"_s;
const QString SampleKey = u"ConformanceSample"_s;
// When the records the test stores for the chart were made.
const QDateTime Stored(QDate(2024, 3, 1), QTime(9, 0));

// A window whose record is a visit record of its own type.
class frmConformanceSample : public VisitRecordWindow
{
    Q_OBJECT

public:
    explicit frmConformanceSample(const PatientWindowKind &kind)
        : VisitRecordWindow(kind, u"TEST"_s)
    {
        auto *layout = new QVBoxLayout(content());
        auto *note = new QLineEdit(content());
        note->setObjectName(u"cNote"_s);
        note->setAccessibleName(u"Note"_s);
        layout->addWidget(note);
        bindings().bindTag(note, u"1"_s);
    }
};

PatientWindowKind sampleKind()
{
    PatientWindowKind kind;
    kind.key = SampleKey;
    kind.formName = u"frmConformanceSample"_s;
    kind.designCaption = u"Conformance Sample"_s;
    kind.saveFailureMessage = u"Unable to save sample."_s;
    kind.factory
        = [](const PatientWindowKind &of) { return std::make_unique<frmConformanceSample>(of); };
    return kind;
}

// What the kind's save writes and how a user first edits it: the sample's
// own, or what is declared for a registered kind.
WindowSaves savesOf(const PatientWindowKind &kind)
{
    if (kind.key != SampleKey)
        return declaredWindowSaves(kind.key);
    WindowSaves saves;
    saves.table = u"SG_DSD"_s;
    saves.visitType = u"TEST"_s;
    saves.sampleEdit = { { u"cNote"_s } };
    return saves;
}

// Stores what the kind says its window shows first, for the chart: the
// chart's visit record of its type, and the rows it names.
void storeShownFirst(Db::Database &db, const WindowSaves &saves)
{
    if (!saves.visitType.isEmpty()) {
        db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                   u"VALUES (?, ?, ?, '')"_s,
            { Chart, saves.visitType, Stored });
    }
    for (const StoredSampleRow &row : saves.shownFirst) {
        QStringList columns { u"\"Chart\""_s };
        QVariantList values { Chart };
        for (const auto &[column, value] : row.values) {
            columns.append(u'"' + column + u'"');
            values.append(value);
        }
        for (const QString &column : row.today) {
            columns.append(u'"' + column + u'"');
            values.append(Clock::today().startOfDay());
        }
        const QStringList marks(values.size(), u"?"_s);
        db.execute(u"INSERT INTO \"%1\" (%2) VALUES (%3)"_s.arg(
                       row.table, columns.join(u", "_s), marks.join(u", "_s)),
            values);
    }
}

// Another workstation holds what a kind's save writes, for the guard's
// lifetime, through a connection of its own: on either engine the save
// meets the lock. A window whose record is the chart's stored visit record
// has that row held, unless its save adds a new version; any other has its
// table held against writes.
class HeldWrite
{
public:
    HeldWrite(TestDataFolder &data, const WindowSaves &saves)
    {
        Db::Database &db = *DataSession::current()->gPublicDB;
        Db::OpenOptions options;
        options.lockTimeoutMs = 100;
        const TestDatabase *server = data.publicServer();
        m_other = server ? server->open(options) : Db::Database::openSqlite(db.name(), options);
        if (!saves.visitType.isEmpty() && !saves.addsVersion) {
            m_held = m_other->openRecordset(
                u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ?"_s,
                Db::RecordsetType::Dynaset, { Chart, saves.visitType });
            m_held.edit();
            return;
        }
        // The embedded engine has one writer at a time: its transaction
        // holds every table. The server is told which.
        m_transaction.emplace(*m_other);
        if (server)
            m_other->execute(u"LOCK TABLE \"%1\" IN SHARE MODE"_s.arg(saves.table));
    }
    ~HeldWrite()
    {
        if (m_held.isOpen() && m_held.editMode() != Db::EditMode::None)
            m_held.cancelUpdate();
    }
    HeldWrite(const HeldWrite &) = delete;
    HeldWrite &operator=(const HeldWrite &) = delete;

private:
    std::unique_ptr<Db::Database> m_other;
    Db::Recordset m_held;
    std::optional<Db::Transaction> m_transaction;
};

// A tree's item: the one of the text, or the first under the first section.
QTreeWidgetItem *treeItem(QTreeWidget *tree, const QString &text)
{
    if (!tree)
        return nullptr;
    if (text.isEmpty()) {
        QTreeWidgetItem *section = tree->topLevelItem(0);
        return section ? section->child(0) : nullptr;
    }
    const QList<QTreeWidgetItem *> found
        = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A date box of the window (the injury, accident or disability date).
bool isDateField(const QWidget *control)
{
    const QString name = control->objectName();
    return qobject_cast<const QLineEdit *>(control)
        && (name.endsWith(u"Date"_s) || name.contains(u"Date_"_s));
}

// The control's own edit, as a user makes it: a button clicked, a box
// stepped up, a date box given a whole day (a part of one is refused),
// text typed.
void editControl(QWidget *control, const QString &text)
{
    control->setFocus();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (qobject_cast<QAbstractSpinBox *>(control))
        QTest::keyClick(control, Qt::Key_Up);
    else if (qobject_cast<QAbstractSlider *>(control))
        QTest::keyClick(control, Qt::Key_Right);
    else if (isDateField(control))
        QTest::keyClicks(control, u"01152024"_s);
    else
        QTest::keyClicks(control, text.isEmpty() ? u"7"_s : text);
}

// One step of a kind's sample edit; the control it finished on, or null
// when the step could not be taken.
QWidget *takeStep(QWidget *content, const SampleEditStep &step)
{
    auto *control = content->findChild<QWidget *>(step.control);
    if (!control)
        return nullptr;
    auto *tree = qobject_cast<QTreeWidget *>(control);
    switch (step.action) {
    case SampleEditStep::Action::Edit:
        editControl(control, step.text);
        return control;
    case SampleEditStep::Action::Keys: {
        control->setFocus();
        const QKeySequence keys(step.text);
        for (int i = 0; i < keys.count(); ++i)
            QTest::keyClick(control, keys[i].key(), keys[i].keyboardModifiers());
        return control;
    }
    case SampleEditStep::Action::Click: {
        if (QTreeWidgetItem *item = treeItem(tree, step.text)) {
            tree->setCurrentItem(item);
            item->setSelected(true);
            Q_EMIT tree->itemClicked(item, 0);
            return tree;
        }
        auto *cells = qobject_cast<QAbstractItemView *>(control);
        if (!cells || tree || !cells->model())
            return nullptr;
        const QRect cell = cells->visualRect(cells->model()->index(step.row, step.column));
        QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cell.center());
        return cells;
    }
    case SampleEditStep::Action::Activate: {
        // As a double click or Return would.
        QTreeWidgetItem *item = treeItem(tree, step.text);
        if (!item)
            return nullptr;
        tree->setCurrentItem(item);
        item->setSelected(true);
        Q_EMIT tree->itemActivated(item, 0);
        return tree;
    }
    case SampleEditStep::Action::Choose: {
        auto *box = qobject_cast<QComboBox *>(control);
        if (!box || step.row >= box->count())
            return nullptr;
        box->setCurrentIndex(step.row);
        Q_EMIT box->activated(step.row);
        return box;
    }
    }
    return nullptr;
}

// A user's first edit of the window, as its kind declares it: the control
// the user finished on, or null when a step could not be taken.
QWidget *sampleEdit(PatientWindow *window)
{
    QWidget *last = nullptr;
    const QList<SampleEditStep> steps = savesOf(window->kind()).sampleEdit;
    for (const SampleEditStep &step : steps) {
        last = takeStep(window->content(), step);
        if (!last)
            return nullptr;
    }
    return last;
}

// Why a kind is not edited by the test on a chart without records; empty
// for a kind that is.
QString noSampleEdit(const WindowSaves &saves)
{
    return saves.noSampleEdit.isEmpty() ? saves.nothingSaved : saves.noSampleEdit;
}

// Saves the window's edits as its user does; whether they were saved.
bool saveEdits(PatientWindow *window)
{
    const QString name = savesOf(window->kind()).saveButton;
    if (name.isEmpty())
        return window->Update();
    auto *button = window->content()->findChild<QAbstractButton *>(name);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return !window->isDirty();
}

bool showsNothing(QWidget *control)
{
    const QVariant value = RecordBindings::controlValue(control);
    if (value.typeId() == QMetaType::Bool)
        return !value.toBool();
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Double)
        return value.toDouble() == 0;
    return value.toString().isEmpty();
}

} // namespace

QList<PatientWindowKind> tst_PatientWindowConformance::kinds()
{
    PatientWindowRegistry registry;
    RegisterPatientWindows(registry);
    registry.registerKind(sampleKind());
    // This run's share of the kinds, when the test runs as several shards.
    QList<PatientWindowKind> all;
    const QList<const PatientWindowKind *> registered = registry.kinds();
    for (int i = 0; i < registered.size(); ++i) {
        if (TestShard::includes(i))
            all.append(*registered.at(i));
    }
    return all;
}

void tst_PatientWindowConformance::everyKind()
{
    QTest::addColumn<QString>("key");
    const QList<PatientWindowKind> all = kinds();
    for (const PatientWindowKind &kind : all)
        QTest::newRow(qPrintable(kind.key)) << kind.key;
}

void tst_PatientWindowConformance::init()
{
    m_test = std::make_unique<ShellTestSession>();
    if (!m_test->isValid())
        QSKIP(qPrintable(m_test->skipReason()));
    QCOMPARE(m_test->start(), StartRoad::Normal);
    m_test->shell().patientWindows().registerKind(sampleKind());
    m_test->openPatients({ Chart });
}

void tst_PatientWindowConformance::cleanup()
{
    m_test.reset();
}

PatientWindow *tst_PatientWindowConformance::open(const QString &key)
{
    ShowPatientForm(key);
    return FindPatientWindow(Chart, key);
}

PatientWindow *tst_PatientWindowConformance::openToSave(const QString &key)
{
    const PatientWindowKind *kind = m_test->shell().patientWindows().kind(key);
    if (!kind)
        return nullptr;
    storeShownFirst(*DataSession::current()->gPublicDB, savesOf(*kind));
    return open(key);
}

QString tst_PatientWindowConformance::storedRecordType(PatientWindow *window)
{
    const auto *picker = window ? window->findChild<RecordListPicker *>() : nullptr;
    const auto *records
        = picker ? dynamic_cast<const clsSOAPDataRecords *>(picker->source()) : nullptr;
    return records ? records->type() : QString();
}

PatientWindow *tst_PatientWindowConformance::pickStoredRecord(const QString &key)
{
    PatientWindow *window = FindPatientWindow(Chart, key);
    const QString type = storedRecordType(window);
    if (type.isEmpty() || !window->closeWindow())
        return nullptr;
    ShellTestSession::settle();
    DataSession::current()->gPublicDB->execute(
        u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
        u"VALUES (?, ?, ?, '')"_s,
        { Chart, type, Stored });
    window = open(key);
    auto *picker = window ? window->findChild<RecordListPicker *>() : nullptr;
    if (!picker)
        return nullptr;
    while (!picker->showsStored() && picker->shownIndex() + 1 < picker->count())
        picker->next();
    return picker->showsStored() ? window : nullptr;
}

QWidget *tst_PatientWindowConformance::editToSave(PatientWindow *window)
{
    // A kind without a sample edit on an empty chart has its record marked,
    // unless what it shows is stored first and it takes the edit then.
    const WindowSaves &saves = savesOf(window->kind());
    if (!saves.noSampleEdit.isEmpty() && saves.shownFirst.isEmpty()) {
        window->markModified();
        return window;
    }
    return sampleEdit(window);
}

// Each kind says what its save writes and how a user first edits it, or why
// it has neither: a kind that declares nothing has no place in the checks
// below that save.
void tst_PatientWindowConformance::declaresWhatItSaves()
{
    QFETCH(QString, key);
    const PatientWindowKind *kind = m_test->shell().patientWindows().kind(key);
    QVERIFY(kind);
    const WindowSaves &saves = savesOf(*kind);
    QVERIFY2(!saves.isEmpty(),
        "the kind declares neither what its save writes nor why it saves nothing");
    QVERIFY2(!saves.sampleEdit.isEmpty() || !noSampleEdit(saves).isEmpty(),
        "the kind declares neither a sample edit nor why it has none");
    if (!saves.addsVersion)
        return;
    QVERIFY2(!saves.visitType.isEmpty(), "a new version of what: the kind names no visit record");
}

void tst_PatientWindowConformance::opensAsItsKind()
{
    QFETCH(QString, key);
    const PatientWindowKind *kind = m_test->shell().patientWindows().kind(key);
    QVERIFY(kind);
    PatientWindow *window = open(key);
    QVERIFY2(window, "the dispatch opens the key");
    QCOMPARE(window->objectName(), kind->formName);
    // "<design caption>:  <name> <chart>", unless the kind gives its own.
    QCOMPARE(window->windowTitle(), kind->caption(u"Patient T-400"_s, u"T-400"_s));
    if (kind->patientCaptionPrefix.isEmpty() && !kind->captionNamesPatient)
        QCOMPARE(window->windowTitle(), kind->designCaption + u":  Patient T-400 T-400"_s);
    QVERIFY(window->isLoaded());
    QVERIFY2(!window->isClosePending(), "a chart without records loads");
    // A chart without a record: every bound control empty, the window clean.
    const QList<QWidget *> controls = window->bindings().controls();
    for (QWidget *control : controls)
        QVERIFY2(showsNothing(control), qPrintable(control->objectName()));
    QVERIFY(!window->isDirty());
    if (kind->toolBar == ToolBarKind::Frame) {
        QVERIFY(window->toolBarButton(ToolBarButton::Save));
        QVERIFY(!window->toolBarButton(ToolBarButton::Save)->isEnabled());
        if (kind->undoButton)
            QVERIFY(!window->toolBarButton(ToolBarButton::Undo)->isEnabled());
        else
            QVERIFY2(!window->toolBarButton(ToolBarButton::Undo), "no Undo the kind does not give");
        // The tool tips are the window's own, never a claim the window does
        // not keep (Save closes it or not as its kind says).
        for (const auto &[button, tip] : kind->toolTips) {
            if (QAbstractButton *control = window->toolBarButton(button))
                QCOMPARE(control->toolTip(), tip);
        }
    }
    // It fits the smallest screen the clinics use.
    const QSize needed = window->minimumSizeHint();
    QVERIFY2(needed.width() <= 1366 && needed.height() <= 700,
        qPrintable(u"%1x%2"_s.arg(needed.width()).arg(needed.height())));
}

void tst_PatientWindowConformance::closingADirtyWindowAsksFirst()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    const PatientWindowKind kind = window->kind();
    // Every record of the window holds edits: each is asked about in turn.
    // The records go with the window: what the checks need of them is
    // taken while it is open.
    QList<bool> asksOwnQuestion;
    for (EditedRecord *record : window->records()) {
        record->setModified(true);
        asksOwnQuestion.append(record->asksItsOwnQuestion());
    }
    QVERIFY(window->isDirty());
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    for (qsizetype i = 0; i < asksOwnQuestion.size(); ++i)
        boxes.answer(MsgBoxAnswer::No);
    const QString caption = window->windowTitle();
    QVERIFY(window->closeWindow());
    ShellTestSession::settle();
    QVERIFY(!window);
    if (kind.closeQuestion == CloseQuestion::SaveWithoutAsking) {
        QVERIFY2(boxes.prompts().isEmpty(), "saved without a question");
        return;
    }
    const QStringList prompts = boxes.prompts();
    QCOMPARE(prompts.size(), asksOwnQuestion.size());
    for (qsizetype i = 0; i < asksOwnQuestion.size(); ++i) {
        if (!asksOwnQuestion.at(i))
            QCOMPARE(prompts.at(i), u"Would you like to save your changes to "_s + caption + u'?');
    }
}

void tst_PatientWindowConformance::sampleEditMarksTheWindow()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    QVERIFY(!window->isDirty());
    // A kind that cannot take the sample edit says why in its registration.
    if (const QString why = noSampleEdit(savesOf(window->kind())); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QWidget *control = sampleEdit(window);
    QVERIFY2(control, "a window with a record has a field to type into");
    QVERIFY2(window->isDirty(),
        qPrintable(u"typing into "_s + control->objectName() + u" marks no record"_s));
}

void tst_PatientWindowConformance::saveLockedOnItsOwnRow()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = openToSave(key);
    QVERIFY(window);
    const WindowSaves &saves = savesOf(window->kind());
    QVERIFY2(!saves.isEmpty(), "the kind declares no table its save writes");
    if (saves.table.isEmpty())
        QSKIP(qPrintable(saves.nothingSaved));
    QVERIFY(editToSave(window));
    QVERIFY(window->isDirty());
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    {
        const HeldWrite held(m_test->core().data(), saves);
        QVERIFY2(!saveEdits(window), "saved past another workstation's lock on its row");
    }
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY2(window->isDirty(), "the edits are still unsaved");
    const QString told = boxes.prompts().join(u'|') + u'|' + m_test->core().shownBoxes().join(u'|');
    QVERIFY2(told.contains(u"Information is in use by another workstation."_s)
            || told.contains(u"Operation returned:  31"_s),
        qPrintable(told));
    // Once the other workstation lets go, the same edits save.
    boxes.clear();
    QVERIFY2(saveEdits(window),
        qPrintable(boxes.prompts().join(u'|') + u'|' + m_test->core().shownBoxes().join(u'|')));
    if (window)
        QVERIFY(!window->isDirty());
}

void tst_PatientWindowConformance::sampleEditOverAnotherWorkstationsChange()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = openToSave(key);
    QVERIFY(window);
    if (!window->hasRecord())
        QSKIP("a stand-in: it keeps no record to edit");
    const QString visitType = savesOf(window->kind()).visitType;
    QVERIFY(editToSave(window));
    QVERIFY(window->isDirty());

    // Another workstation saves every visit record of the chart after this
    // window showed them, through a connection of its own.
    Db::Database &db = *DataSession::current()->gPublicDB;
    const TestDatabase *server = m_test->core().data().publicServer();
    {
        std::unique_ptr<Db::Database> other
            = server ? server->open() : Db::Database::openSqlite(db.name());
        other->execute(u"UPDATE \"SG_DSD\" SET \"Data\" = COALESCE(\"Data\", '') || "
                       u"'<99:elsewhere>' WHERE \"Chart\" = ?"_s,
            { Chart });
    }
    Db::Recordset rows
        = db.openRecordset(u"SELECT \"RecordID\" FROM \"SG_DSD\" WHERE \"Chart\" = ?"_s,
            Db::RecordsetType::Snapshot, { Chart });
    QVariantList changed;
    for (; !rows.eof(); rows.moveNext())
        changed.append(rows.value(0));

    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    const bool saved = window->Update();
    const QString told = boxes.prompts().join(u'|');
    if (!visitType.isEmpty()) {
        QVERIFY2(!saved, "saved over another workstation's change to its own record");
        QVERIFY2(told.contains(u"was changed on another workstation since you opened it."_s),
            qPrintable(told));
    }
    // A save that failed, for that change or for a reason of its own (an
    // empty chart's General window, a blank note), keeps the edits.
    if (!saved) {
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY2(window->isDirty(), "the edits are still unsaved");
    }
    // Saved or refused, nothing the other workstation saved is lost.
    for (const QVariant &id : std::as_const(changed)) {
        Db::Recordset row
            = db.openRecordset(u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"RecordID\" = ?"_s,
                Db::RecordsetType::Snapshot, { id });
        QVERIFY2(row.hasCurrent() && row.value(0).toString().contains(u"<99:elsewhere>"_s),
            qPrintable(u"record "_s + id.toString() + u" was written over"_s));
    }
}

namespace {

// What another workstation saves between show and save: a statement bound
// to the chart, and the query that reads back what it saved (a value
// holding "elsewhere"). "%1" stands for the type of the window's visit record.
struct SavedElsewhere
{
    QString write;
    QString readBack;
};

// Another field than the user's, and the user's own, by kind. A kind whose
// record is a whole data string (a visit record) has one field: another
// field is then another record of the chart.
struct ElsewhereRows
{
    QString control = {}; // where the user types; empty: the kind's sample edit
    SavedElsewhere another;
    SavedElsewhere same;
    QString mine = {}; // reads back the user's column after a merge
};

// A record of the chart of a type no window shows, for another workstation
// to save beside the window's own.
const QString OtherType = u"ZZ"_s;

ElsewhereRows visitRecordRows()
{
    const QString data = u"UPDATE \"SG_DSD\" SET \"Data\" = COALESCE(\"Data\", '') || "
                         u"'<99:elsewhere>' WHERE \"Chart\" = ? AND \"Type\" = '%1'"_s;
    const QString read = u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = "
                         u"'%1' AND \"Data\" LIKE '%<99:elsewhere>%'"_s;
    return { {}, { data.arg(OtherType), read.arg(OtherType) }, { data, read } };
}

// The item of the chart's records of the type that the user edits, where a
// record merges item by item: another workstation saves that item alone.
SavedElsewhere visitRecordItem(const QString &type, const QString &tag)
{
    return {
        u"UPDATE \"SG_DSD\" SET \"Data\" = '<%2:elsewhere>' WHERE \"Chart\" = ? AND "
        u"\"Type\" = '%1'"_s.arg(type, tag),
        u"SELECT \"Data\" FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = '%1' AND "
        u"\"Data\" LIKE '%<%2:elsewhere>%'"_s.arg(type, tag),
    };
}

// The value a row the kind stores first holds in a column.
QString storedValue(const StoredSampleRow &row, const QString &column)
{
    for (const auto &[name, value] : row.values) {
        if (name == column)
            return value.toString();
    }
    return {};
}

// What another workstation saves of the kind's record: another column of
// its row and the user's own, where its record is a row merged by column;
// another row of its table and its own, where the record is one column of
// the last row shown first; otherwise a visit record's data string.
ElsewhereRows elsewhereRows(const WindowSaves &saves)
{
    if (!saves.otherColumn.isEmpty()) {
        const auto column = [&](const QString &name) {
            return SavedElsewhere {
                u"UPDATE \"%1\" SET \"%2\" = 'elsewhere' WHERE \"Chart\" = ?"_s.arg(
                    saves.table, name),
                u"SELECT \"%2\" FROM \"%1\" WHERE \"Chart\" = ?"_s.arg(saves.table, name),
            };
        };
        return { saves.mergedControl, column(saves.otherColumn), column(saves.editedColumn),
            column(saves.editedColumn).readBack };
    }
    if (saves.editedColumn.isEmpty())
        return visitRecordRows();
    QStringList shown;
    for (const StoredSampleRow &row : saves.shownFirst) {
        if (row.table == saves.table)
            shown.append(storedValue(row, saves.editedColumn));
    }
    const auto rowOf = [&](const QString &value) {
        return SavedElsewhere {
            u"UPDATE \"%1\" SET \"%2\" = 'elsewhere' WHERE \"Chart\" = ? AND \"%2\" = '%3'"_s.arg(
                saves.table, saves.editedColumn, value),
            u"SELECT \"%2\" FROM \"%1\" WHERE \"Chart\" = ? AND \"%2\" = 'elsewhere'"_s.arg(
                saves.table, saves.editedColumn),
        };
    };
    return { {}, rowOf(shown.value(0)), rowOf(shown.value(shown.size() - 1)) };
}

// What the user sees of an edited control, to tell that the edits stay.
QVariant shownValue(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        return plain->toPlainText();
    if (const auto *text = qobject_cast<const QTextEdit *>(control))
        return text->toPlainText();
    return RecordBindings::controlValue(control);
}

} // namespace

// Every kind that saves a record, with another workstation's save between
// show and save: of another field (merged: the save goes through and keeps
// both), or of the field the user edited (refused with the message; the
// window stays open with the user's edits, and the other save stays).
void tst_PatientWindowConformance::rowChangedElsewhereBetweenShowAndSave_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("sameField");
    const QList<PatientWindowKind> all = kinds();
    for (const PatientWindowKind &kind : all) {
        QTest::addRow("%s: another field", qPrintable(kind.key)) << kind.key << false;
        QTest::addRow("%s: the same field", qPrintable(kind.key)) << kind.key << true;
    }
}

void tst_PatientWindowConformance::rowChangedElsewhereBetweenShowAndSave()
{
    if (!QTest::currentDataTag())
        QSKIP("none of these rows is this shard's");
    QFETCH(QString, key);
    QFETCH(bool, sameField);
    Db::Database &db = *DataSession::current()->gPublicDB;
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               u"VALUES (?, ?, ?, '')"_s,
        { Chart, OtherType, Stored });
    QPointer<PatientWindow> window = openToSave(key);
    QVERIFY(window);
    // A copy: the window may be closed and opened again below.
    const WindowSaves saves = savesOf(window->kind());
    QVERIFY2(!saves.isEmpty(), "the kind declares no table its save writes");
    if (saves.table.isEmpty())
        QSKIP(qPrintable(saves.nothingSaved));
    ElsewhereRows rows = elsewhereRows(saves);
    if (saves.editedColumn.isEmpty()) {
        // A visit record's one field is its data string, shared where the
        // window edits the chart's stored record of its type, or the user
        // picks a stored one from the window's list of dated records.
        QString type = saves.visitType;
        if (sameField && type.isEmpty()) {
            window = pickStoredRecord(key);
            if (!window)
                QSKIP("its save adds a record of its own: no stored row is shared");
            type = storedRecordType(window);
        }
        rows.same = saves.editedItem.isEmpty()
            ? SavedElsewhere { rows.same.write.arg(type), rows.same.readBack.arg(type) }
            : visitRecordItem(type, saves.editedItem);
    }
    if (!saves.visitType.isEmpty() || !saves.shownFirst.isEmpty())
        QVERIFY2(window->hasRecord(), "what the test stored is shown as the record to edit");

    // The user's edit: typed into the kind's field, or its sample edit (a
    // kind exempt from that has its record marked as edited).
    QWidget *edited = nullptr;
    if (!rows.control.isEmpty()) {
        auto *box = window->content()->findChild<QWidget *>(rows.control);
        QVERIFY(box);
        box->setFocus();
        QTest::keyClicks(box, u"7"_s);
        edited = box;
    } else {
        edited = editToSave(window);
        QVERIFY2(edited, "a window with a record has a field to edit");
        if (edited == window)
            edited = nullptr; // its record marked: no field shows the edit
    }
    QVERIFY(window->isDirty());
    const QVariant typed = edited ? shownValue(edited) : QVariant();

    const SavedElsewhere &theirs = sameField ? rows.same : rows.another;
    const TestDatabase *server = m_test->core().data().publicServer();
    {
        std::unique_ptr<Db::Database> other
            = server ? server->open() : Db::Database::openSqlite(db.name());
        other->execute(theirs.write, { Chart });
    }
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    const bool saved = saveEdits(window);
    const QString told = boxes.prompts().join(u'|');
    // The other workstation's save is never lost.
    const Db::Recordset stored
        = db.openRecordset(theirs.readBack, Db::RecordsetType::Snapshot, { Chart });
    QVERIFY2(stored.hasCurrent() && stored.value(0).toString().contains(u"elsewhere"_s),
        "the other workstation's save was written over");
    if (!sameField) {
        QVERIFY2(saved, qPrintable(told));
        QVERIFY(window);
        QVERIFY(!window->isDirty());
        if (edited && !rows.mine.isEmpty()) {
            const Db::Recordset mine
                = db.openRecordset(rows.mine, Db::RecordsetType::Snapshot, { Chart });
            QCOMPARE(mine.value(0), typed);
        }
        return;
    }
    QVERIFY2(!saved, "saved over another workstation's change of the same field");
    QVERIFY2(told.contains(u"was changed on another workstation since you opened it."_s),
        qPrintable(told));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isDirty());
    if (edited)
        QCOMPARE(shownValue(edited), typed);
}

namespace {

// Steps for the modal dialogs a command shows, one step per showing, in
// turn (a dialog shown again after a refused save is a showing of its own).
// Runs `command`; true when every step ran.
bool answerDialogs(
    QList<std::function<void(QWidget *)>> steps, const std::function<void()> &command)
{
    QTimer timer;
    timer.setInterval(5);
    bool answered = false; // the showing on screen has had its step
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            answered = false;
            return;
        }
        if (answered || steps.isEmpty())
            return;
        const QPointer<QWidget> shown = modal;
        steps.takeFirst()(modal);
        // A step that closed the dialog leaves the next showing to the next.
        answered = shown && shown->isVisible();
    });
    timer.start();
    command();
    return steps.isEmpty();
}

} // namespace

namespace {

// A row of the messages window's lists, edited in its properties dialog.
struct PropertiesDialogRow
{
    QString list; // the list that shows the row; its page is shown first
    QString table;
    QString store; // stores the row for the chart (bound: the chart, when, due)
    QString what; // the subject of the refusal
};

const PropertiesDialogRow MessageProperties {
    u"cMessage"_s,
    u"tblPatientMessage"_s,
    u"INSERT INTO \"tblPatientMessage\" (\"Chart\", \"EnteredDate\", \"EnteredBy\", "
    u"\"Description\", \"Note\", \"Status\", \"DueDate\", \"SG\") "
    u"VALUES (?, ?, 'QRN', 'Bring films', 'From the hospital', 0, ?, 0)"_s,
    u"The message"_s,
};

const PropertiesDialogRow ProjectProperties {
    u"cTodo"_s,
    u"tblAction"_s,
    u"INSERT INTO \"tblAction\" (\"Chart\", \"EnteredDate\", \"DueDate\", \"id\", \"EnteredBy\", "
    u"\"Description\", \"Note\", \"Security\", \"Status\") "
    u"VALUES (?, ?, ?, 1, 'QRN', 'Bring films', 'From the hospital', 0, 0)"_s,
    u"The project"_s,
};

} // namespace

Q_DECLARE_METATYPE(PropertiesDialogRow)

// The rows the messages window saves through a dialog of their own (a
// message's and a project's properties), with another workstation's save of
// the same row between show and save: another field is merged, the field the
// user typed into is refused with the message and the dialog comes back with
// the user's text, and the other workstation's save stays.
void tst_PatientWindowConformance::officeRowChangedElsewhereBetweenShowAndSave_data()
{
    QTest::addColumn<PropertiesDialogRow>("row");
    QTest::addColumn<bool>("sameField");
    int index = 0;
    for (const auto &[name, row] : { std::pair { "message", MessageProperties },
             std::pair { "project", ProjectProperties } }) {
        for (const bool same : { false, true }) {
            if (TestShard::includes(index++))
                QTest::addRow("%s: %s", name, same ? "the same field" : "another field")
                    << row << same;
        }
    }
}

void tst_PatientWindowConformance::officeRowChangedElsewhereBetweenShowAndSave()
{
    if (!QTest::currentDataTag())
        QSKIP("none of these rows is this shard's");
    QFETCH(PropertiesDialogRow, row);
    QFETCH(bool, sameField);
    Db::Database &db = *DataSession::current()->gPublicDB;
    db.execute(row.store, { Chart, Stored, Stored });
    QPointer<PatientWindow> window = open(u"MSG"_s);
    QVERIFY(window);
    auto *list = window->content()->findChild<QTableView *>(row.list);
    auto *pages = window->content()->findChild<QTabWidget *>(u"cTab"_s);
    auto *properties = window->content()->findChild<QAbstractButton *>(u"cButton_2"_s);
    QVERIFY(list && pages && properties);
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(list))
            pages->setCurrentIndex(page);
    }
    list->selectRow(0);

    const QString theirs = sameField ? u"Description"_s : u"Note"_s;
    const TestDatabase *server = m_test->core().data().publicServer();
    QString typed;
    QString shownAgain;
    QList<std::function<void(QWidget *)>> steps;
    steps.append([&](QWidget *dialog) {
        auto *description = dialog->findChild<QPlainTextEdit *>(u"cDescription"_s);
        description->setFocus();
        QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(description, u" today"_s);
        typed = description->toPlainText();
        std::unique_ptr<Db::Database> other
            = server ? server->open() : Db::Database::openSqlite(db.name());
        other->execute(
            u"UPDATE \"%1\" SET \"%2\" = 'elsewhere' WHERE \"Chart\" = ?"_s.arg(row.table, theirs),
            { Chart });
        QTest::mouseClick(dialog->findChild<QAbstractButton *>(u"cCommand_0"_s), Qt::LeftButton);
    });
    if (sameField) {
        steps.append([&](QWidget *dialog) {
            shownAgain = dialog->findChild<QPlainTextEdit *>(u"cDescription"_s)->toPlainText();
            QTest::mouseClick(
                dialog->findChild<QAbstractButton *>(u"cCommand_1"_s), Qt::LeftButton);
        });
    }
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    QVERIFY2(answerDialogs(steps, [&] { properties->click(); }), "the dialog was shown again");
    const QString told = boxes.prompts().join(u'|');
    const Db::Recordset stored = db.openRecordset(
        u"SELECT \"Description\", \"%2\" FROM \"%1\" WHERE \"Chart\" = ?"_s.arg(row.table, theirs),
        Db::RecordsetType::Snapshot, { Chart });
    QVERIFY(stored.hasCurrent());
    // The other workstation's save is never lost.
    QCOMPARE(stored.value(1).toString(), u"elsewhere"_s);
    if (!sameField) {
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(stored.value(0).toString(), typed);
        return;
    }
    QVERIFY2(
        told.contains(row.what + u" was changed on another workstation since you opened it."_s),
        qPrintable(told));
    QCOMPARE(shownAgain, typed);
}

namespace {

// An office window that edits one stored row as a record of its own (the
// appointment editor, the resolution dialog, the voice notes), as the test
// drives it.
struct OfficeRecordWindow
{
    // Stores the row the window edits, for the chart.
    std::function<void(Db::Database &)> store;
    // Opens the window on it, shown.
    std::function<std::unique_ptr<QWidget>(Db::Database &)> open;
    std::function<EditedRecord *(QWidget *)> record;
    // Saves as the user does; whether it was saved.
    std::function<bool(QWidget *)> save;
    QString control; // where the user types
    QString table; // the row, as the chart's row of the table
    QString editedColumn; // what the control writes
    QString otherColumn; // another column of the row, and another workstation's value of it
    QVariant otherValue;
    // Whether a window still open after its merged save shows the other
    // workstation's value; empty for a window that closes as it saves.
    std::function<bool(QWidget *)> showsTheirs = {};
    QString what; // the subject of the refusal
    QString question; // the closing question
};

// An appointment of the chart two days ahead, its remark stored.
QDateTime appointmentTime()
{
    return QDateTime(Clock::today().addDays(2), QTime(10, 0));
}

void storeAppointment(Db::Database &db, const QVariant &log)
{
    db.execute(u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", "
               u"\"Provider\", \"Status\", \"Remarks\", \"Log\") "
               u"VALUES (?, 'Patient T-400', ?, 1, 'AQ', 0, 'stored', ?)"_s,
        { Chart, appointmentTime(), log });
}

// The appointment stored last.
qint32 storedAppointment(Db::Database &db)
{
    return db
        .openRecordset(
            u"SELECT MAX(\"RecordID\") FROM \"tblAppointment\""_s, Db::RecordsetType::Snapshot)
        .value(0)
        .toInt();
}

OfficeRecordWindow appointmentEditor()
{
    OfficeRecordWindow editor;
    editor.store = [](Db::Database &db) { storeAppointment(db, QVariant()); };
    editor.open = [](Db::Database &db) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmAppointmentEdit>();
        window->Chart = Chart;
        window->DateTimeStart = appointmentTime();
        window->setEditMode(1);
        window->id = storedAppointment(db);
        window->Patient = u"Patient T-400"_s;
        window->setNewPatient(false);
        window->Provider = u"AQ"_s;
        window->Remark = u"stored"_s;
        window->Slot = 1;
        window->show();
        window->Form_Activate();
        return window;
    };
    editor.record
        = [](QWidget *window) { return &qobject_cast<frmAppointmentEdit *>(window)->record(); };
    editor.save
        = [](QWidget *window) { return qobject_cast<frmAppointmentEdit *>(window)->Update(); };
    editor.control = u"cRemark"_s;
    editor.table = u"tblAppointment"_s;
    editor.editedColumn = u"Remarks"_s;
    editor.otherColumn = u"Slot"_s;
    editor.otherValue = 4;
    editor.what = u"The appointment"_s;
    editor.question = u"Would you like to save your changes?"_s;
    return editor;
}

OfficeRecordWindow resolutionDialog()
{
    OfficeRecordWindow resolution;
    resolution.store = [](Db::Database &db) {
        storeAppointment(db, Stored);
        db.execute(u"INSERT INTO \"tblLog\" (\"Created\", \"Chart\", \"Category\", \"Text\", "
                   u"\"Alert\", \"PoppedUp\") VALUES (?, ?, 1, 'stored', ?, 0)"_s,
            { Stored, Chart, QDateTime(QDate(2050, 12, 31), QTime(0, 0)) });
    };
    resolution.open = [](Db::Database &db) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmAppointmentResolution>();
        window->AppointmentID = storedAppointment(db);
        if (!window->Form_Load())
            return nullptr;
        window->show();
        return window;
    };
    resolution.record = [](QWidget *window) {
        return &qobject_cast<frmAppointmentResolution *>(window)->record();
    };
    resolution.save = [](QWidget *window) {
        return qobject_cast<frmAppointmentResolution *>(window)->Update();
    };
    resolution.control = u"cText"_s;
    resolution.table = u"tblLog"_s;
    resolution.editedColumn = u"Text"_s;
    resolution.otherColumn = u"Category"_s;
    resolution.otherValue = 2;
    resolution.what = u"The appointment log"_s;
    resolution.question = MessageText(1600, QString(), QString());
    return resolution;
}

OfficeRecordWindow voiceNotes()
{
    OfficeRecordWindow notes;
    notes.store = [](Db::Database &db) {
        db.execute(u"INSERT INTO \"tblVoiceNote\" (\"Chart\", \"Owner\", \"title\", \"Patient\", "
                   u"\"NoteDate\", \"Transcribe\", \"FileName\", \"Private\") "
                   u"VALUES (?, ?, 'stored', 'Patient T-400', ?, -1, '', 0)"_s,
            { Chart, PatientSession::current()->host().userName(), Stored });
    };
    notes.open = [](Db::Database &) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmDictate>(std::make_shared<ScriptedAudio>());
        window->show();
        auto *list = window->findChild<QTreeView *>(u"lvwVoiceNotes"_s);
        if (!list || !QTest::qWaitFor([&] { return list->model()->rowCount() > 0; }))
            return nullptr;
        // The note chosen as the user chooses it.
        const QRect cell = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        return window;
    };
    notes.record = [](QWidget *window) { return window->findChild<EditedRecord *>(); };
    notes.save = [](QWidget *window) {
        auto *save = window->findChild<QAbstractButton *>(u"cTranscribeCmd_0"_s);
        if (!save)
            return false;
        save->click();
        return !window->findChild<EditedRecord *>()->isModified();
    };
    notes.control = u"cTitle"_s;
    notes.table = u"tblVoiceNote"_s;
    notes.editedColumn = u"title"_s;
    notes.otherColumn = u"Transcribe"_s;
    notes.otherValue = 0;
    notes.showsTheirs = [](QWidget *window) {
        const auto *transcribe = window->findChild<QCheckBox *>(u"cTranscribe"_s);
        return transcribe && !transcribe->isChecked();
    };
    notes.what = u"The voice note"_s;
    notes.question = u"Would you like to save your changes to Voice Notes?"_s;
    return notes;
}

// Every office window of a record, by name.
void everyOfficeRecordWindow(
    const std::function<void(const char *, const OfficeRecordWindow &)> &add)
{
    const std::pair<const char *, OfficeRecordWindow> windows[] = {
        { "appointment editor", appointmentEditor() },
        { "resolution", resolutionDialog() },
        { "voice notes", voiceNotes() },
    };
    for (const auto &[name, window] : windows)
        add(name, window);
}

// The text a box shows.
QString shownText(QWidget *control)
{
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->currentText();
    return shownValue(control).toString();
}

// Types at the end of the box as the user does; what it shows then.
QString typeInto(QWidget *control, const QString &text)
{
    auto *box = qobject_cast<QComboBox *>(control);
    QWidget *target = box && box->lineEdit() ? box->lineEdit() : control;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(target, text);
    return shownText(control);
}

} // namespace

Q_DECLARE_METATYPE(OfficeRecordWindow)

void tst_PatientWindowConformance::officeRecordClosingAsksOnce_data()
{
    QTest::addColumn<OfficeRecordWindow>("window");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    int index = 0;
    everyOfficeRecordWindow([&](const char *name, const OfficeRecordWindow &window) {
        const struct
        {
            const char *name;
            int answer;
            bool closed;
            bool written;
        } answers[] = {
            { "Yes saves", MsgBoxAnswer::Yes, true, true },
            { "No drops the edits", MsgBoxAnswer::No, true, false },
            { "Cancel stays", MsgBoxAnswer::Cancel, false, false },
        };
        for (const auto &answer : answers) {
            if (TestShard::includes(index++))
                QTest::addRow("%s: %s", name, answer.name)
                    << window << answer.answer << answer.closed << answer.written;
        }
    });
}

// An office window's edit marks its record, and closing it asks the one
// closing question once: Yes saves what was typed, No drops it, Cancel
// keeps the window with the edits.
void tst_PatientWindowConformance::officeRecordClosingAsksOnce()
{
    if (!QTest::currentDataTag())
        QSKIP("none of these rows is this shard's");
    QFETCH(OfficeRecordWindow, window);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    Db::Database &db = *DataSession::current()->gPublicDB;
    window.store(db);
    std::unique_ptr<QWidget> shown = window.open(db);
    QVERIFY(shown);
    EditedRecord *record = window.record(shown.get());
    QVERIFY(record);
    QVERIFY(!record->isModified());
    auto *control = shown->findChild<QWidget *>(window.control);
    QVERIFY(control);
    const QString typed = typeInto(control, u" mine"_s);
    QVERIFY2(record->isModified(), "typing marks no record");

    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    boxes.answer(answer);
    shown->close();
    ShellTestSession::settle();
    QCOMPARE(boxes.prompts(), QStringList { window.question });
    QCOMPARE(!shown->isVisible(), closed);
    const Db::Recordset stored = db.openRecordset(
        u"SELECT \"%2\" FROM \"%1\" WHERE \"Chart\" = ?"_s.arg(window.table, window.editedColumn),
        Db::RecordsetType::Snapshot, { Chart });
    QCOMPARE(stored.value(0).toString(), written ? typed : u"stored"_s);
    if (!closed) {
        QVERIFY(record->isModified());
        QCOMPARE(shownText(control), typed);
    }
}

void tst_PatientWindowConformance::officeRecordChangedElsewhereBetweenShowAndSave_data()
{
    QTest::addColumn<OfficeRecordWindow>("window");
    QTest::addColumn<bool>("sameField");
    int index = 0;
    everyOfficeRecordWindow([&](const char *name, const OfficeRecordWindow &window) {
        for (const bool same : { false, true }) {
            if (TestShard::includes(index++))
                QTest::addRow("%s: %s", name, same ? "the same field" : "another field")
                    << window << same;
        }
    });
}

// An office window's record, with another workstation's save of its row
// between show and save: of another column, merged (both saves stay); of
// the column the user typed into, refused with the message, the window open
// with the edits and the other save kept.
void tst_PatientWindowConformance::officeRecordChangedElsewhereBetweenShowAndSave()
{
    if (!QTest::currentDataTag())
        QSKIP("none of these rows is this shard's");
    QFETCH(OfficeRecordWindow, window);
    QFETCH(bool, sameField);
    Db::Database &db = *DataSession::current()->gPublicDB;
    window.store(db);
    std::unique_ptr<QWidget> shown = window.open(db);
    QVERIFY(shown);
    EditedRecord *record = window.record(shown.get());
    auto *control = shown->findChild<QWidget *>(window.control);
    QVERIFY(record && control);
    const QString typed = typeInto(control, u" mine"_s);
    QVERIFY(record->isModified());

    const QString column = sameField ? window.editedColumn : window.otherColumn;
    const QVariant theirs = sameField ? QVariant(u"elsewhere"_s) : window.otherValue;
    const TestDatabase *server = m_test->core().data().publicServer();
    {
        std::unique_ptr<Db::Database> other
            = server ? server->open() : Db::Database::openSqlite(db.name());
        other->execute(
            u"UPDATE \"%1\" SET \"%2\" = ? WHERE \"Chart\" = ?"_s.arg(window.table, column),
            { theirs, Chart });
    }
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    const bool saved = window.save(shown.get());
    const QString told = boxes.prompts().join(u'|');
    const Db::Recordset stored
        = db.openRecordset(u"SELECT \"%2\", \"%3\" FROM \"%1\" WHERE \"Chart\" = ?"_s.arg(
                               window.table, window.editedColumn, column),
            Db::RecordsetType::Snapshot, { Chart });
    QVERIFY(stored.hasCurrent());
    // The other workstation's save is never lost.
    QCOMPARE(stored.value(1).toString(), theirs.toString());
    if (!sameField) {
        QVERIFY2(saved, qPrintable(told));
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QVERIFY(!record->isModified());
        QCOMPARE(stored.value(0).toString(), typed);
        // What is stored is shown: theirs beside the user's own.
        if (window.showsTheirs) {
            QVERIFY2(window.showsTheirs(shown.get()), "shows its own value where theirs was kept");
            QCOMPARE(shownText(control), typed);
        }
        return;
    }
    QVERIFY2(!saved, "saved over another workstation's change of the same field");
    QVERIFY2(
        told.contains(window.what + u" was changed on another workstation since you opened it."_s),
        qPrintable(told));
    QVERIFY(shown->isVisible());
    QVERIFY(record->isModified());
    QCOMPARE(shownText(control), typed);
}

void tst_PatientWindowConformance::yesWhoseSaveFailsKeepsTheWindow_data()
{
    QTest::addColumn<QString>("key");
    const QList<PatientWindowKind> all = kinds();
    for (const PatientWindowKind &kind : all) {
        if (kind.closeQuestion == CloseQuestion::Ask)
            QTest::newRow(qPrintable(kind.key)) << kind.key;
    }
}

void tst_PatientWindowConformance::yesWhoseSaveFailsKeepsTheWindow()
{
    if (!QTest::currentDataTag())
        QSKIP("none of these rows is this shard's");
    QFETCH(QString, key);
    QPointer<PatientWindow> window = openToSave(key);
    QVERIFY(window);
    const WindowSaves &saves = savesOf(window->kind());
    if (saves.table.isEmpty())
        QSKIP("a window that saves nothing has no save to fail");
    QVERIFY(editToSave(window));
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);

    bool closed = true;
    {
        const HeldWrite held(m_test->core().data(), saves);
        closed = window->closeWindow();
    }
    ShellTestSession::settle();
    QVERIFY2(!closed, "the window said it closed");
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY2(window->isDirty(), "the edits are still unsaved");
}

void tst_PatientWindowConformance::closingThePatientWaitsForAFailedSave()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = openToSave(key);
    QVERIFY(window);
    const WindowSaves &saves = savesOf(window->kind());
    if (saves.table.isEmpty())
        QSKIP("a window that saves nothing has no save to fail");
    QVERIFY(editToSave(window));
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);

    OpenPatientTable &patients = m_test->shell().openPatients();
    bool closed = true;
    {
        const HeldWrite held(m_test->core().data(), saves);
        closed = patients.ClosePatient();
    }
    ShellTestSession::settle();
    QVERIFY2(!closed, "the patient was closed over unsaved edits");
    QVERIFY(patients.FindOpenPatient(Chart) >= 0);
    QVERIFY(window);
    QVERIFY(window->isDirty());
}

QTEST_MAIN(tst_PatientWindowConformance)
#include "tst_patientwindowconformance.moc"
