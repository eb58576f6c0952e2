// SPDX-License-Identifier: GPL-2.0-or-later
#include "gphyheadpage.h"

#include "ui_gphyheadpage.h"

#include "clinical/exam/gphycontrols.h"
#include "clinical/exam/gphyrecord.h"

#include <QTextDocument>

// Carries the head findings between a GphyRecord and the controls: showExam fills the tick boxes
// and remarks, takeExam reads them back, and both match box cHead_0 to entry 0 of the record's
// array, and so on. The lymph-node grid takes no part in either; it is reached through lymphNodes,
// and commitPendingEdits finishes its row.
GphyHeadPage::GphyHeadPage(QWidget *parent)
    : GphyPage(parent)
    , ui(std::make_unique<Ui::GphyHeadPage>())
{
    ui->setupUi(this);
    // clicked comes from the user only, so setChecked in showExam does not raise edited.
    for (QCheckBox *finding : GphyControls::find<QCheckBox, 3>(this, "cHead_"))
        connect(finding, &QCheckBox::clicked, this, &GphyPage::edited);
    connect(ui->cCustomHead, &QPlainTextEdit::textChanged, this, &GphyPage::edited);
    connect(ui->cLymphNodes, &UnboundGrid::Change, this, &GphyPage::edited);
}

GphyHeadPage::~GphyHeadPage() = default;

void GphyHeadPage::showExam(const GphyRecord &exam)
{
    const auto head = GphyControls::find<QCheckBox, 3>(this, "cHead_");
    for (size_t i = 0; i < head.size(); ++i)
        head[i]->setChecked(exam.head[i]);
    ui->cCustomHead->setPlainText(exam.headRemarks);
}

void GphyHeadPage::takeExam(GphyRecord &exam) const
{
    const auto head = GphyControls::find<QCheckBox, 3>(this, "cHead_");
    for (size_t i = 0; i < head.size(); ++i)
        exam.head[i] = head[i]->isChecked();
    exam.headRemarks = ui->cCustomHead->toPlainText();
}

void GphyHeadPage::commitPendingEdits()
{
    ui->cLymphNodes->updateRow();
}

UnboundGrid *GphyHeadPage::lymphNodes() const
{
    return ui->cLymphNodes;
}

void GphyHeadPage::asShown(GphyRecord &exam)
{
    // The text box's document, without the box.
    QTextDocument remarks;
    // Going through a document turns "\r\n" into "\n", as the text box would.
    remarks.setPlainText(exam.headRemarks);
    exam.headRemarks = remarks.toPlainText();
}
