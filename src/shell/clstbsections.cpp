// SPDX-License-Identifier: GPL-2.0-or-later
#include "clstbsections.h"

#include "core/datasession.h"
#include "platform/db/database.h"
#include "platform/db/querydef.h"
#include "platform/db/recordset.h"

#include <QComboBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace {

// Holds the three fixed menu sections and tracks which one is active. Setting an owner goes
// through Serialize, which queries the owner's rows, rebuilds the list and clears the active mark;
// a reader that finds the list empty builds it through sections(). The active mark and each
// section's Index count from 1, with 0 for no active section, while Click and SectionDescription
// take positions from 0.
const QString Public = u"*PUBLIC"_s;

struct FixedSection
{
    const char *name;
    const char *caption;
    qint32 id;
    qint16 picture;
    const char *tooltip;
};

// Name, caption (also the description), id, picture and tool tip, in order.
constexpr FixedSection FixedSections[] = {
    { "DAILY NOTES", "Routine Visits", 2, 202, "Routine Visits" },
    { "EXAMS", "Exams", 3, 203, "Exams" },
    { "INITIAL VISITS", "History", 1, 201, "HISTORY" },
};

bool hasSectionRows(const QString &owner)
{
    Db::QueryDef query
        = DataSession::catalogueDatabase(u"clsTBSections"_s).queryDef(u"qrySGVGetTBSections"_s);
    query.setParameter(u"Owner"_s, owner);
    Db::Recordset rows = query.openRecordset(Db::RecordsetType::Dynaset);
    return !rows.eof();
}

} // namespace

clsSection *clsTBSections::ActiveSection()
{
    // With m_active at 2 this gives m_sections[1], the EXAMS section. The pointer refers into the
    // list, so it must not be kept across a Serialize(0).
    return m_active >= 1 && m_active <= m_sections.size() ? &m_sections[m_active - 1] : nullptr;
}

void clsTBSections::setOwner(const QString &owner)
{
    m_owner = owner;
    Serialize(0);
}

QString clsTBSections::SectionDescription(int Index) const
{
    const QList<clsSection> &all = sections();
    return Index >= 0 && Index < all.size() ? all.at(Index).Description : QString();
}

void clsTBSections::Click(int Index)
{
    // Click works on the list as it stands and does not build it, so it does nothing while the
    // list is still empty.
    if (m_sections.isEmpty() || Index < 0 || Index >= m_sections.size())
        return;
    // Destroy runs on the old section before Display on the new one, also when both are the same;
    // m_active moves only after Display has returned.
    if (clsSection *active = ActiveSection())
        active->Destroy();
    m_sections[Index].Display();
    m_active = Index + 1;
}

int clsTBSections::Serialize(int Direction)
{
    if (Direction != 0)
        return 0;
    // The user's own rows decide only which query serves; the sections are
    // the same three either way.
    m_ownerHasSections = hasSectionRows(m_owner);
    if (!m_ownerHasSections)
        hasSectionRows(Public);
    // addFixedSections appends, so without the clear a second load would leave six sections.
    m_sections.clear();
    m_active = 0;
    addFixedSections();
    return 0;
}

void clsTBSections::addFixedSections() const
{
    qint16 position = 0;
    for (const FixedSection &fixed : FixedSections) {
        clsSection section;
        section.Name = QLatin1StringView(fixed.name);
        section.Caption = QLatin1StringView(fixed.caption);
        section.Description = section.Caption;
        section.id = fixed.id;
        section.Owner = Public;
        section.ParentForm = ParentForm;
        section.Picture = fixed.picture;
        section.PictureType = 0;
        section.tooltip = QLatin1StringView(fixed.tooltip);
        // Index follows the table order and not id: DAILY NOTES gets Index 1 with id 2, INITIAL
        // VISITS Index 3 with id 1.
        section.Index = ++position;
        m_sections.append(section);
    }
}

const QList<clsSection> &clsTBSections::sections() const
{
    if (m_sections.isEmpty())
        addFixedSections();
    return m_sections;
}

void clsTBSections::ListSections(QWidget *list)
{
    if (auto *combo = qobject_cast<QComboBox *>(list)) {
        combo->clear();
        combo->addItem(QString());
        for (const clsSection &section : sections())
            combo->addItem(section.Caption, int(section.Index));
    } else if (auto *box = qobject_cast<QListWidget *>(list)) {
        box->clear();
        for (const clsSection &section : sections()) {
            // Passing box as the parent adds the item to the list and gives the list its
            // ownership.
            auto *item = new QListWidgetItem(section.Caption, box);
            item->setData(Qt::UserRole, int(section.Index));
        }
    }
}

QString clsTBSections::GetSectionCaption(const QString &Key) const
{
    for (const clsSection &section : sections()) {
        if (section.Name == Key)
            return section.Caption;
    }
    return QString();
}

QString clsTBSections::GetSectionName(int Index) const
{
    const QList<clsSection> &all = sections();
    // Position 1 is DAILY NOTES here, whereas SectionDescription reaches it with 0.
    return Index >= 1 && Index <= all.size() ? all.at(Index - 1).Name : QString();
}
