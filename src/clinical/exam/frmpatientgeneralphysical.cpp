// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatientgeneralphysical.h"

#include "ui_frmpatientgeneralphysical.h"

#include "controls/frmchecklist.h"
#include "controls/sgvadditemcombo.h"
#include "controls/sgvcheckboxgrid.h"
#include "core/datasession.h"
#include "core/msg.h"
#include "core/msgbox.h"
#include "patient/recordlistpicker.h"
#include "patient/sharedlists.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct ListSetting
{
    const char *type;
    const char *title;
};

// By the index of the check-list control.
constexpr ListSetting CheckLists[] = {
    { "GPHY_POSTURE", "Posture" },
    { "GPHY_MENTAL", "Mental" },
    { "GPHY_HEARTSOUND", "Heart Sounds" },
};

// By the index of the add-item combo.
constexpr ListSetting Combos[] = {
    { "GPHY_MOVEMENT", "Movement" },
    { "GPHY_BUILD", "Build" },
    { "GPHY_FITNESS", "Physical Fitness" },
    { "GPHY_AUS_HEART", "Heart Auscultation" },
    { "GPHY_AUS_ARTERY", "Corotid Artery Auscultation" },
    { "GPHY_AUS_AORTA", "Abdominal Aorta" },
};

// By the index of the check-list button.
constexpr const char *ButtonLists[] = { "GPHY_WALK", "STAFF_RACE", "STAFF_CONST" };

const QStringList TakenWords = { u"Sitting"_s, u"Standing"_s, u"Supine"_s };
const QStringList MurmurWords = { u"Systolic"_s, u"Diastolic"_s, u"Pre-systolic"_s };

template<typename T, size_t N> std::array<T *, N> controls(QWidget *form, const char *prefix)
{
    std::array<T *, N> found {};
    for (size_t i = 0; i < N; ++i) {
        found[i] = form->findChild<T *>(QLatin1StringView(prefix) + QString::number(i));
        Q_ASSERT(found[i]);
    }
    return found;
}

QString chosenWord(const std::array<QRadioButton *, 3> &options, const QStringList &words)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return words.at(qsizetype(i));
    }
    return words.last();
}

void chooseWord(
    const std::array<QRadioButton *, 3> &options, const QStringList &words, const QString &word)
{
    const qsizetype index = words.indexOf(word);
    if (index >= 0)
        options[size_t(index)]->setChecked(true);
}

} // namespace

frmPatientGeneralPhysical::frmPatientGeneralPhysical(const PatientWindowKind &kind)
    : DatedRecordWindow(kind, u"GPHY"_s, u"New Physical Exam"_s)
    , ui(std::make_unique<Ui::frmPatientGeneralPhysical>())
{
    ui->setupUi(content());
    QWidget *form = content();
    for (QAbstractSpinBox *field : form->findChildren<QAbstractSpinBox *>()) {
        if (auto *whole = qobject_cast<QSpinBox *>(field))
            connect(whole, &QSpinBox::valueChanged, this, &PatientWindow::markModified);
        else if (auto *decimal = qobject_cast<QDoubleSpinBox *>(field))
            connect(decimal, &QDoubleSpinBox::valueChanged, this, &PatientWindow::markModified);
    }
    for (QRadioButton *option : form->findChildren<QRadioButton *>())
        connect(option, &QRadioButton::clicked, this, &PatientWindow::markModified);
    for (const char *prefix : { "cHead_", "cLimp_", "cHeart_" }) {
        for (QCheckBox *box :
            form->findChildren<QCheckBox *>(QRegularExpression(u'^' + QLatin1StringView(prefix))))
            connect(box, &QCheckBox::clicked, this, &PatientWindow::markModified);
    }
    connect(ui->cHeart_2, &QCheckBox::clicked, this, &frmPatientGeneralPhysical::heartRule);
    connect(ui->cCustomHead, &QPlainTextEdit::textChanged, this, &PatientWindow::markModified);
    connect(ui->cHeartAbnormal, &QCheckBox::clicked, this, [this] {
        heartRule();
        markModified();
    });
    connect(ui->cLungsAbnormal, &QCheckBox::clicked, this, [this] {
        lungRule();
        markModified();
    });
    connect(ui->cTakeCompareBP, &QCheckBox::clicked, this, [this] { comparisonRule(true); });
    for (int i = 0; i < 3; ++i) {
        m_buttons[size_t(i)].setButton(
            form->findChild<QPushButton *>(u"cCmd_"_s + QString::number(i)));
        connect(m_buttons[size_t(i)].Button(), &QAbstractButton::clicked, this,
            [this, i] { EditCheckList(i); });
    }
    connect(ui->cLymphNodes, &UnboundGrid::Change, this, &PatientWindow::markModified);
    connect(ui->cLymphNodes, &UnboundGrid::Click, this, [this] { m_lymphNodes.Click(); });
    connect(ui->cLobes, &UnboundGrid::Change, this, &PatientWindow::markModified);
    // The first tab holds no shared list: the others' are read when one of
    // them is first shown.
    connect(ui->cTab, &QTabWidget::currentChanged, this, [this](int index) {
        if (index > 0)
            setUpLists();
    });
    setUpPicker(ui->cIndex, ui->cRecordCmd_0, ui->cRecordCmd_1);
    // Another exam shows at once, dropping the edits; a new one asks first.
    picker()->setPickingAsks(false);
    m_lobes.setGrid(ui->cLobes);
    resize(1000, 540);
}

