// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/fieldrefusal.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>

#include <functional>

class EditedRecord;
class QButtonGroup;
class QDateTime;
class QPlainTextEdit;
class QWidget;

namespace Ui {
class NYC4Page;
}

// The boxes of a C-4 report on its page: they show a report and give it back
// in the form NYC4Reports reads and writes, take a new report's values, are
// enabled or not (a box that cannot be typed into is grey), and follow the
// four checks that govern other boxes. Every change the user makes to them
// is told through `changed`. The percent box takes whole numbers from 0 to
// 100, checked when it is left or before a save.
class NYC4Fields : public QObject, private FieldRefusal::TypedEntry
{
    Q_OBJECT

public:
    // `form` is the form set up on `page`; `record` is the report the page
    // shows (while it fills the boxes, the typing limits let a longer
    // stored text through).
    NYC4Fields(QWidget *page, Ui::NYC4Page *form, const EditedRecord &record,
        std::function<void()> changed);
    ~NYC4Fields() override;

    // Every box from the report; run with the record filling quietly.
    void show(const QVariantMap &report);
    QVariantMap values() const;
    // A new report's values, its dates `moment`.
    void reset(const QDateTime &moment);
    void enable(bool enable);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectBoxes();
    void limitTyping(QPlainTextEdit *box, int limit);
    QButtonGroup *options(const QString &control) const;
    void setOption(QButtonGroup *group, int position);
    void followChecks();
    // Enabled or not, white or grey.
    void paintBox(QWidget *box, bool enabled);
    // The box's background only.
    void paint(QWidget *box, bool enabled);
    void percentLeft();
    // A save with the focus in the percent box reads it as leaving it does.
    bool takeTyped() override;

    Ui::NYC4Page *ui; // not owned: the page's form
    const EditedRecord &m_record; // not owned: the page's
    std::function<void()> m_changed;
    QButtonGroup *m_interval = nullptr; // children
    QButtonGroup *m_provider = nullptr;
    QButtonGroup *m_disability = nullptr;
    // The page's control of each column, by the column's control name.
    QHash<QString, QWidget *> m_controls;
};
