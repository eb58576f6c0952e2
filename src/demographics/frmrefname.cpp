// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmrefname.h"

#include "core/datasession.h"
#include "core/msgbox.h"
#include "demographics/referraltypelistview.h"
#include "demographics/referraltypes.h"
#include "platform/error/spinologerror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

frmRefName::frmRefName(ReferralTypeListView &typeList, QWidget *parent)
    : QDialog(parent, Qt::Dialog)
    , txtRefType(new QLineEdit(this))
    , m_typeList(typeList)
{
    setObjectName(u"frmRefName"_s);
    setWindowTitle(u"Add Referral Type"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    txtRefType->setObjectName(u"txtRefType"_s);
    txtRefType->setMaxLength(50);
    auto *label = new QLabel(u"&New Referral Type"_s, this);
    label->setObjectName(u"lblRefType"_s);
    label->setBuddy(txtRefType);

    auto *ok = new QPushButton(u"&OK"_s, this);
    ok->setObjectName(u"cmdOK"_s);
    ok->setDefault(true);
    auto *cancel = new QPushButton(u"&Cancel"_s, this);
    cancel->setObjectName(u"cmdCancel"_s);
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
        MsgBox(
            u"Please enter a name for the referral source."_s, MsgBoxStyle::OKOnly, u"Warning!"_s);
        txtRefType->setFocus();
        return;
    }
    if (!ReferralTypes::mayAdd())
        return;
    try {
        ReferralTypes::add(*dataSession().gPublicDB, name);
    } catch (const SpinologError &error) {
        MsgBox(operationFailedText(
                   u"Unable to add referral type."_s, error.number(), error.description()),
            MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation);
        return;
    }
    m_typeList.LoadReferralTypes();
    close();
}
