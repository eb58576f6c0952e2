// SPDX-License-Identifier: GPL-2.0-or-later
#include "patienttestsession.h"
#include "recordformdriver.h"

#include "platform/db/database.h"
#include "platform/error/spinologerror.h"
#include "shell/catalogue/cataloguerows.h"
#include "shell/catalogue/cataloguetable.h"
#include "shell/catalogue/frmcatalogeditor.h"
#include "shell/catalogue/verbiagecatalogues.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Drives the catalogue editor and the row writer below it against a session's database, and checks
// both what the user is shown and what the tables hold afterwards. A test opens a session,
// prepares rows, builds an editor for one catalogue and queues the form steps and box answers.
// Only then does it call a button's slot, because the forms and boxes come up inside that call.
// The results are read back with plain SQL, past the code under test. The delimiter tests send one
// set of keys through both the dialog and the row writer.
Q_DECLARE_METATYPE(CatalogueTable)

class tst_CatalogEditor : public QObject
{
    Q_OBJECT

private slots:
    void addEditDelete();
    void sharedRowsOnly();
    void keyPrefixAndListNumber();
    void refusedRightWritesNothing_data();
    void refusedRightWritesNothing();
    void failedSaveKeepsTheTypedValues();
    void missingRequiredFieldIsNotSaved();
    void keysCannotHoldTheirRecordsDelimiters_data();
    void keysCannotHoldTheirRecordsDelimiters();
    void rowWriterRefusesKeysWithTheirRecordsDelimiters_data();
    void rowWriterRefusesKeysWithTheirRecordsDelimiters();

private:
    // Gives the first column of the first row. A null QVariant means either no row or a NULL in
    // it, so comparing with a real value fails in both cases. Calls without a WHERE clause or an
    // aggregate rely on the table holding a single row.
    static QVariant stored(Db::Database &db, const QString &sql, const QVariantList &values = {})
    {
        Db::Recordset rs = db.openRecordset(sql, Db::RecordsetType::Snapshot, values);
        return rs.eof() ? QVariant() : rs.value(0);
    }
    // The table name goes into the SQL text as a quoted identifier, since a placeholder can only
    // stand for a value.
    static int count(Db::Database &db, const QString &table)
    {
        return stored(db, u"SELECT COUNT(*) FROM \"%1\""_s.arg(table)).toInt();
    }
};

// Takes one row through its whole life in a single editor. Each step acts on the entry the step
// before left current, so the order of the blocks matters.
void tst_CatalogEditor::addEditDelete()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    frmCatalogEditor editor(db, OfficeCatalogues::attorneys(), frmCatalogEditor::Mode::Edit);
    RecordFormDriver forms;

    // One step for each form that will open, holding the values to type by field name.
    forms.steps = {
        { { { u"ID"_s, u"HB1"_s }, { u"Name"_s, u"Hale & Burke"_s }, { u"City"_s, u"Dayton"_s } } }
    };
    editor.cmdNew_Click();
    QCOMPARE(stored(db, u"SELECT \"Name\" FROM \"tblAttorney\" WHERE \"ID\" = ?"_s, { u"HB1"_s }),
        QVariant(u"Hale & Burke"_s));
    QVERIFY2(!stored(db, u"SELECT \"ReplicationModified\" FROM \"tblAttorney\""_s).isNull(),
        "a written row is stamped for the local copies");
    // The new row has become the current entry. The edit and the delete below depend on that, as
    // neither selects a row first.
    QCOMPARE(editor.currentEntry().value(u"ID"_s).toString(), u"HB1"_s);

    // A different ID is typed on purpose. The edit must change the name of HB1 and neither rename
    // the row to XX9 nor add a second one.
    forms.steps = { { { { u"ID"_s, u"XX9"_s }, { u"Name"_s, u"Hale, Burke & Ames"_s } } } };
    editor.cmdEdit_Click();
    // City is not among the values typed in this step, so Dayton can only have come from the
    // stored row.
    QCOMPARE(forms.shown.last().value(u"City"_s).toString(), u"Dayton"_s);
    QCOMPARE(stored(db, u"SELECT \"Name\" FROM \"tblAttorney\" WHERE \"ID\" = ?"_s, { u"HB1"_s }),
        QVariant(u"Hale, Burke & Ames"_s));
    QCOMPARE(count(db, u"tblAttorney"_s), 1); // the key of an entry stays

    // The answer has to be waiting before the click, because the delete asks its question inside
    // the call. After No the row and the current entry stay, so the same editor can be asked
    // again.
    session.boxes().answer(MsgBoxAnswer::No);
    editor.cmdDelete_Click();
    QCOMPARE(count(db, u"tblAttorney"_s), 1);
    session.boxes().answer(MsgBoxAnswer::Yes);
    editor.cmdDelete_Click();
    QCOMPARE(count(db, u"tblAttorney"_s), 0);
    QVERIFY(editor.changed());
}

