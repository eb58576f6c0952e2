// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/captionlabel.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// A caption's sizes kept for the session are the sizes QLabel gives it, for
// the first label of a caption and for every later one, and a caption
// measured under other settings is measured anew.
class tst_CaptionLabel : public QObject
{
    Q_OBJECT

private slots:
    void sizesAsQLabelGivesThem_data();
    void sizesAsQLabelGivesThem();
    void otherSettingsAreMeasuredAnew_data();
    void otherSettingsAreMeasuredAnew();
};

namespace {

using Setup = std::function<void(QLabel &)>;

// Both sizes travel together, so one comparison covers them; the defaulted operator compares
// member by member.
struct Measured
{
    QSize hint;
    QSize minimum;
    bool operator==(const Measured &) const = default;
};

// Returns plain values, which stay valid after the label is gone.
Measured measure(const QLabel &label)
{
    return { label.sizeHint(), label.minimumSizeHint() };
}

// A label set up as `setup` says, in a parent of its own, as in a window.
template<typename Label> Measured measured(const Setup &setup)
{
    // The window owns the label, and both go when the function returns. A second call therefore
    // has a new label, and a size it finds kept cannot come from the label object itself.
    QWidget window;
    auto *label = new Label(&window);
    setup(*label);
    return measure(*label);
}

// Changes just the size, so family and weight stay those of the default font.
QFont pointSize(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace

// Each row is a function and not a finished label, because the same setup has to be applied to a
// QLabel and to several caption labels. It takes a QLabel reference, which a CaptionLabel also
// satisfies.
void tst_CaptionLabel::sizesAsQLabelGivesThem_data()
{
    QTest::addColumn<Setup>("setup");
    // The inner lambda keeps its own copy of the caption, since it runs long after this function
    // has returned.
    const auto text
        = [](const QString &caption) { return [caption](QLabel &l) { l.setText(caption); }; };
    QTest::newRow("plain") << Setup(text(u"Last Name"_s));
    QTest::newRow("empty") << Setup(text(QString()));
    // With a buddy the ampersand marks a shortcut and is not drawn, so the caption is narrower
    // than in the next row, where it is shown as text. The line edit is given to the label's
    // parent, which deletes it with the window.
    QTest::newRow("mnemonic with a buddy") << Setup([](QLabel &l) {
        l.setText(u"&First Name"_s);
        l.setBuddy(new QLineEdit(l.parentWidget()));
    });
    QTest::newRow("mnemonic without a buddy") << Setup(text(u"&First Name"_s));
    QTest::newRow("two lines") << Setup(text(u"Referring Attorney\n(not representing)"_s));
    QTest::newRow("tab") << Setup(text(u"ID\tName"_s));
    QTest::newRow("indent and margin") << Setup([](QLabel &l) {
        l.setText(u"Zip"_s);
        l.setIndent(7);
        l.setMargin(3);
    });
    // With a frame and no indent set, QLabel adds an indent of its own taken from the font, so the
    // frame changes more than its own width.
    QTest::newRow("frame, no indent") << Setup([](QLabel &l) {
        l.setText(u"Chart"_s);
        l.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    });
    QTest::newRow("centred, contents margins") << Setup([](QLabel &l) {
        l.setText(u"Status"_s);
        l.setAlignment(Qt::AlignCenter);
        l.setContentsMargins(4, 1, 9, 2);
    });
    QTest::newRow("minimum width") << Setup([](QLabel &l) {
        l.setText(u"MI"_s);
        l.setMinimumWidth(120);
    });
    QTest::newRow("large font") << Setup([](QLabel &l) {
        l.setText(u"Last Name"_s);
        l.setFont(pointSize(22));
    });
    QTest::newRow("right to left") << Setup([](QLabel &l) {
        l.setText(u"City"_s);
        l.setLayoutDirection(Qt::RightToLeft);
    });
    // Measured by QLabel itself.
    QTest::newRow("rich text") << Setup(text(u"<b>Last</b> <i>Name</i>"_s));
    QTest::newRow("word wrap") << Setup([](QLabel &l) {
        l.setText(u"Diagnosis patterns are user-definable from the catalogues"_s);
        l.setWordWrap(true);
    });
}

void tst_CaptionLabel::sizesAsQLabelGivesThem()
{
    QFETCH(Setup, setup);
    // The plain QLabel is the reference, so no pixel sizes are written down and the test holds
    // under different fonts and styles.
    const Measured expected = measured<QLabel>(setup);
    // The first label of the caption measures it; the second finds it kept.
    QCOMPARE(measured<CaptionLabel>(setup), expected);
    QCOMPARE(measured<CaptionLabel>(setup), expected);
}

void tst_CaptionLabel::otherSettingsAreMeasuredAnew_data()
{
    QTest::addColumn<Setup>("first");
    QTest::addColumn<Setup>("then");
    const Setup caption = [](QLabel &l) { l.setText(u"Last Name"_s); };
    // Builds a setup that applies the common caption first and then one change. The two halves of
    // a row then differ in a single setting, which is the one that must not be overlooked when a
    // kept size is looked up.
    const auto with = [caption](std::function<void(QLabel &)> change) {
        return Setup([caption, change](QLabel &l) {
            caption(l);
            change(l);
        });
    };
    QTest::newRow("another text") << caption << Setup([](QLabel &l) {
        l.setText(u"Last Name of the Patient"_s);
    });
    QTest::newRow("another font") << caption << with([](QLabel &l) { l.setFont(pointSize(20)); });
    QTest::newRow("a margin") << caption << with([](QLabel &l) { l.setMargin(6); });
    QTest::newRow("an indent") << caption << with([](QLabel &l) { l.setIndent(15); });
    QTest::newRow("a frame") << caption << with([](QLabel &l) {
        l.setFrameStyle(QFrame::Box | QFrame::Plain);
    });
    QTest::newRow("contents margins")
        << caption << with([](QLabel &l) { l.setContentsMargins(0, 5, 0, 5); });
    QTest::newRow("a minimum height") << caption << with([](QLabel &l) { l.setMinimumHeight(60); });
}

// The first setup is measured before the second so that its sizes are already kept when the second
// one asks. A lookup that ignored the changed setting would then return the wrong sizes.
void tst_CaptionLabel::otherSettingsAreMeasuredAnew()
{
    QFETCH(Setup, first);
    QFETCH(Setup, then);
    QCOMPARE(measured<CaptionLabel>(first), measured<QLabel>(first));
    const Measured expected = measured<QLabel>(then);
    // Guards the row itself: if the change made no difference to QLabel, sizes kept for the first
    // setup would pass for the second and the test would prove nothing.
    QVERIFY(expected != measured<QLabel>(first));
    QCOMPARE(measured<CaptionLabel>(then), expected);

    // One label whose caption changes is measured for its new caption.
    QWidget window;
    auto *label = new CaptionLabel(&window);
    first(*label);
    // The result is dropped on purpose; the call makes the label work out its sizes before the
    // setup changes.
    measure(*label);
    // Applied to the same label on top of the first setup, so anything the label remembers from
    // before has to be given up.
    then(*label);
    QCOMPARE(measure(*label), expected);
}

// Labels and fonts need a QApplication, so the guiless form would not do.
QTEST_MAIN(tst_CaptionLabel)
#include "tst_widgets_captionlabel.moc"
