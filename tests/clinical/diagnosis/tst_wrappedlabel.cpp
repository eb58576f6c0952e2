// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/diagnosis/wrappedlabel.h"

#include <QTest>

using namespace Qt::StringLiterals;

// A wrapped label keeps the heights it laid out: each must be the height a
// plain label of the same text and font gives, also after the text or the
// font changed.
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
}

void tst_WrappedLabel::heightsAsAPlainLabel()
{
    QFETCH(QString, change);
    const QString text = u"Diagnosis patterns are user-definable from Tools->Catalogs->Diagnoses"_s;
    WrappedLabel cached;
    cached.setText(text);
    QLabel plain(text);
    plain.setWordWrap(true);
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
    }
    for (int width : widths) {
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
    }
}

QTEST_MAIN(tst_WrappedLabel)
#include "tst_wrappedlabel.moc"