frmPatientGeneralPhysical::~frmPatientGeneralPhysical() = default;

void frmPatientGeneralPhysical::readData()
{
    m_lymphNodes.setGrid(ui->cLymphNodes);
    ui->cTab->setCurrentIndex(0);
    // "New Physical Exam" is selected; the frame's Display shows it.
    openRecords(windowTitle());
}

void frmPatientGeneralPhysical::setUpLists()
{
    if (m_listsSetUp)
        return;
    m_listsSetUp = true;
    QWidget *form = content();
    const auto lists = controls<sgvCheckBoxGrid, 3>(form, "cCheckBoxGrid_");
    const auto combos = controls<sgvAddItemCombo, 6>(form, "cAddItemCombo_");
    // The exam's values go in once the lists are read; that is no edit.
    PatientWindow::record().fillQuietly([&] {
        for (size_t i = 0; i < lists.size(); ++i)
            SharedLists::setUpCheckList(lists[i], QLatin1StringView(CheckLists[i].type),
                QLatin1StringView(CheckLists[i].title), this);
        for (size_t i = 0; i < combos.size(); ++i)
            SharedLists::setUpAddItemCombo(combos[i], QLatin1StringView(Combos[i].type),
                QLatin1StringView(Combos[i].title), this);
        for (size_t i = 0; i < lists.size(); ++i)
            lists[i]->setData(std::exchange(m_pendingCheckLists[i], QString()));
        for (size_t i = 0; i < combos.size(); ++i)
            combos[i]->setText(std::exchange(m_pendingCombos[i], QString()));
    });
}

void frmPatientGeneralPhysical::pickerChanged()
{
    // Edits of the exam shown are dropped without a question.
    try {
        Display();
    } catch (const SpinologError &error) {
        reportFailure(u"Display"_s, u"Unable to display general physical record."_s, error);
    }
}

void frmPatientGeneralPhysical::showRecord()
{
    if (QAbstractButton *remove = toolBarButton(ToolBarButton::Delete))
        remove->setEnabled(ui->cIndex->currentIndex() > 0);
    const QString stored = records().Data();
    GphyRecord exam = GphyRecord::read(stored);
    // Without a stored exam the grids keep what they show.
    if (stored.isEmpty()) {
        exam.lymphNodes = m_lymphNodes.Data();
        exam.lobes = m_lobes.Data();
    }
    showExam(exam);
}

