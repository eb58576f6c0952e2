// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "soap/inkconverter.h"
#include "soap/narrativeservice.h"
#include "soap/notewriterregistry.h"

#include <QString>
#include <QVariant>

// What the SOAP note window needs of the application shell: saving and
// closing the patient's other windows before a note, the user's options and
// name, the main window's step-through mode, the front desk and the ink
// converter; and the note writers every clinical folder registers. The shell
// gives the window its implementation when it registers the window kind; this
// base class is the quiet stand-in (nothing else open, the options' initial
// values, our pass-through converter).
class SoapNoteHost
{
public:
    // The per-user options the note window reads, by their index.
    enum Option {
        INITIAL = 5,
        TONEDIR = 8,
        TONELRB = 9,
        TONETYPE = 10,
        ROMORDER = 11,
        CUSTOMDX = 12,
        SUBNPSINT = 13,
    };

    SoapNoteHost();
    virtual ~SoapNoteHost();
    SoapNoteHost(const SoapNoteHost &) = delete;
    SoapNoteHost &operator=(const SoapNoteHost &) = delete;

    // Saves and closes every other window of the chart; false when one of
    // them could not be saved (it stays open, and no note is written).
    virtual bool SaveAndCloseOtherPatientForms(const QString &chart);
    // The user's option of the index, as stored.
    virtual QVariant GetOption(int index) const;
    // The signed-in user's name, written into EnteredBy.
    virtual QString currentUserName() const;
    // Ends the main window's step-through note mode.
    virtual void CancelQuaddle() { }
    // Shows the front desk and gives it the focus.
    virtual void ShowFrontDesk() { }
    virtual InkConverter &inkConverter();

    // The narrative service of the run, made on first use through the
    // factory and initialised once. Throws when it cannot be made (nothing
    // is kept then, and the next use tries again); a service whose
    // initialisation failed is dropped too, so it is never used as if it had
    // succeeded.
    NarrativeService &narrativeService();
    // The error number when the service cannot be made ("can't create object").
    static constexpr int NarrativeServiceNotMade = 429;
    // Replaces the factory; the default makes our template generator over the
    // narrative templates folder.
    void setNarrativeServiceFactory(NarrativeServiceFactory factory);

    NoteWriterRegistry &noteWriters() { return m_writers; }
    const NoteWriterRegistry &noteWriters() const { return m_writers; }

private:
    NoteWriterRegistry m_writers;
    PassThroughInkConverter m_converter;
    NarrativeServiceFactory m_narrativeFactory;
    std::unique_ptr<NarrativeService> m_narrativeService;
};
