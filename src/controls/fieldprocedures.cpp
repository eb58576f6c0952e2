// SPDX-License-Identifier: GPL-2.0-or-later
#include "fieldprocedures.h"

#include "fieldsupport.h"

#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"
#include "platform/services/platformservices.h"
#include "platform/vb/conversion.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

using namespace Qt::StringLiterals;

// Turns stored values into the text shown for phone numbers, zip codes, names and addresses, and
// fills or opens the lists that go with them. The phone procedures first read a number already
// shown back to its bare characters, then cut or mask it by position. Formatters taking a variable
// write the text back into it; the overloads for constants work on a copy. The three list openers
// share one routine that logs a failure and carries on, whereas loading the state codes lets it
// reach the caller.
Q_LOGGING_CATEGORY(lcFieldProcedures, "spinolog.controls.fields")

namespace {

// Callers test for Null first, so only real values are converted here.
QString trimmedText(const QVariant &value)
{
    return Vb::trim(Vb::cStr(value));
}

bool allDigits(const QString &text)
{
    // Only the characters 0 to 9 count, not the digits of other scripts. An empty text would pass,
    // but callers ask only about texts of 7 or 10 characters.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A phone number already shown as "(555) 123-4567", with or without
// " x" and an extension, read back to its characters "5551234567...".
QString unformattedPhone(const QString &text)
{
    static const QRegularExpression shown(u"^\\((\\d{3})\\) (\\d{3})-(\\d{4})(?: x(.*))?$"_s);
    const QRegularExpressionMatch match = shown.match(text);
    // Any other form comes back untouched: "555-1234" keeps its dash, counts as eight characters
    // and is therefore not masked again.
    if (!match.hasMatch())
        return text;
    // "(555) 123-4567 x89" gives "555" + "123" + "4567" + "89", that is "555123456789". Without an
    // extension the fourth group is empty and adds nothing.
    return match.captured(1) + match.captured(2) + match.captured(3) + match.captured(4);
}

QString formattedPhone(const QString &raw)
{
    // The length alone picks the mask; for 7 and 10 characters the text must also be all digits,
    // so "555-123" stays as it is.
    switch (raw.size()) {
    case 0:
        return QString();
    case 7:
        // Text placeholders: a leading zero stays.
        return allDigits(raw) ? Vb::format(QVariant(raw), u"@@@-@@@@"_s) : raw;
    case 10:
        return allDigits(raw) ? Vb::format(QVariant(raw), u"(@@@) @@@-@@@@"_s) : raw;
    default:
        // A longer text is split after its tenth character, without a digit test: "555123456789"
        // becomes the number "5551234567" and the extension "89".
        if (raw.size() > 10)
            return Vb::format(QVariant(raw.left(10)), u"(@@@) @@@-@@@@"_s)
                + PhoneExtensionSuffix(Vb::format(QVariant(raw.mid(10)), u"!@@@@@"_s));
        // Reached by 1 to 6, 8 and 9 characters.
        return raw;
    }
}

QVariant formattedSsn(const QString &trimmed)
{
    // Only the length is tested. A value already shown as "123-45-6789" has 11 characters and
    // passes unchanged, so formatting twice does no harm.
    if (trimmed.size() == 9)
        return Vb::format(QVariant(trimmed), u"@@@-@@-@@@@"_s);
    return trimmed;
}

QString formattedZip(const QString &trimmed)
{
    static const QRegularExpression zipPlusFour(u"^\\d{5}-\\d{4}$"_s);
    if (trimmed.isEmpty())
        return QString();
    if (trimmed.size() == 5)
        return Vb::format(QVariant(trimmed), u"&&&&&"_s);
    // This test must come before the last mask, which would take the text's own dash as the sixth
    // character and show a second one.
    if (zipPlusFour.match(trimmed).hasMatch())
        return trimmed; // formatted already
    // The "!" fills the mask from the left, so "123456789" becomes "12345-6789".
    return Vb::format(QVariant(trimmed), u"!&&&&&-&&&&"_s);
}

void openOrRequery(Db::Database &db, Db::Recordset &recordset, const QString &sql,
    Db::RecordsetType type, const QVariantList &values)
{
    // The query text, type and values matter only for the first opening; a recordset that is
    // already open repeats the query it was opened with. When opening throws, the assignment does
    // not take place and the caller's variable is unchanged.
    try {
        if (!recordset.isOpen())
            recordset = db.openRecordset(sql, type, values);
        else
            recordset.requery();
    } catch (const SpinologError &error) {
        // The caller is not told of the failure, so it cannot take an open recordset for granted
        // afterwards.
        qCInfo(lcFieldProcedures) << "shared list not refreshed:" << error.number()
                                  << error.description();
    } catch (const std::exception &error) {
        qCInfo(lcFieldProcedures) << "shared list not refreshed:" << error.what();
    }
}

} // namespace

QString FormatPhoneNumber(QVariant &value)
{
    if (Vb::isNull(value))
        return QString();
    const QString result = formattedPhone(unformattedPhone(trimmedText(value)));
    // The variable holds a text from here on, even if it came in as a number.
    value = result;
    return result;
}

QString FormatPhoneNumber(const QVariant &value)
{
    QVariant copy = value;
    // The copy is not const, so this picks the overload that writes back; passing the parameter
    // itself would call this same function without end.
    return FormatPhoneNumber(copy);
}

QString PhoneExtensionSuffix(const QVariant &extension)
{
    if (extension.isNull() || extension.toString().trimmed().isEmpty())
        return QString();
    return u" x"_s + extension.toString();
}

QVariant FormatSSN(QVariant &value)
{
    if (Vb::isNull(value)) {
        // Unlike the phone and zip formatters, this one replaces Null in the caller's variable, so
        // a later Null test on it fails.
        value = QString();
        return QString();
    }
    const QVariant result = formattedSsn(trimmedText(value));
    value = result;
    return result;
}

QVariant FormatSSN(const QVariant &value)
{
    QVariant copy = value;
    return FormatSSN(copy);
}

QVariant FormatZipCode(QVariant &value)
{
    if (Vb::isNull(value))
        return u" "_s;
    const QString result = formattedZip(trimmedText(value));
    value = result;
    return result;
}

QVariant FormatZipCode(const QVariant &value)
{
    QVariant copy = value;
    return FormatZipCode(copy);
}

QString PhoneNumberWithoutAreaCode(const QVariant &value)
{
    if (Vb::isNull(value))
        return QString();
    const QString raw = unformattedPhone(trimmedText(value));
    // "5551234567" and "555123456789" both give "1234567": the area code is skipped and an
    // extension is dropped.
    if (raw.size() >= 10)
        return raw.mid(3, 7);
    return raw;
}

QString PhoneAreaCode(const QVariant &value)
{
    if (Vb::isNull(value))
        return QString();
    const QString raw = unformattedPhone(trimmedText(value));
    return raw.size() < 10 ? QString() : raw.left(3);
}

QString BuildFullName(const QVariant &lastName, const QVariant &firstName,
    const QVariant &middleInitial, const QVariant &title, const QVariant &suffix)
{
    const QString initial = Db::textOf(middleInitial);
    // Blanks are added whether or not a part is empty. With no title or suffix, " Ann B. Lee " is
    // trimmed to "Ann B. Lee"; with no first name, "Dr  Lee" keeps two blanks.
    QString name = Db::textOf(title) + u' ' + Db::textOf(firstName);
    if (!initial.isEmpty())
        name += u' ' + initial + u'.';
    name += u' ' + Db::textOf(lastName) + u' ' + Db::textOf(suffix);
    return Vb::trim(name);
}

void AppendAddressPart(QString &address, const QString &part, int mode)
{
    // The separator depends on the address so far, not on the part: adding an empty part to "12
    // Main St" in mode 0 leaves "12 Main St, ".
    if (mode == 0) {
        if (!address.isEmpty())
            address += QLatin1String(", ");
    } else if (mode == 1) {
        if (!address.isEmpty())
            address += QLatin1String(" \r\n");
    } else {
        return;
    }
    address += part;
}

void LoadStateCombo(QComboBox *combo, Db::Database &systemDb)
{
    // Read once while the platform's services live; read each time without them.
    PlatformServices *services = PlatformServices::installed();
    QStringList codes = services ? services->gStateCodes : QStringList();
    // An empty list counts as not read yet, so a table without states is queried again at the next
    // call.
    if (codes.isEmpty()) {
        Db::Recordset states = systemDb.openRecordset(
            uR"(SELECT DISTINCT "StateCode" FROM "tblState" ORDER BY "StateCode")"_s,
            Db::RecordsetType::Snapshot);
        while (!states.eof()) {
            codes.append(states.value(u"StateCode"_s).toString());
            states.moveNext();
        }
        // Stored only after the whole table is read, so a failure halfway leaves no partial list
        // behind.
        if (services)
            services->gStateCodes = codes;
    }
    // Without a combo box the call still fills the kept list.
    if (!combo)
        return;
    FieldSupport::appendItems(*combo, codes);
}

namespace {

// Keys in the list of a combo box opened by the keyboard: Tab and Shift+Tab
// close it and move on from the combo box, Escape only closes it.
class PopupKeys : public QObject
{
public:
    static constexpr QLatin1StringView Name { "PopupKeys" };

