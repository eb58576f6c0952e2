// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/clssection.h"

#include <QList>
#include <QString>

class QWidget;

// The sections of the vertical menu: three fixed sections ("DAILY NOTES",
// "EXAMS", "INITIAL VISITS"), each with the windows the local verbiage
// database lists for it. A heading of the vertical menu makes its section the
// active one; the per-user options list the sections by caption.
class clsTBSections
{
public:
    QString Name;
    QWidget *ParentForm = nullptr; // not owned

    // The active section, or nullptr while none is.
    clsSection *ActiveSection();
    QString Owner() const { return m_owner; }
    // Sets the owner and loads the sections.
    void setOwner(const QString &owner);
    // The description of the section at position Index + 1.
    QString SectionDescription(int Index) const;
    // Makes the section at position Index + 1 the active one, reading its
    // windows the first time.
    void Click(int Index);
    void Destroy() { m_active = 0; }
    void Display() { }
    void Property() { }
    // Direction 0 loads the sections; any other does nothing. Always 0.
    int Serialize(int Direction);

    // Fills a combo box (an empty entry first) or a list box with the
    // captions; each entry's data is the section's position (1 to 3).
    void ListSections(QWidget *list);
    // The caption of the section with that name; empty when there is none.
    QString GetSectionCaption(const QString &Key) const;
    // The name of the section at the position (1 to 3); empty when there is none.
    QString GetSectionName(int Index) const;

    // The sections in order; the three fixed ones, made when first asked.
    const QList<clsSection> &sections() const;
    // The active section's position from 1; 0 while none is.
    int activePosition() const { return m_active; }
    // Whether the last load found rows of the owner's own.
    bool ownerHasSections() const { return m_ownerHasSections; }

private:
    void addFixedSections() const;

    QString m_owner;
    mutable QList<clsSection> m_sections;
    int m_active = 0;
    bool m_ownerHasSections = false;
};