void frmPatientGeneralPhysical::showExam(const GphyRecord &exam)
{
    QWidget *form = content();
    (exam.dominantHand == u"Left" ? ui->cDHand_0 : ui->cDHand_1)->setChecked(true);
    const auto physical = controls<QAbstractSpinBox, 6>(form, "cPhysical_");
    for (size_t i = 0; i < physical.size(); ++i) {
        if (auto *decimal = qobject_cast<QDoubleSpinBox *>(physical[i]))
            decimal->setValue(exam.physical[i]);
        else
            static_cast<QSpinBox *>(physical[i])->setValue(int(exam.physical[i]));
    }
    const auto baseline = controls<QSpinBox, 4>(form, "cBaselineBP_");
    const auto compare = controls<QSpinBox, 4>(form, "cCompareBP_");
    for (size_t i = 0; i < 4; ++i) {
        baseline[i]->setValue(int(exam.baselineBP[i]));
        compare[i]->setValue(int(exam.compareBP[i]));
    }
    chooseWord(
        controls<QRadioButton, 3>(form, "cBaselineBPTaken_"), TakenWords, exam.baselineTaken);
    chooseWord(controls<QRadioButton, 3>(form, "cCompareBPTaken_"), TakenWords, exam.compareTaken);
    ui->cTakeCompareBP->setChecked(exam.takeCompareBP);
    comparisonRule(false);

    m_pendingCheckLists = { exam.posture, exam.mental, exam.heartSounds };
    if (m_listsSetUp) {
        const auto lists = controls<sgvCheckBoxGrid, 3>(form, "cCheckBoxGrid_");
        for (size_t i = 0; i < lists.size(); ++i)
            lists[i]->setData(std::exchange(m_pendingCheckLists[i], QString()));
    }
    m_pendingCombos
        = { exam.movement, exam.build, exam.fitness, exam.ausHeart, exam.ausArtery, exam.ausAorta };
    if (m_listsSetUp) {
        const auto combos = controls<sgvAddItemCombo, 6>(form, "cAddItemCombo_");
        for (size_t i = 0; i < combos.size(); ++i)
            combos[i]->setText(std::exchange(m_pendingCombos[i], QString()));
    }
    m_buttons[0].setData(exam.walk);
    m_buttons[1].setData(exam.race);
    m_buttons[2].setData(exam.other);
    ui->cLimp_0->setChecked(exam.limpLeft);
    ui->cLimp_1->setChecked(exam.limpRight);
    const auto head = controls<QCheckBox, 3>(form, "cHead_");
    const auto heart = controls<QCheckBox, 3>(form, "cHeart_");
    for (size_t i = 0; i < 3; ++i) {
        head[i]->setChecked(exam.head[i]);
        heart[i]->setChecked(exam.heart[i]);
    }
    ui->cCustomHead->setPlainText(exam.headRemarks);
    m_lymphNodes.setData(exam.lymphNodes);
    chooseWord(controls<QRadioButton, 3>(form, "cMurmurs_"), MurmurWords, exam.murmurTiming);
    ui->cHeartAbnormal->setChecked(exam.heartAbnormal);
    heartRule();
    ui->cChest_0->setValue(exam.chest[0]);
    ui->cChest_1->setValue(exam.chest[1]);
    m_lobes.setData(exam.lobes);
    ui->cLungsAbnormal->setChecked(exam.lungsAbnormal);
    lungRule();
}

GphyRecord frmPatientGeneralPhysical::record() const
{
    QWidget *form = content();
    GphyRecord exam;
    exam.dominantHand = ui->cDHand_0->isChecked() ? u"Left"_s : u"Right"_s;
    const auto physical = controls<QAbstractSpinBox, 6>(form, "cPhysical_");
    for (size_t i = 0; i < physical.size(); ++i) {
        if (auto *decimal = qobject_cast<QDoubleSpinBox *>(physical[i]))
            exam.physical[i] = float(decimal->value());
        else
            exam.physical[i] = float(static_cast<QSpinBox *>(physical[i])->value());
    }
    const auto baseline = controls<QSpinBox, 4>(form, "cBaselineBP_");
    const auto compare = controls<QSpinBox, 4>(form, "cCompareBP_");
    for (size_t i = 0; i < 4; ++i) {
        exam.baselineBP[i] = float(baseline[i]->value());
        exam.compareBP[i] = float(compare[i]->value());
    }
    exam.baselineTaken
        = chosenWord(controls<QRadioButton, 3>(form, "cBaselineBPTaken_"), TakenWords);
    exam.takeCompareBP = ui->cTakeCompareBP->isChecked();
    exam.compareTaken = chosenWord(controls<QRadioButton, 3>(form, "cCompareBPTaken_"), TakenWords);
    if (m_listsSetUp) {
        const auto lists = controls<sgvCheckBoxGrid, 3>(form, "cCheckBoxGrid_");
        exam.posture = lists[0]->Data();
        exam.mental = lists[1]->Data();
        exam.heartSounds = lists[2]->Data();
    } else {
        exam.posture = m_pendingCheckLists[0];
        exam.mental = m_pendingCheckLists[1];
        exam.heartSounds = m_pendingCheckLists[2];
    }
    std::array<QString, 6> comboTexts = m_pendingCombos;
    if (m_listsSetUp) {
        const auto combos = controls<sgvAddItemCombo, 6>(form, "cAddItemCombo_");
        for (size_t i = 0; i < combos.size(); ++i)
            comboTexts[i] = combos[i]->Text();
    }
    exam.movement = comboTexts[0];
    exam.build = comboTexts[1];
    exam.fitness = comboTexts[2];
    exam.ausHeart = comboTexts[3];
    exam.ausArtery = comboTexts[4];
    exam.ausAorta = comboTexts[5];
    exam.walk = m_buttons[0].Data();
    exam.race = m_buttons[1].Data();
    exam.other = m_buttons[2].Data();
    exam.limpLeft = ui->cLimp_0->isChecked();
    exam.limpRight = ui->cLimp_1->isChecked();
    const auto head = controls<QCheckBox, 3>(form, "cHead_");
    const auto heart = controls<QCheckBox, 3>(form, "cHeart_");
    for (size_t i = 0; i < 3; ++i) {
        exam.head[i] = head[i]->isChecked();
        exam.heart[i] = heart[i]->isChecked();
    }
    exam.headRemarks = ui->cCustomHead->toPlainText();
    exam.lymphNodes = m_lymphNodes.Data();
    exam.heartAbnormal = ui->cHeartAbnormal->isChecked();
    exam.murmurTiming = chosenWord(controls<QRadioButton, 3>(form, "cMurmurs_"), MurmurWords);
    exam.lungsAbnormal = ui->cLungsAbnormal->isChecked();
    exam.chest = { float(ui->cChest_0->value()), float(ui->cChest_1->value()) };
    exam.lobes = m_lobes.Data();
    return exam;
}

