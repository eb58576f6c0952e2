// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmrefname.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "demographics/frmreftypes.h"
#include "demographics/referraltypes.h"
#include "platform/error/spinologerror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRefName::frmRefName(frmRefTypes *typeList)
    : QDialog(typeList, Qt::Dialog)
    , txtRefType(new QLineEdit(this))
    , m_typeList(typeList)
{
    setObjectName(QStringLiteral("frmRefName"));
    setWindowTitle(QStringLiteral("Add Referral Type"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtRefType->setObjectName(QStringLiteral("txtRefType"));
    txtRefType->setMaxLength(50);
    auto *label = new QLabel(QStringLiteral("&New Referral Type"), this);
    label->setObjectName(QStringLiteral("lblRefType"));
    label->setBuddy(txtRefType);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &frmRefName::cmdOK);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(txtRefType);
    layout->addLayout(buttons);
    resize(340, 120);
}

frmRefName::~frmRefName() = default;

void frmRefName::cmdOK()
{
    const QString name = txtRefType->text();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Please enter a name for the referral source."),
            MsgBoxStyle::OKOnly, QStringLiteral("Warning!"));
        txtRefType->setFocus();
        return;
    }
    if (!mayAddReferralTypes())
        return;
    try {
        ReferralTypes::add(*dataSession().gPublicDB, name);
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(QStringLiteral("Unable to add referral type."), error.number(),
                   error.description()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        return;
    }
    if (m_typeList)
        m_typeList->LoadReferralTypes();
    close();
}
