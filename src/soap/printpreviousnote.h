// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

class InkConverter;
class QWidget;
class clsPatient;
class frmPatientPrintSOAP;

// Prints the patient's stored notes the user chooses in the print options:
// each under its date stamp, before the clinic's note template with its
// merge fields filled; on the printer the user picks, or in the preview
// window. Tells the user when the converter or the template is missing.
void PrintPreviousNote(
    clsPatient &patient, InkConverter &converter, frmPatientPrintSOAP &options, QWidget *parent);
