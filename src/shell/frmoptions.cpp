// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmoptions.h"

#include "controls/clsdirty.h"
#include "controls/clspatientstatus.h"
#include "core/appinfo.h"
#include "core/errortrap.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "platform/vb/conversion.h"
#include "shell/clspatientforms.h"
#include "shell/clsspinologoptions.h"
#include "shell/clstbsections.h"
#include "shell/shellsession.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString ObjectName = QStringLiteral("frmOptions");

// The names of the body views the complaint editor offers (its last view,
// the cranium, is not offered here).
const QStringList &bodyViewNames()
{
    static const QStringList names = { QStringLiteral("Posterior"), QStringLiteral("Anterior") };
    return names;
}

QLabel *buddyLabel(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

QRadioButton *radio(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

} // namespace

frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent)
    , m_tracker(std::make_unique<clsDirty>())
    , m_statusList(std::make_unique<clsPatientStatus>())
{
    setObjectName(ObjectName);
    setWindowTitle(QStringLiteral("Options"));
    m_cTab = new QTabWidget(this);
    m_cTab->setObjectName(QStringLiteral("cTab"));

    // Toolbars
    auto *toolbars = new QWidget(m_cTab);
    m_cButtonGroup = new QComboBox(toolbars);
    m_cButtonGroup->setObjectName(QStringLiteral("cButtonGroup"));
    auto *toolbarsForm = new QFormLayout(toolbars);
    toolbarsForm->addRow(
        buddyLabel(QStringLiteral("Default &Button Group:"), m_cButtonGroup, toolbars),
        m_cButtonGroup);
    m_cTab->addTab(toolbars, QStringLiteral("Toolbars"));

    // Auto Open
    auto *autoOpen = new QWidget(m_cTab);
    m_cAutoOpen = new QListWidget(autoOpen);
    m_cAutoOpen->setObjectName(QStringLiteral("cAutoOpen"));
    m_cAutoOpen->installEventFilter(this);
    m_cDisplayOnTop = new QComboBox(autoOpen);
    m_cDisplayOnTop->setObjectName(QStringLiteral("cDisplayOnTop"));
    m_cStatus = new QComboBox(autoOpen);
    m_cStatus->setObjectName(QStringLiteral("cStatus"));
    auto *autoOpenLayout = new QVBoxLayout(autoOpen);
    autoOpenLayout->addWidget(buddyLabel(QStringLiteral("&Auto Open"), m_cAutoOpen, autoOpen));
    autoOpenLayout->addWidget(m_cAutoOpen);
    autoOpenLayout->addWidget(
        buddyLabel(QStringLiteral("&Display On Top"), m_cDisplayOnTop, autoOpen));
    autoOpenLayout->addWidget(m_cDisplayOnTop);
    autoOpenLayout->addWidget(buddyLabel(QStringLiteral("Default &Status"), m_cStatus, autoOpen));
    autoOpenLayout->addWidget(m_cStatus);
    m_cTab->addTab(autoOpen, QStringLiteral("Auto Open"));

    // Subjective
    auto *subjective = new QWidget(m_cTab);
    m_cBodyView = new QComboBox(subjective);
    m_cBodyView->setObjectName(QStringLiteral("cBodyView"));
    auto *painFrame = new QGroupBox(
        QStringLiteral("Numerical Pain Scale Behavior for individual complaints"), subjective);
    m_cPainScaleInc = new QLineEdit(painFrame);
    m_cPainScaleInc->setObjectName(QStringLiteral("cPainScaleInc"));
    m_cPainScaleInc->installEventFilter(this);
    m_cReportNPSInt[1] = radio(QStringLiteral("cReportNPSInt_1"),
        QStringLiteral("Report integer NPS values (recommended)"), painFrame);
    m_cReportNPSInt[2] = radio(QStringLiteral("cReportNPSInt_2"),
        QStringLiteral("Report decimal NPS values (not recommended)"), painFrame);
    auto *painLayout = new QFormLayout(painFrame);
    painLayout->addRow(
        buddyLabel(QStringLiteral("Numeric Pain Scale &Increment"), m_cPainScaleInc, painFrame),
        m_cPainScaleInc);
    painLayout->addRow(m_cReportNPSInt[1]);
    painLayout->addRow(m_cReportNPSInt[2]);
    auto *subjectiveLayout = new QFormLayout(subjective);
    subjectiveLayout->addRow(
        buddyLabel(QStringLiteral("Show Body &View"), m_cBodyView, subjective), m_cBodyView);
    subjectiveLayout->addRow(painFrame);
    m_cTab->addTab(subjective, QStringLiteral("Subjective"));

    // Ortho/Neuro
    auto *orthoNeuro = new QWidget(m_cTab);
    auto *sensory = new QGroupBox(QStringLiteral("Sensory Test"), orthoNeuro);
    m_cONView[0] = radio(QStringLiteral("cONView_0"), QStringLiteral("Posterior"), sensory);
    m_cONView[1] = radio(QStringLiteral("cONView_1"), QStringLiteral("Anterior"), sensory);
    auto *sensoryLayout = new QVBoxLayout(sensory);
    sensoryLayout->addWidget(new QLabel(QStringLiteral("Default body view:"), sensory));
    sensoryLayout->addWidget(m_cONView[0]);
    sensoryLayout->addWidget(m_cONView[1]);
    (new QVBoxLayout(orthoNeuro))->addWidget(sensory);
    m_cTab->addTab(orthoNeuro, QStringLiteral("Ortho/Neuro"));

    // ROM
    m_cTab->addTab(new QWidget(m_cTab), QStringLiteral("ROM"));

    // SOAP Notes
    auto *soap = new QWidget(m_cTab);
    m_cSuppressCustomDX = new QCheckBox(QStringLiteral("Suppress Custom Diagnosis"), soap);
    m_cSuppressCustomDX->setObjectName(QStringLiteral("cSuppressCustomDX"));
    m_cROMTables = new QListWidget(soap);
    m_cROMTables->setObjectName(QStringLiteral("cROMTables"));
    m_cInitials = new QComboBox(soap);
    m_cInitials->setObjectName(QStringLiteral("cInitials"));
    auto *tonicity = new QGroupBox(QStringLiteral("Phrasel Tonicity"), soap);
    auto *muscles = new QGroupBox(QStringLiteral("Muscle Names"), tonicity);
    m_cToneMuscleType[0]
        = radio(QStringLiteral("cToneMuscleType_0"), QStringLiteral("Group"), muscles);
    m_cToneMuscleType[1]
        = radio(QStringLiteral("cToneMuscleType_1"), QStringLiteral("Detail"), muscles);
    auto *musclesLayout = new QVBoxLayout(muscles);
    musclesLayout->addWidget(m_cToneMuscleType[0]);
    musclesLayout->addWidget(m_cToneMuscleType[1]);
    auto *sequence = new QGroupBox(QStringLiteral("Reporting Sequence"), tonicity);
    m_cToneDirection[0]
        = radio(QStringLiteral("cToneDirection_0"), QStringLiteral("Severe to Normal"), sequence);
    m_cToneDirection[1]
        = radio(QStringLiteral("cToneDirection_1"), QStringLiteral("Normal to Severe"), sequence);
    m_cToneLRB = new QCheckBox(QStringLiteral("Report L/R/B"), sequence);
    m_cToneLRB->setObjectName(QStringLiteral("cToneLRB"));
    auto *sequenceLayout = new QVBoxLayout(sequence);
    sequenceLayout->addWidget(m_cToneDirection[0]);
    sequenceLayout->addWidget(m_cToneDirection[1]);
    sequenceLayout->addWidget(m_cToneLRB);
    auto *tonicityLayout = new QHBoxLayout(tonicity);
    tonicityLayout->addWidget(muscles);
    tonicityLayout->addWidget(sequence);
    auto *soapLayout = new QFormLayout(soap);
    soapLayout->addRow(m_cSuppressCustomDX);
    soapLayout->addRow(
        buddyLabel(QStringLiteral("&ROM Generation Order"), m_cROMTables, soap), m_cROMTables);
    soapLayout->addRow(
        buddyLabel(QStringLiteral("Default &Initials:"), m_cInitials, soap), m_cInitials);
    soapLayout->addRow(tonicity);
    m_cTab->addTab(soap, QStringLiteral("SOAP Notes"));

    // Buttons
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[2] = { QStringLiteral("OK"), QStringLiteral("Cancel") };
    for (int index = 0; index < 2; ++index) {
        m_cCmd[index] = new QPushButton(captions[index], this);
        m_cCmd[index]->setObjectName(QStringLiteral("cCmd_%1").arg(index));
        connect(m_cCmd[index], &QPushButton::clicked, this, [this, index] { cCmd_Click(index); });
        buttons->addWidget(m_cCmd[index]);
    }
    m_cCmd[0]->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_cTab);
    layout->addLayout(buttons);

    // Every change but the status filter marks the window changed.
    m_tracker->setParent(this);
    m_tracker->setApplyButton(m_cCmd[0]);
    const auto changed = [this] { m_tracker->setDirty(true); };
    connect(m_cAutoOpen, &QListWidget::itemChanged, this, changed);
    for (QComboBox *combo : { m_cButtonGroup, m_cDisplayOnTop, m_cBodyView, m_cInitials })
        connect(combo, &QComboBox::activated, this, changed);
    for (QRadioButton *button :
        { m_cReportNPSInt[1], m_cReportNPSInt[2], m_cONView[0], m_cONView[1], m_cToneMuscleType[0],
            m_cToneMuscleType[1], m_cToneDirection[0], m_cToneDirection[1] })
        connect(button, &QRadioButton::clicked, this, changed);
    for (QCheckBox *box : { m_cSuppressCustomDX, m_cToneLRB })
        connect(box, &QCheckBox::clicked, this, changed);
    connect(m_cPainScaleInc, &QLineEdit::textEdited, this, changed);
    m_cCmd[0]->setEnabled(false);
}

