// SPDX-License-Identifier: GPL-2.0-or-later
#include "referralbox.h"
#include "ui_referralbox.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "demographics/catalogueentry.h"
#include "demographics/chartlookup.h"
#include "demographics/frmpatreferrals.h"
#include "demographics/frmreftypes.h"
#include "demographics/generalwindowcontext.h"
#include "demographics/referraltypes.h"
#include "patient/patienthost.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/widgets/modaldialog.h"

#include <QScopeGuard>
#include <QSignalBlocker>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Shows and edits how a patient came to the practice: a type list and, beside it, the referring
// patient's chart or the referring attorney. load takes the type and the referrer from the
// patient's row and save writes both back; in between, a change in the list runs
// cReferralType_Click, which marks the window dirty and shows the boxes that suit the type. A
// stored type without an entry is held in m_kept and gets an extra entry, so both its columns
// survive a save. LoadReferralType has to fill the list before load, which selects among its
// entries.
const QString ReferralFormName = u"frmPatGeneral"_s;
const QString AttorneyPlaceholder = u"referring attorney"_s;
const QString ReferralTypeColumn = u"ReferralType"_s;
const QString ReferredByColumn = u"ReferredBy"_s;
// Item data of the entries that are no type of the list.
constexpr int BlankEntry = -1;
// Both markers are negative so that they cannot meet ByPatient, which is 0, or an id handed out by
// ReferralTypes::add, which is 1 or higher.
constexpr int KeptEntry = -2;
constexpr int AttorneyCatalog = 1;

// An empty text is stored as an empty text, not as Null.
QVariant textValue(const QString &text)
{
    return text.isEmpty() ? QVariant(u""_s) : QVariant(text);
}

} // namespace

ReferralBox::ReferralBox(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ReferralBox>())
    , m_window(window)
{
    ui->setupUi(this);
    // Done before the signals are connected, so that building the form does not mark the window
    // dirty.
    showReferrerControls(BlankEntry);
    connect(ui->cReferralType, &QComboBox::currentIndexChanged, this,
        &ReferralBox::cReferralType_Click);
    connect(ui->cReferredBy, &QLineEdit::textChanged, this, [this] { m_window.MarkDirty(); });
    connect(ui->cRefAttny, &QLineEdit::textChanged, this, [this] { m_window.MarkDirty(); });
    const std::pair<QPushButton *, int> buttons[]
        = { { ui->Command_1, 1 }, { ui->Command_2, 2 }, { ui->Command_3, 3 } };
    for (const auto &[button, index] : buttons) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const int i = index;
        connect(button, &QPushButton::clicked, this, [this, i] { Command_Click(i); });
    }
}

ReferralBox::~ReferralBox() = default;

void ReferralBox::LoadReferralType()
{
    QComboBox *list = ui->cReferralType;
    // Read before the list is cleared; it is invalid when no entry is current.
    const QVariant chosen = list->currentData();
    ErrorTrap trap(ReferralFormName, u"LoadReferralType"_s);
    trap.setMessage(u"Unable to load referral types."_s);
    // The types are read before the list is touched, so a failing query leaves the old entries in
    // place.
    trap.run(10, [&] {
        const QList<ReferralTypes::Type> types
            = ReferralTypes::inListOrder(*dataSession().gPublicDB);
        // Rebuilding the list is no choice of the user's.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(QString(), BlankEntry);
        for (const ReferralTypes::Type &type : types)
            list->addItem(
                QString::number(type.id) + QLatin1String(" - ") + type.description.toString(),
                type.id);
        // Added before the choice is restored, so that a chosen kept entry is found again by its
        // marker.
        if (m_kept)
            addKeptEntry();
        list->setCurrentIndex(chosen.isValid() ? list->findData(chosen) : -1);
    });
}

