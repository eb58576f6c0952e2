// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "platform/db/recordset.h"

#include <QString>

// The clinic and provider data of one provider (table "tblProvider", saved
// query "qryProviderPersonal" by id), read on the first request of a value
// and kept until the id changes. A provider id without a row is reported
// once and leaves every value empty, so that nothing of a previous provider
// shows or is merged into a note.
class clsProvider
{
public:
    QString id() const { return m_id; }
    // A different id (exact comparison) drops what was read.
    void setId(const QString &id);

    QString Address();
    QString Casual();
    QString City();
    QString Clinic();
    QString EIN();
    QString Formal();
    QString Fax();
    QString GRP();
    QString Phone();
    QString PIN();
    QString SSN();
    QString State();
    QString StateLicense();
    QString TIN();
    QString ZipCode();
    float CityTaxRate();
    float StateTaxRate();

    // Address, then the character 11 and the city with ", ", the state with
    // two blanks and the ZIP code, each part left out when it is empty or one blank.
    QString FullAddress();
    // The manager's first name, middle initial with "." and last name.
    QString ManagerFullName();

    // Whether the record has been read for the current id.
    bool isRead() const { return m_read; }

private:
    void read();
    void clear();

    QString m_id;
    bool m_read = false;
    Db::Recordset m_rows;
    QString m_address;
    QString m_casual;
    QString m_city;
    QString m_clinic;
    QString m_ein;
    QString m_formal;
    QString m_fax;
    QString m_grp;
    QString m_phone;
    QString m_pin;
    QString m_ssn;
    QString m_state;
    QString m_stateLicense;
    QString m_tin;
    QString m_zipCode;
    float m_cityTaxRate = 0;
    float m_stateTaxRate = 0;
    QString m_managerTitle;
    QString m_managerFirst;
    QString m_managerMI;
    QString m_managerLast;
};
