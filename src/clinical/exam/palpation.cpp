// SPDX-License-Identifier: GPL-2.0-or-later
#include "palpation.h"

#include "core/clssgdatabase.h"
#include "core/datasession.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/fieldtext.h"
#include "platform/db/recordset.h"
#include "platform/error/spinologerror.h"

#include <QAccessible>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Draws a spinal chart and lets mouse and keys edit it, one database row per chart and day.
// m_shown is what the user sees and edits, m_stored the last loaded or saved state that undo
// returns to. Edits go through change(), which repaints, updates the accessible description and
// emits Changed only when something really differs. LoadData fixes the day, and SaveData writes to
// that same day. Painting and hit testing share the row and mark rectangles, so what is drawn is
// what is clicked.
const QString Source = u"Palpation"_s;

// Columns of a row, in pixels from the left.
constexpr int NameLeft = 8;
constexpr int NameWidth = 84;
constexpr int SpineLeft = 96;
constexpr int SpineWidth = 120;
constexpr int ListingLeft = 224;
constexpr int ListingWidth = 64;
constexpr int MarkLeft = 292;
constexpr int MarkWidth = 56;
constexpr int HeaderHeight = 28;
// The right edge leaves a margin of 8: 292 + 3 * 56 + 8 = 468.
constexpr int Width = MarkLeft + 3 * MarkWidth + 8;

// In column order. markColumn, MarkColors and the titles in paintEvent follow the same order and
// must be changed together with it.
constexpr PalpationChart::Mark Marks[]
    = { PalpationChart::Fixation, PalpationChart::Tenderness, PalpationChart::Spasm };

const QColor MarkColors[] = { QColor(192, 0, 0), QColor(224, 128, 0), QColor(0, 96, 192) };

int markColumn(PalpationChart::Mark mark)
{
    return mark == PalpationChart::Fixation ? 0 : mark == PalpationChart::Tenderness ? 1 : 2;
}

// Heights of the rows: the vertebrae grow from the neck down; the sacrum
// and the pelvis take more room.
int rowHeight(int segment)
{
    if (segment < 7)
        return 20;
    if (segment < 19)
        return 22;
    if (segment < 24)
        return 24;
    return segment == 24 ? 34 : 26;
}

} // namespace

// Lays the rows out once, each starting where the one above ends: row 0 at 28 below the header
// and, after seven rows of 20, row 7 at 168. The other methods read positions from m_rows.
Palpation::Palpation(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Spinal palpation chart"));
    int top = HeaderHeight;
    for (int segment = 0; segment < PalpationChart::segmentCount(); ++segment) {
        m_rows.append({ top, rowHeight(segment) });
        top += rowHeight(segment);
    }
}

Palpation::~Palpation() = default;

QSize Palpation::sizeHint() const
{
    return QSize(Width, m_rows.last().top + m_rows.last().height + 8);
}

// Uses the session's open database when it is the very file this chart points to, otherwise a
// connection of its own, opened at first need and replaced when the path has changed. Take the
// reference afresh for each use, as a change of path replaces the connection behind it.
Db::Database &Palpation::database()
{
    if (DataSession *session = DataSession::current()) {
        if (session->gPublicDB && session->gDBEnvironment
            && session->gDBEnvironment->FullPublicPathName() == m_databasePath)
            return *session->gPublicDB;
    }
    if (!m_ownDatabase || m_ownDatabase->name() != m_databasePath) {
        // A missing file is reported here, before openSqlite is called with it.
        if (m_databasePath.isEmpty() || !QFileInfo::exists(m_databasePath))
            throw SpinologError(ErrorNumber::CannotOpen,
                u"Could not find file '%1'."_s.arg(m_databasePath), Source);
        m_ownDatabase = Db::Database::openSqlite(m_databasePath);
    }
    return *m_ownDatabase;
}

namespace {

// The findings of a day's row as an optimistic save compares them.
QVariant dayVersion(const Db::Recordset &row)
{
    // No row gives a null version, while a row gives a list even if its findings are null, so the
    // two cases stay apart in a comparison.
    return row.eof() ? QVariant() : QVariant(QVariantList { row.value(0) });
}

} // namespace

