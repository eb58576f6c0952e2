// SPDX-License-Identifier: GPL-2.0-or-later
#include "gradedfindingedit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {

// Edits a graded finding as rows of preposition and levels, and turns the rows to and from one
// text. build() makes a row for each step from stepsOf(), whose words serve as labels and as the
// words found and written in the text. setValue() keeps the whole text and fills the rows it
// recognises; value() gives that text back until the user changes a row, then composes a new one
// from the rows alone. Choose the scale with setGrades() before setValue(), because a change of
// scale rebuilds the rows empty.
QStringList stepsOf(bool grades)
{
    if (grades)
        return { u"Grade 1"_s, u"Grade 2"_s, u"Grade 3"_s, u"Grade 4"_s };
    return { u"Mild"_s, u"Moderate"_s, u"Severe"_s };
}

} // namespace

GradedFindingEdit::GradedFindingEdit(QWidget *parent)
    : QWidget(parent)
{
    build();
}

GradedFindingEdit::~GradedFindingEdit() = default;

void GradedFindingEdit::setGrades(bool grades)
{
    if (grades == m_grades)
        return;
    m_grades = grades;
    build();
}

void GradedFindingEdit::build()
{
    // setGrades() runs this again, so the old rows and layout go first: a widget holds one layout,
    // and the two lists would otherwise keep pointers to deleted children.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    delete layout();
    m_prepositions.clear();
    m_levels.clear();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(2, 1);
    const QStringList steps = stepsOf(m_grades);
    QWidget *previous = nullptr;
    for (int step = 0; step < steps.size(); ++step) {
        auto *label = new QLabel(steps.at(step), this);
        auto *preposition = new QComboBox(this);
        preposition->setObjectName(u"cboPreposition_"_s + QString::number(step));
        preposition->addItems({ u"at"_s, u"between"_s });
        preposition->setAccessibleName(steps.at(step) + u" preposition"_s);
        auto *levels = new QLineEdit(this);
        levels->setObjectName(u"txtLevels_"_s + QString::number(step));
        levels->setAccessibleName(steps.at(step) + u" levels"_s);
        levels->setPlaceholderText(u"e.g. C5 and C6"_s);
        label->setBuddy(levels);
        grid->addWidget(label, step, 0);
        grid->addWidget(preposition, step, 1);
        grid->addWidget(levels, step, 2);
        if (previous)
            setTabOrder(previous, preposition);
        setTabOrder(preposition, levels);
        previous = levels;
        const auto mark = [this] {
            m_edited = true;
            Q_EMIT edited();
        };
        // textEdited and activated fire for the user's input, not for setText() or
        // setCurrentIndex(), so filling the rows in setValue() does not count as an edit.
        connect(levels, &QLineEdit::textEdited, this, mark);
        connect(preposition, &QComboBox::activated, this, mark);
        m_prepositions.append(preposition);
        m_levels.append(levels);
    }
}

void GradedFindingEdit::setValue(const QString &value)
{
    static const QRegularExpression segment(
        u"(Mild|Moderate|Severe|Grade [1-4]) (at|between) ([^.]*)\\."_s);
    m_original = value;
    m_edited = false;
    const QStringList steps = stepsOf(m_grades);
    for (int step = 0; step < steps.size(); ++step) {
        const QSignalBlocker quiet(m_prepositions.at(step));
        m_prepositions.at(step)->setCurrentIndex(0);
        m_levels.at(step)->clear();
    }
    for (auto match = segment.globalMatch(value); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // A step of the other scale is passed over: with the severities shown, "Grade 2 at C5."
        // fills no row but stays in m_original.
        const int step = int(steps.indexOf(found.captured(1)));
        if (step < 0)
            continue;
        const QSignalBlocker quiet(m_prepositions.at(step));
        m_prepositions.at(step)->setCurrentText(found.captured(2));
        m_levels.at(step)->setText(found.captured(3).trimmed());
    }
}

QString GradedFindingEdit::value() const
{
    if (!m_edited)
        return m_original;
    const QStringList steps = stepsOf(m_grades);
    QString text;
    for (int step = 0; step < steps.size(); ++step) {
        const QString levels = m_levels.at(step)->text().simplified();
        if (!levels.isEmpty())
            text += steps.at(step) + u' ' + m_prepositions.at(step)->currentText() + u' ' + levels
                + u".  "_s;
    }
    return text;
}

int GradedFindingEdit::invalidRow() const
{
    for (int step = 0; step < m_levels.size(); ++step) {
        // A full stop would end the segment early when setValue() reads the text again: "C5. C6"
        // would come back as "C5".
        const QString levels = m_levels.at(step)->text();
        if (levels.contains(u'.') || levels.contains(u'|'))
            return step;
    }
    return -1;
}
