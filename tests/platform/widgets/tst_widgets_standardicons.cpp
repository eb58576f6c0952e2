// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/widgets/standardicons.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>

using namespace Qt::StringLiterals;

// The style's icons are made once and shared, and follow a change of style.
class tst_StandardIcons : public QObject
{
    Q_OBJECT

private slots:
    void oneIconForEveryForm();
    void aNewStyleMakesNewIcons();
};

void tst_StandardIcons::oneIconForEveryForm()
{
    const QIcon first = StandardIcons::icon(QStyle::SP_DirIcon);
    QVERIFY(!first.isNull());
    QCOMPARE(StandardIcons::icon(QStyle::SP_DirIcon).cacheKey(), first.cacheKey());
    QVERIFY(StandardIcons::icon(QStyle::SP_FileIcon).cacheKey() != first.cacheKey());
    // A picture drawn once is not drawn again.
    QCOMPARE(StandardIcons::pixmap(QStyle::SP_DirIcon, 16).cacheKey(),
        StandardIcons::pixmap(QStyle::SP_DirIcon, 16).cacheKey());
}

void tst_StandardIcons::aNewStyleMakesNewIcons()
{
    const qint64 before = StandardIcons::icon(QStyle::SP_DirIcon).cacheKey();
    QApplication::setStyle(QStyleFactory::create(u"Windows"_s));
    const QIcon after = StandardIcons::icon(QStyle::SP_DirIcon);
    QVERIFY(!after.isNull());
    QVERIFY(after.cacheKey() != before);
}

QTEST_MAIN(tst_StandardIcons)
#include "tst_widgets_standardicons.moc"