// A catalogue whose table mixes shared rows with users' own: the editor reaches only the shared
// ones, and what it adds is shared too.
void tst_CatalogEditor::sharedRowsOnly()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    // Emptied first, so that the highest order number is known when the new row is added.
    db.execute(u"DELETE FROM \"tblSGVModality\""_s);
    // The private row has the higher ZOrder, 9 against 4. Were it counted, the new row would get
    // 10 instead of 5.
    db.execute(u"INSERT INTO \"tblSGVModality\" (\"ID\", \"Description\", \"Owner\", "
               "\"ZOrder\") VALUES ('TST1', 'Moist heat', '*PUBLIC', 4), "
               "('TST2', 'My own', 'drsmith', 9)"_s);
    frmCatalogEditor editor(db, VerbiageCatalogues::planCatalogue(2), frmCatalogEditor::Mode::Edit);
    QVERIFY(editor.selectKey({ { u"ID"_s, u"TST1"_s } }));
    QVERIFY2(!editor.selectKey({ { u"ID"_s, u"TST2"_s } }),
        "a user's own row is not a shared catalogue row");

    RecordFormDriver forms;
    // Neither an owner nor an order number is typed; the save has to supply both.
    forms.steps = { { { { u"ID"_s, u"TST3"_s }, { u"Description"_s, u"Ultrasound"_s } } } };
    editor.cmdNew_Click();
    Db::Recordset rs = db.openRecordset(
        u"SELECT \"Owner\", \"ZOrder\" FROM \"tblSGVModality\" WHERE \"ID\" = 'TST3'"_s,
        Db::RecordsetType::Snapshot);
    QVERIFY(!rs.eof());
    QCOMPARE(rs.value(0).toString(), u"*PUBLIC"_s);
    QCOMPARE(rs.value(1).toInt(), 5); // after the last shared row
}

// Two catalogues that complete a row with something the user never types: a prefix on the key, and
// the number of the list.
void tst_CatalogEditor::keyPrefixAndListNumber()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    RecordFormDriver forms;

    frmCatalogEditor complaints(db, VerbiageCatalogues::complaints(), frmCatalogEditor::Mode::Edit);
    // The key is typed without its prefix and stored as CH~ZZTEST. The tildes in GI_DATA are kept
    // as typed, since the ban on delimiters concerns the key.
    forms.steps
        = { { { { u"GI_TYPE"_s, u"ZZTEST"_s }, { u"GI_DATA"_s, u"Test complaint~1~1"_s } } } };
    complaints.cmdNew_Click();
    QCOMPARE(stored(db, u"SELECT \"GI_DATA\" FROM \"SG_DGI\" WHERE \"GI_TYPE\" = ?"_s,
                 { u"CH~ZZTEST"_s }),
        QVariant(u"Test complaint~1~1"_s));

    // The number given here, 2119, must come back as the ListID of the new row, though the form is
    // given a description only.
    frmCatalogEditor list(
        db, VerbiageCatalogues::handheldList(2119, u"Fingernails"_s), frmCatalogEditor::Mode::Edit);
    forms.steps = { { { { u"Description"_s, u"Bitten"_s } } } };
    list.cmdNew_Click();
    QCOMPARE(stored(db,
                 u"SELECT \"ListID\" FROM \"tblListControls\" WHERE "
                 "\"Description\" = 'Bitten'"_s),
        QVariant(2119));
}

void tst_CatalogEditor::refusedRightWritesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("new") << "new";
    QTest::newRow("edit") << "edit";
    QTest::newRow("delete") << "delete";
}

// Without the right to customize, each of the three actions ends in one message, with no form
// opened and no row touched.
void tst_CatalogEditor::refusedRightWritesNothing()
{
    QFETCH(QString, action);
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    // Edit and delete need a row to act on; with an empty table they could leave it unchanged for
    // the wrong reason.
    db.execute(u"INSERT INTO \"tblEmployer\" (\"ID\", \"Employer\") VALUES ('E1', 'Acme')"_s);
    session.shell().allowCustomize = false;
    frmCatalogEditor editor(db, OfficeCatalogues::employers(), frmCatalogEditor::Mode::Edit);
    RecordFormDriver forms;
    // Everything an unrefused action would need is queued: values for the form here, and Yes for
    // the delete question. If the check of the right were lost, Acme would be changed, joined by
    // E2 or deleted, and the comparisons below would fail.
    forms.steps = { { { { u"ID"_s, u"E2"_s }, { u"Employer"_s, u"Changed"_s } } } };
    session.boxes().answer(MsgBoxAnswer::Yes);

    if (action == QLatin1String("new"))
        editor.cmdNew_Click();
    else if (action == QLatin1String("edit"))
        editor.cmdEdit_Click();
    else
        editor.cmdDelete_Click();

    QVERIFY2(forms.shown.isEmpty(), "no form opens without the right");
    // Exactly one box, with the security title, so the delete question was not asked as well.
    QCOMPARE(session.boxes().shown().size(), 1);
    QCOMPARE(session.boxes().shown().first().title, u"User Security"_s);
    QCOMPARE(count(db, u"tblEmployer"_s), 1);
    QCOMPARE(stored(db, u"SELECT \"Employer\" FROM \"tblEmployer\""_s), QVariant(u"Acme"_s));
    QVERIFY(!editor.changed());
}

