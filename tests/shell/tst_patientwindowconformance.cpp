// SPDX-License-Identifier: GPL-2.0-or-later
#include "shelltestsession.h"

#include "core/datasession.h"
#include "core/openpatienttable.h"
#include "patient/patientwindow.h"
#include "patient/patientwindowregistry.h"
#include "patient/recordbindings.h"
#include "patient/visitrecordwindow.h"
#include "platform/db/database.h"
#include "shell/modpatientspinolog.h"
#include "shell/patientwindowkinds.h"
#include "support/scriptedmsgbox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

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
    void failedSaveKeepsTheWindow_data() { everyKind(); }
    void failedSaveKeepsTheWindow();
    void closingADirtyWindowAsksFirst_data() { everyKind(); }
    void closingADirtyWindowAsksFirst();
    void yesWhoseSaveFailsKeepsTheWindow_data();
    void yesWhoseSaveFailsKeepsTheWindow();
    void closingThePatientWaitsForAFailedSave_data() { everyKind(); }
    void closingThePatientWaitsForAFailedSave();

private:
    static void everyKind();
    // Every registered kind and the sample.
    static QList<PatientWindowKind> kinds();
    PatientWindow *open(const QString &key);

    std::unique_ptr<ShellTestSession> m_test;
};

namespace {

const QString Chart = u"T-400"_s;
const QString SampleKey = u"ConformanceSample"_s;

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

// Another workstation holds a row of the visit record table for the guard's
// lifetime: on the embedded engine no other write gets through meanwhile.
class HeldRow
{
public:
    HeldRow()
    {
        Db::Database &db = *DataSession::current()->gPublicDB;
        db.execute(u"INSERT INTO \"SG_DSD\" (\"Chart\", \"Type\", \"Data\") "
                   u"VALUES ('T-999', 'TEST', '<1:x>')"_s);
        Db::OpenOptions options;
        options.lockTimeoutMs = 100;
        m_other = Db::Database::openSqlite(db.name(), options);
        m_held = m_other->openRecordset(u"SELECT * FROM \"SG_DSD\" WHERE \"Chart\" = 'T-999'"_s);
        m_held.edit();
    }
    ~HeldRow() { m_held.cancelUpdate(); }
    HeldRow(const HeldRow &) = delete;
    HeldRow &operator=(const HeldRow &) = delete;

private:
    std::unique_ptr<Db::Database> m_other;
    Db::Recordset m_held;
};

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
    QList<PatientWindowKind> all;
    for (const PatientWindowKind *kind : registry.kinds())
        all.append(*kind);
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

void tst_PatientWindowConformance::opensAsItsKind()
{
    QFETCH(QString, key);
    const PatientWindowKind *kind = m_test->shell().patientWindows().kind(key);
    QVERIFY(kind);
    PatientWindow *window = open(key);
    QVERIFY2(window, "the dispatch opens the key");
    QCOMPARE(window->objectName(), kind->formName);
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
        QVERIFY(!window->toolBarButton(ToolBarButton::Undo)->isEnabled());
    }
    // It fits the smallest screen the clinics use.
    const QSize needed = window->minimumSizeHint();
    QVERIFY2(needed.width() <= 1366 && needed.height() <= 700,
        qPrintable(u"%1x%2"_s.arg(needed.width()).arg(needed.height())));
}

void tst_PatientWindowConformance::failedSaveKeepsTheWindow()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    window->markDirty();
    QVERIFY(window->isDirty());

    bool saved = false;
    {
        const HeldRow held;
        saved = window->Update();
    }
    if (window->hasRecord())
        QVERIFY2(!saved, "a window with a record cannot save past the lock");
    if (!saved) {
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isDirty());
    }
}

void tst_PatientWindowConformance::closingADirtyWindowAsksFirst()
{
    QFETCH(QString, key);
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    const PatientWindowKind kind = window->kind();
    if (kind.closeQuestion == CloseQuestion::OwnQuestions)
        QSKIP("the window asks its own questions");
    window->markDirty();
    ScriptedMsgBox &boxes = m_test->core().boxes();
    boxes.clear();
    boxes.answer(MsgBoxAnswer::No);
    const QString caption = window->windowTitle();
    QVERIFY(window->closeWindow());
    ShellTestSession::settle();
    QVERIFY(!window);
    if (kind.closeQuestion == CloseQuestion::Ask)
        QCOMPARE(boxes.prompts(),
            QStringList { u"Would you like to save your changes to "_s + caption + u'?' });
    else
        QVERIFY2(boxes.prompts().isEmpty(), "saved without a question");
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
    QFETCH(QString, key);
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    if (!window->hasRecord())
        QSKIP("a window without a record has nothing to save");
    window->markDirty();
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);

    bool closed = true;
    {
        const HeldRow held;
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
    QPointer<PatientWindow> window = open(key);
    QVERIFY(window);
    const CloseQuestion question = window->kind().closeQuestion;
    if (question == CloseQuestion::OwnQuestions)
        QSKIP("the window asks its own questions");
    if (!window->hasRecord())
        QSKIP("a window without a record has nothing to save");
    window->markDirty();
    m_test->core().boxes().answer(MsgBoxAnswer::Yes);

    OpenPatientTable &patients = m_test->shell().openPatients();
    bool closed = true;
    {
        const HeldRow held;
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
