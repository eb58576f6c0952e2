// SPDX-License-Identifier: GPL-2.0-or-later
#include "frmbrowsecarrier.h"
#include "ui_frmbrowsecarrier.h"

#include "insurance/cataloguesearch.h"

#include "core/datasession.h"
#include "core/errortrap.h"
#include "core/ignoreerrors.h"
#include "core/modsgocommonfunctions.h"
#include "core/msgbox.h"
#include "core/waitcursor.h"
#include "platform/db/dberror.h"
#include "platform/vb/strings.h"
#include "platform/widgets/listrowsource.h"
#include "platform/widgets/unboundgridmodel.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolButton>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

// Lets the user search one catalogue and pick a row from the result. The letter buttons, the find
// button and Enter in the search text each build a wildcard pattern and pass it to Browse, which
// replaces m_found only after a successful search. The grid holds no rows of its own but reads
// m_found through m_source, so it must be rebound after each replacement. Selected then copies the
// current row into the m_selected members and hides the window, after which the caller reads them.
// setCatalog has to come before the first search, because it sets the kind that is searched.
QString displayed(const QVariant &value)
{
    // The cells keep their CR LF line breaks; the grid breaks at LF.
    return value.toString().remove(u'\r');
}

} // namespace

frmBrowseCarrier::frmBrowseCarrier(QWidget *parent, Db::Database *database)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmBrowseCarrier>())
    , m_database(database)
    , m_source(std::make_unique<ListRowSource>([this] { return int(m_found.size()); },
          [this](int position) {
              // The source captures the dialog and reads m_found at each call, so it sees new
              // results without being rebuilt.
              return QVariantList(
                  m_found.at(position).cells.cbegin(), m_found.at(position).cells.cend());
          }))
{
    WaitCursor wait;
    ui->setupUi(this);
    setWindowTitle(QString());

    const QStringList captions { u"Company"_s, u"Address"_s, u"Remarks"_s };
    const int widths[] = { 290, 250, 160 };
    for (int column = 0; column < captions.size(); ++column) {
        UnboundGridColumn gridColumn;
        gridColumn.name = captions.at(column);
        gridColumn.caption = captions.at(column);
        gridColumn.locked = true;
        gridColumn.width = widths[column];
        gridColumn.alignment = Qt::AlignLeft | Qt::AlignTop;
        gridColumn.format = displayed;
        ui->cBrowse->addColumn(gridColumn);
    }
    ui->cBrowse->setAllowAddNew(false);
    ui->cBrowse->setAllowUpdate(false);
    ui->cBrowse->setAllowDelete(false);
    ui->cBrowse->setWordWrap(false);
    ui->cBrowse->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are two text lines high plus 8 pixels: a line spacing of 16 gives 40. Word wrap is off,
    // so only the line breaks within a cell use the second line.
    ui->cBrowse->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * 2 + 8);
    ui->cBrowse->horizontalHeader()->setStretchLastSection(true);
    ui->cBrowse->setSource(m_source.get());
    // Nothing is listed yet, so the grid and the choosing button stay disabled until Browse finds
    // rows. The find button waits for text that is not blank.
    ui->cBrowse->setEnabled(false);
    ui->cCommand_0->setEnabled(false);
    ui->cCommand_2->setEnabled(false);
    ui->Label_2->hide();

    auto *letters = new QButtonGroup(this);
    // The letter buttons are recognised by the start of their object names, so a button renamed in
    // the form would drop out of the group and stop searching.
    for (QToolButton *letter : findChildren<QToolButton *>()) {
        if (letter->objectName().startsWith(u"cIndex_"_s))
            letters->addButton(letter);
    }
    connect(letters, &QButtonGroup::buttonClicked, this, &frmBrowseCarrier::letterClicked);
    connect(ui->cFind, &QLineEdit::textChanged, this,
        [this](const QString &text) { ui->cCommand_2->setEnabled(!Vb::trim(text).isEmpty()); });
    ui->cFind->installEventFilter(this);
    ui->cFind->setMaxLength(CatalogueSearch::MaxSearchLength);
    connect(ui->cCommand_0, &QPushButton::clicked, this, [this] {
        ErrorTrap::runProcedure(
            objectName(), u"cCommand_Click"_s, [this] { Selected(); }, QString(), true);
    });
    connect(ui->cCommand_1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cCommand_2, &QPushButton::clicked, this, &frmBrowseCarrier::findClicked);
    connect(ui->cBrowse, &QAbstractItemView::doubleClicked, this, [this] {
        if (hasListedRows())
            Selected();
    });
    // Enter picks the current row as a double click does; other keys pass through unchanged.
    connect(ui->cBrowse, &UnboundGrid::KeyDown, this, [this](int &key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        if (hasListedRows())
            Selected();
    });
}

frmBrowseCarrier::~frmBrowseCarrier()
{
    // The grid is a child widget and outlives m_source, which goes with the members, so the grid
    // must let go of the source here.
    ui->cBrowse->releaseSource(m_source.get());
}

Db::Database &frmBrowseCarrier::database() const
{
    // The public database is asked for at each call and not kept.
    return m_database ? *m_database : DataSession::publicDatabase(objectName());
}

