// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/laidoutcaptions.h"
#include "platform/widgets/windowbuttonstyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;

// A caption drawn from its stored layout looks, pixel for pixel, as Qt's own
// style draws it: generated captions are painted both ways and compared, and
// so are the windows' own controls.
class tst_LaidOutCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void generatedCaptionsLookAsTheStyleDrawsThem_data();
    void generatedCaptionsLookAsTheStyleDrawsThem();
    void controlsLookAsUnderQtsOwnStyle_data();
    void controlsLookAsUnderQtsOwnStyle();
    void keepsNoMoreThanItsCapacity();

private:
    std::unique_ptr<QStyle> m_reference;
};

namespace {

// One caption as a style is asked to draw it, and the painter it is drawn
// with.
struct Caption
{
    QString text;
    QFont font;
    QRect rect;
    int flags = 0;
    bool enabled = true;
    QPalette::ColorRole role = QPalette::NoRole;
    QPalette::ColorGroup group = QPalette::Active;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPoint origin;
    qreal scale = 1;

    // Whether the painter underlines a character of the text as its access
    // key.
    bool underlinesAccessKey() const
    {
        if (!(flags & Qt::TextShowMnemonic) || (flags & Qt::TextHideMnemonic))
            return false;
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) == u'&') {
                if (text.at(i + 1) != u'&')
                    return true;
                ++i;
            }
        }
        return false;
    }

    QString describe() const
    {
        return u"text \"%1\", font %2, rect %3,%4 %5x%6, flags %7, %8, role %9, group %10, %11, "
               u"origin %12,%13, scale %14"_s.arg(text, font.toString())
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(rect.width())
                   .arg(rect.height())
                   .arg(QString::number(flags, 16), enabled ? u"enabled"_s : u"disabled"_s)
                   .arg(int(role))
                   .arg(int(group))
                   .arg(direction == Qt::RightToLeft      ? u"right to left"_s
                           : direction == Qt::LeftToRight ? u"left to right"_s
                                                          : u"direction of the text"_s)
                   .arg(origin.x())
                   .arg(origin.y())
                   .arg(scale);
    }
};

constexpr QSize Canvas(220, 72);

// The text of a generated caption: words of letters, digits, punctuation
// and accented letters, now and then spaces at either end, access keys (one
// or two marked, an "&&", a last "&"), a tab, a line break, a word of a
// right-to-left script, empty, or longer than its rectangle.
QString generatedText(QRandomGenerator &random)
{
    static const QStringList words = { u"Chart"_s, u"Save"_s, u"Patient name:"_s, u"DOB"_s,
        u"12/31/1999"_s, u"(Cx)"_s, u"Résumé"_s, u"Ångström"_s, u"niño"_s, u"Façade"_s, u"W.C.B."_s,
        u"x-ray"_s, u"42%"_s, u"C4/5"_s, u"\"quoted\""_s, u"it's"_s, u"AVTa"_s, u"fi ffl"_s,
        u"שלום"_s, u"L5–S1"_s };
    const int shape = random.bounded(20);
    if (shape == 0)
        return {};
    QString text;
    const int count = shape == 1 ? 12 + random.bounded(8) : 1 + random.bounded(4);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += u' ';
        text += words.at(random.bounded(words.size()));
    }
    const auto somewhere = [&] { return random.bounded(text.size() + 1); };
    switch (random.bounded(16)) {
    case 0:
        text.prepend(u"  "_s);
        break;
    case 1:
        text.append(u' ');
        break;
    case 2:
        text.insert(somewhere(), u'&');
        break;
    case 3:
        text.insert(somewhere(), u"&&"_s);
        break;
    case 4:
        text.append(u'&');
        break;
    case 7:
    case 8:
        // Most of the forms' labels: "&Name", "T&ype".
        text.insert(random.bounded(qMin<qsizetype>(text.size(), 3)), u'&');
        break;
    case 9:
        text.insert(somewhere(), u'&');
        text.insert(somewhere(), u'&');
        break;
    case 5:
        text.insert(somewhere(), u'\t');
        break;
    case 6:
        text.insert(somewhere(), u'\n');
        break;
    default:
        break;
    }
    return text;
}