void ReferralBox::clearFields()
{
    m_kept.reset();
    QComboBox *list = ui->cReferralType;
    const int kept = list->findData(KeptEntry);
    if (kept >= 0) {
        // Removing the current entry would move the choice to a neighbour and run
        // cReferralType_Click for it.
        const QSignalBlocker quiet(list);
        list->removeItem(kept);
    }
    list->setCurrentIndex(-1);
    // Called outright, because an index that was already -1 sends no signal.
    showReferrerControls(BlankEntry);
    ui->cReferredBy->clear();
    ui->cReferredByName->clear();
}

void ReferralBox::clearReferringAttorney()
{
    ui->cRefAttny->setText(AttorneyPlaceholder);
}

// Run clearFields first: a null or unknown type leaves the list untouched, and the last patient's
// choice would stay. The window must also report isLoading, or selecting type 0 here would open
// the chart selection.
void ReferralBox::load(Db::Recordset &personal)
{
    const QVariant type = personal.value(ReferralTypeColumn);
    const QVariant referredBy = personal.value(ReferredByColumn);
    SelectItemByData(type);
    // A stored type 57 without an entry leaves the list blank, so chosenType gives -1; the entry
    // "57 - (not in the list)" is then added with the marker -2 and chosen.
    if (!type.isNull() && chosenType() == BlankEntry) {
        m_kept = KeptReferral { type, referredBy };
        addKeptEntry();
        ui->cReferralType->setCurrentIndex(ui->cReferralType->findData(KeptEntry));
    }

    const QString referrer = referredBy.toString();
    ui->cReferredBy->setText(referrer);
    if (!referrer.isEmpty()) {
        // A referring patient no longer on file stays, so that the save keeps him.
        if (chosenType() == ReferralTypes::ByPatient)
            ShowStoredChart(referrer, ui->cReferredBy, ui->cReferredByName);
        else
            FindChart(referrer, ui->cReferredBy, ui->cReferredByName);
    }

    if (type.isNull() || type.toInt() != ReferralTypes::ByAttorney)
        ui->cRefAttny->clear();
    else if (referrer.isEmpty())
        ui->cRefAttny->setText(AttorneyPlaceholder);
    else
        ShowRefAttorney(referrer);
}

void ReferralBox::save(Db::Recordset &personal)
{
    // The box's text is the only place the attorney's id is held, so the texts that name an
    // attorney end with the id in parentheses.
    const QString attorneyId = CatalogueText::idOf(ui->cRefAttny->text());
    const int type = chosenType();
    // Must come before the test for negative types: the marker is -2, and the stored values would
    // be overwritten with Null.
    if (type == KeptEntry && m_kept) {
        personal.setValue(ReferralTypeColumn, m_kept->type);
        personal.setValue(ReferredByColumn, m_kept->referredBy);
        return;
    }
    if (type < 0) {
        personal.setValue(ReferralTypeColumn, QVariant());
        personal.setValue(ReferredByColumn, QVariant());
        return;
    }
    personal.setValue(ReferralTypeColumn, type);
    // The referrer is taken only from the box that belongs to the type; for other types it becomes
    // Null, whatever a hidden box still holds.
    if (type == ReferralTypes::ByPatient)
        personal.setValue(ReferredByColumn, textValue(ui->cReferredBy->text()));
    else if (type == ReferralTypes::ByAttorney)
        personal.setValue(ReferredByColumn, textValue(attorneyId));
    else
        personal.setValue(ReferredByColumn, QVariant());
}

void ReferralBox::Command_Click(int index)
{
    // The buttons' failures have been reported where they arose.
    ignoringErrors([&] {
        switch (index) {
        case 1:
            // isHidden tells what showReferrerControls set for the box itself; isVisible would
            // also be false while a parent is hidden.
            if (!ui->cReferredBy->isHidden())
                SelectChart(ui->cReferredBy, ui->cReferredByName);
            else if (!ui->cRefAttny->isHidden())
                BrowseAttnyCatalog();
            break;
        case 2: {
            ModalDialog<frmPatReferrals> referrals(window());
            referrals->setChart(m_window.isExistingPatient() ? m_window.chartText() : QString());
            referrals.exec();
            break;
        }
        case 3:
            frmRefTypes::showFor(this);
            break;
        default:
            break;
        }
    });
}

