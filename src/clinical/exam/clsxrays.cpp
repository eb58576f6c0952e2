// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsxrays.h"

#include "clinical/exam/xraystudydialog.h"
#include "controls/editedrecord.h"
#include "platform/db/recordset.h"
#include "platform/error/objectnotset.h"
#include "platform/error/spinologerror.h"
#include "platform/widgets/modaldialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Source = u"clsXrays"_s;

qint64 keyOf(const Db::Recordset &rs, const QString &field)
{
    return rs.value(field).toLongLong();
}

bool findStudy(Db::Recordset &xrays, qint64 id)
{
    return xrays.findFirst([id](const Db::Recordset &row) { return keyOf(row, u"id"_s) == id; });
}

// The refusal of a stored study deleted on another workstation since it was
// shown: nothing is written, and the record reports it with its message.
SpinologError deletedElsewhere(const EditedRecord &record)
{
    return SpinologError(ErrorNumber::RecordDeleted, record.deletedElsewhereMessage(), Source);
}

// The record of a study its dialog shows: clean until the dialog's OK.
void showStudy(EditedRecord &record)
{
    record.setWhat(u"The X-ray study"_s);
    record.setChangedElsewhereAdvice(u"close the study and open it again to see that version."_s);
    record.show();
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
        if (keyOf(films, u"XrayID"_s) == id)
            descriptions.append(films.value(u"Description"_s).toString());
    }
    return descriptions;
}

bool clsXrays::runDialog(XrayStudy &study)
{
    ModalDialog<XrayStudyDialog> dialog(m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setStudy(study);
    if (dialog.exec(m_driver) != ModalResult::Accepted)
        return false;
    study = dialog->study();
    return true;
}

bool clsXrays::NewXray(const QString &chart, Db::Recordset &xrays)
{
    XrayStudy study;
    study.area = u"Cervical"_s;
    if (!runDialog(study))
        return false;
    EditedRecord record(u"X-ray study"_s, this);
    showStudy(record);
    save(record, xrays, chart, study, std::nullopt);
    return true;
}

bool clsXrays::EditXray(qint64 id, Db::Recordset &xrays)
{
    if (!findStudy(xrays, id))
        return false;
    EditedRecord record(u"X-ray study"_s, this);
    // The stored version first: the values below are read after it. The
    // save compares it with the row as stored then, gone or not, once.
    record.setStoredVersion([&xrays, id] {
        return findStudy(xrays, id) ? EditedRecord::storedVersionOf(xrays.rowVersion())
                                    : QVariant();
    });
    record.rememberStoredVersion(EditedRecord::storedVersionOf(xrays.rowVersion()));
    XrayStudy study;
    study.date = xrays.value(u"Date"_s).toDate();
    study.area = xrays.value(u"Area"_s).toString();
    study.findings = xrays.value(u"Findings"_s).toString();
    if (m_films)
        study.films = filmsOf(*m_films, id);
    const QString chart = xrays.value(u"Chart"_s).toString();
    // Compared and written under the patient's lock, as every window's save
    // of the patient's records is.
    record.setLockKey(u"patient:"_s + chart);
    showStudy(record);
    // A study another workstation changed since it was shown is not written
    // over: the user is told, and the dialog comes back with the edits.
    while (runDialog(study)) {
        if (save(record, xrays, chart, study, id))
            return true;
        // The list shows the other workstation's version meanwhile.
        Q_EMIT BeforeUpdate();
    }
    return false;
}

bool clsXrays::save(EditedRecord &record, Db::Recordset &xrays, const QString &chart,
    const XrayStudy &study, std::optional<qint64> edited)
{
    if (!m_films)
        throw ObjectNotSetError(Source);
    std::optional<SpinologError> failure;
    record.setFailureReporter([&failure](const SpinologError &error) { failure = error; });
    record.setSteps({ .show = {},
        .write = [&] { write(record, xrays, chart, study, edited); },
        .commitPendingEdits = {},
        .save = {} });
    record.markModified();
    if (!record.save()) {
        // Any other failure is the caller's to report.
        if (failure)
            throw *failure;
        return false;
    }
    xrays.requery();
    m_films->requery();
    Q_EMIT BeforeUpdate();
    return true;
}

void clsXrays::write(const EditedRecord &record, Db::Recordset &xrays, const QString &chart,
    const XrayStudy &study, std::optional<qint64> edited)
{
    if (edited) {
        // The record has compared the stored version with the one shown, under
        // the patient's lock; the row is found again (the list may have been
        // refreshed meanwhile) and written.
        try {
            if (!findStudy(xrays, *edited))
                throw deletedElsewhere(record);
            xrays.edit();
        } catch (const SpinologError &error) {
            if (error.number() == ErrorNumber::RecordDeleted)
                throw deletedElsewhere(record);
            throw;
        }
    } else {
        xrays.addNew();
        xrays.setValue(u"Chart"_s, chart);
    }
    xrays.setValue(u"Date"_s, study.date.startOfDay());
    xrays.setValue(u"Area"_s, study.area);
    xrays.setValue(u"Findings"_s, study.findings);
    xrays.update();
    xrays.setBookmark(xrays.lastModified());
    const qint64 id = keyOf(xrays, u"id"_s);

    // The study's films are its views: those no longer filmed go, new ones come.
    QStringList stored;
    if (!(m_films->bof() && m_films->eof())) {
        for (m_films->moveFirst(); !m_films->eof(); m_films->moveNext()) {
            if (keyOf(*m_films, u"XrayID"_s) != id)
                continue;
            const QString film = m_films->value(u"Description"_s).toString();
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
        m_films->setValue(u"Chart"_s, chart);
        m_films->setValue(u"XrayID"_s, id);
        m_films->setValue(u"Description"_s, film);
        m_films->update();
    }
}

void clsXrays::ShowFilms()
{
    if (!m_xrays || !m_films)
        throw ObjectNotSetError(Source);
    ModalDialog<QDialog> films(m_parent);
    QDialog &dialog = *films;
    dialog.setObjectName(u"frmXrayFilms"_s);
    dialog.setWindowTitle(tr("X-ray Films"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *tree = new QTreeWidget(&dialog);
    tree->setObjectName(u"tvwFilms"_s);
    tree->setHeaderLabels({ tr("Study"), tr("Region") });
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    if (!(m_xrays->bof() && m_xrays->eof())) {
        for (m_xrays->moveFirst(); !m_xrays->eof(); m_xrays->moveNext()) {
            auto *study = new QTreeWidgetItem(tree,
                { m_xrays->value(u"Date"_s).toDate().toString(u"MM/dd/yyyy"_s),
                    m_xrays->value(u"Area"_s).toString() });
            for (const QString &film : filmsOf(*m_films, keyOf(*m_xrays, u"id"_s)))
                new QTreeWidgetItem(study, { film });
            study->setExpanded(true);
        }
    }
    layout->addWidget(tree);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, 360);
    films.exec();
}