QFont generatedFont(QRandomGenerator &random)
{
    static const QStringList families = { u"DejaVu Sans"_s, u"DejaVu Serif"_s };
    QFont font(families.at(random.bounded(families.size())));
    if (random.bounded(2))
        font.setPointSizeF(6.5 + random.bounded(28) * 0.5);
    else
        font.setPixelSize(8 + random.bounded(20));
    font.setBold(random.bounded(4) == 0);
    font.setItalic(random.bounded(5) == 0);
    // Now and then a font that draws lines of its own.
    switch (random.bounded(12)) {
    case 0:
        font.setUnderline(true);
        break;
    case 1:
        font.setStrikeOut(true);
        break;
    case 2:
        font.setOverline(true);
        break;
    default:
        break;
    }
    return font;
}

Caption generatedCaption(QRandomGenerator &random, int alignment)
{
    static const QPalette::ColorRole roles[]
        = { QPalette::NoRole, QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
              QPalette::HighlightedText, QPalette::BrightText, QPalette::PlaceholderText };
    static const QPalette::ColorGroup groups[]
        = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
    // The flags the controls pass (a label's expanded tabs and the
    // direction of its text among them), and now and then one that changes
    // the layout.
    static const int textFlags[] = { Qt::TextSingleLine, Qt::TextDontClip, Qt::TextShowMnemonic,
        Qt::TextHideMnemonic, Qt::TextIncludeTrailingSpaces, Qt::TextExpandTabs };
    static const int directionFlags[]
        = { 0, 0, Qt::TextForceLeftToRight, Qt::TextForceRightToLeft };
    static const int layoutFlags[] = { Qt::TextWordWrap, Qt::TextJustificationForced,
        Qt::TextWrapAnywhere, Qt::TextDontPrint, Qt::TextLongestVariant };
    Caption caption;
    caption.text = generatedText(random);
    caption.font = generatedFont(random);
    caption.rect
        = QRect(random.bounded(30), random.bounded(20), random.bounded(180), random.bounded(50));
    caption.flags = alignment;
    for (const int flag : textFlags) {
        if (random.bounded(4) == 0)
            caption.flags |= flag;
    }
    // A caption marking an access key is mostly drawn with the keys shown,
    // as the controls draw theirs.
    if (caption.text.contains(u'&') && random.bounded(2) == 0)
        caption.flags |= Qt::TextShowMnemonic;
    caption.flags |= directionFlags[random.bounded(int(std::size(directionFlags)))];
    if (random.bounded(5) == 0)
        caption.flags |= layoutFlags[random.bounded(int(std::size(layoutFlags)))];
    caption.enabled = random.bounded(4) != 0;
    caption.role = roles[random.bounded(int(std::size(roles)))];
    caption.group = groups[random.bounded(int(std::size(groups)))];
    static const Qt::LayoutDirection directions[]
        = { Qt::LeftToRight, Qt::LeftToRight, Qt::RightToLeft, Qt::LayoutDirectionAuto };
    caption.direction = directions[random.bounded(int(std::size(directions)))];
    caption.origin = QPoint(random.bounded(-20, 20), random.bounded(-10, 10));
    caption.scale = random.bounded(10) == 0 ? 2 : 1;
    return caption;
}

// The caption painted by a style onto a canvas of its own.
QImage painted(
    const Caption &caption, const std::function<void(QPainter &, const QPalette &)> &draw)
{
    QImage canvas(Canvas, QImage::Format_ARGB32_Premultiplied);
    // Neither the text's colour nor the etching's.
    canvas.fill(QColor(0x9a, 0xb0, 0xc4));
    QPainter painter(&canvas);
    painter.setLayoutDirection(caption.direction);
    painter.setFont(caption.font);
    painter.setPen(QPen(QColor(0x20, 0x60, 0xa0), 1.5));
    painter.translate(caption.origin);
    painter.scale(caption.scale, caption.scale);
    QPalette palette = QApplication::palette();
    palette.setCurrentColorGroup(caption.group);
    draw(painter, palette);
    // What the style leaves the painter with matters to what is drawn next.
    painter.resetTransform();
    painter.drawText(QPointF(2, Canvas.height() - 2), u"pen after"_s);
    return canvas;
}

