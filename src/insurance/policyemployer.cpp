// SPDX-License-Identifier: GPL-2.0-or-later
#include "policyemployer.h"

#include "core/msgbox.h"
#include "patient/patienthost.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr int EmployerCatalog = 3;

} // namespace

PolicyEmployer::PolicyEmployer(std::function<void()> markChanged, QObject *parent)
    : QObject(parent)
    , m_markChanged(std::move(markChanged))
{ }

void PolicyEmployer::pageMade(const Controls &controls, Db::Database &db)
{
    m_controls = controls;
    connect(m_controls.cEmpType, &QCheckBox::toggled, this, &PolicyEmployer::cEmpType_Click);
    followType();
    // The employer of the policy shown meanwhile.
    ShowPolicyEmployer(db, m_empId);
}

PolicyEmployer::~PolicyEmployer() = default;

bool PolicyEmployer::storesEmployer() const
{
    return isMade() && m_controls.cEmpType->isChecked();
}

QString PolicyEmployer::displayText(const QVariant &name, const QString &id)
{
    if (name.isNull())
        return u"("_s + id + u')';
    return name.toString() + u" ("_s + id + u')';
}

QString PolicyEmployer::phoneText(const QVariant &value)
{
    const QString text = Db::textOf(value);
    const QString digits = text.trimmed();
    bool allDigits = digits.size() == 10;
    for (const QChar c : digits)
        allDigits = allDigits && c.isDigit();
    if (!allDigits)
        return text;
    return u"("_s + digits.left(3) + u") "_s + digits.mid(3, 3) + u'-' + digits.mid(6);
}

void PolicyEmployer::ShowPolicyEmployer(Db::Database &db, const QVariant &empId)
{
    m_empId = Db::textOf(empId);
    // Until the page is made only the ID is kept: it looks the employer up.
    if (!isMade())
        return;
    Db::Recordset employer;
    if (!m_empId.isEmpty())
        employer = db.openRecordset(u"SELECT * FROM \"tblEmployer\" WHERE \"ID\" = ?"_s,
            Db::RecordsetType::Snapshot, { m_empId });
    if (!employer.isOpen() || !employer.hasCurrent()) {
        // Nothing of the employer shown before stays.
        m_controls.cWCEmployer->clear();
        setLines({});
        return;
    }
    m_controls.cWCEmployer->setText(
        displayText(employer.value(u"Employer"_s), employer.value(u"ID"_s).toString()));
    DisplayEmployerInfo(employer);
}

void PolicyEmployer::DisplayEmployerInfo(const Db::Recordset &employer)
{
    setLines({ Db::textOf(employer.value(u"Address"_s)), Db::textOf(employer.value(u"City"_s)),
        Db::textOf(employer.value(u"State"_s)), Db::textOf(employer.value(u"Zip"_s)),
        phoneText(employer.value(u"Phone"_s)), phoneText(employer.value(u"Fax"_s)) });
}

void PolicyEmployer::setLines(const std::array<QString, 6> &lines)
{
    for (std::size_t line = 0; line < lines.size(); ++line)
        m_controls.cEmpStatic[line]->setText(lines[line]);
}

void PolicyEmployer::cEmpType_Click()
{
    if (m_markChanged)
        m_markChanged();
    followType();
}

void PolicyEmployer::followType()
{
    // The check box heads the frame and stays usable; what it heads follows it.
    const bool employed = m_controls.cEmpType->isChecked();
    const QList<QWidget *> inside = m_controls.cEmpFrame->findChildren<QWidget *>();
    for (QWidget *widget : inside) {
        if (widget != m_controls.cEmpType)
            widget->setEnabled(employed);
    }
}

void PolicyEmployer::cEmpCmd_Click(PatientHost &host, QWidget *owner)
{
    QVariantMap picked;
    try {
        // The server is made and initialised on first use; one that could not
        // be made has told the user, one whose initialisation failed is
        // initialised again on the next press.
        picked = host.BrowseCatalog(owner, EmployerCatalog);
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(
                   u"Unable to display catalog."_s, error.number(), error.description()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        return;
    }
    const QString id = Db::textOf(picked.value(u"ID"_s));
    const QString name = Db::textOf(picked.value(u"Employer"_s));
    if (id.isEmpty() || name.isEmpty())
        return;
    m_empId = id;
    // The same employer again changes no text and marks nothing.
    const QString text = name + u" ("_s + id + u')';
    if (m_controls.cWCEmployer->text() != text)
        m_controls.cWCEmployer->setText(text);
    setLines({ Db::textOf(picked.value(u"Address"_s)), Db::textOf(picked.value(u"City"_s)),
        Db::textOf(picked.value(u"State"_s)), Db::textOf(picked.value(u"Zip"_s)),
        Db::textOf(picked.value(u"Phone"_s)), Db::textOf(picked.value(u"Fax"_s)) });
}
