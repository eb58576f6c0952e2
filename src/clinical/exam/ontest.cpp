// SPDX-License-Identifier: GPL-2.0-or-later
#include "ontest.h"

#include "ui_ontest.h"

#include "controls/wholenumberkeys.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;

using namespace OnTestResult;

// The marks of the marked regions, drawn over the body view.
class RegionMarks : public QWidget
{
public:
    // The set is kept by reference, not copied: it is the editor's m_marked, so a change to it
    // shows at the next update() without being handed over again.
    RegionMarks(BodyView *view, const QSet<QString> &marked)
        : QWidget(view)
        , m_view(view)
        , m_marked(marked)
    {
        // Clicks must pass through to the body view beneath; otherwise this overlay would take
        // them and regionClicked would not run.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        view->installEventFilter(this);
        setGeometry(view->rect());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // No layout manages the overlay, so it copies the view's size at each resize. Without this
        // the dots would be cut off at the old edges.
        if (watched == m_view && event->type() == QEvent::Resize)
            setGeometry(m_view->rect());
        // The event is only watched, so the view still handles its own resize.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        const BodyDrawing *drawing = m_view->drawing();
        if (!drawing)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkRed, 1));
        painter.setBrush(QColor(220, 30, 30, 200));
        for (int i = 0; i < drawing->regions.size(); ++i) {
            // Names are compared without regard to case, and the break draws one dot even when the
            // set holds two spellings of a name. A marked region that this drawing lacks simply
            // gets no dot; it stays in the set for a drawing that has it.
            for (const QString &name : m_marked) {
                if (name.compare(drawing->regions.at(i).name, Qt::CaseInsensitive) == 0) {
                    painter.drawEllipse(m_view->regionCentre(i), 5, 5);
                    break;
                }
            }
        }
    }

private:
    BodyView *m_view;
    const QSet<QString> &m_marked;
};

namespace {

// The grades offered when the format of a graded test names none.
const QStringList DefaultGrades = { u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s };

// Refills a finding box. The blank first entry carries 0, which no Finding has (they start at
// 136), so currentResult can read 0 as "nothing found on this side".
void fillFindings(QComboBox *combo, const QList<std::pair<QString, Finding>> &choices)
{
    combo->clear();
    combo->addItem(QString(), 0);
    for (const auto &[text, finding] : choices)
        combo->addItem(text, int(finding));
}

// Selects the entry carrying this code. A code the box does not offer falls back to entry 0, the
// blank one.
void selectData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

// Selects a grade by its text and adds it first if the list lacks it, so that a stored grade the
// format no longer offers is still shown and kept: with the grades 0 to 5, a stored "7" becomes a
// seventh entry. Empty text leaves the selection as it is.
void selectText(QComboBox *combo, const QString &text)
{
    if (text.isEmpty())
        return;
    if (combo->findText(text) < 0)
        combo->addItem(text);
    combo->setCurrentIndex(combo->findText(text));
}

} // namespace

ONTest::ONTest(QWidget *parent)
    : QWidget(parent)
{
    setEnabled(false);
}

// Defined here because the unique_ptr needs the complete Ui::ONTest to delete it, and the header
// only declares that type.
ONTest::~ONTest() = default;

// The measured hints, with the font and style they hold for. The QPointer turns null when the
// style is destroyed, so a new style at the same address is not mistaken for the old one.
struct ONTest::Room
{
    QString font; // its key
    QPointer<QStyle> style;
    QSize hint;
    QSize minimum;
};

const ONTest::Room &ONTest::roomFor(const QFont &font)
{
    // Measured on an editor made for the purpose, once a session (again
    // should the font or the style change); inside a widget, as a window's
    // layout margins are not a child's.
    static std::optional<Room> kept;
    QStyle *style = QApplication::style();
    if (!kept || kept->style != style || kept->font != font.key()) {
        QWidget holder;
        holder.setFont(font);
        ONTest made(&holder);
        // The controls must exist before the hints are asked for: sizeHint() would otherwise come
        // back to roomFor and recurse.
        made.makeControls();
        kept = Room { font.key(), style, made.sizeHint(), made.minimumSizeHint() };
    }
    return *kept;
}