// A save that collides with an existing key must not cost the user the typed values: the form
// opens again holding them.
void tst_CatalogEditor::failedSaveKeepsTheTypedValues()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    // The catalogue holds just the one diagnosis the new entry collides with.
    db.execute(u"DELETE FROM \"tblDiagnosis\""_s);
    db.execute(u"INSERT INTO \"tblDiagnosis\" (\"ID\", \"Brief\") VALUES ('D1', 'Old')"_s);
    frmCatalogEditor editor(db, OfficeCatalogues::diagnoses(), frmCatalogEditor::Mode::Edit);
    RecordFormDriver forms;
    const QVariantMap typed { { u"ID"_s, u"D1"_s }, { u"ICD"_s, u"M54.2"_s },
        { u"Brief"_s, u"Cervicalgia"_s } };
    // Two steps, because the form is shown twice. The first types the values and accepts; the
    // second types nothing and does not accept, which ends the attempt.
    forms.steps = { { typed, true }, { {}, false } };
    editor.cmdNew_Click();

    QCOMPARE(forms.shown.size(), 2);
    // value(0) gives an empty string when there was no prompt, so the check fails with a message
    // instead of reading past the list.
    QVERIFY2(session.prompts().value(0).contains(u"already has an entry \"D1\""_s),
        qPrintable(session.prompts().value(0)));
    // Every typed field is compared, the colliding key D1 included, as the user has to see it to
    // correct it.
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        QCOMPARE(forms.shown.at(1).value(it.key()), it.value());
    QCOMPARE(count(db, u"tblDiagnosis"_s), 1);
    // The old text shows that the collision did not overwrite the existing row.
    QCOMPARE(stored(db, u"SELECT \"Brief\" FROM \"tblDiagnosis\""_s), QVariant(u"Old"_s));
}

void tst_CatalogEditor::missingRequiredFieldIsNotSaved()
{
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    frmCatalogEditor editor(db, OfficeCatalogues::providers(), frmCatalogEditor::Mode::Edit);
    // The table may already hold rows, so the test compares with the count before and not with a
    // fixed number.
    const int before = count(db, u"tblProvider"_s);
    RecordFormDriver forms;
    forms.steps = { { { { u"ID"_s, u"NEWDOC"_s } } } };
    editor.cmdNew_Click();
    // The form itself turns the accept down. The exact prompt list below also proves that the user
    // is told once and only about the name.
    QCOMPARE(forms.refusedAccepts, 1);
    QCOMPARE(session.prompts(), QStringList { u"Please enter the name."_s });
    QCOMPARE(count(db, u"tblProvider"_s), before);
}

// Each row gives a catalogue, its key field, a key and the character expected to be refused. The
// refused characters differ by catalogue, so each is tried with its own.
void tst_CatalogEditor::keysCannotHoldTheirRecordsDelimiters_data()
{
    QTest::addColumn<CatalogueTable>("table");
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("delimiter"); // empty: the key is taken
    const CatalogueTable complaints = VerbiageCatalogues::complaints();
    QTest::newRow("complaint ~") << complaints << u"GI_TYPE"_s << u"X~Y"_s << u"~"_s;
    QTest::newRow("complaint |") << complaints << u"GI_TYPE"_s << u"A|B"_s << u"|"_s;
    // The key starts with the complaints' own prefix, CH~, and the refusal must name > and not the
    // tilde of the prefix.
    QTest::newRow("complaint > after its prefix")
        << complaints << u"GI_TYPE"_s << u"CH~T>2"_s << u">"_s;
    // This key is taken although its stored form, CH~XY, has a tilde: the prefix is not held
    // against it.
    QTest::newRow("complaint plain") << complaints << u"GI_TYPE"_s << u"XY"_s << QString();
    const CatalogueTable tests = VerbiageCatalogues::orthoNeuroTests();
    QTest::newRow("test ~") << tests << u"id"_s << u"SLR~L"_s << u"~"_s;
    QTest::newRow("test >") << tests << u"id"_s << u"T>2"_s << u">"_s;
    QTest::newRow("test <") << tests << u"id"_s << u"T<2"_s << u"<"_s;
    const CatalogueTable modalities = VerbiageCatalogues::planCatalogue(2);
    QTest::newRow("modality :") << modalities << u"ID"_s << u"M:9"_s << u":"_s;
    QTest::newRow("modality ,") << modalities << u"ID"_s << u"M,9"_s << u","_s;
    const CatalogueTable regions = VerbiageCatalogues::planCatalogue(3);
    QTest::newRow("region ,") << regions << u"ID"_s << u"R,9"_s << u","_s;
    QTest::newRow("region ~") << regions << u"ID"_s << u"R~9"_s << u"~"_s;
    QTest::newRow("region plain") << regions << u"ID"_s << u"R9"_s << QString();
    const CatalogueTable sections = VerbiageCatalogues::dailyLivingSections();
    QTest::newRow("daily living |") << sections << u"SectionID"_s << u"S|1"_s << u"|"_s;
    const CatalogueTable rom = VerbiageCatalogues::rangeOfMotionTables();
    QTest::newRow("range of motion ~") << rom << u"id"_s << u"W~1"_s << u"~"_s;
}

