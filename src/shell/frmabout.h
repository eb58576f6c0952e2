// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QDialog>

class QLabel;

// The About window: the program's title with the systems it runs on, its
// version, the workstation's data mode, the contact lines, and a button that
// starts the system's information program.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);
    ~frmAbout() override;

    // "Version " major "." minor, " Revision " n when above 0, and " (comments)"
    // when there are comments.
    static QString VersionText(int major, int minor, int revision, const QString &comments);
    // "Workstation Mode: Spool", "...: Redirected" or "...: Standard".
    static QString WorkstationModeText(bool spool, bool redirected);

    // Starts the system's information program (the first of the shell
    // session's list that starts); says so when there is none.
    void StartSysInfo();
    // The programs tried, in order, when nothing else is set.
    static QStringList defaultSystemInfoPrograms();

    QLabel *cImage() const { return m_cImage; }

private:
    void Form_Load();

    QLabel *m_cImage = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblWorkStnMode = nullptr;
};
