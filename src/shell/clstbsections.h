// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;

// The sections of the vertical menu: three fixed sections with their
// captions, listed by the per-user options. The vertical menu itself shows
// them; until it exists Display shows nothing.
class clsTBSections
{
public:
    struct Section
    {
        QString Name;
        QString Caption;
        QString Description;
        qint32 id = 0;
        qint16 Picture = 0;
        QString tooltip;
        qint16 Index = 0;
    };

    QString Name;
    QWidget *ParentForm = nullptr; // not owned

    QString Owner() const { return m_owner; }
    // Sets the owner and loads the sections.
    void setOwner(const QString &owner);
    void Display();

    // Fills a combo box (an empty entry first) or a list box with the
    // captions; each entry's data is the section's position (1 to 3).
    void ListSections(QWidget *list);
    // The caption of the section with that name; empty when there is none.
    QString GetSectionCaption(const QString &Key) const;
    // The name of the section at the position (1 to 3); empty when there is none.
    QString GetSectionName(int Index) const;

    const QList<Section> &sections() const;

private:
    void Serialize() const;

    QString m_owner;
    mutable QList<Section> m_sections;
};
