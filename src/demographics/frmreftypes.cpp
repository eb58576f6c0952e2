// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmreftypes.h"

#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "core/msgbox.h"
#include "core/sharedrows.h"
#include "demographics/frmrefname.h"
#include "demographics/referralbox.h"
#include "demographics/referraltypes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString DialogName = QStringLiteral("frmRefTypes");

} // namespace

bool mayAddReferralTypes()
{
    return SharedRows::mayChange(QStringLiteral("You are not allowed to add referral types."));
}

frmRefTypes::frmRefTypes(QWidget *parent)
    : QDialog(parent, Qt::Dialog)
    , lstTypes(new QListWidget(this))
{
    setObjectName(DialogName);
    setWindowTitle(QStringLiteral("Referral Types"));
    setAttribute(Qt::WA_DeleteOnClose);
    lstTypes->setObjectName(QStringLiteral("lstTypes"));
    auto *caption = new QLabel(QStringLiteral("&Referral types"), this);
    caption->setBuddy(lstTypes);

    auto *add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("Command1"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("Command4"));
    for (QPushButton *button : { add, close })
        button->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &frmRefTypes::cmdAdd);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(close);
    buttons->addStretch();
    auto *list = new QVBoxLayout;
    list->addWidget(caption);
    list->addWidget(lstTypes);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list);
    layout->addLayout(buttons);
    resize(360, 300);
    LoadReferralTypes();
}

frmRefTypes::~frmRefTypes() = default;

frmRefTypes *frmRefTypes::showFor(ReferralBox *opener)
{
    frmRefTypes *dialog = nullptr;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == DialogName && (dialog = qobject_cast<frmRefTypes *>(window)))
            break;
    }
    // The list outlives the General window that opened it, not the program.
    if (!dialog)
        dialog = new frmRefTypes(opener ? opener->window() : nullptr);
    dialog->m_opener = opener;
    dialog->LoadReferralTypes();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void frmRefTypes::LoadReferralTypes()
{
    // The list shows what it could read.
    ignoringErrors([this] {
        const QList<QVariant> descriptions
            = ReferralTypes::descriptions(*dataSession().gPublicDB);
        lstTypes->clear();
        for (const QVariant &description : descriptions)
            lstTypes->addItem(description.toString());
    });
}

void frmRefTypes::cmdAdd()
{
    if (!mayAddReferralTypes())
        return;
    auto *add = new frmRefName(this);
    add->show();
}

void frmRefTypes::done(int result)
{
    if (m_opener)
        m_opener->LoadReferralType();
    QDialog::done(result);
}
