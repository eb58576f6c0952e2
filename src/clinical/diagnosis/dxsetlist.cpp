// SPDX-License-Identifier: GPL-2.0-or-later
#include "dxsetlist.h"

#include "core/errortrap.h"
#include "patient/comboboxwidth.h"
#include "patient/recordlistmodel.h"
#include "platform/vb/format.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// How near the end of what is listed the set chosen may come before the
// next page is read: enough for the steps the box takes at a key.
constexpr int ReadAhead = RecordListModel::PageSize / 2;

qint64 uidOf(const RecordListEntry &entry)
{
    return entry.key.key().value(0).toLongLong();
}

} // namespace

DxSetList::DxSetList(QComboBox *list, QObject *parent)
    : QObject(parent)
    , m_list(list)
    , m_model(new RecordListModel({ QString() }, this))
{
    m_model->setPageReader(
        [this](const RecordListEntry *after, int limit) { return readPage(after, limit); });
    list->setModel(m_model);
    // Editable as a box made editable is, but for its text: read-only, as
    // the box shows a date it does not list and never a date typed, and so
    // completing nothing (the box would make it a completer over the sets).
    list->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *text = new QLineEdit(list); // owned by the box
    text->setPalette(list->palette());
    text->setReadOnly(true);
    text->setCompleter(new QCompleter(text));
    list->setLineEdit(text);
    list->installEventFilter(this);
    // Sets read as the drop-down is scrolled widen the box as needed.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex &, int first) { fitList(first); });
}

DxSetList::~DxSetList() = default;

QString DxSetList::text(const QDateTime &dxDate)
{
    if (!dxDate.isValid())
        return QString();
    // The general date is the same text, in one pass, but at midnight (the
    // date alone) and on the zero day (the time alone).
    static const QDate ZeroDay(1899, 12, 30);
    if (dxDate.time().msecsSinceStartOfDay() != 0 && dxDate.date() != ZeroDay)
        return Vb::format(dxDate, u"General Date"_s);
    return Vb::format(dxDate, u"Short Date"_s) + u' ' + Vb::format(dxDate, u"Long Time"_s);
}

std::optional<QList<RecordListEntry>> DxSetList::readPage(const RecordListEntry *after, int limit)
{
    const auto entries = [&] {
        std::optional<DxSetStore::DxSetDate> from;
        if (after)
            from = DxSetStore::DxSetDate { uidOf(*after), after->order.toDateTime() };
        QList<RecordListEntry> page;
        for (const DxSetStore::DxSetDate &set :
            DxSetStore::ChartSetDates(*m_db, m_chart, from ? &*from : nullptr, limit))
            page.append({ Db::Bookmark({ QVariant(set.uid) }), text(set.dxDate),
                set.dxDate.isValid() ? QVariant(set.dxDate) : QVariant(), QString() });
        return page;
    };
    // The first page is read by read(), whose caller reports a failure; the
    // rest as the list is scrolled, where a failure is reported here and the
    // list reads no further.
    if (!after)
        return entries();
    std::optional<QList<RecordListEntry>> page;
    ErrorTrap::runProcedure(u"frmPatDX"_s, u"kvDXSet"_s, [&] { page = entries(); });
    return page;
}

void DxSetList::read(Db::Database &db, const QString &chart)
{
    Db::Database *const previousDb = m_db;
    const QString previousChart = m_chart;
    m_db = &db;
    m_chart = chart;
    try {
        const QSignalBlocker quiet(m_list);
        m_model->reload();
    } catch (...) {
        // The sets listed stay, with where they came from.
        m_db = previousDb;
        m_chart = previousChart;
        throw;
    }
    m_read.clear();
    m_counterRead.reset();
    fitList(0);
}

int DxSetList::count() const
{
    return m_model->rowCount();
}

qint64 DxSetList::uidAt(int index) const
{
    return uidOf(m_model->rowAt(index));
}

const DxSetRecord &DxSetList::at(int index)
{
    const RecordListEntry &listed = m_model->rowAt(index);
    const qint64 uid = uidOf(listed);
    auto found = m_read.find(uid);
    if (found == m_read.end()) {
        // The set is shown with its counter: both come in one statement.
        std::optional<DxSetWithCounter> read = DxSetStore::ReadSetWithCounter(*m_db, m_chart, uid);
        if (!read) {
            read.emplace();
            read->set.uid = uid;
            read->set.dxDate = listed.order.toDateTime();
        }
        m_counterRead = CounterRead { uid, read->counter };
        found = m_read.insert(uid, read->set);
    }
    return *found;
}

bool DxSetList::takeCounterReadWith(qint64 uid, std::optional<DxCounter> &counter)
{
    if (!m_counterRead || m_counterRead->uid != uid)
        return false;
    counter = std::exchange(m_counterRead, std::nullopt)->counter;
    return true;
}

int DxSetList::indexOf(qint64 uid)
{
    const QSignalBlocker quiet(m_list);
    return m_model->rowOf(Db::Bookmark({ QVariant(uid) }));
}

void DxSetList::choose(int current)
{
    const QSignalBlocker quiet(m_list);
    const int chosen = current >= 0 && current < count() ? current : (isEmpty() ? -1 : 0);
    // The sets after the one chosen are there for the next steps.
    if (chosen >= 0)
        m_model->fetchTo(chosen + ReadAhead);
    m_list->setCurrentIndex(chosen);
    m_list->setEditText(m_list->currentText());
    m_list->setEnabled(!isEmpty());
}

void DxSetList::showDate(const QDateTime &dxDate)
{
    m_list->setEditText(text(dxDate));
}

void DxSetList::fitList(int first)
{
    if (first == 0)
        m_list->setMinimumContentsLength(0);
    QStringList captions;
    captions.reserve(count() - first);
    for (int row = first; row < count(); ++row)
        captions.append(m_model->rowAt(row).caption);
    widenComboTo(*m_list, captions);
}

bool DxSetList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Escape:
            Q_EMIT escapePressed();
            return true;
        case Qt::Key_End: {
            // End goes to the oldest set: every set is listed first.
            const QSignalBlocker quiet(m_list);
            m_model->fetchAll();
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