// The range runs from midnight up to, but not including, the next midnight, so a row stored with a
// time such as 14:30 is found too. Callers use the first row, the earliest of the day.
Db::Recordset Palpation::dayRow(const QDate &day)
{
    return database().openRecordset(
        u"SELECT \"Findings\" FROM \"tblPalpation\" WHERE \"Chart\" = ? "
        "AND \"ExamDate\" >= ? AND \"ExamDate\" < ? ORDER BY \"ExamDate\""_s,
        Db::RecordsetType::Snapshot, { m_chart, day.startOfDay(), day.addDays(1).startOfDay() });
}

// Reads the row anew on each call, in the form m_loadedVersion has, so the two can be compared.
// Before any load it looks at today.
QVariant Palpation::storedVersion()
{
    return dayVersion(dayRow(m_day.isValid() ? m_day : Clock::today()));
}

// Replaces the shown chart, so unsaved edits are lost, and does not emit Changed. The row is read
// before any member is set: if that throws, the old state stays whole.
void Palpation::LoadData()
{
    // Taken once, so that the row and m_day agree even if midnight passes in between.
    const QDate today = Clock::today();
    Db::Recordset row = dayRow(today);
    m_day = today;
    m_loadedVersion = dayVersion(row);
    m_rowStored = !row.eof();
    m_stored = row.eof() ? PalpationChart() : PalpationChart::fromText(Db::textOf(row.value(0)));
    m_shown = m_stored;
    update();
}

// Writes to the day that was loaded, not to today: a chart loaded before midnight and saved after
// it still belongs to the earlier day.
void Palpation::SaveData()
{
    if (!m_day.isValid())
        m_day = Clock::today();
    Db::Recordset row = database().openRecordset(
        u"SELECT * FROM \"tblPalpation\" WHERE \"Chart\" = ? "
        "AND \"ExamDate\" >= ? AND \"ExamDate\" < ? ORDER BY \"ExamDate\""_s,
        Db::RecordsetType::Dynaset, { m_chart, m_day.startOfDay(), m_day.addDays(1).startOfDay() });
    // An empty chart is stored as no row at all, so clearing and saving deletes the day's row.
    if (m_shown.isEmpty()) {
        if (!row.eof())
            row.remove();
    } else {
        if (row.eof()) {
            row.addNew();
            row.setValue(u"Chart"_s, m_chart);
            row.setValue(u"ExamDate"_s, m_day.startOfDay());
        } else {
            row.edit();
        }
        row.setValue(u"Findings"_s, m_shown.toText());
        row.update();
    }
    // Reached only when the writing did not throw; after a failure undo still returns to the last
    // state known to be stored.
    m_stored = m_shown;
    m_rowStored = !m_shown.isEmpty();
}

// Returns to the last load or save. It bypasses change(), so Changed is not emitted.
void Palpation::UndoChanges()
{
    m_shown = m_stored;
    update();
}

void Palpation::ClearSpine()
{
    if (m_shown.isEmpty())
        return;
    change([](PalpationChart &chart) { chart.clear(); });
}

// Compares the chart before and after the edit, so an edit without effect, such as Delete on an
// empty segment, causes neither a repaint nor a Changed signal.
void Palpation::change(const std::function<void(PalpationChart &)> &edit)
{
    const PalpationChart before = m_shown;
    edit(m_shown);
    if (m_shown == before)
        return;
    update();
    announceCurrent();
    Q_EMIT Changed();
}

void Palpation::setCurrentSegment(int segment)
{
    // Clamped here, so the callers may pass segment - 1 or segment + 1 without looking at the
    // ends; Up on the first row just stays there.
    segment = std::clamp(segment, 0, PalpationChart::segmentCount() - 1);
    if (segment == m_current)
        return;
    m_current = segment;
    update();
    announceCurrent();
}

