// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "patient/clssoapdatarecords.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "patient/recordbindings.h"
#include "patient/recordlistpicker.h"
#include "patient/visitrecordwindow.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/widgets/bodyview.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"
#include "support/scriptedmsgbox.h"
#include "support/testdatabase.h"
#include "support/testshard.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
struct OwnWrite;
}

// Every registered patient window kind, opened through the dispatch, keeps
// the frame's promises. A new kind joins by being registered; the sample
// kind below is a window with a record, as the clinical windows have, so
// that the checks on saving bite even while most keys have stand-ins.
class tst_PatientWindowConformance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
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
    void yesWhoseSaveFailsKeepsTheWindow_data();
    void yesWhoseSaveFailsKeepsTheWindow();
    void closingThePatientWaitsForAFailedSave_data() { everyKind(); }
    void closingThePatientWaitsForAFailedSave();

private:
    static void everyKind();
    // Every registered kind and the sample.
    static QList<PatientWindowKind> kinds();
    PatientWindow *open(const QString &key);
    // Opens the window where its save writes what the test can hold from
    // another workstation (the chart's stored record of its type, what it
    // must show first); null `own` for a window that saves nothing.
    PatientWindow *openToSave(const QString &key, std::optional<OwnWrite> *own);
    // The user's edit before a save: the kind's sample edit, or where the
    // kind cannot take one, its record marked as edited.
    static bool editToSave(PatientWindow *window, const std::optional<OwnWrite> &own);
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

// What a kind's save writes, as another workstation holds it while the
// save runs. With a `type`, the window's record is the chart's stored visit
// record of that type: the chart gets one before the window opens, and that
// row is held, unless the save adds a new version of it. Otherwise the save
// adds its record (or writes rows the test does not pick out), and the
// whole table is held against writes. `prepare` stores what the window must
// show before it has anything to save.
struct OwnWrite
{
    QString table = {};
    QString type = {};
    std::function<void(Db::Database &)> prepare = {};
    bool addsVersion = false;
};

// A policy of the chart, so that the policy window shows one to edit.
void addPolicy(Db::Database &db)
{
    db.execute(u"INSERT INTO \"tblThirdParty\" (\"Chart\", \"Created\", \"id\", \"ZOrder\") "
               u"VALUES (?, ?, 'HRB', 0)"_s,
        { Chart, Stored });
}

// The chart's patient row, so that the General window edits an existing
// patient.
void addPatient(Db::Database &db)
{
    db.execute(u"INSERT INTO \"SG_DP\" (\"Chart\", \"First\", \"Last\") VALUES (?, 'Patient', ?)"_s,
        { Chart, Chart });
}

// An earlier range-of-motion exam of the chart: the window shows its
// values, and its save adds the new exam.
void addRomExam(Db::Database &db)
{
    db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
               u"VALUES (?, 'ROM', ?, ?)"_s,
        { Chart, Stored,
            u"<CERVICAL~Normal (Degree)~Patient (Degree)~Cervical Spine~Flexion~50~1~30~1~2~>"_s });
}

// Today's spinal chart, which the window edits, and an earlier day's.
const QString TodaysFindings = u"T6=PLI~F|"_s;
const QString EarlierFindings = u"L5=PRI~|"_s;
void addPalpation(Db::Database &db)
{
    const QString insert = u"INSERT INTO \"tblPalpation\" (\"Chart\", \"ExamDate\", "
                           u"\"Findings\") VALUES (?, ?, ?)"_s;
    db.execute(insert, { Chart, Stored, EarlierFindings });
    db.execute(insert, { Chart, Clock::today().startOfDay(), TodaysFindings });
}

// A diagnosis set of the chart with its visit counter, which the window
// shows first.
void addDxSet(Db::Database &db)
{
    db.execute(u"INSERT INTO \"tblDXSet\" (\"Chart\", \"DateStamp\", \"CounterID\", "
               u"\"DxDate\", \"Narrative\") VALUES (?, ?, ?, ?, 'Stored narrative')"_s,
        { Chart, Stored, Stored, Stored });
    db.execute(u"INSERT INTO \"tblVisitCounter\" (\"Chart\", \"Type\", \"RecordCreated\", "
               u"\"EnteredOn\", \"VisitsAllowed\", \"ExpiresOn\") VALUES (?, 2, ?, ?, 12, ?)"_s,
        { Chart, Stored, Stored, Stored.addYears(1) });
}

