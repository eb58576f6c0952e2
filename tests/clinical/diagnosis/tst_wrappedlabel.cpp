// SPDX-License-Identifier: GPL-2.0-or-later
#include "clinical/diagnosis/wrappedlabel.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A plain wrapped label made now as the label is set: a label measures its
// own sizes once, and keeps them through a change of its width limits.
void setAsPlain(QLabel &plain, const QLabel &label)
{
    plain.setWordWrap(true);
    plain.setText(label.text());
    plain.setFont(label.font());
    // The frame first: the contents margins read back include it.
    plain.setFrameStyle(label.frameStyle());
    plain.setContentsMargins(label.contentsMargins());
    plain.setMargin(label.margin());
    plain.setIndent(label.indent());
    plain.setAlignment(label.alignment());
    plain.setMinimumWidth(label.minimumWidth());
    plain.setMaximumWidth(label.maximumWidth());
    plain.setBuddy(label.buddy());
}

} // namespace

// A wrapped label keeps the heights and its own sizes it laid out for the
// session: each must be what a plain label of the same text and font gives,
// also after the text, the font, the margins, the frame, the width limits or
// the mnemonic changed, and for another label showing the same text in its
// own way.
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
    QTest::newRow("a frame") << u"frame"_s;
    QTest::newRow("width limits") << u"limits"_s;
    QTest::newRow("width limits of a label measured") << u"measured, limits"_s;
    QTest::newRow("an access key with a buddy") << u"buddy"_s;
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
    QCOMPARE(cached.sizeHint(), plain.sizeHint());
    QCOMPARE(cached.minimumSizeHint(), plain.minimumSizeHint());
    QLabel buddy;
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
    } else if (change == u"frame") {
        for (QLabel *label : std::initializer_list<QLabel *> { &cached, &plain })
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
    } else if (change.endsWith(u"limits")) {
        if (change.startsWith(u"measured")) {
            // A text no label showed: this label measures it itself first.
            cached.setText(text + u" (measured)"_s);
            plain.setText(cached.text());
            QCOMPARE(cached.sizeHint(), plain.sizeHint());
        }
        for (QLabel *label : std::initializer_list<QLabel *> { &cached, &plain }) {
            label->setMinimumWidth(60);
            label->setMaximumWidth(150);
        }
    } else if (change == u"buddy") {
        for (QLabel *label : std::initializer_list<QLabel *> { &cached, &plain }) {
            label->setText(u"&"_s + text);
            label->setBuddy(&buddy);
        }
    }
    for (int width : widths) {
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
        QCOMPARE(cached.heightForWidth(width), plain.heightForWidth(width));
        QCOMPARE(unchanged.heightForWidth(width), plainUnchanged.heightForWidth(width));
    }
    QLabel plainNow;
    setAsPlain(plainNow, cached);
    QCOMPARE(cached.sizeHint(), plainNow.sizeHint());
    QCOMPARE(cached.minimumSizeHint(), plainNow.minimumSizeHint());
    QCOMPARE(unchanged.sizeHint(), plainUnchanged.sizeHint());
    QCOMPARE(unchanged.minimumSizeHint(), plainUnchanged.minimumSizeHint());
}

QTEST_MAIN(tst_WrappedLabel)
#include "tst_wrappedlabel.moc"
