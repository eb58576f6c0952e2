// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

#include <optional>

// The definition of one complaint, read by its code from the general
// information rows of the local verbiage database: the header "CH~<code>"
// (description, male and female switches) and the detail "CA~<code>" (pain
// scale and improvement switches, the adjectives, aggravating and relieving
// factors it offers, its additional information).
//
// Setting the code reads the header; ReadComplaintDetail() reads the detail.
// The object is reused: setting the same code again reads nothing, so Clear()
// comes first where the definition must be read afresh. Database errors and
// switches that are not numbers reach the caller as SpinologError.
class clsComplaint
{
public:
    QString Desc;
    bool Female = false;
    bool Male = false;
    bool PainScale = false;
    bool Improve = true;
    QString Body;
    QString Adjectives;
    QString Aggravation;
    QString Relief;
    QString Info;
    QString Verbiage;

    QString code() const { return m_code; }
    // A new, non-empty code is stored and its header read.
    void setCode(const QString &code);

    // The definition's header of the code, read without a word to the user;
    // none when the catalogue lacks the code.
    static std::optional<clsComplaint> findHeader(const QString &code);

    void ReadComplaintHeader();
    void ReadComplaintDetail();
    void Clear();

private:
    void applyHeader(const QString &header);

    QString m_code;
};
