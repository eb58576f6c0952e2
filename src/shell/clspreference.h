// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QWidget;

// The workstation preferences, kept as texts in the settings under "sgo.ini"
// in the sections "General", "FrontDesk", "Insurance" and "PatientBilling".
// Read when the object is made and again after the preferences dialog. A
// missing key, and a value that is not a whole number from -32768 to 32767,
// gives that key's default; the other keys are not affected.
class clsPreference
{
public:
    // Reads every preference.
    clsPreference();

    QString InsPrinter;
    qint16 InsAddrCorr = 0;
    qint16 InsHCFAType = 0;
    qint16 InsPostMethod = 0;
    qint16 SaveTone = 0;
    qint16 SelText = 0;
    qint16 EnterTab = 0;
    qint16 PointAndClick = 0;
    qint16 CounterSource = 0;
    qint16 PatBillMaxPay = 0;
    qint16 PatBillCreateInterest = 0;
    qint16 PatBillDueDate = 0;
    QString PatBillPrinter;
    qint16 PatBillAddrCorr = 0;
    qint16 PatBillUseClinic = 0;

    qint16 FDRefreshSeconds() const { return m_FDRefreshSeconds; }
    void setFDRefreshSeconds(qint16 value) { m_FDRefreshSeconds = value; }
    qint16 FDLookAheadMinutes() const { return m_FDLookAheadMinutes; }
    void setFDLookAheadMinutes(qint16 value) { m_FDLookAheadMinutes = value; }

    // Reads every member from the settings. "CounterSource" is read only when
    // the public database is open: its default is 1 (SOAP notes) when no
    // billing transaction was entered in the last 90 days, else 0.
    void RefreshSettings();
    // Shows the preferences dialog (owned by `owner`) and reads the settings again.
    void Edit(QWidget *owner = nullptr);
    // Writes every member back and plays the save chime; a failure is told
    // ("Unable to save registry settings.").
    void Update();

    // Whether the settings hold the key (the dialog writes "CounterSource"
    // only when it is stored or changed, so that its default keeps following
    // the transactions).
    static bool isStored(const QString &section, const QString &key);

private:
    qint16 m_FDRefreshSeconds = 0;
    qint16 m_FDLookAheadMinutes = 0;
};