// Builds the description as name, listing if there is one, then the marks that are set. The marks
// are bit flags, so several can be named together. The event tells assistive tools to read the new
// text.
void Palpation::announceCurrent()
{
    const PalpationChart::Segment &found = m_shown.segment(m_current);
    QStringList parts { PalpationChart::segmentNames().at(m_current) };
    if (!found.listing.isEmpty())
        parts.append(found.listing);
    if (found.marks & PalpationChart::Fixation)
        parts.append(tr("fixation"));
    if (found.marks & PalpationChart::Tenderness)
        parts.append(tr("tenderness"));
    if (found.marks & PalpationChart::Spasm)
        parts.append(tr("muscle spasm"));
    setAccessibleDescription(parts.join(u", "_s));
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

QRect Palpation::segmentRect(int segment) const
{
    const Row &row = m_rows.at(segment);
    return QRect(0, row.top, Width, row.height);
}

QRect Palpation::markRect(int segment, PalpationChart::Mark mark) const
{
    const Row &row = m_rows.at(segment);
    return QRect(MarkLeft + markColumn(mark) * MarkWidth, row.top, MarkWidth, row.height);
}

// Gives -1 in the header, below the last row and to the right of the chart's fixed width, which
// matters when the widget is wider than its hint.
int Palpation::segmentAt(const QPoint &point) const
{
    for (int segment = 0; segment < m_rows.size(); ++segment) {
        if (segmentRect(segment).contains(point))
            return segment;
    }
    return -1;
}

void Palpation::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const int segment = segmentAt(point);
    if (segment < 0)
        return;
    setFocus(Qt::MouseFocusReason);
    // Selected before the edit, so that the description change() announces is that of the clicked
    // segment.
    setCurrentSegment(segment);
    // In a mark column any button toggles the mark. Elsewhere in the row the right button steps
    // the listing backwards and the others forwards.
    for (PalpationChart::Mark mark : Marks) {
        if (markRect(segment, mark).contains(point)) {
            change([segment, mark](PalpationChart &chart) { chart.toggleMark(segment, mark); });
            return;
        }
    }
    const bool back = event->button() == Qt::RightButton;
    change([segment, back](PalpationChart &chart) { chart.cycleListing(segment, back); });
}

