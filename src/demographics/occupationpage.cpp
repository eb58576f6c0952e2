// SPDX-License-Identifier: GPL-2.0-or-later
#include "occupationpage.h"

#include "ui_occupationpage.h"

#include "controls/textlimit.h"
#include "demographics/catalogueentry.h"
#include "demographics/generalwindowcontext.h"
#include "demographics/pagefields.h"
#include "platform/db/recordset.h"

using namespace Qt::StringLiterals;

namespace {
// Connects an employment and school form to the columns of one row. The bindings carry the check
// boxes and texts both ways, while load and save translate each pair of radio buttons to and from
// a 0 or 1 by hand. Changes made by the user reach the window through MarkDirty.
const int EmpDescLength = 255;
}

OccupationPage::OccupationPage(GeneralWindowContext &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
    , ui(std::make_unique<Ui::OccupationPage>())
    , m_bindings([this] { m_window.MarkDirty(); })
{
    ui->setupUi(this);
    // Made after setupUi, which creates the widgets it takes, and before the bindings, which ask
    // it for its access.
    m_employer = std::make_unique<CatalogueField>(CatalogueKind::employers(), ui->cEmployer,
        CatalogueField::Details { ui->cEmpStatic_0, ui->cEmpStatic_1, ui->cEmpStatic_2,
            ui->cEmpStatic_3, ui->cEmpStatic_4, ui->cEmpStatic_5, ui->cEmpStatic_6 });
    ui->cEmployer->setPlaceholderText(u"Employer"_s);
    TextLimit::apply(ui->cEmpDesc, EmpDescLength);
    // The connections below act only when a box is toggled later, so the frames get their starting
    // state here.
    ui->cEmpFrame_0->setEnabled(false);
    ui->cEmpFrame_1->setEnabled(false);

    const NullPolicy text = NullPolicy::emptyText();
    const ControlAccess employed = ControlAccess().storedOnlyWhenChecked(ui->cEmpType_0);
    const ControlAccess student = ControlAccess().storedOnlyWhenChecked(ui->cEmpType_1);
    m_bindings.bindColumn(ui->cEmpType_0, u"Employed"_s);
    m_bindings.bindColumn(ui->cEmployer, u"EmpID"_s, text,
        m_employer->access().storedOnlyWhenChecked(ui->cEmpType_0));
    m_bindings.bindColumn(ui->cEmpDesc, u"EmpDesc"_s, text, employed);
    m_bindings.bindColumn(ui->cEmpType_1, u"School"_s);
    m_bindings.bindColumn(ui->cSchool, u"SchoolName"_s, text, student);

    connect(ui->cEmpType_0, &QCheckBox::toggled, ui->cEmpFrame_0, &QWidget::setEnabled);
    connect(ui->cEmpType_1, &QCheckBox::toggled, ui->cEmpFrame_1, &QWidget::setEnabled);
    // The status options: two per column.
    for (QRadioButton *option :
        { ui->cEmpStatus_0, ui->cEmpStatus_1, ui->cStudent_0, ui->cStudent_1 })
        connect(option, &QRadioButton::clicked, this, [this] { m_window.MarkDirty(); });
    connect(ui->cCatalogCmd_0, &QPushButton::clicked, this, &OccupationPage::chooseEmployer);
}

OccupationPage::~OccupationPage() = default;

void OccupationPage::clearFields()
{
    // Emits toggled when the state changes, which enables the frame as well. The radio buttons are
    // wired to clicked, which setChecked does not emit, so resetting them does not mark the window
    // changed.
    ui->cEmpType_0->setChecked(true);
    ui->cEmpDesc->clear();
    ui->cEmpStatus_0->setChecked(true);
    ui->cEmpType_1->setChecked(false);
    ui->cSchool->clear();
    ui->cStudent_0->setChecked(true);
}

void OccupationPage::clearEmployer()
{
    m_employer->clear();
}

void OccupationPage::load(Db::Recordset &personal)
{
    m_bindings.showColumns(personal);
    (ControlAccess::code(personal.value(u"EmpStatus"_s)) == 1 ? ui->cEmpStatus_1 : ui->cEmpStatus_0)
        ->setChecked(true);
    (ControlAccess::code(personal.value(u"SchoolStatus"_s)) == 1 ? ui->cStudent_1 : ui->cStudent_0)
        ->setChecked(true);
}

// An option counts only while its box is checked. With the second employment option chosen,
// EmpStatus becomes 1 when employed is checked and 0 when it is not, so the next load then shows
// the first option.
void OccupationPage::save(Db::Recordset &personal)
{
    m_bindings.writeColumns(personal);
    personal.setValue(
        u"EmpStatus"_s, ui->cEmpType_0->isChecked() && !ui->cEmpStatus_0->isChecked() ? 1 : 0);
    personal.setValue(
        u"SchoolStatus"_s, ui->cEmpType_1->isChecked() && !ui->cStudent_0->isChecked() ? 1 : 0);
}

void OccupationPage::DisplayEmployerInfo()
{
    m_employer->displayLookedUp();
}

void OccupationPage::chooseEmployer()
{
    m_employer->choose(this, m_window.host());
}
