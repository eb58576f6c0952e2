// SPDX-License-Identifier: GPL-2.0-or-later
#include "scrolledlist.h"

#include <QAbstractItemView>
#include <QTest>

int pressEndUntilAllListed(QAbstractItemView &view)
{
    QAbstractItemModel *model = view.model();
    for (;;) {
        const int listed = model->rowCount(view.rootIndex());
        QTest::keyClick(&view, Qt::Key_End);
        const int now = model->rowCount(view.rootIndex());
        if (!model->canFetchMore(view.rootIndex())) {
            // The rows the last press brought in were listed after it moved:
            // End once more goes to the very last.
            QTest::keyClick(&view, Qt::Key_End);
            return now;
        }
        if (now == listed)
            return now;
    }
}
