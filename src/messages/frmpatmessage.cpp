// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmpatmessage.h"

#include "ui_frmpatmessage.h"

#include "core/coresession.h"
#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/openpatienttable.h"
#include "messages/clsaction.h"
#include "messages/frmaction.h"
#include "messages/frmmsgprop.h"
#include "messages/messagehost.h"
#include "messages/messagelistmodel.h"
#include "messages/messagerows.h"
#include "messages/messagessession.h"
#include "messages/messagetexts.h"
#include "messages/openedmessage.h"
#include "patient/patienthost.h"
#include "patient/patientsession.h"
#include "platform/db/fieldtext.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/widgets/itemviewlayout.h"
#include "platform/widgets/listrowsmodel.h"
#include "platform/widgets/listtextdelegate.h"
#include "platform/widgets/modaldialog.h"
#include "platform/widgets/standardicons.h"

#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTableView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Lists one patient's messages and projects on two pages and carries out the commands on the
// selected row. LoadMsg and LoadTodo read from the database, while fillTodo only filters the
// projects held in m_projects. Buttons and context menu meet in press, which picks the message or
// project method by the current page. Message commands open their row afresh through
// openSelectedMessage; commands on an existing project load it through loadSelectedTodo into one
// shared clsAction. After a change the list is read again.
const QString ObjectName = u"frmPatMessage"_s;

// Null and codes other than 0, 1 and 2 give an empty cell.
QString statusText(const QVariant &status)
{
    if (status.isNull())
        return QString();
    switch (status.toInt()) {
    case 0:
        return u"Open"_s;
    case 1:
        return u"Complete"_s;
    case 2:
        return u"Hold"_s;
    default:
        return QString();
    }
}

// Null needs its own test: toInt() turns a null value into 0, which would pass for Open.
bool isOpen(const QVariant &status)
{
    return !status.isNull() && status.toInt() == 0;
}

// The due cell of a project: the date, with the begin time on the 12-hour
// clock without its a or p when there is one.
QString dueCell(const QVariant &due, const QVariant &begin)
{
    if (due.isNull())
        return QString();
    // "mm-dd-yyyy", and "hh:nn" of "hh:nn a/p" on the 12-hour clock,
    // written out directly: a patient can have hundreds of projects.
    QString text;
    text.reserve(16);
    // Writes a number with leading zeros, from the highest place down. For 7 in width 2 the units
    // are 10 and 1: 7 / 10 % 10 gives 0 and 7 / 1 % 10 gives 7, so "07".
    const auto digits = [&text](int value, int width) {
        for (int unit = width == 4 ? 1000 : 10; unit > 0; unit /= 10)
            text += QChar(u'0' + value / unit % 10);
    };
    const QDate day = Vb::cDate(due).date();
    digits(day.month(), 2);
    text += u'-';
    digits(day.day(), 2);
    text += u'-';
    digits(day.year(), 4);
    if (begin.isNull())
        return text;
    const QTime time = Vb::cDate(begin).time();
    text += u' ';
    // Hours 0 and 12 both become 12, and 15 becomes 15 % 12 = 3. A project beginning at 15:05 thus
    // ends in "03:05".
    digits(time.hour() % 12 == 0 ? 12 : time.hour() % 12, 2);
    text += u':';
    digits(time.minute(), 2);
    return text;
}

// A cell of the message list, made when the list shows it: a patient can
// have thousands of messages.
QString messageCell(const PatientMessage &message, int column)
{
    switch (column) {
    case 0:
        return message.dueDate.isNull() ? QString() : Vb::format(message.dueDate);
    case 1:
        return statusText(message.status);
    default:
        return Db::textOf(message.description);
    }
}

// A project's values as read, in the order of ProjectValue.
enum ProjectValue {
    // LoadTodo appends a project's values in exactly this order. From the description on, the
    // order must also match the list's columns, because projectCell counts forward from there.
    ProjectDue,
    ProjectBegin,
    ProjectStatus,
    ProjectDescription,
    ProjectPriority,
    ProjectCategory,
    ProjectResponsible
};

// A cell of the project list, made when the list shows it.
QString projectCell(const QVariantList &values, int column)
{
    switch (column) {
    case 0:
        return dueCell(values.at(ProjectDue), values.at(ProjectBegin));
    case 1:
        return statusText(values.at(ProjectStatus));
    default: // description, priority, category, responsible
        // Column 3 gives index 3 + 3 - 2 = 4, the priority; column 5 gives 6, the responsible
        // user. value() returns a null variant for an index out of range, where at() would not
        // allow one.
        return Db::textOf(values.value(ProjectDescription + column - 2));
    }
}

} // namespace

