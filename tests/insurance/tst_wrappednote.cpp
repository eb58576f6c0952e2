// SPDX-License-Identifier: GPL-2.0-or-later
#include "insurance/wrappednote.h"

#include <QFont>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The policy window's wrapped notes show their whole text at every width a
// layout may give them, without making that layout ask for heights for
// widths; a new text or font is measured anew.
class tst_WrappedNote : public QObject
{
    Q_OBJECT

private slots:
    void wholeTextAtEveryWidth_data();
    void wholeTextAtEveryWidth();
    void newTextAndFontMeasuredAnew();
};

namespace {

const QString LongNote = u"Notice:  Dropdown menu shows history only.  Only the top item in "
                         "the list is used for analysis.  Additional carriers can keep entries "
                         "of their own.  Enter your office as a pseudo-carrier to track "
                         "internally financed cash patients."_s;

// The height the note's text needs when wrapped at the note's width.
int neededHeight(const QLabel &note)
{
    QLabel plain;
    plain.setWordWrap(true);
    plain.setFont(note.font());
    plain.setText(note.text());
    return plain.heightForWidth(note.width());
}

} // namespace

void tst_WrappedNote::wholeTextAtEveryWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extraWidth");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("long, at its measure") << LongNote << 0 << 0;
    QTest::newRow("long, wider") << LongNote << 300 << 0;
    QTest::newRow("long, small font") << LongNote << 0 << 7;
    QTest::newRow("short, one line") << u"Transfer %: 100%"_s << 0 << 0;
    QTest::newRow("short, wider") << u"Transfer %: 100%"_s << 500 << 0;
}

void tst_WrappedNote::wholeTextAtEveryWidth()
{
    QFETCH(QString, text);
    QFETCH(int, extraWidth);
    QFETCH(int, pointSize);

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *note = new WrappedNote(&form);
    if (pointSize > 0) {
        QFont font = note->font();
        font.setPointSize(pointSize);
        note->setFont(font);
    }
    note->setText(text);
    layout->addWidget(note);
    layout->addStretch();
    QVERIFY(!layout->hasHeightForWidth());

    // The smallest the layout allows, and wider.
    form.resize(form.minimumSizeHint() + QSize(extraWidth, 0));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(note->height() >= neededHeight(*note),
        qPrintable(u"%1 high, %2 needed at %3"_s.arg(note->height())
                       .arg(neededHeight(*note))
                       .arg(note->width())));
    QCOMPARE(note->minimumSizeHint(), note->sizeHint());
}

void tst_WrappedNote::newTextAndFontMeasuredAnew()
{
    WrappedNote note;
    note.setText(u"Short."_s);
    const QSize shortNote = note.sizeHint();
    note.setText(LongNote);
    const QSize longNote = note.sizeHint();
    QVERIFY(longNote.height() > shortNote.height());
    QVERIFY(longNote.width() > shortNote.width());

    QFont larger = note.font();
    larger.setPointSize(larger.pointSize() * 2);
    note.setFont(larger);
    QVERIFY(note.sizeHint().height() > longNote.height());
}

QTEST_MAIN(tst_WrappedNote)
#include "tst_wrappednote.moc"
