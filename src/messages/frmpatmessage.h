// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "messages/patientmessage.h"
#include "patient/patientwindow.h"
#include "platform/widgets/listrowsmodel.h"

#include <memory>
#include <optional>

class clsAction;
class MessageHost;
class MessageListModel;
class OpenedMessage;
class QTableView;

namespace Ui {
class frmPatMessage;
}

// The patient window "MSG" ("Popup Messages and Projects"): the patient's
// pop-up messages and projects, each on a page with a list, and the button
// bar New, Properties, Private, Complete, Delete acting on the page shown.
// Every change is stored when it is made: the window keeps no record of its
// own. Activating it leaves the current patient as it is.
class frmPatMessage : public PatientWindow
{
    Q_OBJECT

public:
    enum Page { MessagesPage = 0, ProjectsPage = 1 };
    enum Button {
        NewButton = 1,
        PropertyButton = 2,
        PrivateButton = 3,
        CompleteButton = 4,
        DeleteButton = 5
    };

    explicit frmPatMessage(PatientWindowKind kind, QWidget *parent = nullptr);
    ~frmPatMessage() override;

    bool hasRecord() const override { return false; }
    void activated() override;

    // An item of the organizer menu: 0 new, 2 complete, 3 delete, 4 make
    // private (projects only), 6 properties; any other index does nothing.
    Q_INVOKABLE void ContextMenuEvent(int Index);
    // Reads the patient's projects again into the Projects page's list.
    void LoadTodo();

protected:
    void readData() override;
    void showRecord() override;

private:
    void press(int button);
    void pageChanged(int page);
    // Reads the first page of the patient's messages again (the open ones
    // when only the active ones are asked for); the list reads on as it is
    // scrolled.
    void LoadMsg();
    // The projects' list is bound to its rows when its page is first
    // filled: most openings of the window never show it.
    void bindProjectList();
    void fillTodo();
    void showOrganizerMenu(QTableView *grid, const QPoint &at);
    // The selected row's key, or nothing.
    QVariant selected(const QTableView *grid) const;

    void AddNewMsg();
    void DisplayMsg();
    void CompleteMsg();
    void DeleteMsg();
    void AddTodo();
    void DisplayTodo();
    void MakeTodoPrivate();
    void CompleteTodo();
    void DeleteTodo();
    // The selected message, opened; none when none is selected or it is no
    // longer stored.
    std::optional<OpenedMessage> openSelectedMessage();
    bool loadSelectedTodo();
    MessageHost &host() const;
    clsAction &action();

    std::unique_ptr<Ui::frmPatMessage> ui;
    std::unique_ptr<MessageHost> m_quietHost;
    MessageListModel *m_messageRows; // owned by this window
    ListRowsModel *m_todoRows; // owned by this window
    QString m_userId;
    QList<ListRowsModel::Row> m_projects; // every project read, listed or not
    std::unique_ptr<clsAction> m_action;
};
