// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What a page of the SOAP note window asks of the window around it.
struct SoapPageFrame
{
    std::function<QString()> chart;
    std::function<int()> patientIndex;
    // Enables or disables a button of the window's tool bar.
    std::function<void(int button, bool enabled)> setButton;
    // Marks whether a document is open on the page (Detail and Spell Check follow).
    std::function<void(bool editing)> setEditing;
    // Empties the page's pane: editor cleared and read-only, the buttons that
    // act on a shown document disabled, the tracker clean.
    std::function<void()> resetPane;
    // Prepares the spelling for the patient before a document is shown.
    std::function<void()> initSpelling;
    // The SOAP note categories the user may choose.
    std::function<QStringList()> categories;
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
