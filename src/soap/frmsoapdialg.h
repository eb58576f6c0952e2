// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "controls/clsdirty.h"

#include <QDateTime>
#include <QDialog>

#include <memory>

namespace Ui {
class frmSOAPDialg;
}

// The date, time and category of a stored note. OK stays disabled until one
// of them changes; only OK and Cancel close the dialog.
class frmSOAPDialg : public QDialog
{
    Q_OBJECT

public:
    // The categories to offer, in their order.
    explicit frmSOAPDialg(const QStringList &categories, QWidget *parent = nullptr);
    ~frmSOAPDialg() override;

    // Shows the note's values; OK starts disabled.
    void setNote(const QDateTime &when, const QString &category);
    QDate noteDate() const;
    QTime noteTime() const; // hours and minutes
    QString category() const;

    bool OK() const { return m_ok; }
    bool Dirty() const { return m_dirty.Dirty(); }
    void setDirty(bool dirty) { m_dirty.setDirty(dirty); }

protected:
    void reject() override;

private:
    void cCmd_Click(int index);

    std::unique_ptr<Ui::frmSOAPDialg> ui;
    clsDirty m_dirty;
    bool m_ok = false;
};
