// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsstfindings.h"

#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/strings.h"

#include <QListWidget>

namespace {

const QString Separator = QStringLiteral(":  ");

} // namespace

void clsSTFindings::setResultLB(QListWidget *list)
{
    m_resultLB = list;
}

int clsSTFindings::indexOf(const QString &name) const
{
    for (int index = 0; index < m_regions.size(); ++index) {
        if (m_regions.at(index).sRegion.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

const clsSTRegion *clsSTFindings::Find(const QString &name) const
{
    const int index = indexOf(name);
    return index < 0 ? nullptr : &m_regions.at(index);
}

const clsSTRegion &clsSTFindings::Add(const QString &name, int finding, const QString &note)
{
    int index = indexOf(name);
    if (index >= 0) {
        HideFinding(m_regions.at(index));
    } else {
        clsSTRegion region;
        region.sRegion = name;
        m_regions.append(region);
        index = int(m_regions.size()) - 1;
    }
    m_regions[index].iFinding = finding;
    m_regions[index].sSensation = note;
    ShowFinding(m_regions.at(index));
    return m_regions.at(index);
}

const clsSTRegion &clsSTFindings::AddClass(const clsSTRegion &region)
{
    int index = indexOf(region.sRegion);
    if (index < 0) {
        m_regions.append(region);
        index = int(m_regions.size()) - 1;
    }
    ShowFinding(region);
    return m_regions.at(index);
}

bool clsSTFindings::Remove(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0) {
        MsgBox(QStringLiteral("Selected region not found."), MsgBoxStyle::Exclamation);
        return false;
    }
    HideFinding(m_regions.at(index));
    m_regions.removeAt(index);
    return true;
}

QString clsSTFindings::Data() const
{
    QStringList texts;
    for (const clsSTRegion &region : m_regions)
        texts.append(region.Data());
    return texts.join(u'|');
}

void clsSTFindings::setData(const QString &text)
{
    const QStringList pieces = text.split(u'|');
    for (const QString &piece : pieces) {
        const QString trimmed = Vb::trim(piece);
        if (trimmed.isEmpty())
            continue;
        clsSTRegion region;
        try {
            region.setData(trimmed);
        } catch (const SpinologError &) {
            // The region keeps what was read before the failure.
        }
        AddClass(region);
    }
}

int clsSTFindings::TranslateFindings(QStringList &lines, int first) const
{
    int next = first;
    QString text;
    for (const clsSTRegion &region : m_regions) {
        // A region without a finding of its own reads as the one before it.
        if (region.hasFindingText())
            text = region.findingText();
        bool merged = false;
        for (int line = first; line < next && line < lines.size(); ++line) {
            if (lines.at(line).startsWith(text)) {
                lines[line] += QStringLiteral(", ") + region.sRegion;
                merged = true;
                break;
            }
        }
        if (merged)
            continue;
        while (lines.size() <= next)
            lines.append(QString());
        lines[next] = text + Separator + region.sRegion;
        ++next;
    }
    return next - 1;
}

void clsSTFindings::ShowFinding(const clsSTRegion &region)
{
    if (!m_marker || !m_resultLB)
        return;
    const QString text = region.findingText();
    bool merged = false;
    for (int row = 0; row < m_resultLB->count(); ++row) {
        QListWidgetItem *line = m_resultLB->item(row);
        if (line->text().startsWith(text)) {
            line->setText(line->text() + QStringLiteral(", ") + region.sRegion);
            merged = true;
            break;
        }
    }
    if (!merged)
        m_resultLB->addItem(text + Separator + region.sRegion);
    m_marker(region.sRegion, true);
}

void clsSTFindings::HideFinding(const clsSTRegion &region)
{
    if (!m_resultLB)
        return;
    const QString &name = region.sRegion;
    for (int row = 0; row < m_resultLB->count(); ++row) {
        QListWidgetItem *line = m_resultLB->item(row);
        QString text = Vb::trim(line->text());
        const qsizetype at = text.indexOf(name);
        if (at < 0)
            continue;
        if (at >= 2 && text.at(at - 2) == u',')
            text.remove(at - 2, name.size() + 2);
        else
            text.remove(at, name.size() + 2);
        text = Vb::trim(text);
        const qsizetype colon = text.indexOf(u':');
        const QString label = colon < 0 ? text : text.left(colon + 1);
        const QString rest = colon < 0 ? QString() : Vb::trim(text.mid(colon + 1));
        if (rest.isEmpty())
            delete m_resultLB->takeItem(row);
        else
            line->setText(label + QStringLiteral("  ") + rest);
        if (m_marker)
            m_marker(name, false);
        return;
    }
}
