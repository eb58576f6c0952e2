// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "documents/recipientcatalogues.h"

#include <QDialog>
#include <QList>

#include <memory>

class QComboBox;

namespace Ui {
class frmRecipientCatalogs;
}

// The recipient picker of letters: the active attorneys and employers, each
// in a drop-down list as "Name - Contact"; choosing one puts its address in
// cAddress (name, contact, street, then "City, ST  ZIP"), where the user may
// edit it further. Choosing from one list clears the other. OK keeps the
// address, Cancel empties it; the caller reads address() afterwards.
class frmRecipientCatalogs : public QDialog
{
    Q_OBJECT

public:
    explicit frmRecipientCatalogs(QWidget *parent = nullptr);
    ~frmRecipientCatalogs() override;

    QString address() const;

public slots:
    void reject() override;

private:
    using Contact = RecipientCatalogues::Contact;
    void cAttorneys_Click();
    void cEmployers_Click();
    // The row chosen in one list; the other list is cleared.
    void chose(QComboBox *list, QComboBox *other, const QList<Contact> &rows);
    void showChoice(const QList<Contact> &rows, int index);

    std::unique_ptr<Ui::frmRecipientCatalogs> ui;
    QList<Contact> m_attorneys;
    QList<Contact> m_employers;
    bool m_bIgnoreClick = false;
};
