// SPDX-License-Identifier: GPL-2.0-or-later
#include "complaintlist.h"

#include "platform/widgets/flexgrid.h"

using namespace Qt::StringLiterals;

namespace {

// Keeps the list of findings and the grid rows in step, with the hidden code column leading from a
// row back to its finding. append() and remove() change both sides, while showRow() and
// removeRow() touch the grid alone. clear() also lays out the columns the other methods write to,
// so it has to run before rows are added.
constexpr int ComplaintColumn = 0;
constexpr int CodeColumn = 1;
constexpr int SideColumn = 2;
constexpr int StatusColumn = 3;

// Twips of the old layouts, as pixels at 96 dots per inch.
int pixels(int twips)
{
    // An inch is 1440 twips, so a pixel is 15; the division drops the remainder, as in 2500 to
    // 166.
    return twips / 15;
}

} // namespace

ComplaintList::ComplaintList(FlexGrid *grid)
    : m_grid(grid)
{ }

void ComplaintList::clear()
{
    m_findings.clear();
    m_grid->setRedraw(false);
    m_grid->setCols(4);
    // Cutting the grid to one row drops the complaint rows and leaves the header.
    m_grid->setRows(1);
    m_grid->setFixedRows(1);
    m_grid->setTextMatrix(0, ComplaintColumn, u"Complaints"_s);
    m_grid->setTextMatrix(0, CodeColumn, QString());
    m_grid->setTextMatrix(0, SideColumn, u"Side"_s);
    m_grid->setTextMatrix(0, StatusColumn, u"Status"_s);
    m_grid->setColWidth(ComplaintColumn, pixels(2500));
    m_grid->setColHidden(CodeColumn, true);
    m_grid->setColWidth(SideColumn, pixels(600));
    m_grid->setColWidth(StatusColumn, pixels(3500));
    m_grid->setRedraw(true);
}

ComplaintList::FindingPtr ComplaintList::finding(const QString &code) const
{
    for (const FindingPtr &finding : m_findings) {
        if (finding->code().compare(code, Qt::CaseInsensitive) == 0)
            return finding;
    }
    return nullptr;
}

bool ComplaintList::isComplaintRow(int row) const
{
    return row >= m_grid->fixedRows() && row < m_grid->rows();
}

QString ComplaintList::code(int row) const
{
    return m_grid->textMatrix(row, CodeColumn);
}

QString ComplaintList::description(int row) const
{
    return m_grid->textMatrix(row, ComplaintColumn);
}

int ComplaintList::rowOf(const QString &code) const
{
    // The search includes the header, whose code cell clear() leaves empty.
    for (int row = 0; row < m_grid->rows(); ++row) {
        if (m_grid->textMatrix(row, CodeColumn) == code)
            return row;
    }
    return -1;
}

void ComplaintList::select(int row)
{
    m_grid->setCurrentCell(row, ComplaintColumn);
}

int ComplaintList::append(
    const FindingPtr &finding, const QString &description, const QString &status)
{
    m_findings.append(finding);
    // The old row count is the index of the new last row: with the header alone it is 1.
    const int row = m_grid->rows();
    m_grid->setRows(row + 1);
    showRow(row, *finding, description, status);
    return row;
}

void ComplaintList::showRow(
    int row, const clsComplaintFinding &finding, const QString &description, const QString &status)
{
    m_grid->setTextMatrix(row, ComplaintColumn, description);
    m_grid->setTextMatrix(row, CodeColumn, finding.code());
    m_grid->setTextMatrix(row, SideColumn, finding.Side());
    m_grid->setTextMatrix(row, StatusColumn, status);
}

void ComplaintList::remove(int row)
{
    // The finding is looked up through the row's code, so this comes before the row goes;
    // afterwards the same index would mean the row that moved up.
    m_findings.removeOne(finding(code(row)));
    m_grid->removeItem(row);
}

void ComplaintList::removeRow(int row)
{
    m_grid->removeItem(row);
}