frmPatMessage::frmPatMessage(PatientWindowKind kind, QWidget *parent)
    : PatientWindow(std::move(kind), parent)
    , ui(std::make_unique<Ui::frmPatMessage>())
    , m_quietHost(std::make_unique<MessageHost>())
{
    ui->setupUi(content());
    m_messageRows
        = new MessageListModel({ u"Due Date"_s, u"Status"_s, u"Description"_s }, messageCell, this);
    m_todoRows = new ListRowsModel(
        { u"Due"_s, u"Status"_s, u"Description"_s, u"P"_s, u"Category"_s, u"Responsible"_s },
        projectCell, this);
    // The message list gets its model at once; the project list waits for bindProjectList at its
    // first filling.
    ui->cMessage->setModel(m_messageRows);
    ui->cMessage->setColumnWidth(0, 170);
    ui->cMessage->setColumnWidth(1, 80);
    // Every row has one line: the list need not measure its rows, and lays
    // each text out once however often it paints it.
    for (QTableView *grid : { ui->cMessage, ui->cTodo }) {
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->setItemDelegate(new ListTextDelegate(grid));
    }
    ui->cPatient->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QStyle::StandardPixmap icons[] = { QStyle::SP_FileIcon, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_DialogNoButton, QStyle::SP_DialogApplyButton, QStyle::SP_TrashIcon };
    const QList<QToolButton *> buttons
        = { ui->cButton_1, ui->cButton_2, ui->cButton_3, ui->cButton_4, ui->cButton_5 };
    for (int i = 0; i < buttons.size(); ++i) {
        buttons.at(i)->setIcon(StandardIcons::icon(icons[i]));
        // The loop counts from 0 and the buttons from 1, so cButton_1 sends 1 to press.
        connect(buttons.at(i), &QToolButton::clicked, this, [this, i] { press(i + 1); });
    }
    // pageChanged runs only when the page changes, so the starting state of the private button is
    // set here.
    ui->cButton_3->setEnabled(false);
    connect(ui->cTab, &QTabWidget::currentChanged, this, &frmPatMessage::pageChanged);
    // This filter is part of the query, so toggling it reads the database again. The projects'
    // filter below works on rows already in memory.
    connect(ui->cOnlyActive_1, &QCheckBox::toggled, this, &frmPatMessage::LoadMsg);
    connect(ui->cOnlyActive_0, &QCheckBox::toggled, this, &frmPatMessage::fillTodo);
    connect(ui->cMessage, &QTableView::doubleClicked, this, [this] { DisplayMsg(); });
    connect(ui->cTodo, &QTableView::doubleClicked, this, [this] { DisplayTodo(); });
    for (QTableView *grid : { ui->cMessage, ui->cTodo })
        connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { showOrganizerMenu(grid, at); });
    resize(740, 440);
}

frmPatMessage::~frmPatMessage() = default;

MessageHost &frmPatMessage::host() const
{
    // Without a messages session the window's own m_quietHost answers, so callers need no test for
    // a missing host.
    MessagesSession *session = MessagesSession::current();
    return session ? session->host() : *m_quietHost;
}

clsAction &frmPatMessage::action()
{
    // Made at first use and then shared by the project commands. It keeps the host that was
    // current at that moment.
    if (!m_action)
        m_action = std::make_unique<clsAction>(host());
    return *m_action;
}

void frmPatMessage::readData()
{
    m_userId = host().userId();
    // Only messages are read here; the projects wait until pageChanged opens their page.
    LoadMsg();
}

void frmPatMessage::showRecord()
{
    QString name;
    if (CoreSession *core = CoreSession::current()) {
        // The index is checked against the table's count before use. If it does not fit, the name
        // stays empty and only the chart is shown.
        if (const OpenPatientTable *open = core->openPatientTable();
            open && patientIndex() >= 0 && patientIndex() < open->gOpenPatientCount())
            name = open->FullName(patientIndex());
    }
    // AddTodo gets the patient's name back by cutting the chart and one space off this text, so a
    // change of the format must be made there too.
    ui->cPatient->setText(name + QLatin1Char(' ') + chart());
}

void frmPatMessage::activated()
{
    ignoringErrors([&] {
        if (CoreSession *core = CoreSession::current()) {
            // The index is found anew by chart at each activation, because showRecord fetches the
            // name with it. The user is also taken again below, since projects are read and
            // changes written under m_userId.
            if (const OpenPatientTable *open = core->openPatientTable())
                setPatientIndex(open->FindOpenPatient(chart()));
        }
        m_userId = host().userId();
    });
}

