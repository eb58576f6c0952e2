// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmname.h"

#include "fieldsupport.h"

#include "core/msgbox.h"
#include "platform/vb/strings.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Asks for one name, optionally with a choice between two types, and keeps which button ended the
// dialog. Edits to the name and clicks on an option feed m_dirty, which is tied to the OK button.
// Both buttons, and Esc by way of Cancel, end in buttonClicked, which records the result and hides
// the dialog. A caller fills the fields before showing it, because showEvent clears the dirty
// state.
frmName::frmName(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(u"Name"_s, this))
    , m_name(new QLineEdit(this))
    , m_product(new QRadioButton(u"Product"_s, this))
    , m_service(new QRadioButton(u"Service"_s, this))
    , m_ok(new QPushButton(u"OK"_s, this))
    , m_cancel(new QPushButton(u"Cancel"_s, this))
{
    setObjectName(u"frmName"_s);
    setWindowTitle(u"#Caption"_s);
    setModal(true);
    m_label->setObjectName(u"cLabel"_s);
    m_label->setBuddy(m_name);
    m_name->setObjectName(u"cName"_s);
    m_product->setObjectName(u"cType_0"_s);
    m_service->setObjectName(u"cType_1"_s);
    // Hidden explicitly, so isHidden() stays true until a caller shows them; buttonClicked relies
    // on that to know whether a choice is required.
    m_product->hide();
    m_service->hide();
    m_ok->setObjectName(u"cCommand_0"_s);
    m_ok->setDefault(true);
    m_cancel->setObjectName(u"cCommand_1"_s);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_label);
    nameRow->addWidget(m_name, 1);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_product);
    typeRow->addWidget(m_service);
    typeRow->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addLayout(typeRow);
    layout->addLayout(buttons);

    // Still loading: the caller's own setting of the name does not count.
    m_dirty.setApplyButton(m_ok);

    // A name of blanks alone trims to empty and sets the state back to not dirty.
    connect(m_name, &QLineEdit::textChanged, this,
        [this](const QString &name) { m_dirty.setDirty(!Vb::trim(name).isEmpty()); });
    // clicked, unlike toggled, is not emitted by setChecked, so a caller's preset choice does not
    // count as an edit.
    for (QRadioButton *option : { m_product, m_service })
        connect(option, &QRadioButton::clicked, this, [this] { m_dirty.setDirty(true); });
    connect(m_ok, &QPushButton::clicked, this, [this] { buttonClicked(0); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { buttonClicked(1); });
    m_name->installEventFilter(this);
}

void frmName::showEvent(QShowEvent *event)
{
    m_dirty.setDirty(false);
    QDialog::showEvent(event);
}

void frmName::keyPressEvent(QKeyEvent *event)
{
    // Esc is the Cancel button; the title bar's close box leaves ButtonID alone.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through buttonClicked, so ButtonID becomes 2; QDialog's own handling of Esc would
        // reject the dialog without setting it.
        m_cancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmName::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusIn)
        m_name->selectAll();
    return QDialog::eventFilter(watched, event);
}

void frmName::buttonClicked(int index)
{
    // Index 0 (OK) becomes 1 and index 1 (Cancel) becomes 2, which leaves 0 for no button.
    m_button = index + 1;
    // isHidden() looks at the option's own flag; Cancel skips this check.
    if (m_button == 1 && !m_product->isHidden() && !m_product->isChecked()
        && !m_service->isChecked()) {
        MsgBox(u"Please select whether this item is Product or Service."_s,
            MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly);
        return;
    }
    // Hiding ends a running exec() without an accept, so ButtonID, not the dialog's result code,
    // holds the answer.
    hide();
}
