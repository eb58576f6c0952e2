// SPDX-License-Identifier: GPL-2.0-or-later
#include "clstbsections.h"

#include <QComboBox>
#include <QListWidget>

void clsTBSections::setOwner(const QString &owner)
{
    m_owner = owner;
    Serialize();
}

void clsTBSections::Display() { }

void clsTBSections::Serialize() const
{
    if (!m_sections.isEmpty())
        return;
    m_sections = {
        { QStringLiteral("DAILY NOTES"), QStringLiteral("Routine Visits"),
            QStringLiteral("Routine Visits"), 2, 202, QStringLiteral("Routine Visits"), 1 },
        { QStringLiteral("EXAMS"), QStringLiteral("Exams"), QStringLiteral("Exams"), 3, 203,
            QStringLiteral("Exams"), 2 },
        { QStringLiteral("INITIAL VISITS"), QStringLiteral("History"), QStringLiteral("History"), 1,
            201, QStringLiteral("HISTORY"), 3 },
    };
}

const QList<clsTBSections::Section> &clsTBSections::sections() const
{
    Serialize();
    return m_sections;
}

void clsTBSections::ListSections(QWidget *list)
{
    if (auto *combo = qobject_cast<QComboBox *>(list)) {
        combo->clear();
        combo->addItem(QString());
        for (const Section &section : sections())
            combo->addItem(section.Caption, int(section.Index));
    } else if (auto *box = qobject_cast<QListWidget *>(list)) {
        box->clear();
        for (const Section &section : sections()) {
            auto *item = new QListWidgetItem(section.Caption, box);
            item->setData(Qt::UserRole, int(section.Index));
        }
    }
}

QString clsTBSections::GetSectionCaption(const QString &Key) const
{
    for (const Section &section : sections()) {
        if (section.Name == Key)
            return section.Caption;
    }
    return QString();
}

QString clsTBSections::GetSectionName(int Index) const
{
    const QList<Section> &all = sections();
    return Index >= 1 && Index <= all.size() ? all.at(Index - 1).Name : QString();
}
