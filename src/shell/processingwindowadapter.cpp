// SPDX-License-Identifier: GPL-2.0-or-later
#include "processingwindowadapter.h"

#include "controls/frmprocessing.h"

// Owns one frmProcessing for its whole life and passes each call of the ProcessingWindow interface
// straight on to it.
ProcessingWindowAdapter::ProcessingWindowAdapter()
    : m_window(std::make_unique<frmProcessing>())
{ }

// Defined here, where frmProcessing is a complete type, as unique_ptr needs to delete it.
ProcessingWindowAdapter::~ProcessingWindowAdapter() = default;

void ProcessingWindowAdapter::setDisableCancel(bool disable)
{
    m_window->setDisableCancel(disable);
}

void ProcessingWindowAdapter::setProcess(const QString &caption)
{
    m_window->setProcess(caption);
}

void ProcessingWindowAdapter::setDocument(const QString &caption)
{
    m_window->setDocument(caption);
}

void ProcessingWindowAdapter::show()
{
    m_window->show();
}

void ProcessingWindowAdapter::hide()
{
    m_window->hide();
}
