// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QWidget>

class QComboBox;
class QLineEdit;

// Entry of a graded X-ray finding: a row per step of its scale (Mild,
// Moderate, Severe, or Grade 1 to 4), each with its preposition ("at" or
// "between") and its levels. The value is the finding's text, a segment per
// step with levels: "Mild at C5.  Severe between C6 and C7.  ".
class GradedFindingEdit : public QWidget
{
    Q_OBJECT

public:
    explicit GradedFindingEdit(QWidget *parent = nullptr);
    ~GradedFindingEdit() override;

    // The grade scale (four steps) instead of the severities.
    void setGrades(bool grades);
    bool grades() const { return m_grades; }

    // A text not in the graded form is kept as it is unless the user edits a row.
    void setValue(const QString &value);
    QString value() const;
    // The first row whose levels hold a full stop or "|", or -1.
    int invalidRow() const;
    QLineEdit *levels(int step) const { return m_levels.at(step); }
    QComboBox *preposition(int step) const { return m_prepositions.at(step); }

Q_SIGNALS:
    void edited();

private:
    void build();

    bool m_grades = false;
    QString m_original;
    bool m_edited = false;
    QList<QComboBox *> m_prepositions; // children
    QList<QLineEdit *> m_levels; // children
};