// Before the controls are made there is no form to measure, so the hint comes from roomFor. A
// window laid out early thus keeps its size when the first test is loaded.
QSize ONTest::sizeHint() const
{
    return ui ? QWidget::sizeHint() : roomFor(font()).hint;
}

QSize ONTest::minimumSizeHint() const
{
    return ui ? QWidget::minimumSizeHint() : roomFor(font()).minimum;
}

// Builds the form and connects it; later calls return at once. Both load and roomFor depend on it.
// m_loaded is still false throughout, so the signals fired while filling are ignored by edited().
void ONTest::makeControls()
{
    if (ui)
        return;
    ui = std::make_unique<Ui::ONTest>();
    // The form's own size is the designer's; the editor keeps the place its
    // layout gave it.
    const QRect placed = geometry();
    ui->setupUi(this);
    setGeometry(placed);
    // Made after setupUi, which creates the view it lies on, and before showResult, which uses
    // m_marks without a null check.
    m_marks = new RegionMarks(ui->cBodyView, m_marked);
    // Each entry carries its Side code as data, and currentResult casts that data back to Side;
    // the texts are for display only.
    ui->cboSide->addItem(QString(), int(NoSide));
    ui->cboSide->addItem(u"Left"_s, int(Left));
    ui->cboSide->addItem(u"Right"_s, int(Right));
    ui->cboSide->addItem(u"Both sides"_s, int(Both));
    ui->txtDegree->setValidator(new QIntValidator(0, 360, ui->txtDegree));
    WholeNumberKeys::install(ui->txtDegree);
    const std::pair<const char *, int> regionFindings[] = { { "Normal", clsSTRegion::Normal },
        { "Anesthesia", clsSTRegion::Anesthesia }, { "Hyperesthesia", clsSTRegion::Hyperesthesia },
        { "Hypoesthesia", clsSTRegion::Hypoesthesia },
        { "Paraesthesia", clsSTRegion::Paraesthesia } };
    for (const auto &[text, code] : regionFindings)
        ui->cboRegionFinding->addItem(QLatin1StringView(text), code);
    ui->tblMeasured->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->tblMeasured->verticalHeader()->hide();

    m_regions.setResultLB(ui->lstRegions);
    // The findings object reports marks and unmarks through this callback, which keeps m_marked
    // and the dots in step with it.
    m_regions.setONControl(
        [this](const QString &region, bool marked) { markRegion(region, marked); });

    for (QRadioButton *option : { ui->optNotTested, ui->optNegative, ui->optPositive })
        connect(option, &QRadioButton::toggled, this, [this] {
            // The details can be filled in only while the finding is positive, which matches
            // currentResult: it reads them for a positive finding alone.
            ui->grpDetails->setEnabled(ui->optPositive->isChecked());
            edited();
        });
    // currentIndexChanged, like itemChanged of the table below, also fires when code changes the
    // control; edited() sorts those out by m_loaded. The text fields use textEdited, which only
    // typing fires.
    for (QComboBox *combo : { ui->cboSide, ui->cboLeftFinding, ui->cboLeftGrade,
             ui->cboRightFinding, ui->cboRightGrade })
        connect(combo, &QComboBox::currentIndexChanged, this, &ONTest::edited);
    for (QLineEdit *field : { ui->txtLocal, ui->txtDegree, ui->txtRadicular })
        connect(field, &QLineEdit::textEdited, this, &ONTest::edited);
    connect(ui->tblMeasured, &QTableWidget::itemChanged, this, &ONTest::edited);
    connect(ui->cBodyView, &BodyView::Click, this, &ONTest::regionClicked);
    connect(ui->cmdMarkRegion, &QPushButton::clicked, this, [this] {
        addRegion(ui->cboRegion->currentText(), ui->cboRegionFinding->currentData().toInt(),
            ui->txtSensation->text());
    });
    connect(ui->cmdRemoveRegion, &QPushButton::clicked, this,
        [this] { removeRegion(ui->cboRegion->currentText()); });
    // Applies a drawing that setBodyView was asked for before there was a view to show it.
    if (m_bodyView)
        ui->cBodyView->ShowView(*m_bodyView);
    showResult(Result());
    followInFocusChain();
}

