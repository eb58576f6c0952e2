// SPDX-License-Identifier: GPL-2.0-or-later
#include "processingwindow.h"

namespace {

// Every override does nothing, so a long operation can report progress without first checking for
// a window.
class QuietProcessingWindow : public ProcessingWindow
{
public:
    void setDisableCancel(bool) override { }
    void setProcess(const QString &) override { }
    void setDocument(const QString &) override { }
    void show() override { }
    void hide() override { }
};

} // namespace

ProcessingWindow::~ProcessingWindow() = default;

// Each call makes a new object, which the caller owns.
std::unique_ptr<ProcessingWindow> ProcessingWindow::quiet()
{
    return std::make_unique<QuietProcessingWindow>();
}
