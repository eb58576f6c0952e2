// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/diagnosis/wrappedlabel.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A wrapped label keeps the heights it laid out for the session: each must
// be the height a plain label of the same text and font gives, also after
// the text, the font or the margins changed, and for another label showing
// the same text in its own way.
class tst_WrappedLabel : public QObject
{
    Q_OBJECT

private slots:
    void heightsAsAPlainLabel_data();
    void heightsAsAPlainLabel();
};

void tst_WrappedLabel::heightsAsAPlainLabel_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("as made") << QString();
    QTest::newRow("a longer text") << u"text"_s;
    QTest::newRow("a larger font") << u"font"_s;
    QTest::newRow("contents margins") << u"margins"_s;
    QTest::newRow("a margin and an indent") << u"indent"_s;
    QTest::newRow("centred") << u"alignment"_s;
}

void tst_WrappedLabel::heightsAsAPlainLabel()
{
    QFETCH(QString, change);
    const QString text = u"Diagnosis patterns are user-definable from Tools->Catalogs->Diagnoses"_s;
    // One label is changed, another of the same text is not: each keeps its
    // own heights.
    WrappedLabel cached;
    cached.setText(text);
    WrappedLabel unchanged;
    unchanged.setText(text);
    QLabel plain(text);
    plain.setWordWrap(true);
    QLabel plainUnchanged(text);
    plainUnchanged.setWordWrap(true);
    const int widths[] = { 40, 120, 300, 900 };
    // Heights asked before the change, as a window's layouts ask them.
    for (int width : widths)
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
    if (change == u"text") {
        cached.setText(text + u" and then Patterns, five times over"_s.repeated(5));
        plain.setText(cached.text());
    } else if (change == u"font") {
        QFont larger = cached.font();
        larger.setPointSize(larger.pointSize() * 2);
        cached.setFont(larger);
        plain.setFont(larger);
    } else if (change == u"margins") {
        for (QLabel *label : std::initializer_list<QLabel *> { &cached, &plain })
            label->setContentsMargins(7, 11, 13, 5);
    } else if (change == u"indent") {
        for (QLabel *label : std::initializer_list<QLabel *> { &cached, &plain }) {
            label->setMargin(6);
            label->setIndent(25);
        }
    } else if (change == u"alignment") {
        for (QLabel *label : std::initializer_list<QLabel *> { &cached, &plain })
            label->setAlignment(Qt::AlignCenter);
    }
    for (int width : widths) {
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
        QCOMPARE(unchanged.heightForWidth(width), plainUnchanged.heightForWidth(width));
    }
}

QTEST_MAIN(tst_WrappedLabel)
#include "tst_wrappedlabel.moc"