void ONTest::followInFocusChain()
{
    // Widgets made inside a window join the end of its focus chain; the
    // controls follow the editor, where Tab reached them when they were
    // made with it. The editor takes no focus of its own: it takes tab focus
    // only while it anchors the moves.
    QList<QWidget *> controls;
    // The controls are collected before any is moved, because setTabOrder rewrites the very chain
    // this loop walks.
    for (QWidget *next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->focusPolicy() != Qt::NoFocus)
            controls.append(next);
    }
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    // Each control is put right after the one before it, starting from the editor: with A and B
    // the calls are (editor, A) and (A, B), so the controls keep their own order.
    QWidget *previous = this;
    for (QWidget *control : std::as_const(controls)) {
        setTabOrder(previous, control);
        previous = control;
    }
    setFocusPolicy(own);
}

void ONTest::edited()
{
    // No test loaded, or one being shown (loaded is set once its controls
    // show it): the filling is no edit.
    if (!m_loaded)
        return;
    m_edited = true;
    emit changed();
}

void ONTest::clear()
{
    m_id.clear();
    m_description.clear();
    m_type = PositiveNegative;
    m_formatItems.clear();
    // Reset before showResult below, so that emptying the controls is not taken for an edit and
    // changed() is not emitted.
    m_loaded = false;
    m_edited = false;
    if (ui) {
        ui->lblDescription->clear();
        showResult(Result());
    }
    setEnabled(false);
}

// Shows a test in a fixed order: controls made, old test cleared, sections and choices set from
// type and format, then the result laid over them. Unapplied edits of the previous test are
// dropped.
void ONTest::load(const QString &testId, const QString &description, int type,
    const QString &result, const QString &format)
{
    makeControls();
    clear();
    m_id = testId;
    m_description = description;
    // A type outside 0 to 4 is treated as 0, positive or negative.
    m_type = type >= PositiveNegative && type <= Sensory ? type : PositiveNegative;
    m_formatItems.clear();
    // "Flexion~ Extension ~" gives "Flexion" and "Extension": the empty piece after the last "~"
    // and blank items are left out.
    for (const QString &item : format.split(u'~', Qt::SkipEmptyParts)) {
        if (!item.trimmed().isEmpty())
            m_formatItems.append(item.trimmed());
    }
    ui->lblDescription->setText(description);
    showSections();
    // The choices must be in the boxes before showResult, which selects among them by code or
    // text.
    fillSideChoices();
    showResult(decode(result));
    m_loaded = true;
    setEnabled(true);
}

// An edit counts even if the user then puts the old value back. The flag is reset by clear(), and
// so by load(), not by reading result().
bool ONTest::hasResultToApply() const
{
    return m_loaded && m_edited;
}

// Shows the groups that belong to the type. Hidden controls may still hold values, but
// currentResult reads by type and so passes them over.
void ONTest::showSections()
{
    const bool sides = m_type == PresentAbsent || m_type == Graded;
    ui->grpFinding->setVisible(m_type == PositiveNegative);
    ui->grpDetails->setVisible(m_type == PositiveNegative);
    ui->grpSides->setVisible(sides);
    ui->lblGradeHeading->setVisible(m_type == Graded);
    ui->cboLeftGrade->setVisible(m_type == Graded);
    ui->cboRightGrade->setVisible(m_type == Graded);
    ui->grpMeasured->setVisible(m_type == Measured);
    ui->grpRegions->setVisible(m_type == PositiveNegative || m_type == Sensory);
}

// Fills the boxes from the type and the format items, so both must be set first. The finding boxes
// are filled for every type, though only the two-sided types show them.
void ONTest::fillSideChoices()
{
    const QList<std::pair<QString, Finding>> choices = m_type == Graded
        ? QList<std::pair<QString, Finding>> { { u"Normal"_s, Finding::Normal },
              { u"Diminished"_s, Finding::Diminished }, { u"Exaggerated"_s, Finding::Exaggerated } }
        : QList<std::pair<QString, Finding>> { { u"Present"_s, Finding::Present },
              { u"Absent"_s, Finding::Absent } };
    const QStringList grades
        = m_type == Graded && !m_formatItems.isEmpty() ? m_formatItems : DefaultGrades;
    for (QComboBox *combo : { ui->cboLeftFinding, ui->cboRightFinding })
        fillFindings(combo, choices);
    for (QComboBox *combo : { ui->cboLeftGrade, ui->cboRightGrade }) {
        combo->clear();
        // A stored grade is a single character, so only the first one of each format item is
        // offered: "4 good" becomes "4".
        for (const QString &grade : grades)
            combo->addItem(grade.left(1));
    }
    ui->cboRegion->clear();
    // For these two types the format items are grades or measures, not regions.
    if (m_type != Graded && m_type != Measured)
        ui->cboRegion->addItems(m_formatItems);
}

