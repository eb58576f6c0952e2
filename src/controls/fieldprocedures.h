// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QWidget;

namespace Db {
class Database;
class Recordset;
} // namespace Db

// Shared procedures for showing people and addresses and for filling lists.
//
// The three formatters trim their value and write the result back into the
// caller's variable when given one (a non-const QVariant); given a constant
// or a temporary they only return it. Null is the data layer's Null.

// Trimmed length 7: "###-####"; 10: "(###) ###-####"; more: the area code,
// the number and " x" with an extension of up to five characters; other
// lengths as trimmed. Leading zeros are kept, and a number that is already
// formatted is not formatted twice. Null gives "" and stays Null.
QString FormatPhoneNumber(QVariant &value);
QString FormatPhoneNumber(const QVariant &value);
// What follows a phone number wherever one is shown with its extension: " x"
// and the extension as given, or nothing when it is Null, empty or blanks,
// so that a number without an extension never ends in a lone " x".
QString PhoneExtensionSuffix(const QVariant &extension);
// Nine characters: "###-##-####"; others as trimmed. Null gives an empty value
// (the variable becomes "").
QVariant FormatSSN(QVariant &value);
QVariant FormatSSN(const QVariant &value);
// Five characters as they are; others "#####-####" (the first five, a dash,
// the rest); "" for an empty value; Null gives " " and stays Null.
QVariant FormatZipCode(QVariant &value);
QVariant FormatZipCode(const QVariant &value);

// The local number of a phone number of 10 or more characters (the 7 after
// the area code); 7 characters and other lengths as trimmed. A formatted
// number ("(555) 123-4567") is read by its digits.
QString PhoneNumberWithoutAreaCode(const QVariant &value);
// The first 3 characters of a phone number of 10 or more characters, "" for
// a shorter one. A formatted number gives its area code's digits.
QString PhoneAreaCode(const QVariant &value);

// "Title First M. Last Suffix", trimmed at both ends; empty parts leave their
// blanks inside.
QString BuildFullName(const QVariant &lastName, const QVariant &firstName,
    const QVariant &middleInitial, const QVariant &title, const QVariant &suffix);
// Mode 0 joins with ", ", mode 1 with a blank and a line break (CR LF); the
// part is added even when empty; another mode changes nothing.
void AppendAddressPart(QString &address, const QString &part, int mode);

// Adds every state code (read once from tblState of the system database and
// kept in the installed PlatformServices' gStateCodes until the session ends)
// to the end of the combo's list. Failures reach the caller.
void LoadStateCombo(QComboBox *combo, Db::Database &systemDb);
// Opens the list of an empty combo box.
void DropDownEmptyCombo(QWidget *control);
// Opens the list of a combo box as the keyboard opens it: Tab and Shift+Tab
// close it and move on, Escape only closes it.
void DropDownCombo(QComboBox *combo);

// Open the shared recordset in the variable when it holds none, otherwise
// requery it; failures are ignored (the variable stays as it was).
void OpenProviderList(Db::Database &publicDb, Db::Recordset &providers);
void OpenAccountTypeList(Db::Database &publicDb, Db::Recordset &accountTypes);
void OpenAttorneyList(Db::Database &publicDb, Db::Recordset &attorneys);