    explicit PopupKeys(QComboBox *combo)
        : QObject(combo)
        , m_combo(combo)
    {
        // DropDownCombo finds an existing filter by this name.
        setObjectName(Name);
        combo->view()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Accepting the override makes Qt send Escape on as an ordinary key press, which the
        // branch below handles.
        if (event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // The list takes Escape before any shortcut of the window.
            event->accept();
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            m_combo->hidePopup();
            return true;
        }
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return QObject::eventFilter(watched, event);
        m_combo->hidePopup();
        // After the list has closed and given the focus back.
        const QPointer<QComboBox> combo = m_combo;
        // The event is gone once this call returns, so its key and modifiers are copied for the
        // timer.
        const int pressed = key->key();
        const Qt::KeyboardModifiers modifiers = key->modifiers();
        // A delay of 0 runs this at the next turn of the event loop; with the combo box as context
        // it is dropped if the box is destroyed first.
        QTimer::singleShot(0, m_combo, [combo, pressed, modifiers] {
            if (!combo)
                return;
            // The focus must be on the combo box before the key is sent, so that Tab moves on from
            // there.
            combo->setFocus(Qt::OtherFocusReason);
            QKeyEvent moveOn(QEvent::KeyPress, pressed, modifiers);
            QCoreApplication::sendEvent(combo, &moveOn);
        });
        return true;
    }

private:
    QComboBox *m_combo; // the parent
};

} // namespace

void DropDownEmptyCombo(QWidget *control)
{
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo || !combo->currentText().isEmpty())
        return;
    DropDownCombo(combo);
}