// Resets the controls and lays the result over them, so an empty Result gives an empty editor. It
// does not touch m_loaded or m_edited; the callers see to it that m_loaded is false here.
void ONTest::showResult(const Result &result)
{
    // The finding and its side.
    ui->optNotTested->setChecked(true);
    ui->cboSide->setCurrentIndex(0);
    for (QComboBox *combo : { ui->cboLeftFinding, ui->cboRightFinding })
        combo->setCurrentIndex(0);
    for (const SideFinding &finding : result.findings) {
        if (finding.finding == Finding::Positive || finding.finding == Finding::Negative) {
            (finding.finding == Finding::Positive ? ui->optPositive : ui->optNegative)
                ->setChecked(true);
            selectData(ui->cboSide, finding.side);
            continue;
        }
        // A finding for both sides, or one without a side, fills both halves: Left (145) sets only
        // the left, while Both (147) and NoSide (0) differ from Left and Right and set the two.
        const bool left = finding.side != Right;
        const bool right = finding.side != Left;
        const QString grade = finding.grade.isNull() ? QString() : QString(finding.grade);
        if (left) {
            selectData(ui->cboLeftFinding, int(finding.finding));
            selectText(ui->cboLeftGrade, grade);
        }
        if (right) {
            selectData(ui->cboRightFinding, int(finding.finding));
            selectText(ui->cboRightGrade, grade);
        }
    }
    // Set directly as well, because toggled does not fire when the options already stand as
    // wanted.
    ui->grpDetails->setEnabled(ui->optPositive->isChecked());
    ui->txtLocal->setText(result.localResponse);
    ui->txtDegree->setText(result.degree);
    ui->txtRadicular->setText(result.radicular);

    // The measures of the format, then any others the result holds.
    QList<MeasuredRow> rows;
    for (const QString &name : std::as_const(m_formatItems)) {
        if (m_type == Measured)
            rows.append(MeasuredRow { name, QString(), QString() });
    }
    // A stored row takes the place of the format's row of the same name, and other stored rows go
    // to the end. With the measures Flexion and Extension and stored rows Extension and Rotation,
    // the table shows an empty Flexion, then Extension and Rotation.
    for (const MeasuredRow &stored : result.measured) {
        auto it = std::find_if(rows.begin(), rows.end(),
            [&stored](const MeasuredRow &row) { return row.name == stored.name; });
        if (it == rows.end())
            rows.append(stored);
        else
            *it = stored;
    }
    ui->tblMeasured->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        auto *name = new QTableWidgetItem(rows.at(i).name);
        // The name is what ties a stored row to its measure at the next load, so it cannot be
        // edited.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        ui->tblMeasured->setItem(i, 0, name);
        ui->tblMeasured->setItem(i, 1, new QTableWidgetItem(rows.at(i).left));
        ui->tblMeasured->setItem(i, 2, new QTableWidgetItem(rows.at(i).right));
    }

    m_regions.Clear();
    ui->lstRegions->clear();
    // Cleared before setData, as any marks it reports through markRegion would otherwise be wiped
    // out again.
    m_marked.clear();
    m_regions.setData(result.regions);
    // Clearing m_marked directly bypasses markRegion, so the repaint has to be asked for here.
    m_marks->update();
}

