// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <memory>

// The progress window that long data operations show without waiting. The
// window itself belongs to the dialogs library; core reaches it through the
// factory the program registers at start-up (CoreSession), and uses a quiet
// stand-in when none is registered. Setting a member never fails.
class ProcessingWindow
{
public:
    virtual ~ProcessingWindow();

    virtual void setDisableCancel(bool disable) = 0; // True disables the Cancel button
    virtual void setProcess(const QString &caption) = 0; // the name of the running process
    virtual void setDocument(const QString &caption) = 0; // the item being processed
    virtual void show() = 0; // shown without waiting
    virtual void hide() = 0;

    // Shows nothing: used when no window factory is registered.
    static std::unique_ptr<ProcessingWindow> quiet();
};
