// SPDX-License-Identifier: GPL-2.0-or-later
// What the forms' .ui files give assistive technology: no text with an
// escaped "&" gone wrong ("amp;Title"), and no access-key "&" in a text
// that is read rather than shown with its access key underlined. And every
// date and time box of the program is one of its date and time fields,
// whose reading of what is typed the field tests prove: no form or code
// makes a plain QDateTimeEdit, QDateEdit or QTimeEdit.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

class tst_UiForms : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void dateAndTimeBoxes_data() { texts_data(); }
    void dateAndTimeBoxes();
    void noPlainDateAndTimeBoxInCode();
};

namespace {

// The texts shown with their access key: buttons, labels, tabs and group boxes.
bool showsAccessKey(const QString &property)
{
    return property == u"text" || property == u"title" || property == u"windowTitle";
}

} // namespace

void tst_UiForms::texts_data()
{
    QTest::addColumn<QString>("file");
    QDirIterator forms(QStringLiteral(SPINOLOG_SOURCE_DIR), { u"*.ui"_s }, QDir::Files,
        QDirIterator::Subdirectories);
    while (forms.hasNext()) {
        const QString file = forms.next();
        QTest::newRow(qPrintable(file.mid(qsizetype(sizeof(SPINOLOG_SOURCE_DIR))))) << file;
    }
}

void tst_UiForms::texts()
{
    QFETCH(QString, file);
    QFile form(file);
    QVERIFY(form.open(QIODevice::ReadOnly));
    static const QRegularExpression accessKey(u"&[^&\\s]"_s);
    QXmlStreamReader xml(&form);
    QStringList faults;
    QString property; // the property or attribute whose text comes next
    QString widget;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        if (element == u"widget") {
            widget = xml.attributes().value(u"name"_s).toString();
        } else if (element == u"property" || element == u"attribute") {
            property = xml.attributes().value(u"name"_s).toString();
        } else if (element == u"string") {
            const QString text = xml.readElementText();
            const QString where = widget + u'.' + property + u": \""_s + text + u'"';
            if (text.contains(u"amp;"_s))
                faults.append(where);
            else if (!showsAccessKey(property) && text.contains(accessKey))
                faults.append(where);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; "_s)));
}

void tst_UiForms::dateAndTimeBoxes()
{
    QFETCH(QString, file);
    QFile form(file);
    QVERIFY(form.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&form);
    QStringList plain;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"widget")
            continue;
        const QStringView widgetClass = xml.attributes().value(u"class"_s);
        if (widgetClass == u"QDateTimeEdit" || widgetClass == u"QDateEdit"
            || widgetClass == u"QTimeEdit")
            plain.append(xml.attributes().value(u"name"_s).toString());
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(plain.isEmpty(), qPrintable(plain.join(u", "_s)));
}

void tst_UiForms::noPlainDateAndTimeBoxInCode()
{
    static const QRegularExpression made(u"new\\s+Q(DateTime|Date|Time)Edit\\b"_s);
    QStringList plain;
    QDirIterator sources(QStringLiteral(SPINOLOG_SOURCE_DIR), { u"*.cpp"_s, u"*.h"_s }, QDir::Files,
        QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile source(sources.next());
        QVERIFY(source.open(QIODevice::ReadOnly));
        if (made.match(QString::fromUtf8(source.readAll())).hasMatch())
            plain.append(source.fileName());
    }
    QVERIFY2(plain.isEmpty(), qPrintable(plain.join(u", "_s)));
}

QTEST_GUILESS_MAIN(tst_UiForms)
#include "tst_uiforms.moc"