void frmPatMessage::pageChanged(int page)
{
    if (page == MessagesPage) {
        // Each change of page reads that page's list again, so changes made elsewhere in the
        // meantime appear.
        LoadMsg();
        ui->cButton_3->setEnabled(false);
    } else {
        LoadTodo();
        ui->cButton_3->setEnabled(true);
    }
}

void frmPatMessage::LoadMsg()
{
    // The list reads what it shows, a page at a time as it is scrolled; a
    // message opened reads the rest of its row.
    const QString shownChart = chart();
    const bool onlyOpen = ui->cOnlyActive_1->isChecked();
    // Chart and filter are captured by value because the model calls this reader while the user
    // scrolls, after LoadMsg has returned. Later pages therefore keep to the chart and filter of
    // the first one.
    const auto read = [shownChart, onlyOpen](const PatientMessage *after, int limit) {
        return MessageRows::listedMessages(
            DataSession::publicDatabase(ObjectName), shownChart, onlyOpen, after, limit);
    };
    ErrorTrap trap(ObjectName, u"LoadMsg"_s);
    trap.run(1, [&] {
        // The first page is read before the model is touched, so a failure here leaves the rows
        // shown so far in place.
        QList<PatientMessage> first = read(nullptr, MessageListModel::PageSize);
        // A page further on that cannot be read is reported, and the list
        // reads no further.
        m_messageRows->show(std::move(first), [read](const PatientMessage *after, int limit) {
            std::optional<QList<PatientMessage>> page;
            // Later pages are asked for when the outer trap no longer exists, so each needs its
            // own. After a failure the optional stays without a value, which the model can tell
            // from an empty page.
            ErrorTrap pageTrap(ObjectName, u"LoadMsg"_s);
            pageTrap.run(1, [&] { page = read(after, limit); });
            return page;
        });
    });
    ItemViewLayout::layOutNow(*ui->cMessage);
}

void frmPatMessage::LoadTodo()
{
    ErrorTrap trap(ObjectName, u"LoadTodo"_s);
    trap.run(1, [&] {
        const QList<MessageRows::ListedProject> listed = MessageRows::listedProjects(
            DataSession::publicDatabase(ObjectName), chart(), m_userId);
        QList<ListRowsModel::Row> read;
        read.reserve(listed.size());
        for (const MessageRows::ListedProject &project : listed)
            read.append({ { project.dueDate, project.beginTime, project.status, project.description,
                              project.priority, project.category, project.responsible },
                project.id });
        // Replaced only once all rows are built. If the reading fails, m_projects keeps its former
        // rows and fillTodo below shows those.
        m_projects = std::move(read);
    });
    fillTodo();
}

void frmPatMessage::bindProjectList()
{
    // The widths are set once, right after the model, because a table without columns has none to
    // size. Returning early on later fillings keeps widths the user has dragged.
    if (ui->cTodo->model() == m_todoRows)
        return;
    ui->cTodo->setModel(m_todoRows);
    ui->cTodo->setColumnWidth(0, 130);
    ui->cTodo->setColumnWidth(1, 80);
    ui->cTodo->setColumnWidth(2, 240);
    ui->cTodo->setColumnWidth(3, 24);
    ui->cTodo->setColumnWidth(4, 100);
}

void frmPatMessage::fillTodo()
{
    bindProjectList();
    if (!ui->cOnlyActive_0->isChecked()) {
        m_todoRows->setRows(m_projects);
    } else {
        // The open projects are copied out and m_projects stays whole, so clearing the box brings
        // the others back without a reading.
        QList<ListRowsModel::Row> rows;
        for (const ListRowsModel::Row &project : std::as_const(m_projects)) {
            if (isOpen(project.values.at(ProjectStatus)))
                rows.append(project);
        }
        m_todoRows->setRows(std::move(rows));
    }
    ItemViewLayout::layOutNow(*ui->cTodo);
}

QVariant frmPatMessage::selected(const QTableView *grid) const
{
    // A list not bound yet has no selection.
    const QItemSelectionModel *selection = grid->selectionModel();
    if (!selection)
        return QVariant();
    // The row's Qt::UserRole value is its key: loadSelectedTodo uses it as the project's id,
    // openSelectedMessage to find the listed message. A null variant means that nothing is
    // selected.
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? QVariant() : rows.first().data(Qt::UserRole);
}