QImage grabbed(QWidget *(*make)())
{
    std::unique_ptr<QWidget> widget(make());
    widget->resize(widget->sizeHint().expandedTo(QSize(160, 40)));
    widget->ensurePolished();
    return widget->grab().toImage();
}

} // namespace

Q_DECLARE_METATYPE(Caption)

using MakeWidget = QWidget *(*)();
Q_DECLARE_METATYPE(MakeWidget)

void tst_LaidOutCaptions::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    WindowButtonStyle::install();
    m_reference.reset(QStyleFactory::create(u"Fusion"_s));
    QVERIFY(m_reference);
}

// Every alignment Qt knows, each drawn with generated texts, fonts,
// rectangles, text flags, palettes, layout directions and transforms; the
// reference is Qt's own style.
void tst_LaidOutCaptions::generatedCaptionsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QList<Caption>>("captions");
    const QList<std::pair<const char *, int>> horizontal = { { "unaligned", 0 },
        { "left", Qt::AlignLeft }, { "right", Qt::AlignRight }, { "hcenter", Qt::AlignHCenter },
        { "justify", Qt::AlignJustify }, { "absolute left", Qt::AlignAbsolute | Qt::AlignLeft },
        { "absolute right", Qt::AlignAbsolute | Qt::AlignRight },
        { "left and right", Qt::AlignLeft | Qt::AlignRight } };
    const QList<std::pair<const char *, int>> vertical
        = { { "unaligned", 0 }, { "top", Qt::AlignTop }, { "bottom", Qt::AlignBottom },
              { "vcenter", Qt::AlignVCenter }, { "baseline", Qt::AlignBaseline } };
    QRandomGenerator random(74);
    for (const auto &[hName, h] : horizontal) {
        for (const auto &[vName, v] : vertical) {
            QList<Caption> captions;
            for (int i = 0; i < 120; ++i)
                captions.append(generatedCaption(random, h | v));
            QTest::addRow("%s, %s", hName, vName) << captions;
        }
    }
}

void tst_LaidOutCaptions::generatedCaptionsLookAsTheStyleDrawsThem()
{
    QFETCH(const QList<Caption>, captions);
    QStyle *ours = QApplication::style();
    LaidOutCaptions alone;
    int drawnHere = 0;
    int accessKeysDrawnHere = 0;
    for (const Caption &caption : captions) {
        const QImage reference = painted(caption, [&](QPainter &painter, const QPalette &palette) {
            m_reference->drawItemText(&painter, caption.rect, caption.flags, palette,
                caption.enabled, caption.text, caption.role);
        });
        const QImage styled = painted(caption, [&](QPainter &painter, const QPalette &palette) {
            ours->drawItemText(&painter, caption.rect, caption.flags, palette, caption.enabled,
                caption.text, caption.role);
        });
        QVERIFY2(styled == reference, qPrintable(u"the style: "_s + caption.describe()));
        bool drawn = false;
        const QImage laidOut = painted(caption, [&](QPainter &painter, const QPalette &palette) {
            drawn = alone.draw(
                &painter, caption.rect, caption.flags, palette, caption.text, caption.role);
        });
        if (drawn) {
            ++drawnHere;
            accessKeysDrawnHere += caption.underlinesAccessKey();
            QVERIFY2(laidOut == reference, qPrintable(u"laid out: "_s + caption.describe()));
        } else {
            QVERIFY2(laidOut == painted(caption, [](QPainter &, const QPalette &) {}),
                qPrintable(u"drew, yet said it did not: "_s + caption.describe()));
        }
    }
    // Many captions of every alignment are drawn from their stored layout.
    QVERIFY2(drawnHere >= captions.size() / 4, qPrintable(QString::number(drawnHere)));
    // and so are captions with an underlined access key.
    QVERIFY2(accessKeysDrawnHere >= captions.size() / 40,
        qPrintable(QString::number(accessKeysDrawnHere)));
}