void frmPatientGeneralPhysical::commitPendingEdits()
{
    if (m_listsSetUp) {
        for (sgvCheckBoxGrid *list : controls<sgvCheckBoxGrid, 3>(content(), "cCheckBoxGrid_"))
            list->CommitEdit();
    }
    ui->cLobes->updateRow();
    ui->cLymphNodes->updateRow();
}

void frmPatientGeneralPhysical::writeRecord()
{
    records().setData(record().data());
    picker()->recordWritten(records().writeData());
}

void frmPatientGeneralPhysical::comparisonRule(bool prefill)
{
    const bool taken = ui->cTakeCompareBP->isChecked();
    ui->cCompareBPFrame->setEnabled(taken);
    // A click fills the usual pressures in; showing an exam keeps its own.
    if (prefill) {
        const int usual[] = { 120, 120, 80, 80 };
        const auto compare = controls<QSpinBox, 4>(content(), "cCompareBP_");
        for (size_t i = 0; i < compare.size(); ++i)
            compare[i]->setValue(usual[i]);
    }
}

void frmPatientGeneralPhysical::heartRule()
{
    const bool abnormal = ui->cHeartAbnormal->isChecked();
    ui->cHeartFrame->setEnabled(abnormal);
    for (QRadioButton *option : controls<QRadioButton, 3>(content(), "cMurmurs_"))
        option->setEnabled(abnormal && ui->cHeart_2->isChecked());
}

void frmPatientGeneralPhysical::lungRule()
{
    const bool abnormal = ui->cLungsAbnormal->isChecked();
    ui->cLungsFrame->setEnabled(abnormal);
    ui->cLobes->setEnabled(abnormal);
}

void frmPatientGeneralPhysical::EditCheckList(int index)
{
    if (!m_checkListDialog)
        m_checkListDialog = new frmCheckList(this);
    std::unique_ptr<Db::Recordset> &rows = m_checkLists[size_t(index)];
    const QString type = QLatin1StringView(ButtonLists[index]);
    if (!rows) {
        rows = std::make_unique<Db::Recordset>(
            DataSession::publicDatabase(objectName())
                .openRecordset(u"SELECT * FROM \"tblSGVCheckList\" WHERE \"Type\" = ?"_s,
                    Db::RecordsetType::Dynaset, { type }));
    }
    QString caption = m_buttons[size_t(index)].Button()->text().remove(u'&');
    caption.chop(3);
    m_checkListDialog->setGridCaption(caption + u"(Check all that apply)"_s);
    m_checkListDialog->SetData(rows.get(), type);
    m_checkListDialog->setTickedEntries(m_buttons[size_t(index)].Data());
    m_checkListDialog->setOK(false);
    m_checkListDialog->exec();
    if (m_checkListDialog && m_checkListDialog->OK()) {
        m_buttons[size_t(index)].setData(m_checkListDialog->Data());
        markModified();
    }
}

void frmPatientGeneralPhysical::toolBarCommand(ToolBarButton button)
{
    if (button == ToolBarButton::New)
        NewExam();
    else if (button == ToolBarButton::Delete)
        DeleteExam();
}

void frmPatientGeneralPhysical::NewExam()
{
    picker()->newRecord();
}

void frmPatientGeneralPhysical::DeleteExam()
{
    if (!picker()->showsStored())
        return;
    if (ShowMessage(10, u"\n\rGeneral Physical Exam "_s + ui->cIndex->currentText(), QString())
        != MsgBoxAnswer::Yes)
        return;
    try {
        picker()->deleteRecord();
    } catch (const SpinologError &error) {
        reportFailure(u"DeleteExam"_s, u"Unable to delete general phisical exam."_s, error);
    }
}