// The kinds that are not visit-record windows (a visit-record window names
// its own type), by the row or table their save writes.
const QHash<QString, OwnWrite> &ownWrites()
{
    const QString visitRecords = u"SG_DSD"_s;
    static const QHash<QString, OwnWrite> writes {
        { u"General"_s, { u"SG_DP"_s, {}, addPatient } },
        { u"IC"_s, { u"tblThirdParty"_s, {}, addPolicy } },
        { u"Diagnosis"_s, { u"tblDXSet"_s, {}, addDxSet } },
        { u"SOAPNotes"_s, { u"SG_DSIRTF"_s } },
        { u"Spinal"_s, { u"tblPalpation"_s, {}, addPalpation } },
        { u"ROM"_s, { visitRecords, {}, addRomExam } },
        { u"OrthoNeuro"_s, { visitRecords } },
        { u"GeneralPhysical"_s, { visitRecords } },
        { u"Prognosis"_s, { visitRecords } },
        { u"VAS"_s, { visitRecords } },
        { u"Assessment"_s, { visitRecords } },
        { u"Memo"_s, { visitRecords } },
        { u"Subjective"_s, { visitRecords, u"PC"_s, {}, true } },
        { u"TreatmentPlan"_s, { visitRecords, u"P"_s, {}, true } },
    };
    return writes;
}

// Another workstation holds what a kind's save writes, for the guard's
// lifetime, through a connection of its own: on either engine the save
// meets the lock.
class HeldWrite
{
public:
    HeldWrite(TestDataFolder &data, const OwnWrite &own)
    {
        Db::Database &db = *DataSession::current()->gPublicDB;
        Db::OpenOptions options;
        options.lockTimeoutMs = 100;
        const TestDatabase *server = data.publicServer();
        m_other = server ? server->open(options) : Db::Database::openSqlite(db.name(), options);
        if (!own.type.isEmpty() && !own.addsVersion) {
            m_held = m_other->openRecordset(
                u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = ? AND \"Type\" = ?"_s,
                Db::RecordsetType::Dynaset, { Chart, own.type });
            m_held.edit();
            return;
        }
        // The embedded engine has one writer at a time: its transaction
        // holds every table. The server is told which.
        m_transaction.emplace(*m_other);
        if (server)
            m_other->execute(u"LOCK TABLE \"%1\" IN SHARE MODE"_s.arg(own.table));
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

// The control a user edits in a kind's sample edit, where the first field
// of the window is not one (a look-up box, an option of the view).
const QHash<QString, QString> &sampleControls()
{
    static const QHash<QString, QString> controls {
        { u"GeneralPhysical"_s, u"cPhysical_0"_s },
        { u"Prognosis"_s, u"cOverallProgress_1"_s },
        { u"Assessment"_s, u"cProgress_1"_s },
        { u"VAS"_s, u"cSeverity"_s },
        { u"SOAPNotes"_s, u"TocCurrent"_s },
        { u"IC"_s, u"cReferenceNumber"_s },
        { u"HistoryOccurrence"_s, u"cAccidentDesc"_s },
    };
    return controls;
}

template<typename Widget> Widget *child(QWidget *parent, const QString &name)
{
    return parent->findChild<Widget *>(name);
}

// Activates the tree's item of the text, as a double click or Return would.
bool activate(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree
        ? tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive)
        : QList<QTreeWidgetItem *>();
    if (found.isEmpty())
        return false;
    tree->setCurrentItem(found.first());
    found.first()->setSelected(true);
    Q_EMIT tree->itemActivated(found.first(), 0);
    return true;
}

// The kinds whose first edit takes more than typing into one field: a
// complaint picked on the body view, a test recorded from the catalogue, an
// activity added from the list. Each returns the control the user finished
// the edit on, or null when the steps could not be taken.
using SampleSteps = std::function<QWidget *(QWidget *content)>;
const QHash<QString, SampleSteps> &sampleSteps()
{
    static const QHash<QString, SampleSteps> steps {
        { u"ROM"_s,
            [](QWidget *content) -> QWidget * {
                // The first table of the catalogue, and its first movement
                // raised by one step.
                auto *tables = child<QComboBox>(content, u"cROMTable"_s);
                auto *cells = child<QTableView>(content, u"cExamFinding"_s);
                if (!tables || !cells || tables->count() == 0)
                    return nullptr;
                tables->setCurrentIndex(0);
                Q_EMIT tables->activated(0);
                const QRect cell = cells->visualRect(cells->model()->index(3, 7));
                QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cell.center());
                return cells;
            } },
        { u"Spinal"_s,
            [](QWidget *content) -> QWidget * {
                // The second segment marked from the keyboard.
                auto *chart = child<QWidget>(content, u"cPalpation"_s);
                if (!chart)
                    return nullptr;
                chart->setFocus();
                QTest::keyClick(chart, Qt::Key_Home);
                QTest::keyClick(chart, Qt::Key_Down);
                QTest::keyClick(chart, Qt::Key_Space);
                return chart;
            } },
        { u"OrthoNeuro"_s,
            [](QWidget *content) -> QWidget * {
                // A positive straight leg raise, applied.
                if (!activate(
                        child<QTreeWidget>(content, u"tvwAvailTest"_s), u"Straight leg raise"_s))
                    return nullptr;
                auto *positive = child<QAbstractButton>(content, u"optPositive"_s);
                auto *apply = child<QAbstractButton>(content, u"cTBTestButton_0"_s);
                if (!positive || !apply)
                    return nullptr;
                positive->click();
                apply->click();
                return apply;
            } },
        { u"Diagnosis"_s,
            [](QWidget *content) -> QWidget * {
                // A new set, and its narrative typed.
                auto *newSet = child<QAbstractButton>(content, u"cButton_0"_s);
                auto *narrative = child<QPlainTextEdit>(content, u"cNarrative"_s);
                if (!newSet || !narrative)
                    return nullptr;
                QTest::mouseClick(newSet, Qt::LeftButton);
                narrative->setFocus();
                QTest::keyClicks(narrative, u"7"_s);
                return narrative;
            } },
        { u"ADL"_s,
            [](QWidget *content) -> QWidget * {
                // The first activity of the list, added.
                auto *tree = child<QTreeWidget>(content, u"tvwAvail"_s);
                QTreeWidgetItem *section = tree ? tree->topLevelItem(0) : nullptr;
                QTreeWidgetItem *activity = section ? section->child(0) : nullptr;
                auto *add = child<QAbstractButton>(content, u"cCmd_0"_s);
                if (!activity || !add)
                    return nullptr;
                tree->setCurrentItem(activity);
                activity->setSelected(true);
                Q_EMIT tree->itemClicked(activity, 0);
                add->click();
                return add;
            } },
    };
    return steps;
}