void frmPatMessage::press(int button)
{
    const bool messages = ui->cTab->currentIndex() == MessagesPage;
    switch (button) {
    case NewButton:
        messages ? AddNewMsg() : AddTodo();
        break;
    case PropertyButton:
        messages ? DisplayMsg() : DisplayTodo();
        break;
    case PrivateButton:
        if (!messages)
            MakeTodoPrivate();
        break;
    case CompleteButton:
        messages ? CompleteMsg() : CompleteTodo();
        break;
    case DeleteButton:
        messages ? DeleteMsg() : DeleteTodo();
        break;
    default:
        break;
    }
}

void frmPatMessage::ContextMenuEvent(int Index)
{
    const bool messages = ui->cTab->currentIndex() == MessagesPage;
    // The separators of the menu built in showOrganizerMenu take up numbers 1 and 5, which is why
    // they have no case here.
    switch (Index) {
    case 0:
        press(NewButton);
        break;
    case 2:
        press(CompleteButton);
        break;
    case 3:
        press(DeleteButton);
        break;
    case 4:
        if (!messages)
            press(PrivateButton);
        break;
    case 6:
        press(PropertyButton);
        break;
    default:
        break;
    }
}

void frmPatMessage::showOrganizerMenu(QTableView *grid, const QPoint &at)
{
    // rowAt gives -1 below the last row; no menu opens there.
    const int row = grid->rowAt(at.y());
    if (row < 0)
        return;
    // The commands work on the selection, so the row under the pointer must be selected before the
    // menu opens.
    grid->selectRow(row);
    const bool messages = ui->cTab->currentIndex() == MessagesPage;
    // True means that the host has shown a menu itself, and then none is built here.
    if (patientSession().host().showOrganizerMenu(
            this, grid->viewport()->mapToGlobal(at), !messages))
        return;
    QMenu menu(u"Organizer"_s, this);
    menu.setObjectName(u"mnuOrganizer"_s);
    const auto item = [&](int index, const QString &caption) {
        QAction *action = menu.addAction(caption);
        action->setObjectName(u"mnuOrganizerItem_%1"_s.arg(index));
        connect(action, &QAction::triggered, this, [this, index] { ContextMenuEvent(index); });
    };
    item(0, messages ? u"&New Message..."_s : u"&New Project..."_s);
    menu.addSeparator();
    item(2, u"&Complete"_s);
    item(3, u"&Delete"_s);
    if (!messages)
        item(4, u"&Private"_s);
    menu.addSeparator();
    item(6, u"P&roperties..."_s);
    menu.exec(grid->viewport()->mapToGlobal(at));
}

std::optional<OpenedMessage> frmPatMessage::openSelectedMessage()
{
    const PatientMessage *listed = m_messageRows->listed(selected(ui->cMessage));
    if (!listed)
        return std::nullopt;
    std::optional<OpenedMessage> opened;
    ErrorTrap trap(ObjectName, u"DisplayMsg"_s);
    // An empty result has two causes. If the trap failed, the list stays as it is; if it did not,
    // the message is gone and the list is read again. Callers simply return in both cases.
    trap.run(
        1, [&] { opened = OpenedMessage::open(DataSession::publicDatabase(ObjectName), *listed); });
    // Deleted at another workstation since it was listed: the list as it
    // stands now.
    if (!opened && !trap.failed())
        LoadMsg();
    return opened;
}

void frmPatMessage::AddNewMsg()
{
    ModalDialog<frmMsgProp> dialog([this] { return host().mayCompleteMessages(); }, this);
    MessageRows::fillNewDialog(*dialog);
    // Gone is tested first, so dialog->OK is not read from a dialog that no longer exists.
    if (dialog.exec() == ModalResult::Gone || !dialog->OK)
        return;
    if (MessageRows::runWrite(ObjectName, u"AddNewMsg"_s, MessageRows::messageSave(), [&] {
            MessageRows::addMessage(
                DataSession::publicDatabase(ObjectName), *dialog, chart(), m_userId);
        }))
        LoadMsg();
}

void frmPatMessage::DisplayMsg()
{
    std::optional<OpenedMessage> opened = openSelectedMessage();
    if (!opened)
        return;
    // Declared outside the block so that the result outlives the dialog, which is destroyed before
    // the list is read again.
    MessageRows::WriteResult written = MessageRows::WriteResult::Cancelled;
    {
        ModalDialog<frmMsgProp> dialog([this] { return host().mayCompleteMessages(); }, this);
        MessageRows::fillDialog(*dialog, opened->shown());
        written = MessageRows::confirmAndWrite(dialog, ObjectName, u"DisplayMsg"_s,
            MessageRows::messageSave(), [&] { opened->save(*dialog, m_userId); });
    }
    // Only Cancelled skips the reading. After any other result, a failed write included, the list
    // shows what is stored now.
    if (written != MessageRows::WriteResult::Cancelled)
        LoadMsg();
}

