// SPDX-License-Identifier: GPL-2.0-or-later
#include "occupationpage.h"

#include "ui_occupationpage.h"

#include "demographics/catalogueentry.h"
#include "demographics/generalwindowcontext.h"
#include "demographics/pagefields.h"
#include "patient/rowfields.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace {
const int EmpDescLength = 255;
}

OccupationPage::OccupationPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::OccupationPage>())
{
    ui->setupUi(this);
    m_employer = std::make_unique<CatalogueField>(CatalogueKind::employers(), ui->cEmployer,
        CatalogueField::Details { ui->cEmpStatic_0, ui->cEmpStatic_1, ui->cEmpStatic_2,
            ui->cEmpStatic_3, ui->cEmpStatic_4, ui->cEmpStatic_5, ui->cEmpStatic_6 });
    ui->cEmployer->setPlaceholderText(u"Employer"_s);
    PageFields::limitLength(ui->cEmpDesc, EmpDescLength);
    ui->cEmpFrame_0->setEnabled(false);
    ui->cEmpFrame_1->setEnabled(false);

    const auto markDirty = [this] { m_window.MarkDirty(); };
    // Each frame is usable exactly while its box is checked; unchecking keeps
    // the frame's contents on screen, and the save writes them cleared.
    connect(ui->cEmpType_0, &QCheckBox::toggled, this, [this](bool on) {
        m_window.MarkDirty();
        ui->cEmpFrame_0->setEnabled(on);
    });
    connect(ui->cEmpType_1, &QCheckBox::toggled, this, [this](bool on) {
        m_window.MarkDirty();
        ui->cEmpFrame_1->setEnabled(on);
    });
    connect(ui->cEmployer, &QLineEdit::textChanged, this, markDirty);
    connect(ui->cEmpDesc, &QPlainTextEdit::textChanged, this, markDirty);
    connect(ui->cSchool, &QLineEdit::textChanged, this, markDirty);
    for (QRadioButton *option :
        { ui->cEmpStatus_0, ui->cEmpStatus_1, ui->cStudent_0, ui->cStudent_1 })
        connect(option, &QRadioButton::clicked, this, markDirty);
    connect(ui->cCatalogCmd_0, &QPushButton::clicked, this, &OccupationPage::chooseEmployer);
}

OccupationPage::~OccupationPage() = default;

void OccupationPage::clearFields()
{
    ui->cEmpType_0->setChecked(true);
    m_employer->clear();
    ui->cEmpDesc->clear();
    ui->cEmpStatus_0->setChecked(true);
    ui->cEmpType_1->setChecked(false);
    ui->cSchool->clear();
    ui->cStudent_0->setChecked(true);
}

void OccupationPage::load(Db::Recordset &personal)
{
    ui->cEmpType_0->setChecked(RowFields::flag(personal, u"Employed"_s));
    m_employer->load(personal.value(u"EmpID"_s));
    ui->cEmpDesc->setPlainText(PageFields::text(personal.value(u"EmpDesc"_s)));
    (PageFields::code(personal.value(u"EmpStatus"_s)) == 1 ? ui->cEmpStatus_1 : ui->cEmpStatus_0)
        ->setChecked(true);
    ui->cEmpType_1->setChecked(RowFields::flag(personal, u"School"_s));
    ui->cSchool->setText(PageFields::text(personal.value(u"SchoolName"_s)));
    (PageFields::code(personal.value(u"SchoolStatus"_s)) == 1 ? ui->cStudent_1 : ui->cStudent_0)
        ->setChecked(true);
}

void OccupationPage::save(Db::Recordset &personal)
{
    const bool employed = ui->cEmpType_0->isChecked();
    personal.setValue(u"Employed"_s, PageFields::flagValue(employed));
    personal.setValue(u"EmpID"_s, employed ? m_employer->id() : QString());
    personal.setValue(u"EmpDesc"_s, employed ? ui->cEmpDesc->toPlainText() : QString());
    personal.setValue(u"EmpStatus"_s, employed && !ui->cEmpStatus_0->isChecked() ? 1 : 0);
    const bool student = ui->cEmpType_1->isChecked();
    personal.setValue(u"School"_s, PageFields::flagValue(student));
    personal.setValue(u"SchoolName"_s, student ? ui->cSchool->text() : QString());
    personal.setValue(u"SchoolStatus"_s, student && !ui->cStudent_0->isChecked() ? 1 : 0);
}

void OccupationPage::DisplayEmployerInfo()
{
    m_employer->displayLookedUp();
}

void OccupationPage::chooseEmployer()
{
    m_employer->choose(this, m_window.host());
}
