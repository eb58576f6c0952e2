// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordformdriver.h"

#include "shell/catalogue/frmcatalogrecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Polls every 5 ms for a modal record form and answers it from the queued steps; the timer keeps
// firing inside the dialog's own event loop, while the test's call is blocked.
RecordFormDriver::RecordFormDriver()
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &RecordFormDriver::poll);
    m_timer.start();
}

void RecordFormDriver::poll()
{
    auto *form = qobject_cast<frmCatalogRecord *>(QApplication::activeModalWidget());
    // A form is answered once, even if it is still up at the next tick.
    if (!form || form == m_last)
        return;
    m_last = form;
    shown << form->values();
    // With no steps left the form is cancelled, so an unexpected one cannot hang the test.
    const Step step = steps.isEmpty() ? Step { {}, false } : steps.takeFirst();
    for (auto it = step.values.cbegin(); it != step.values.cend(); ++it) {
        QWidget *field = form->findChild<QWidget *>(it.key());
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->setText(it.value().toString());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            memo->setPlainText(it.value().toString());
        else if (auto *check = qobject_cast<QCheckBox *>(field))
            check->setChecked(it.value().toBool());
    }
    if (!step.accept) {
        form->reject();
        return;
    }
    form->accept();
    if (form->isVisible()) {
        ++refusedAccepts;
        form->reject();
    }
}
