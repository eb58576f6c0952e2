// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

#include <array>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;

// The front desk's patient panel: who the current patient is (name and
// chart, phones, next appointment, balances, last payments, the four summary
// lines), the active insurance carriers, and a row of labels for the other
// open patients, one of which a double click (or Enter) makes current. The
// panel shows what the last refresh (RefreshPatientPanel) wrote into it.
class PatientPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PatientPanel(QWidget *parent = nullptr);
    ~PatientPanel() override;

    // The frame; its caption is the patient's name and chart.
    QGroupBox *cActivePatient() const { return m_activePatient; }
    // 0 home phone, 1 work phone, 2 next appointment.
    QLabel *cDisPat(int index) const;
    // 0 to 2 the patient, insurance and total balances; 3 to 5 their captions
    // "Pat", "Ins", "Total"; 6 and 7 the last patient and insurance payments.
    QLabel *cActPat(int index) const;
    // 2 "Next Appointment", 5 "Copay; Active Insurance Carriers;".
    QLabel *cLabel(int index) const;
    QListWidget *cAlert() const { return m_alert; }
    QListWidget *cListActiveCarriers() const { return m_carriers; }
    // The other open patients; each label's "Tag" property holds its entry's index.
    QLabel *cPulledPatients(int index) const;
    // 0 the picture that marks the other-patients row; 1 the current
    // patient's folder, which closes the patient when double-clicked.
    QLabel *cFolder(int index) const;

    // Shows lines in list (cAlert or cListActiveCarriers), leaving it as it
    // is where it shows them already: a list filled again is laid out and
    // painted again, which a desk shown again with the same patient need not.
    void showLines(QListWidget *list, const QStringList &lines);
    // Lays out the lists as they are filled: they are then painted once,
    // with the rest of the panel, not again when their layout comes due.
    // Nothing when neither has changed since.
    void layOutLists();

    // The height the panel takes while it shows a patient, whether it shows
    // one now or not; what it hides keeps its room.
    int heightWithPatient();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The current patient's frame: phones, next appointment, balances, summary.
    void buildActivePatient();
    // The folder and the other open patients' names.
    QHBoxLayout *buildOtherPatients();
    // Makes the label's patient current and refreshes the panel.
    void cPulledPatients_DblClick(int index);
    // Closes the current patient and its windows.
    void cFolder_DblClick();

    QGroupBox *m_activePatient = nullptr;
    std::array<QLabel *, 3> m_disPat {};
    std::array<QLabel *, 8> m_actPat {};
    QLabel *m_nextAppointmentLabel = nullptr;
    QLabel *m_carriersLabel = nullptr;
    QListWidget *m_alert = nullptr;
    QListWidget *m_carriers = nullptr;
    bool m_listsChanged = false; // a list filled since layOutLists
    std::array<QLabel *, 2> m_pulledPatients {};
    QLabel *m_folder = nullptr;
    QLabel *m_closeFolder = nullptr;
};