// The first field of the window shown that a user types into or ticks.
QWidget *firstField(QWidget *content)
{
    const QList<QWidget *> children = content->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!child->isVisibleTo(content) || !child->isEnabled())
            continue;
        if (qobject_cast<QAbstractSpinBox *>(child->parentWidget())
            || qobject_cast<QComboBox *>(child->parentWidget()))
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(child); line && !line->isReadOnly())
            return line;
        if (auto *text = qobject_cast<QTextEdit *>(child); text && !text->isReadOnly())
            return text;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(child); plain && !plain->isReadOnly())
            return plain;
        if (qobject_cast<QCheckBox *>(child))
            return child;
    }
    return nullptr;
}

// A date box of the window (the injury, accident or disability date).
bool isDateField(const QWidget *control)
{
    const QString name = control->objectName();
    return qobject_cast<const QLineEdit *>(control)
        && (name.endsWith(u"Date"_s) || name.contains(u"Date_"_s));
}

// A user's edit of the window: typing into its sample control, or ticking
// it. Null when the window has no field to edit.
QWidget *sampleEdit(PatientWindow *window)
{
    if (const SampleSteps steps = sampleSteps().value(window->key()))
        return steps(window->content());
    const QString name = sampleControls().value(window->key());
    QWidget *control = name.isEmpty() ? firstField(window->content())
                                      : window->content()->findChild<QWidget *>(name);
    if (!control)
        return nullptr;
    control->setFocus();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->click();
    else if (qobject_cast<QAbstractSpinBox *>(control))
        QTest::keyClick(control, Qt::Key_Up);
    else if (qobject_cast<QAbstractSlider *>(control))
        QTest::keyClick(control, Qt::Key_Right);
    else if (isDateField(control))
        QTest::keyClicks(control, u"01152024"_s); // a whole day: a part of one is refused
    else
        QTest::keyClicks(control, u"7"_s);
    return control;
}

// The kinds whose edited record is saved by a button of their own, not by
// the window's Update: the button.
const QHash<QString, QString> &saveButtons()
{
    static const QHash<QString, QString> buttons {
        { u"Diagnosis"_s, u"cButton_2"_s },
    };
    return buttons;
}

