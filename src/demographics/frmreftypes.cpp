// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmreftypes.h"

#include "core/datasession.h"
#include "core/ignoreerrors.h"
#include "demographics/frmrefname.h"
#include "demographics/referraltypechoice.h"
#include "demographics/referraltypes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString DialogName = u"frmRefTypes"_s;

} // namespace

frmRefTypes::frmRefTypes(QWidget *parent)
    : QDialog(parent, Qt::Dialog)
    , lstTypes(new QListWidget(this))
{
    setObjectName(DialogName);
    setWindowTitle(u"Referral Types"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    lstTypes->setObjectName(u"lstTypes"_s);
    auto *caption = new QLabel(u"&Referral types"_s, this);
    caption->setBuddy(lstTypes);

    auto *add = new QPushButton(u"&Add"_s, this);
    add->setObjectName(u"Command1"_s);
    auto *close = new QPushButton(u"&Close"_s, this);
    close->setObjectName(u"Command4"_s);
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

frmRefTypes *frmRefTypes::showFor(ReferralTypeChoice *opener)
{
    frmRefTypes *dialog = nullptr;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == DialogName && (dialog = qobject_cast<frmRefTypes *>(window)))
            break;
    }
    // The list outlives the General window that opened it, not the program.
    QWidget *openerWidget = opener ? opener->choiceWidget() : nullptr;
    if (!dialog)
        dialog = new frmRefTypes(openerWidget ? openerWidget->window() : nullptr);
    dialog->m_opener = opener;
    dialog->m_openerWidget = openerWidget;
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
        const QList<QVariant> descriptions = ReferralTypes::descriptions(*dataSession().gPublicDB);
        lstTypes->clear();
        for (const QVariant &description : descriptions)
            lstTypes->addItem(description.toString());
    });
}

void frmRefTypes::cmdAdd()
{
    if (!ReferralTypes::mayAdd())
        return;
    auto *add = new frmRefName(*this, this);
    add->show();
}

void frmRefTypes::done(int result)
{
    if (m_opener && m_openerWidget)
        m_opener->LoadReferralType();
    QDialog::done(result);
}
