// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontdesktestsession.h"

#include "platform/db/database.h"
#include "schedule/blackoutranges.h"
#include "schedule/frmappointmentblackout.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// The blackout dialog on both engines: what it shows and takes, Save that
// writes the markers and closes, the close box that writes nothing, and a
// failed save that keeps the dialog open.
class tst_frmAppointmentBlackout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsRangeAndFits();
    void saveWritesMarkersAndCloses();
    void closeBoxSavesNothing();
    void failedSaveStaysOpen();
    void remarkRefusesNul();

private:
    // Counts the whole table, so a marker written for the wrong time or provider shows up too.
    // closeBoxSavesNothing relies on a new session holding no appointments.
    int rows() { return m_session->count(u"SELECT COUNT(*) FROM \"tblAppointment\""_s); }
    void open();

    std::unique_ptr<FrontDeskTestSession> m_session;
    std::unique_ptr<frmAppointmentBlackout> m_dialog;
};

namespace {

// Times on one fixed day, so at(10, 0) is 10:00 on 14 December 2026 whatever day the test runs.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute));
}

} // namespace

void tst_frmAppointmentBlackout::init()
{
    m_session = std::make_unique<FrontDeskTestSession>();
    FRONTDESK_REQUIRE_SESSION(*m_session);
}

void tst_frmAppointmentBlackout::cleanup()
{
    // The dialog goes first, while the session whose database it saves to still exists.
    m_dialog.reset();
    m_session.reset();
}

// Called by the tests themselves and not from init(), because failedSaveStaysOpen must prepare the
// table before the dialog appears.
void tst_frmAppointmentBlackout::open()
{
    m_dialog = std::make_unique<frmAppointmentBlackout>();
    m_dialog->setSelection(BlackoutRanges::Outside, at(10, 0), at(11, 0), u"AQ"_s);
    m_dialog->show();
}

void tst_frmAppointmentBlackout::showsRangeAndFits()
{
    open();
    QCOMPARE(m_dialog->windowTitle(), u"Blackout Appointment Range"_s);
    QCOMPARE(m_dialog->txtFrom()->text(), u"10:00 am"_s);
    QCOMPARE(m_dialog->txtThrough()->text(), u"11:00 am"_s);
    QCOMPARE(m_dialog->cButtonSave()->text(), u"&Save"_s);
    // QCOMPARE wants the same type on both sides, hence the cast of the enumerator to qint16.
    QCOMPARE(m_dialog->m_SelectionType, qint16(BlackoutRanges::Outside));
    QCOMPARE(m_dialog->m_ProviderID, u"AQ"_s);
    QStringList captions;
    // The two time fields are labels as well, so they are left out of the captions. findChildren
    // returns the labels in child order, which makes the later list comparison depend on the order
    // From, Through, Remarks.
    for (const QLabel *label : m_dialog->findChildren<QLabel *>()) {
        if (label != m_dialog->txtFrom() && label != m_dialog->txtThrough())
            captions.append(label->text());
        if (label->text() == u"Remarks"_s)
            QCOMPARE(label->buddy(), m_dialog->txtRemarks());
    }
    QCOMPARE(captions, (QStringList { u"From"_s, u"Through"_s, u"Remarks"_s }));
    QCOMPARE(m_dialog->txtFrom()->accessibleName(), u"From"_s);
    QCOMPARE(m_dialog->txtThrough()->accessibleName(), u"Through"_s);

    // The remark takes at most 50 characters.
    QTest::keyClicks(m_dialog->txtRemarks(), QString(60, u'x'));
    QCOMPARE(m_dialog->txtRemarks()->text().size(), 50);
    // Tab goes from the remark to Save and back.
    m_dialog->txtRemarks()->setFocus();
    QCOMPARE(m_dialog->txtRemarks()->nextInFocusChain(), m_dialog->cButtonSave());

    // The picture is written only when the variable names a folder; the checks are the same
    // without it.
    const QString folder = qEnvironmentVariable("SPINOLOG_SCREENSHOTS");
    if (!folder.isEmpty())
        m_dialog->grab().save(folder + u"/frmAppointmentBlackout.png"_s);
    // Positions are mapped into the dialog first, since a nested widget's own coordinates start at
    // its parent. In a dialog 300 pixels wide, a widget at x 290 with width 20 would end at 309
    // and fail by name.
    for (const QWidget *w : m_dialog->findChildren<QWidget *>()) {
        QVERIFY2(
            m_dialog->rect().contains(QRect(w->mapTo(m_dialog.get(), QPoint(0, 0)), w->size())),
            qPrintable(w->objectName() + u" is cut off"_s));
    }
    QVERIFY(m_dialog->width() <= 1366 && m_dialog->height() <= 768);
}