void ReferralBox::BrowseAttnyCatalog()
{
    try {
        const QVariantMap picked = m_window.host().BrowseCatalog(window(), AttorneyCatalog);
        const QString id = picked.value(u"ID"_s).toString();
        const QString name = picked.value(u"Name"_s).toString();
        // A key absent from the map reads as an empty text, so without both id and name the box
        // keeps its attorney.
        if (id.isEmpty() || name.isEmpty())
            return;
        ui->cRefAttny->setText(name + u'(' + id + u')');
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(
                   u"Unable to browse catalog."_s, error.number(), error.description()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
    }
}

// Runs for changes made by code as well as by the user, unless the list's signals are blocked.
void ReferralBox::cReferralType_Click()
{
    // A failing step leaves the list and the boxes as they were.
    ignoringErrors([this] {
        m_window.MarkDirty();
        const int type = chosenType();
        showReferrerControls(type);
        // A user who picks the patient type is asked for the chart at once; during a load the
        // chart comes from the row.
        if (type == ReferralTypes::ByPatient && !m_window.isLoading())
            SelectChart(ui->cReferredBy, ui->cReferredByName);
    });
}

// The blank and the kept entry match neither type, so they hide both referrers and the button that
// picks one.
void ReferralBox::showReferrerControls(int type)
{
    const bool patient = type == ReferralTypes::ByPatient;
    const bool attorney = type == ReferralTypes::ByAttorney;
    for (QWidget *control :
        { static_cast<QWidget *>(ui->cReferredBy), static_cast<QWidget *>(ui->cReferredByName),
            static_cast<QWidget *>(ui->cReferredByLabel) })
        control->setVisible(patient);
    ui->cRefAttny->setVisible(attorney);
    ui->lblAttny->setVisible(attorney);
    ui->Command_1->setVisible(patient || attorney);
}

int ReferralBox::chosenType() const
{
    const QVariant entry = ui->cReferralType->currentData();
    // No current entry and the blank entry give the same answer.
    return entry.isValid() ? entry.toInt() : BlankEntry;
}

void ReferralBox::SelectItemByData(const QVariant &value)
{
    bool number = false;
    // A Null turns into an empty text and fails here, as does a number outside 16 bits such as
    // 40000; the list then stays as it is.
    const int id = value.toString().toInt(&number);
    if (!number || id < std::numeric_limits<qint16>::min()
        || id > std::numeric_limits<qint16>::max())
        return;
    const int entry = ui->cReferralType->findData(id);
    // Index 0 is the blank entry, whose data is -1; a stored -1 would find it and is passed over,
    // so that load keeps it as an unknown type.
    if (entry > 0)
        ui->cReferralType->setCurrentIndex(entry);
}

void ReferralBox::addKeptEntry()
{
    if (!m_kept)
        return;
    ui->cReferralType->addItem(
        m_kept->type.toString() + QLatin1String(" - (not in the list)"), KeptEntry);
}

void ReferralBox::ShowRefAttorney(const QString &id)
{
    if (id.isEmpty())
        return;
    Db::Recordset rows = dataSession().gPublicDB->openRecordset(
        u"SELECT \"ID\", \"Name\" FROM \"tblAttorney\" WHERE \"ID\" = ?"_s,
        Db::RecordsetType::Snapshot, { id });
    // An attorney no longer in the catalogue stays, so that the save keeps him.
    if (rows.eof()) {
        ui->cRefAttny->setText(QLatin1String("attorney not on file (") + id + u')');
        return;
    }
    ui->cRefAttny->setText(rows.value(u"Name"_s).toString() + QLatin1String(" (")
        + rows.value(u"ID"_s).toString() + u')');
}