void DropDownCombo(QComboBox *combo)
{
    if (!combo)
        return;
    // The filter stays with the combo box as its child, so one is enough however often the list
    // opens.
    if (!combo->findChild<QObject *>(PopupKeys::Name, Qt::FindDirectChildrenOnly))
        new PopupKeys(combo);
    combo->showPopup();
}

void OpenProviderList(Db::Database &publicDb, Db::Recordset &providers)
{
    openOrRequery(publicDb, providers, uR"(SELECT * FROM "tblProvider" ORDER BY "ID")"_s,
        Db::RecordsetType::Snapshot, {});
}

void OpenAccountTypeList(Db::Database &publicDb, Db::Recordset &accountTypes)
{
    // Unlike the provider list, this one is limited by status, here a number.
    openOrRequery(publicDb, accountTypes,
        uR"(SELECT * FROM "tblAccountType" WHERE "Status" = ? ORDER BY "ID")"_s,
        Db::RecordsetType::Dynaset, { 1 });
}

void OpenAttorneyList(Db::Database &publicDb, Db::Recordset &attorneys)
{
    // An attorney's status is a text: "Active" marks the listed ones.
    openOrRequery(publicDb, attorneys,
        uR"(SELECT * FROM "tblAttorney" WHERE "Status" = ? ORDER BY "ID")"_s,
        Db::RecordsetType::Dynaset, { u"Active"_s });
}