// Saves the window's edits as its user does; whether they were saved.
bool saveEdits(PatientWindow *window)
{
    const QString name = saveButtons().value(window->key());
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

PatientWindow *tst_PatientWindowConformance::openToSave(
    const QString &key, std::optional<OwnWrite> *own)
{
    own->reset();
    Db::Database &db = *DataSession::current()->gPublicDB;
    const auto storeRecord = [&](const QString &type) {
        db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Created\", \"Data\") "
                   u"VALUES (?, ?, ?, '')"_s,
            { Chart, type, Stored });
    };
    if (const auto known = ownWrites().constFind(key); known != ownWrites().cend()) {
        if (!known->type.isEmpty())
            storeRecord(known->type);
        if (known->prepare)
            known->prepare(db);
        *own = *known;
        return open(key);
    }
    PatientWindow *window = open(key);
    auto *visit = qobject_cast<VisitRecordWindow *>(window);
    if (!visit)
        return window;
    // Its record is the chart's newest row of its type: the chart gets one,
    // and the window opens again on it.
    const QString type = visit->type();
    if (!window->closeWindow())
        return nullptr;
    ShellTestSession::settle();
    storeRecord(type);
    *own = OwnWrite { u"SG_DSD"_s, type };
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

bool tst_PatientWindowConformance::editToSave(
    PatientWindow *window, const std::optional<OwnWrite> &own)
{
    // A kind exempt from the sample edit takes it once what it shows is
    // stored first.
    if (!window->kind().sampleEditExemption.isEmpty() && !(own && own->prepare)) {
        window->markModified();
        return true;
    }
    return sampleEdit(window) != nullptr;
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
    const QList<EditedRecord *> records = window->records();
    for (EditedRecord *record : records)
        record->setModified(true);
    QVERIFY(window->isDirty());
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    for (qsizetype i = 0; i < records.size(); ++i)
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
    QCOMPARE(prompts.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records.at(i)->asksItsOwnQuestion())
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
    if (const QString why = window->kind().sampleEditExemption; !why.isEmpty())
        QSKIP(qPrintable(why));
    const QWidget *control = sampleEdit(window);
    QVERIFY2(control, "a window with a record has a field to type into");
    QVERIFY2(window->isDirty(),
        qPrintable(u"typing into "_s + control->objectName() + u" marks no record"_s));
}

void tst_PatientWindowConformance::saveLockedOnItsOwnRow()
{
    QFETCH(QString, key);
    std::optional<OwnWrite> own;
    QPointer<PatientWindow> window = openToSave(key, &own);
    QVERIFY(window);
    if (!own) {
        const QString why = window->kind().sampleEditExemption;
        QVERIFY2(!why.isEmpty(), "the test knows no row its save writes: add it to ownWrites()");
        QSKIP(qPrintable(why));
    }
    QVERIFY(editToSave(window, own));
    QVERIFY(window->isDirty());
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    {
        const HeldWrite held(m_test->core().data(), *own);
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
    std::optional<OwnWrite> own;
    QPointer<PatientWindow> window = openToSave(key, &own);
    QVERIFY(window);
    if (!window->hasRecord())
        QSKIP("a stand-in: it keeps no record to edit");
    QVERIFY(editToSave(window, own));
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
    if (own && !own->type.isEmpty()) {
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

const QHash<QString, ElsewhereRows> &elsewhereRows()
{
    const auto column = [](const QString &table, const QString &name) {
        return SavedElsewhere {
            u"UPDATE \"%1\" SET \"%2\" = 'elsewhere' WHERE \"Chart\" = ?"_s.arg(table, name),
            u"SELECT \"%2\" FROM \"%1\" WHERE \"Chart\" = ?"_s.arg(table, name),
        };
    };
    const auto findings = [](const QString &day) {
        return SavedElsewhere {
            u"UPDATE \"tblPalpation\" SET \"Findings\" = 'elsewhere' WHERE \"Chart\" = ? "
            u"AND \"Findings\" = '%1'"_s.arg(day),
            u"SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
            u"AND \"Findings\" = 'elsewhere'"_s,
        };
    };
    static const QHash<QString, ElsewhereRows> rows {
        { u"General"_s,
            { u"cDriversLicense"_s, column(u"SG_DP"_s, u"XRay"_s),
                column(u"SG_DP"_s, u"DriversLicense"_s),
                u"SELECT \"DriversLicense\" FROM \"SG_DP\" WHERE \"Chart\" = ?"_s } },
        { u"IC"_s,
            { u"cReferenceNumber"_s, column(u"tblThirdParty"_s, u"SubFirst"_s),
                column(u"tblThirdParty"_s, u"ClmNum"_s),
                u"SELECT \"ClmNum\" FROM \"tblThirdParty\" WHERE \"Chart\" = ?"_s } },
        { u"Spinal"_s, { {}, findings(EarlierFindings), findings(TodaysFindings) } },
        { u"Diagnosis"_s,
            { u"cNarrative"_s, column(u"tblDXSet"_s, u"DX8"_s),
                column(u"tblDXSet"_s, u"Narrative"_s),
                u"SELECT \"Narrative\" FROM \"tblDXSet\" WHERE \"Chart\" = ?"_s } },
    };
    return rows;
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
    std::optional<OwnWrite> own;
    QPointer<PatientWindow> window = openToSave(key, &own);
    QVERIFY(window);
    if (!own) {
        const QString why = window->kind().sampleEditExemption;
        QVERIFY2(!why.isEmpty(), "the test knows no row its save writes: add it to ownWrites()");
        QSKIP(qPrintable(why));
    }
    ElsewhereRows rows = elsewhereRows().value(key, visitRecordRows());
    if (!elsewhereRows().contains(key)) {
        // A visit record's one field is its data string, shared where the
        // window edits the chart's stored record of its type, or the user
        // picks a stored one from the window's list of dated records.
        QString type = own->type;
        if (sameField && type.isEmpty()) {
            window = pickStoredRecord(key);
            if (!window)
                QSKIP("its save adds a record of its own: no stored row is shared");
            type = storedRecordType(window);
        }
        rows.same = { rows.same.write.arg(type), rows.same.readBack.arg(type) };
    }
    if (!own->type.isEmpty() || own->prepare)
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
    } else if (!window->kind().sampleEditExemption.isEmpty() && !own->prepare) {
        window->markModified();
    } else {
        edited = sampleEdit(window);
        QVERIFY2(edited, "a window with a record has a field to edit");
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

// The office windows that save a row through a dialog of their own (a
// message's properties in the messages window), with another workstation's
// save of the same row between show and save: another field is merged, the
// field the user typed into is refused with the message and the dialog comes
// back with the user's text, and the other workstation's save stays.
void tst_PatientWindowConformance::officeRowChangedElsewhereBetweenShowAndSave_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("sameField");
    int index = 0;
    for (const bool same : { false, true }) {
        if (TestShard::includes(index++))
            QTest::addRow("MSG: %s", same ? "the same field" : "another field") << u"MSG"_s << same;
    }
}

void tst_PatientWindowConformance::officeRowChangedElsewhereBetweenShowAndSave()
{
    if (!QTest::currentDataTag())
        QSKIP("none of these rows is this shard's");
    QFETCH(QString, key);
    QFETCH(bool, sameField);
    Db::Database &db = *DataSession::current()->gPublicDB;
    db.execute(u"INSERT INTO \"tblPatientMessage\" (\"Chart\", \"EnteredDate\", \"EnteredBy\", "
               u"\"Description\", \"Note\", \"Status\", \"DueDate\", \"SG\") "
               u"VALUES (?, ?, 'QRN', 'Bring films', 'From the hospital', 0, ?, 0)"_s,
        { Chart, Stored, Stored });
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    auto *list = window->content()->findChild<QTableView *>(u"cMessage"_s);
    auto *properties = window->content()->findChild<QAbstractButton *>(u"cButton_2"_s);
    QVERIFY(list && properties);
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
            u"UPDATE \"tblPatientMessage\" SET \"%1\" = 'elsewhere' WHERE \"Chart\" = ?"_s.arg(
                theirs),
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
        u"SELECT \"Description\", \"%1\" FROM \"tblPatientMessage\" WHERE \"Chart\" = ?"_s.arg(
            theirs),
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
        told.contains(u"The message was changed on another workstation since you opened it."_s),
        qPrintable(told));
    QCOMPARE(shownAgain, typed);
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
    std::optional<OwnWrite> own;
    QPointer<PatientWindow> window = openToSave(key, &own);
    QVERIFY(window);
    if (!own)
        QSKIP("a window that saves nothing has no save to fail");
    QVERIFY(editToSave(window, own));
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);

    bool closed = true;
    {
        const HeldWrite held(m_test->core().data(), *own);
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
    std::optional<OwnWrite> own;
    QPointer<PatientWindow> window = openToSave(key, &own);
    QVERIFY(window);
    if (!own)
        QSKIP("a window that saves nothing has no save to fail");
    QVERIFY(editToSave(window, own));
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);

    OpenPatientTable &patients = m_test->shell().openPatients();
    bool closed = true;
    {
        const HeldWrite held(m_test->core().data(), *own);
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