// Reads back only the controls that belong to the type; the rest of the Result stays empty. Before
// the controls are made the whole Result is empty.
Result ONTest::currentResult() const
{
    Result result;
    if (!ui)
        return result;
    if (m_type == PositiveNegative) {
        if (!ui->optNotTested->isChecked()) {
            const bool positive = ui->optPositive->isChecked();
            result.findings.append(SideFinding { positive ? Finding::Positive : Finding::Negative,
                Side(ui->cboSide->currentData().toInt()), QChar() });
            // Details typed under a positive finding are left out once the finding is changed to
            // negative.
            if (positive) {
                result.localResponse = ui->txtLocal->text().trimmed();
                result.degree = ui->txtDegree->text().trimmed();
                result.radicular = ui->txtRadicular->text().trimmed();
            }
        }
    } else if (m_type == PresentAbsent || m_type == Graded) {
        // Reads one side. With the blank entry chosen the finding is 0, which is no Finding, so
        // hasLeft and hasRight must be checked before the value is used. Only the graded type gets
        // a grade; otherwise it is null.
        const auto sideFinding = [this](QComboBox *finding, QComboBox *grade, Side side) {
            const QString gradeText = m_type == Graded ? grade->currentText() : QString();
            return SideFinding { Finding(finding->currentData().toInt()), side,
                gradeText.isEmpty() ? QChar() : gradeText.at(0) };
        };
        const SideFinding left = sideFinding(ui->cboLeftFinding, ui->cboLeftGrade, Left);
        const SideFinding right = sideFinding(ui->cboRightFinding, ui->cboRightGrade, Right);
        const bool hasLeft = ui->cboLeftFinding->currentData().toInt() != 0;
        const bool hasRight = ui->cboRightFinding->currentData().toInt() != 0;
        // Equal sides are stored as one finding: Normal with grade 3 on the left and on the right
        // becomes a single Normal, grade 3, Both. showResult spreads it over the two halves again.
        if (hasLeft && hasRight && left.finding == right.finding && left.grade == right.grade) {
            result.findings.append(SideFinding { left.finding, Both, left.grade });
        } else {
            if (hasLeft)
                result.findings.append(left);
            if (hasRight)
                result.findings.append(right);
        }
    } else if (m_type == Measured) {
        for (int i = 0; i < ui->tblMeasured->rowCount(); ++i) {
            const auto cell = [this, i](int column) {
                const QTableWidgetItem *item = ui->tblMeasured->item(i, column);
                return item ? item->text().trimmed() : QString();
            };
            // A measure with neither value is not stored; one value is enough to keep the row.
            if (!cell(1).isEmpty() || !cell(2).isEmpty())
                result.measured.append(MeasuredRow { cell(0), cell(1), cell(2) });
        }
    }
    // Regions belong to two types, so they are read apart from the chain above.
    if (m_type == PositiveNegative || m_type == Sensory)
        result.regions = m_regions.Data();
    return result;
}

QString ONTest::result() const
{
    return encode(currentResult());
}

// The view is remembered even when no controls exist yet; makeControls applies it then. The marks
// are repainted because the regions' centres depend on the drawing.
void ONTest::setBodyView(int view)
{
    m_bodyView = view;
    if (ui) {
        ui->cBodyView->ShowView(view);
        m_marks->update();
    }
}

// Changes only what is drawn, not the findings or the edited flag. May run before the controls
// exist, when there is no overlay to repaint. showResult empties the set again.
void ONTest::markRegion(const QString &region, bool marked)
{
    if (marked)
        m_marked.insert(region);
    else
        m_marked.remove(region);
    if (m_marks)
        m_marks->update();
}

// A click only puts the region's name in the box; marking takes the button. The view gives the
// specific name, so the drawing's regions are searched for the one that carries it.
void ONTest::regionClicked()
{
    const BodyDrawing *drawing = ui->cBodyView->drawing();
    const QString specific = ui->cBodyView->SpecificRegion();
    if (!drawing)
        return;
    for (const BodyRegion &region : drawing->regions) {
        if (region.specific == specific) {
            ui->cboRegion->setCurrentText(region.name);
            return;
        }
    }
}

// Name and sensation are stripped of separators and code characters here, since encode appends the
// regions' text as it stands. A name that is empty after that, or an editor with no test loaded,
// changes nothing.
void ONTest::addRegion(const QString &region, int finding, const QString &sensation)
{
    const QString name = fieldText(region).trimmed();
    if (name.isEmpty() || !m_loaded)
        return;
    m_regions.Add(name, finding, fieldText(sensation).trimmed());
    edited();
}

void ONTest::removeRegion(const QString &region)
{
    // Cleaned the same way as in addRegion, so that the name matches the one stored there.
    const QString name = fieldText(region).trimmed();
    if (name.isEmpty() || !m_loaded)
        return;
    // Removing a region that was not recorded is no edit.
    if (m_regions.Remove(name))
        edited();
}
