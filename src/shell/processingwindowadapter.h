// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "core/processingwindow.h"

#include <memory>

class frmProcessing;

// The progress window of the dialogs library as the core services ask for
// it: start-up registers a factory of these with the core session.
class ProcessingWindowAdapter : public ProcessingWindow
{
public:
    ProcessingWindowAdapter();
    ~ProcessingWindowAdapter() override;

    void setDisableCancel(bool disable) override;
    void setProcess(const QString &caption) override;
    void setDocument(const QString &caption) override;
    void show() override;
    void hide() override;

    frmProcessing &window() const { return *m_window; }

private:
    std::unique_ptr<frmProcessing> m_window;
};
