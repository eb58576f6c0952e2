// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsstfindings.h"

#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/vb/strings.h"

#include <QListWidget>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString Separator = u":  "_s;
const QString NameSeparator = u", "_s;

// Runs one operation; a failure is reported with the operation's sentence
// and ends it. False when it failed.
bool reported(const QString &sentence, const std::function<void()> &operation)
{
    try {
        operation();
        return true;
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(sentence, error.number(), error.description()),
            MsgBoxStyle::Exclamation);
        return false;
    }
}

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

const clsSTRegion *clsSTFindings::Add(const QString &name, int finding, const QString &note)
{
    int index = indexOf(name);
    const bool added = reported(u"Unable to add region."_s, [&] {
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
    });
    return added && index >= 0 ? &m_regions.at(index) : nullptr;
}

const clsSTRegion *clsSTFindings::AddClass(const clsSTRegion &region)
{
    int index = indexOf(region.sRegion);
    const bool added = reported(u"Unable to add region."_s, [&] {
        if (index < 0) {
            m_regions.append(region);
            index = int(m_regions.size()) - 1;
        }
        ShowFinding(region);
    });
    return added && index >= 0 ? &m_regions.at(index) : nullptr;
}

bool clsSTFindings::Remove(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0) {
        MsgBox(u"Selected region not found."_s, MsgBoxStyle::Exclamation);
        return false;
    }
    return reported(u"Unable to remove region."_s, [&] {
        HideFinding(m_regions.at(index));
        m_regions.removeAt(index);
    });
}

QString clsSTFindings::Data() const
{
    QStringList texts;
    reported(u"Unable to generate data string."_s, [&] {
        for (const clsSTRegion &region : m_regions)
            texts.append(region.Data());
    });
    return texts.join(u'|');
}

void clsSTFindings::setData(const QString &text)
{
    const QStringList pieces = text.split(u'|');
    for (const QString &piece : pieces) {
        const QString trimmed = Vb::trim(piece);
        if (trimmed.isEmpty())
            continue;
        // A region that fails keeps what was read before the failure.
        clsSTRegion region;
        reported(u"Unable to process data string."_s, [&] { region.setData(trimmed); });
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
                lines[line] += u", "_s + region.sRegion;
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
    reported(u"Unable to show findings."_s, [&] {
        const QString text = region.findingText();
        bool merged = false;
        for (int row = 0; row < m_resultLB->count(); ++row) {
            QListWidgetItem *line = m_resultLB->item(row);
            if (line->text().startsWith(text)) {
                line->setText(line->text() + NameSeparator + region.sRegion);
                merged = true;
                break;
            }
        }
        if (!merged)
            m_resultLB->addItem(text + Separator + region.sRegion);
        m_marker(region.sRegion, true);
    });
}

clsSTFindings::Listed clsSTFindings::listed(const QString &name) const
{
    for (int row = 0; row < m_resultLB->count(); ++row) {
        const QString text = m_resultLB->item(row)->text();
        // The names follow the last ":  " (a note may hold a colon).
        const qsizetype colon = text.lastIndexOf(Separator);
        if (colon < 0)
            continue;
        Listed line;
        line.row = row;
        line.label = text.left(colon + 1);
        line.names = Vb::trim(text.mid(colon + Separator.size())).split(NameSeparator);
        for (qsizetype i = 0; i < line.names.size(); ++i) {
            if (Vb::trim(line.names.at(i)).compare(name, Qt::CaseInsensitive) == 0) {
                line.at = i;
                return line;
            }
        }
    }
    return {};
}

void clsSTFindings::HideFinding(const clsSTRegion &region)
{
    if (!m_resultLB)
        return;
    reported(u"Unable to hide findings."_s, [&] {
        Listed line = listed(region.sRegion);
        if (line.row < 0)
            return;
        line.names.removeAt(line.at);
        if (line.names.isEmpty())
            delete m_resultLB->takeItem(line.row);
        else
            m_resultLB->item(line.row)->setText(
                line.label + u"  "_s + line.names.join(NameSeparator));
        if (m_marker)
            m_marker(region.sRegion, false);
    });
}