frmOptions::~frmOptions() = default;

bool frmOptions::isDirty() const
{
    return m_tracker->Dirty();
}

void frmOptions::Form_Load()
{
    ErrorTrap trap(ObjectName, QStringLiteral("Form_Load"));
    ShellSession *shell = ShellSession::current();
    const bool loaded = trap.run(10, [&] {
        m_cTab->setTabEnabled(3, false);
        m_cTab->setTabEnabled(4, false);
        LoadInitialsList(m_cInitials);
        if (shell && shell->gTBSections)
            shell->gTBSections->ListSections(m_cButtonGroup);
        if (shell && shell->gPatientForms)
            shell->gPatientForms->ListAvailForms(m_cAutoOpen);
        for (int row = 0; row < m_cAutoOpen->count(); ++row) {
            QListWidgetItem *item = m_cAutoOpen->item(row);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        m_cBodyView->clear();
        m_cBodyView->addItem(QStringLiteral("None"));
        m_cBodyView->addItems(bodyViewNames());
        m_cStatus->clear();
        m_statusList->setCombo(m_cStatus);
        m_statusList->AddItem(QStringLiteral("All"), 0);
        m_statusList->setValue(QStringLiteral("All"));
    });
    if (!loaded)
        m_closePending = true;
    m_tracker->setDirty(false);
}

void frmOptions::showValues(const clsSpinologOptions &options)
{
    // The window's own filling is no change of the user's.
    m_tracker->setIgnoreDirty(true);
    const QStringList autoOpen
        = options.GetOption(clsSpinologOptions::AUTOOPEN).toString().split(QLatin1Char('|'));
    ShellSession *shell = ShellSession::current();
    const clsPatientForms *forms = shell ? shell->gPatientForms.get() : nullptr;
    for (int row = 0; row < m_cAutoOpen->count(); ++row) {
        QListWidgetItem *item = m_cAutoOpen->item(row);
        const QString name
            = forms ? forms->GetFormName(item->data(Qt::UserRole).toInt()) : QString();
        item->setCheckState(
            !name.isEmpty() && autoOpen.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    LoadDisplayOnTopCombo();
    if (forms)
        selectText(m_cDisplayOnTop,
            forms->GetFormCaption(options.GetOption(clsSpinologOptions::DISPONTOP).toString()));
    m_cPainScaleInc->setText(options.GetOption(clsSpinologOptions::PSINC).toString());
    const bool integers
        = clsSpinologOptions::toBoolean(options.GetOption(clsSpinologOptions::SUBNPSINT));
    (integers ? m_cReportNPSInt[1] : m_cReportNPSInt[2])->setChecked(true);

    const QVariant bodyView = options.GetOption(clsSpinologOptions::BODYVIEW);
    int bodyRow = 0;
    if (Vb::isNumeric(bodyView)) {
        const double position = Vb::cDbl(bodyView) + 1;
        if (position >= 0 && position <= m_cBodyView->count() - 1 && position == int(position))
            bodyRow = int(position);
    }
    m_cBodyView->setCurrentIndex(bodyRow);

    if (shell && shell->gTBSections)
        selectText(m_cButtonGroup,
            shell->gTBSections->GetSectionCaption(
                options.GetOption(clsSpinologOptions::BUTTONGRP).toString()));
    selectText(m_cInitials, options.GetOption(clsSpinologOptions::INITIAL).toString());
    selectText(m_cStatus, options.GetOption(clsSpinologOptions::STATUS).toString());

    const QVariant onView = options.GetOption(clsSpinologOptions::ONBODYVIEW);
    if (Vb::isNumeric(onView)) {
        const double index = Vb::cDbl(onView);
        if (index == 0 || index == 1)
            m_cONView[int(index)]->setChecked(true);
    }
    const auto flagOf
        = [&](int index) { return clsSpinologOptions::toBoolean(options.GetOption(index)); };
    m_cToneDirection[flagOf(clsSpinologOptions::TONEDIR) ? 0 : 1]->setChecked(true);
    m_cToneLRB->setChecked(flagOf(clsSpinologOptions::TONELRB));
    m_cToneMuscleType[flagOf(clsSpinologOptions::TONETYPE) ? 0 : 1]->setChecked(true);
    m_cSuppressCustomDX->setChecked(flagOf(clsSpinologOptions::CUSTOMDX));
    m_tracker->setDirty(false);
}

void frmOptions::takeValues(clsSpinologOptions &options) const
{
    ShellSession *shell = ShellSession::current();
    const clsPatientForms *forms = shell ? shell->gPatientForms.get() : nullptr;
    QString autoOpen;
    for (int row = 0; row < m_cAutoOpen->count(); ++row) {
        const QListWidgetItem *item = m_cAutoOpen->item(row);
        if (forms && item->checkState() == Qt::Checked)
            autoOpen += forms->GetFormName(item->data(Qt::UserRole).toInt()) + QLatin1Char('|');
    }
    options.SetOption(clsSpinologOptions::AUTOOPEN, autoOpen);
    const int onTop = m_cDisplayOnTop->currentIndex();
    options.SetOption(clsSpinologOptions::DISPONTOP,
        onTop >= 0 && forms ? forms->GetFormName(m_cDisplayOnTop->itemData(onTop).toInt())
                            : QString());
    options.SetOption(clsSpinologOptions::PSINC, m_cPainScaleInc->text());
    options.SetOption(clsSpinologOptions::SUBNPSINT, m_cReportNPSInt[1]->isChecked());
    const int bodyRow = m_cBodyView->currentIndex();
    options.SetOption(
        clsSpinologOptions::BODYVIEW, QString::number(bodyRow < 0 ? -1 : bodyRow - 1));
    const int section = m_cButtonGroup->currentIndex();
    options.SetOption(clsSpinologOptions::BUTTONGRP,
        section > 0 && shell && shell->gTBSections
            ? shell->gTBSections->GetSectionName(m_cButtonGroup->itemData(section).toInt())
            : QString());
    options.SetOption(clsSpinologOptions::INITIAL, m_cInitials->currentText());
    options.SetOption(clsSpinologOptions::STATUS, m_cStatus->currentText());
    options.SetOption(clsSpinologOptions::ONBODYVIEW,
        m_cONView[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    options.SetOption(clsSpinologOptions::TONEDIR, m_cToneDirection[0]->isChecked());
    options.SetOption(clsSpinologOptions::TONELRB, m_cToneLRB->isChecked());
    options.SetOption(clsSpinologOptions::TONETYPE, m_cToneMuscleType[0]->isChecked());
    options.SetOption(clsSpinologOptions::CUSTOMDX, m_cSuppressCustomDX->isChecked());
}

void frmOptions::LoadDisplayOnTopCombo()
{
    ErrorTrap trap(ObjectName, QStringLiteral("LoadDisplayOnTopCombo"));
    trap.run(10, [&] {
        m_cDisplayOnTop->clear();
        for (int row = 0; row < m_cAutoOpen->count(); ++row) {
            const QListWidgetItem *item = m_cAutoOpen->item(row);
            if (item->checkState() == Qt::Checked)
                m_cDisplayOnTop->addItem(item->text(), item->data(Qt::UserRole));
        }
        m_cDisplayOnTop->setCurrentIndex(-1);
    });
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_cAutoOpen)
            LoadDisplayOnTopCombo();
        else if (watched == m_cPainScaleInc)
            cPainScaleInc_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_closePending) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    m_tracker->setDirty(false);
}

void frmOptions::cPainScaleInc_LostFocus()
{
    if (m_checkingPainScale)
        return;
    m_checkingPainScale = true;
    ErrorTrap trap(ObjectName, QStringLiteral("cPainScaleInc_LostFocus"));
    trap.run(10, [&] {
        if (Vb::isNumeric(m_cPainScaleInc->text()))
            return;
        const int answer
            = MsgBox(QStringLiteral("You have entered an invalid Pain Scale Increment.  "
                                    "Please enter a valid increment."),
                MsgBoxStyle::OKCancel | MsgBoxStyle::Exclamation);
        if (answer == MsgBoxAnswer::Cancel)
            m_cPainScaleInc->setText(QStringLiteral("1"));
        else
            m_cPainScaleInc->setFocus();
    });
    m_checkingPainScale = false;
}

void frmOptions::cCmd_Click(int index)
{
    ErrorTrap trap(ObjectName, QStringLiteral("cCmd_Click"));
    trap.run(10, [&] {
        if (index == 0)
            OK = true;
        else if (m_tracker->QuerySaveChanges() == MsgBoxAnswer::Yes)
            OK = true;
        hide();
        done(OK ? QDialog::Accepted : QDialog::Rejected);
    });
}