void tst_frmAppointmentBlackout::saveWritesMarkersAndCloses()
{
    open();
    QTest::keyClicks(m_dialog->txtRemarks(), u"Lunch"_s);
    QTest::mouseClick(m_dialog->cButtonSave(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // The range from 10:00 to 11:00 gives two rows. The query below picks the one at 10:00 and
    // finds the typed remark there.
    QCOMPARE(rows(), 2);
    QCOMPARE(m_session
                 ->value(u"SELECT \"Remarks\" FROM \"tblAppointment\" WHERE \"Apt\" = ?"_s,
                     { at(10, 0) })
                 .toString(),
        u"Lunch"_s);
}

void tst_frmAppointmentBlackout::closeBoxSavesNothing()
{
    open();
    QTest::keyClicks(m_dialog->txtRemarks(), u"Lunch"_s);
    m_dialog->close();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(rows(), 0);
    QVERIFY(m_session->boxes().shown().isEmpty());
}

// The seeded row and a unique index make the database itself reject the save. Both must be in
// place before open() and the click on Save.
void tst_frmAppointmentBlackout::failedSaveStaysOpen()
{
    // A marker that the new start marker collides with once switched off.
    m_session->db().execute(u"CREATE UNIQUE INDEX \"ndxMarkerTest\" ON \"tblAppointment\" "
                            "(\"Chart\", \"Apt\", \"Provider\", \"BlackoutEnd\")"_s);
    m_session->db().refreshSchema();
    m_session->db().execute(
        u"INSERT INTO \"tblAppointment\" (\"Chart\", \"Name\", \"Apt\", \"Slot\", \"Provider\", "
        "\"Status\", \"BlackoutEnd\") VALUES ('%%Blackout', 'Blackout', ?, 0, 'AQ', 99, -1)"_s,
        { at(10, 0) });
    open();
    QTest::mouseClick(m_dialog->cButtonSave(), Qt::LeftButton);
    QVERIFY2(m_dialog->isVisible(), "a failed save keeps the dialog open");
    QVERIFY2(!m_session->boxes().shown().isEmpty(), "the failure is reported");
    // Only the opening words are compared, so the rest of the message may differ between the
    // engines.
    QVERIFY(m_session->boxes().shown().constFirst().prompt.startsWith(
        u"Unable to save the blackout."_s));
    // One row, still with Status 99, is the seeded one: the failed save left neither of its two
    // markers behind and did not change the row it collided with.
    QCOMPARE(rows(), 1);
    QCOMPARE(m_session->value(u"SELECT \"Status\" FROM \"tblAppointment\""_s).toInt(), 99);
}

void tst_frmAppointmentBlackout::remarkRefusesNul()
{
    // A NUL pasted into the remark is refused in the box, with its own
    // message; the remark typed is saved.
    open();
    QLineEdit *remark = m_dialog->txtRemarks();
    remark->setFocus();
    QTest::keyClicks(remark, u"Lunch"_s);
    // The _s literal keeps its full length, so the clipboard text has three characters with the
    // NUL in the middle; a conversion from a plain char pointer would stop after the a.
    QApplication::clipboard()->setText(u"a\u0000b"_s);
    QTest::keyClick(remark, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(remark->text(), u"Lunch"_s);
    QCOMPARE(m_session->boxes().prompts(),
        QStringList { u"The text holds the character NUL (code 0), which no field can keep.  "
                      "Nothing was pasted."_s });
    QTest::mouseClick(m_dialog->cButtonSave(), Qt::LeftButton);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_session
                 ->value(u"SELECT \"Remarks\" FROM \"tblAppointment\" WHERE \"Apt\" = ?"_s,
                     { at(10, 0) })
                 .toString(),
        u"Lunch"_s);
    // Still the one message from the paste: saving the remaining text brought up no other.
    QCOMPARE(m_session->boxes().prompts().size(), 1);
}

// Creates the QApplication that widgets need and runs the private slots, with init() and cleanup()
// around each test.
QTEST_MAIN(tst_frmAppointmentBlackout)
#include "tst_frmappointmentblackout.moc"
