// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/widgets/unboundrowsource.h"

#include <QString>

class frmAppointmentEdit;

// What the appointment editor's files share: the window's name in the error
// trap, the name box's prompt, and the sources of its two grids.
namespace AppointmentEditInternal {

inline const QString ObjectName = QStringLiteral("frmAppointmentEdit");
inline const QString NamePrompt = QStringLiteral("Potential Patient Name");

enum PlanColumn { PlanId = 0, PlanStatus = 1, PlanProcedures = 2, PlanSlot = 3 };
enum PatternColumn { PatternApt = 0, PatternProvider, PatternSlot, PatternPlan, PatternRemark };

// A grid source that reads the editor's working appointment or pattern.
class EditorRows : public UnboundRowSource
{
public:
    explicit EditorRows(frmAppointmentEdit &form)
        : m_form(form)
    { }

protected:
    frmAppointmentEdit &m_form;
};

// The eight plan lines of the working appointment; bookmark = line.
class PlanRows : public EditorRows
{
public:
    using EditorRows::EditorRows;
    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;
};

// The appointments of the repeat pattern; bookmark = position.
class PatternRows : public EditorRows
{
public:
    using EditorRows::EditorRows;
    void UnboundReadData(UnboundRowBuffer &rowBuf, const QVariant &start, bool prior) override;
    void UnboundWriteData(UnboundRowBuffer &rowBuf, const QVariant &writeLocation) override;
};

} // namespace AppointmentEditInternal
