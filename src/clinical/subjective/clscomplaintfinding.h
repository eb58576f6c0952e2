// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

// One complaint of a patient's subjective record: which complaint it is and
// what was found about it at a visit. Data() is the finding's stored text,
//
//     code~Status~Severity~Frequency~PainScale~Improve~
//     <Aggravation><Relief><Adjective><PainScalePrev><ImprovePrev><Side>
//
// (on one line, nothing escaped). Reading a stored finding prepares it for
// the next visit: the pain and improvement found then become the last
// reported values and the current ones start at 0.
class clsComplaintFinding
{
public:
    clsComplaintFinding() = default;

    QString code() const { return m_code; }
    void setCode(const QString &value) { m_code = value; }
    QString Status() const { return m_status; }
    void setStatus(const QString &value) { m_status = value; }
    QString Severity() const { return m_severity; }
    void setSeverity(const QString &value) { m_severity = value; }
    QString Frequency() const { return m_frequency; }
    void setFrequency(const QString &value) { m_frequency = value; }
    float PainScale() const { return m_painScale; }
    void setPainScale(float value) { m_painScale = value; }
    float PainScalePrev() const { return m_painScalePrev; }
    void setPainScalePrev(float value) { m_painScalePrev = value; }
    int Improve() const { return m_improve; }
    void setImprove(int value) { m_improve = value; }
    int ImprovePrev() const { return m_improvePrev; }
    void setImprovePrev(int value) { m_improvePrev = value; }
    // "~"-joined ids; " " for none.
    QString Aggravation() const { return m_aggravation; }
    void setAggravation(const QString &value) { m_aggravation = value; }
    QString Relief() const { return m_relief; }
    void setRelief(const QString &value) { m_relief = value; }
    // The complaint's detail sets (see detailsets.h); " " for none.
    QString Adjective() const { return m_adjective; }
    void setAdjective(const QString &value) { m_adjective = value; }
    // "L", "R", "B", "M" or " " for no side.
    QString Side() const { return m_side; }
    void setSide(const QString &value) { m_side = value; }

    // The stored text of the current values; changes nothing.
    QString Data() const;
    // Reads a stored text into the fields, then carries the pain and
    // improvement forward. Fields the text does not reach keep their values.
    // A text that breaks off early is reported ("Error Searching Data
    // String.") and read as far as it goes.
    void setData(const QString &data);
    // Reads a stored text into the fields as the visit that wrote it left
    // them, without carrying anything forward (the note of that visit).
    void readStored(const QString &data);

private:
    QString m_code;
    QString m_status = QStringLiteral("NP");
    QString m_severity;
    QString m_frequency;
    float m_painScale = 0;
    float m_painScalePrev = 0;
    int m_improve = 0;
    int m_improvePrev = 0;
    QString m_aggravation;
    QString m_relief;
    QString m_adjective;
    QString m_side;
};
