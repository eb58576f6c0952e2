// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a page of the SOAP note window asks of the window around it. The
// tool bar is the shown page's: what a page asks of it while another page is
// shown is left to the moment the page is shown again.
struct SoapPageFrame
{
    std::function<QString()> chart;
    std::function<int()> patientIndex;
    // Enables or disables a button of the window's tool bar.
    std::function<void(int button, bool enabled)> setButton;
    // A document was opened on the page or closed (Detail and Spell Check follow).
    std::function<void(bool editing)> setEditing;
    // Empties the page's pane: editor cleared and read-only, the buttons that
    // act on a shown document disabled.
    std::function<void()> resetPane;
    // Prepares the spelling for the patient before a document is shown.
    std::function<void()> initSpelling;
    // Enables or disables the window's tab strip and tool bar together, so
    // that nothing else starts while a page waits on a long call.
    std::function<void(bool enabled)> setCommandsEnabled;
    // The SOAP note categories the user may choose.
    std::function<QStringList()> categories;
    // Maximises the window in the main window.
    std::function<void()> maximize;
};

// The buttons of the window's vertical tool bar.
namespace SoapButton {
enum {
    Save = 0,
    Delete = 1,
    Print = 2,
    Generate = 3,
    UndoChanges = 4,
    ListView = 5,
    ReportView = 6,
    Export = 7,
    SpellCheck = 8,
    Import = 9,
    Close = 10,
};
} // namespace SoapButton