void tst_CatalogEditor::keysCannotHoldTheirRecordsDelimiters()
{
    QFETCH(CatalogueTable, table);
    QFETCH(QString, keyField);
    QFETCH(QString, key);
    QFETCH(QString, delimiter);
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    frmCatalogEditor editor(db, table, frmCatalogEditor::Mode::Edit);
    const int before = count(db, table.table);
    QVariantMap typed { { keyField, key } };
    // Fills the other required fields, so that the key is the only possible reason for a refusal.
    // The key field is skipped because insert would replace the key under test.
    for (const CatalogueColumn &column : std::as_const(table.columns)) {
        if (column.required && column.field != keyField)
            typed.insert(column.field, u"Typed"_s);
    }
    RecordFormDriver forms;
    forms.steps = { { typed } };
    editor.cmdNew_Click();
    // A plain key must go through at the first accept and add one row.
    if (delimiter.isEmpty()) {
        QCOMPARE(forms.refusedAccepts, 0);
        QCOMPARE(count(db, table.table), before + 1);
        return;
    }
    QCOMPARE(forms.refusedAccepts, 1);
    QCOMPARE(count(db, table.table), before);
    QCOMPARE(session.prompts().size(), 1);
    // The prompt has to name the character in quotes, such as "~", so that the user knows what to
    // take out.
    QVERIFY2(session.prompts().constFirst().contains(u"\""_s + delimiter + u"\""_s),
        qPrintable(session.prompts().constFirst()));
}

// Calls the other test's data function, so a key added there is tried on both ways in.
void tst_CatalogEditor::rowWriterRefusesKeysWithTheirRecordsDelimiters_data()
{
    keysCannotHoldTheirRecordsDelimiters_data();
}

// The dialog is one way in; the row writer refuses the same keys with the
// same words whoever calls it, and a plain key reads back as written.
void tst_CatalogEditor::rowWriterRefusesKeysWithTheirRecordsDelimiters()
{
    QFETCH(CatalogueTable, table);
    QFETCH(QString, keyField);
    QFETCH(QString, key);
    QFETCH(QString, delimiter);
    PatientTestSession session(false);
    PATIENT_REQUIRE_SESSION(session);
    Db::Database &db = session.db();
    CatalogueRows rows(db, table);
    const int before = count(db, table.table);
    QVariantMap values { { keyField, key } };
    for (const CatalogueColumn &column : std::as_const(table.columns)) {
        if (column.required && column.field != keyField)
            values.insert(column.field, u"Typed"_s);
    }
    if (delimiter.isEmpty()) {
        // insert returns the row as it was written. The key is taken from that row, since it can
        // differ from the one passed in.
        const QVariantMap stored = rows.insert(values);
        QCOMPARE(count(db, table.table), before + 1);
        QVERIFY(!rows.find(rows.keyOf(stored)).isEmpty());
        // Compares the end only, because a prefix may have been added: XY is stored as CH~XY,
        // while R9 stays R9.
        QVERIFY(rows.keyOf(stored).value(keyField).toString().endsWith(key));
        return;
    }
    try {
        rows.insert(values);
        // Reached only if insert did not throw. QFAIL records the failure and leaves the function.
        QFAIL("the key was stored");
    } catch (const SpinologError &error) {
        QCOMPARE(error.number(), ErrorNumber::InvalidProcedureCall);
        // Checks the wording in full, where the dialog test looks only for the quoted character.
        QVERIFY2(error.description().contains(u"cannot contain the character \""_s + delimiter
                     + u"\": the records that keep it use it to separate their items."_s),
            qPrintable(error.description()));
    }
    // Runs after the exception was caught, to show that the refusal came before anything was
    // written.
    QCOMPARE(count(db, table.table), before);
}

QTEST_MAIN(tst_CatalogEditor)
#include "tst_catalogeditor.moc"