void frmBrowseCarrier::setCatalog(qint16 kind)
{
    m_kind = kind;
    QString note = u"Inactive "_s;
    if (CatalogueSearch::isKnownKind(kind)) {
        setWindowTitle(CatalogueSearch::title(kind));
        note += CatalogueSearch::noun(kind);
    }
    ui->Label_2->setText(note + u" will not be displayed."_s);
    ui->cField->clear();
    // The order of these entries matters: Browse passes the current index to the search as the
    // column to look in, and CatalogueSearch::AnyField is used as an index into the same list.
    ui->cField->addItems({ u"Name"_s, u"ID"_s, u"City"_s, u"Remarks"_s, u"Any field"_s });
    ui->cField->setCurrentIndex(CatalogueSearch::AnyField);
}

void frmBrowseCarrier::setHideInactive(bool hide)
{
    m_hideInactive = hide;
    ui->Label_2->setVisible(hide);
}

bool frmBrowseCarrier::hasListedRows() const
{
    // The enabled state of the choosing button doubles as the record that rows are listed.
    // Disabling that button for another reason would also stop double click and Enter in the grid.
    return ui->cCommand_0->isEnabled();
}

void frmBrowseCarrier::showEvent(QShowEvent *event)
{
    // Clearing the ID at each show keeps an earlier choice from being taken for a new one when the
    // window is closed without choosing.
    m_selectedId.clear();
    QDialog::showEvent(event);
}

bool frmBrowseCarrier::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search text searches whatever it holds, also nothing.
    if (watched == ui->cFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ignoringErrors([this] { findClicked(); });
            // Reporting the key as handled keeps Enter from reaching the dialog, where it could
            // press the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmBrowseCarrier::findClicked()
{
    // The text is matched anywhere in the column: " blue " becomes "*blue*", and a blank text
    // becomes "**".
    Browse(u"*"_s + Vb::trim(ui->cFind->text()) + u"*"_s);
}

void frmBrowseCarrier::letterClicked(QAbstractButton *letter)
{
    const QString caption = letter->text();
    // A letter matches the beginning only, so "B" becomes "B*", while "ALL" becomes "*". The last
    // argument marks this as a search by name.
    Browse(caption == u"ALL"_s ? u"*"_s : caption + u"*"_s, true);
}

void frmBrowseCarrier::Browse(const QString &pattern, bool byName)
{
    WaitCursor wait;
    const QString refused = CatalogueSearch::refusal(pattern);
    if (!refused.isEmpty()) {
        // Said in its own words; the list stays as it was.
        ErrorBeep();
        MsgBox(refused, MsgBoxStyle::Exclamation);
        return;
    }
    QList<CatalogueSearch::Found> found;
    // The exception is kept past the catch block and thrown again inside the trap below, which
    // lets the trap report it after the beep.
    std::exception_ptr failure;
    try {
        found = CatalogueSearch::run(
            database(), m_kind, m_hideInactive, pattern, byName, ui->cField->currentIndex());
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if (failure) {
        // The beep first, then the handler's message; the list stays as it was.
        ErrorBeep();
        ErrorTrap trap(objectName(), u"Browse"_s);
        trap.setMessage(u"Unable to process your search."_s);
        trap.run(1, [&failure] { std::rethrow_exception(failure); });
        return;
    }
    // Reached only when the search succeeded. The rebind must follow at once, since the grid would
    // otherwise go on showing positions of the old list.
    m_found = std::move(found);
    ui->cBrowse->rebind();
    const bool listed = !m_found.isEmpty();
    // Enabling comes before setFocus, because a disabled widget cannot take the focus. An empty
    // result disables both again.
    ui->cCommand_0->setEnabled(listed);
    ui->cBrowse->setEnabled(listed);
    if (listed) {
        ui->cBrowse->moveFirst();
        ui->cBrowse->setFocus();
    }
}

void frmBrowseCarrier::Selected()
{
    ErrorTrap trap(objectName(), u"Selected"_s);
    // An error raised in here leaves chosen false, so the window stays open for another try.
    const bool chosen = trap.run(1, [this] {
        if (m_found.isEmpty())
            Db::raise(ErrorNumber::NoCurrentRecord, Db::sourceRecordset());
        const int position = m_source->positionOf(ui->cBrowse->bookmark());
        // When the grid's bookmark matches no position, the first row is taken; the check above
        // guarantees that there is one.
        const CatalogueSearch::Found &row = m_found.at(position < 0 ? 0 : position);
        // Null columns are skipped. For the ID this leaves the empty text set when the window was
        // shown.
        const auto take = [&row](const QString &column, QString &into) {
            const QVariant value = row.value(column);
            if (!value.isNull())
                into = value.toString();
        };
        take(u"ID"_s, m_selectedId);
        const auto phone
            = [](const QVariant &value) { return CatalogueSearch::phoneText(value.toString()); };
        // Kinds 1 and 3 fill the full address and differ only in the column holding the name. Kind
        // 2 takes just the company name, and any other kind the ID alone.
        switch (m_kind) {
        case 1:
        case 3: {
            take(m_kind == 1 ? u"Name"_s : u"Employer"_s, m_selectedName);
            take(u"Contact"_s, m_selectedContact);
            take(u"Address"_s, m_selectedAddress);
            take(u"City"_s, m_selectedCity);
            take(u"State"_s, m_selectedState);
            take(u"Zip"_s, m_selectedZip);
            if (!row.value(u"Phone"_s).isNull())
                m_selectedPhone = phone(row.value(u"Phone"_s));
            if (!row.value(u"Fax"_s).isNull())
                m_selectedFax = phone(row.value(u"Fax"_s));
            take(u"Remarks"_s, m_selectedRemarks);
            break;
        }
        case 2:
            take(u"Company"_s, m_selectedName);
            break;
        default:
            break;
        }
    });
    if (chosen)
        hide();
}