void frmPatMessage::CompleteMsg()
{
    std::optional<OpenedMessage> opened = openSelectedMessage();
    if (!opened)
        return;
    const PatientMessage &shown = opened->shown();
    // The right to complete pop-up messages guards what completing changes
    // here as in the message dialog: the status and the completer. A
    // message already completed, with its completer, is confirmed as it
    // stands without asking.
    const bool completionChanges
        = shown.statusCode() != PatientMessage::Complete || shown.completedBy.isNull();
    // A row at Complete with no completer still counts as changed, so it needs the right as an
    // open one does.
    if (completionChanges && !host().mayCompleteMessages()) {
        MsgBox(
            MessageTexts::noCompletionRight(), MsgBoxStyle::OKOnly, MessageTexts::userSecurity());
        return;
    }
    MessageRows::runWrite(ObjectName, u"CompleteMsg"_s, MessageRows::messageSave(),
        [&] { opened->complete(m_userId); });
    // Read again whatever runWrite reports, unlike in AddNewMsg, where only a successful write
    // changes the list.
    LoadMsg();
}

void frmPatMessage::DeleteMsg()
{
    // Opened before the question, so the user is not asked about a message that is already gone.
    std::optional<OpenedMessage> opened = openSelectedMessage();
    if (!opened)
        return;
    if (MsgBox(u"Are you sure that you want to delete selected message?"_s,
            MsgBoxStyle::YesNo | MsgBoxStyle::Question)
        != MsgBoxAnswer::Yes)
        return;
    MessageRows::runWrite(ObjectName, u"DeleteMsg"_s, MessageRows::messageDeletion(),
        [&] { opened->remove(DataSession::publicDatabase(ObjectName)); });
    LoadMsg();
}

bool frmPatMessage::loadSelectedTodo()
{
    const QVariant id = selected(ui->cTodo);
    if (id.isNull())
        return false;
    // If the project cannot be loaded, the list is read again and the caller stops. After true,
    // action() holds this project, and the callers work on it without looking at the selection
    // again.
    if (!action().setId(id.toInt())) {
        LoadTodo();
        return false;
    }
    return true;
}

void frmPatMessage::AddTodo()
{
    // Without a signed-in user no project is created: nobody would have
    // entered it, and once private nobody could see it again.
    if (m_userId.isEmpty()) {
        MsgBox(MessageTexts::noUserForNewProject(), MsgBoxStyle::Exclamation);
        return;
    }
    clsAction &project = action();
    project.Display(true);
    project.setEnteredBy(m_userId);
    project.Chart = chart();
    QString name = ui->cPatient->text();
    // Takes the chart and the space before it off the text made by showRecord. With chart "1042"
    // that is 4 + 1 = 5 characters; if no name was found, nothing remains.
    name.chop(chart().size() + 1);
    project.Patient = name;
    if (frmAction::ShowPropertyDialog(project, this))
        LoadTodo();
}

void frmPatMessage::DisplayTodo()
{
    if (!loadSelectedTodo())
        return;
    if (frmAction::ShowPropertyDialog(action(), this))
        LoadTodo();
}

void frmPatMessage::MakeTodoPrivate()
{
    if (!loadSelectedTodo())
        return;
    // The flag is set on the loaded project and saved by Update at once, with no question asked.
    action().Security = true;
    action().Update();
    LoadTodo();
}

void frmPatMessage::CompleteTodo()
{
    if (!loadSelectedTodo())
        return;
    action().Complete();
    LoadTodo();
}

void frmPatMessage::DeleteTodo()
{
    if (!loadSelectedTodo())
        return;
    // Only a Yes deletes: No, Esc and the close box keep the action. The
    // list is read again whatever the answer.
    ErrorBeep();
    // DefaultButton2 makes No the default answer, so a hasty Enter keeps the project. Prompt and
    // deletion both use the object loaded above, so they concern the same project.
    if (MsgBox(clsAction::deletePrompt(action().Description),
            MsgBoxStyle::YesNo | MsgBoxStyle::Critical | MsgBoxStyle::DefaultButton2)
        == MsgBoxAnswer::Yes)
        action().Delete();
    LoadTodo();
}
