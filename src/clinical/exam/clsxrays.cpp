// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsxrays.h"

#include "clinical/exam/xraystudydialog.h"
#include "core/datasession.h"
#include "core/msgbox.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/workspace.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString Source = QStringLiteral("clsXrays");

qint64 keyOf(const Db::Recordset &rs, const QString &field)
{
    return rs.value(field).toLongLong();
}

bool findStudy(Db::Recordset &xrays, qint64 id)
{
    return xrays.findFirst(
        [id](const Db::Recordset &row) { return keyOf(row, QStringLiteral("id")) == id; });
}

SpinologError changedElsewhere()
{
    return SpinologError(ErrorNumber::ChangedByOther,
        QStringLiteral("The X-ray study was changed on another workstation since you opened it. "
                       "Your changes were not saved; close the study and open it again to see "
                       "that version."),
        Source);
}

} // namespace

clsXrays::clsXrays(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{ }

clsXrays::~clsXrays() = default;

QStringList clsXrays::filmsOf(Db::Recordset &films, qint64 id)
{
    QStringList descriptions;
    if (films.bof() && films.eof())
        return descriptions;
    for (films.moveFirst(); !films.eof(); films.moveNext()) {
        if (keyOf(films, QStringLiteral("XrayID")) == id)
            descriptions.append(films.value(QStringLiteral("Description")).toString());
    }
    return descriptions;
}

bool clsXrays::runDialog(XrayStudy &study)
{
    QPointer<XrayStudyDialog> dialog = new XrayStudyDialog(m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setStudy(study);
    const int result = m_driver ? m_driver(*dialog) : dialog->exec();
    if (!dialog)
        return false;
    const bool accepted = result == QDialog::Accepted;
    if (accepted)
        study = dialog->study();
    delete dialog;
    return accepted;
}

bool clsXrays::NewXray(const QString &chart, Db::Recordset &xrays)
{
    XrayStudy study;
    study.area = QStringLiteral("Cervical");
    if (!runDialog(study))
        return false;
    store(xrays, chart, study, std::nullopt);
    return true;
}

bool clsXrays::EditXray(qint64 id, Db::Recordset &xrays)
{
    if (!findStudy(xrays, id))
        return false;
    // The stored version first: the values below are read after it.
    const Db::RowVersion shown = xrays.rowVersion();
    XrayStudy study;
    study.date = xrays.value(QStringLiteral("Date")).toDate();
    study.area = xrays.value(QStringLiteral("Area")).toString();
    study.findings = xrays.value(QStringLiteral("Findings")).toString();
    if (m_films)
        study.films = filmsOf(*m_films, id);
    const QString chart = xrays.value(QStringLiteral("Chart")).toString();
    // A study another workstation changed since it was shown is not written
    // over: the user is told, and the dialog comes back with the edits.
    while (runDialog(study)) {
        try {
            store(xrays, chart, study, Stored { id, shown });
            return true;
        } catch (const SpinologError &error) {
            if (error.number() != ErrorNumber::ChangedByOther)
                throw;
            MsgBox(error.description(), MsgBoxStyle::Exclamation);
            // The list shows the other workstation's version meanwhile.
            Q_EMIT BeforeUpdate();
        }
    }
    return false;
}

void clsXrays::store(Db::Recordset &xrays, const QString &chart, const XrayStudy &study,
    std::optional<Stored> edited)
{
    if (!m_films)
        throw ObjectNotSetError(Source);
    {
        DataSession *session = DataSession::current();
        std::optional<Db::TransactionGuard> transaction;
        if (session && session->gWorkspace)
            transaction.emplace(*session->gWorkspace);
        if (edited) {
            // Compared and written under the patient's lock, as every
            // window's save of the patient's records is.
            Db::Database &db = DataSession::publicDatabase(Source);
            if (db.inTransaction())
                db.lockKey(QStringLiteral("patient:") + chart);
            // Found again: the list may have been refreshed meanwhile.
            if (!findStudy(xrays, edited->id))
                throw changedElsewhere();
            try {
                xrays.edit(edited->shown);
            } catch (const SpinologError &error) {
                if (error.number() == ErrorNumber::ChangedByOther
                    || error.number() == ErrorNumber::RecordDeleted)
                    throw changedElsewhere();
                throw;
            }
        } else {
            xrays.addNew();
            xrays.setValue(QStringLiteral("Chart"), chart);
        }
        xrays.setValue(QStringLiteral("Date"), study.date.startOfDay());
        xrays.setValue(QStringLiteral("Area"), study.area);
        xrays.setValue(QStringLiteral("Findings"), study.findings);
        xrays.update();
        xrays.setBookmark(xrays.lastModified());
        const qint64 id = keyOf(xrays, QStringLiteral("id"));

        // The study's films are its views: those no longer filmed go, new ones come.
        QStringList stored;
        if (!(m_films->bof() && m_films->eof())) {
            for (m_films->moveFirst(); !m_films->eof(); m_films->moveNext()) {
                if (keyOf(*m_films, QStringLiteral("XrayID")) != id)
                    continue;
                const QString film = m_films->value(QStringLiteral("Description")).toString();
                if (study.films.contains(film) && !stored.contains(film))
                    stored.append(film);
                else
                    m_films->remove();
            }
        }
        for (const QString &film : study.films) {
            if (stored.contains(film))
                continue;
            m_films->addNew();
            m_films->setValue(QStringLiteral("Chart"), chart);
            m_films->setValue(QStringLiteral("XrayID"), id);
            m_films->setValue(QStringLiteral("Description"), film);
            m_films->update();
        }
        if (transaction)
            transaction->commit();
    }
    xrays.requery();
    m_films->requery();
    Q_EMIT BeforeUpdate();
}

void clsXrays::ShowFilms()
{
    if (!m_xrays || !m_films)
        throw ObjectNotSetError(Source);
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("frmXrayFilms"));
    dialog.setWindowTitle(tr("X-ray Films"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *tree = new QTreeWidget(&dialog);
    tree->setObjectName(QStringLiteral("tvwFilms"));
    tree->setHeaderLabels({ tr("Study"), tr("Region") });
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    if (!(m_xrays->bof() && m_xrays->eof())) {
        for (m_xrays->moveFirst(); !m_xrays->eof(); m_xrays->moveNext()) {
            auto *study = new QTreeWidgetItem(tree,
                { m_xrays->value(QStringLiteral("Date"))
                        .toDate()
                        .toString(QStringLiteral("MM/dd/yyyy")),
                    m_xrays->value(QStringLiteral("Area")).toString() });
            for (const QString &film : filmsOf(*m_films, keyOf(*m_xrays, QStringLiteral("id"))))
                new QTreeWidgetItem(study, { film });
            study->setExpanded(true);
        }
    }
    layout->addWidget(tree);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, 360);
    dialog.exec();
}