// What a user sees: the captions of a window's controls.
void tst_LaidOutCaptions::controlsLookAsUnderQtsOwnStyle_data()
{
    QTest::addColumn<MakeWidget>("make");
    QTest::newRow("label caption")
        << MakeWidget([]() -> QWidget * { return new QLabel(u"Patient name:"_s); });
    QTest::newRow("label with an access key") << MakeWidget([]() -> QWidget * {
        auto *label = new QLabel(u"&Chart:"_s);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    });
    QTest::newRow("label with an access key for its buddy") << MakeWidget([]() -> QWidget * {
        auto *form = new QWidget;
        auto *layout = new QHBoxLayout(form);
        auto *label = new QLabel(u"T&ype:"_s);
        auto *type = new QLineEdit;
        label->setBuddy(type);
        layout->addWidget(label);
        layout->addWidget(type);
        return form;
    });
    QTest::newRow("button with an access key")
        << MakeWidget([]() -> QWidget * { return new QPushButton(u"&Save"_s); });
    QTest::newRow("button") << MakeWidget([]() -> QWidget * { return new QPushButton(u"Save"_s); });
    QTest::newRow("disabled button") << MakeWidget([]() -> QWidget * {
        auto *button = new QPushButton(u"Delete"_s);
        button->setEnabled(false);
        return button;
    });
    QTest::newRow("check box") << MakeWidget(
        []() -> QWidget * { return new QCheckBox(u"Signed on file"_s); });
    QTest::newRow("group box title") << MakeWidget([]() -> QWidget * {
        auto *box = new QGroupBox(u"Insured"_s);
        (new QVBoxLayout(box))->addWidget(new QLabel(u"Name"_s));
        return box;
    });
    QTest::newRow("header sections") << MakeWidget([]() -> QWidget * {
        auto *table = new QTableWidget(2, 3);
        table->setHorizontalHeaderLabels({ u"Date"_s, u"Code"_s, u"Description"_s });
        table->resize(320, 120);
        return table;
    });
    QTest::newRow("tabs") << MakeWidget([]() -> QWidget * {
        auto *tabs = new QTabWidget;
        tabs->addTab(new QWidget, u"Policy"_s);
        tabs->addTab(new QWidget, u"Billing"_s);
        return tabs;
    });
    QTest::newRow("combo box") << MakeWidget([]() -> QWidget * {
        auto *combo = new QComboBox;
        combo->addItems({ u"Primary"_s, u"Secondary"_s });
        return combo;
    });
    QTest::newRow("right to left button") << MakeWidget([]() -> QWidget * {
        auto *button = new QPushButton(u"Close window"_s);
        button->setLayoutDirection(Qt::RightToLeft);
        button->setMinimumWidth(200);
        return button;
    });
}

void tst_LaidOutCaptions::controlsLookAsUnderQtsOwnStyle()
{
    QFETCH(MakeWidget, make);
    const QImage ours = grabbed(make);
    // Made again, its captions are put in place from the pixels they left.
    const QImage again = grabbed(make);
    QVERIFY(qobject_cast<WindowButtonStyle *>(QApplication::style()));
    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    const QImage reference = grabbed(make);
    WindowButtonStyle::install();
    QVERIFY(!ours.isNull());
    QVERIFY(ours == reference);
    QVERIFY(again == reference);
}

// A session's captions are many but bounded: the oldest are laid out again
// if they come back.
void tst_LaidOutCaptions::keepsNoMoreThanItsCapacity()
{
    LaidOutCaptions captions(8);
    QImage canvas(Canvas, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 30; ++i) {
            QVERIFY(captions.draw(&painter, QRect(0, 0, 200, 30), Qt::AlignLeft,
                QApplication::palette(), u"Caption %1"_s.arg(i), QPalette::WindowText));
            QVERIFY(captions.count() <= 8);
        }
    }
    QCOMPARE(captions.count(), 8);
}

QTEST_MAIN(tst_LaidOutCaptions)
#include "tst_widgets_laidoutcaptions.moc"