void Palpation::keyPressEvent(QKeyEvent *event)
{
    const int segment = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentSegment(segment - 1);
        break;
    case Qt::Key_Down:
        setCurrentSegment(segment + 1);
        break;
    case Qt::Key_Home:
        setCurrentSegment(0);
        break;
    case Qt::Key_End:
        setCurrentSegment(PalpationChart::segmentCount() - 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Backspace: {
        const bool back = event->key() == Qt::Key_Backspace;
        change([segment, back](PalpationChart &chart) { chart.cycleListing(segment, back); });
        break;
    }
    case Qt::Key_F:
    case Qt::Key_T:
    case Qt::Key_S: {
        const PalpationChart::Mark mark = event->key() == Qt::Key_F ? PalpationChart::Fixation
            : event->key() == Qt::Key_T                             ? PalpationChart::Tenderness
                                                                    : PalpationChart::Spasm;
        change([segment, mark](PalpationChart &chart) { chart.toggleMark(segment, mark); });
        break;
    }
    case Qt::Key_Delete:
        change([segment](PalpationChart &chart) { chart.clearSegment(segment); });
        break;
    default:
        // Keys not used here go to the base class, which lets the parent widgets have them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Palpation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().text().color());
    const QRect header(0, 0, Width, HeaderHeight);
    painter.drawText(header.adjusted(NameLeft, 0, 0, 0), Qt::AlignVCenter, tr("Segment"));
    painter.drawText(
        QRect(ListingLeft, 0, ListingWidth, HeaderHeight), Qt::AlignCenter, tr("Listing"));
    const QString markTitles[] = { tr("Fix"), tr("Tender"), tr("Spasm") };
    for (int column = 0; column < 3; ++column)
        painter.drawText(QRect(MarkLeft + column * MarkWidth, 0, MarkWidth, HeaderHeight),
            Qt::AlignCenter, markTitles[column]);
    // The rows are drawn in the normal font; bold is for the header only.
    painter.setFont(font());

    for (int segment = 0; segment < PalpationChart::segmentCount(); ++segment)
        paintSegment(painter, segment);
}

// Paints from the back forwards: highlight, name, bone, listing, marks and the line below. It
// changes pen and brush as it goes, so each step sets what it needs.
void Palpation::paintSegment(QPainter &painter, int segment) const
{
    const QRect row = segmentRect(segment);
    const PalpationChart::Segment &found = m_shown.segment(segment);
    const bool current = segment == m_current;
    if (current) {
        painter.fillRect(row, palette().highlight().color().lighter(170));
        // The current row is always tinted; the dashed frame shows only while the keys act on this
        // widget.
        if (hasFocus()) {
            painter.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(row.adjusted(1, 0, -2, -1));
        }
    }

    painter.setPen(palette().text().color());
    painter.drawText(QRect(NameLeft, row.top(), NameWidth, row.height()), Qt::AlignVCenter,
        PalpationChart::segmentNames().at(segment));

    // The bone: a vertebral body, the sacrum's wedge or an ilium's wing,
    // red when the segment has a listing.
    const QColor bone = found.listing.isEmpty() ? QColor(236, 228, 208) : QColor(232, 120, 120);
    painter.setPen(QPen(QColor(120, 110, 90), 1));
    painter.setBrush(bone);
    const int centre = SpineLeft + SpineWidth / 2;
    // Widens the vertebrae downwards: segment 6 gives 6, segment 18 gives 7 + 11 / 2 = 12 and
    // segment 23 gives 14 + 2 * 4 = 22. Half the width thus goes from 18 to 40, which stays within
    // the 60 on each side of the centre. Used only below segment 24.
    const int grow = segment < 7 ? segment
        : segment < 19           ? 7 + (segment - 7) / 2
                                 : 14 + 2 * (segment - 19);
    if (segment < 24) {
        const int half = 18 + grow;
        painter.drawRoundedRect(
            QRectF(centre - half, row.top() + 3, 2 * half, row.height() - 6), 4, 4);
        painter.drawEllipse(QPointF(centre, row.top() + row.height() / 2.0), 3, 3);
    } else if (segment == 24) {
        QPainterPath wedge;
        wedge.moveTo(centre - 34, row.top() + 2);
        wedge.lineTo(centre + 34, row.top() + 2);
        wedge.lineTo(centre + 8, row.bottom() - 2);
        wedge.lineTo(centre - 8, row.bottom() - 2);
        wedge.closeSubpath();
        painter.drawPath(wedge);
    } else {
        // Segment 25 is drawn to the left and the one after it as its mirror image: with the
        // centre at 156, the wings reach from 146 out to 98 and from 166 out to 214.
        const bool left = segment == 25;
        const int inner = left ? centre - 10 : centre + 10;
        const int outer = left ? SpineLeft + 2 : SpineLeft + SpineWidth - 2;
        QPainterPath wing;
        wing.moveTo(inner, row.top() + 2);
        wing.quadTo(outer, row.top(), outer, row.top() + row.height() / 2);
        wing.quadTo(outer, row.bottom(), inner, row.bottom() - 2);
        wing.closeSubpath();
        painter.drawPath(wing);
    }

    painter.setPen(palette().text().color());
    painter.drawText(
        QRect(ListingLeft, row.top(), ListingWidth, row.height()), Qt::AlignCenter, found.listing);

    for (PalpationChart::Mark mark : Marks) {
        const QRect cell = markRect(segment, mark);
        const QPointF middle = QRectF(cell).center();
        // The cap of 18 keeps the circles alike in all rows: rows are at least 20 high, so the
        // radius is 18 / 2 - 2 = 7.
        const qreal radius = std::min(cell.height(), 18) / 2.0 - 2;
        painter.setPen(QPen(palette().mid().color(), 1));
        // An unset mark keeps its outline, which shows where to click.
        painter.setBrush(
            found.marks & mark ? MarkColors[markColumn(mark)] : QColor(Qt::transparent));
        painter.drawEllipse(middle, radius, radius);
    }
    painter.setPen(QPen(palette().midlight().color(), 1));
    painter.drawLine(row.bottomLeft(), row.bottomRight());
}
