// SPDX-License-Identifier: GPL-2.0-or-later
#include "recordlistsource.h"

#include "patient/recordlistpicker.h"

// Clears the picker's pointer to this source, which its methods test before use.
RecordListSource::~RecordListSource()
{
    if (m_picker)
        m_picker->m_source = nullptr;
}
