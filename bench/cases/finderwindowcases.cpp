// SPDX-License-Identifier: GPL-2.0-or-later
// The front desk's name box as the user waits for it: "har" typed, Enter,
// the found patients read into the Find page's grid and the grid painted.
// The raw side reads the same rows with the same statement.
#include "clinic/benchclinic.h"

#include "patient/patientfinder.h"
#include "platform/widgets/unboundgrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace BenchClinic {

namespace {

// The Find page's controls in a window of the page's size.
struct FindPage
{
    FindPage()
    {
        window.resize(1000, 600);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *control : { static_cast<QWidget *>(name), static_cast<QWidget *>(chart),
                 static_cast<QWidget *>(lookupType), static_cast<QWidget *>(status),
                 static_cast<QWidget *>(grid) })
            layout->addWidget(control);
        status->addItems({ u"All"_s, u"Active"_s });
        finder = std::make_unique<PatientFinder>(
            PatientFinder::Controls { name, chart, lookupType, status, grid }, u"frmFrontDesk"_s);
    }

    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QLineEdit *chart = new QLineEdit(&window);
    QComboBox *lookupType = new QComboBox(&window);
    QComboBox *status = new QComboBox(&window);
    UnboundGrid *grid = new UnboundGrid(&window);
    std::unique_ptr<PatientFinder> finder;
};

} // namespace

void addFinderWindowCases(Clinic &clinic, std::vector<Case> &cases)
{
    auto page = std::make_shared<FindPage>();
    const Statement statement = findNameQuery(u"Har"_s, QString());
    auto ours = [page] {
        page->name->setText(u"har"_s);
        page->finder->FindName();
        const QPixmap painted = page->grid->grab();
        Q_UNUSED(painted);
    };
    cases.push_back(
        { u"DeskFindNameGrid"_s, ours, clinic.rawReader({ statement }), { statement } });
}

} // namespace BenchClinic
