// SPDX-License-Identifier: GPL-2.0-or-later
#include "clsgrid.h"

#include "controls/fieldsupport.h"
#include "controls/frmgrid.h"
#include "core/coresession.h"
#include "core/errortrap.h"
#include "core/msgbox.h"
#include "platform/error/spinologerror.h"
#include "platform/settings/settings.h"
#include "platform/vb/conversion.h"
#include "platform/widgets/columnlayoutgrid.h"
#include "platform/widgets/modaldialog.h"

#include <QWidget>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Keeps a grid's column layout in the settings file, in a section named after the grid. Add binds
// the grid and applies its stored layout at once; SaveSettings replaces the section with the
// visible columns in display order plus the row height; DeleteSettings drops it. A column's place
// in the section is its position and its value is its width, while a column that is absent counts
// as hidden. Names that start with an asterisk mark required columns, which loading does not hide.
const QString RowHeightName = u"**RowHeight"_s;

// Widths and heights as the layout stores them: a plain decimal number.
QString sizeText(int size)
{
    return QString::number(double(float(size)), 'g', 7);
}

// Gives no value for text that is not a number, is negative or exceeds a million, and the caller
// then leaves the grid's own size alone; "119.6" gives 120. The limit also keeps the rounded
// result within an int.
std::optional<int> sizeOf(const QString &text)
{
    if (!Vb::isNumeric(text))
        return std::nullopt;
    const double value = Vb::cDbl(text);
    if (!std::isfinite(value) || value < 0 || value > 1e6)
        return std::nullopt;
    return int(std::lround(value));
}

bool isRequired(const QString &name)
{
    return name.startsWith(QLatin1Char('*'));
}

} // namespace

clsGrid::clsGrid() = default;

clsGrid::~clsGrid() = default;

ColumnLayoutGrid *clsGrid::Grid() const
{
    // The grid is handed out only while its widget pointer is set, so callers have to test the
    // result for null.
    return m_gridWidget ? m_grid : nullptr;
}

void clsGrid::Add(const QString &name, ColumnLayoutGrid *grid)
{
    // A grid added as "Claims" has its layout in the section "Claims Register".
    m_gridKey = name + u" Register"_s;
    m_grid = grid;
    m_gridWidget = grid ? grid->layoutWidget() : nullptr;
    GetSettings();
}

void clsGrid::showGrid() const
{
    if (ColumnLayoutGrid *grid = Grid())
        grid->layoutWidget()->setVisible(true);
}

void clsGrid::GetSettings()
{
    ErrorTrap trap(u"clsGrid"_s, u"GetSettings"_s);
    ColumnLayoutGrid *grid = Grid();
    if (!grid)
        return;
    const Settings::Entries values = Settings::allSettings(Settings::SgoIni, m_gridKey);
    if (values.isEmpty()) {
        showGrid();
        return;
    }
    // A layout that names a column the grid no longer has is stale: it is
    // dropped and the grid keeps its own layout.
    for (const auto &[name, value] : values) {
        // The names are checked before the first change to the grid, so a stale section cannot
        // leave a layout half applied. The check also means that the lookup further down finds a
        // column for each name.
        if (name.compare(RowHeightName, Qt::CaseInsensitive) != 0
            && grid->layoutColumnIndex(name) < 0) {
            Settings::deleteSection(Settings::SgoIni, m_gridKey);
            showGrid();
            return;
        }
    }
    trap.run(1, [&] {
        // Starts from the required columns alone; the stored entries then bring the others back.
        for (int c = 0; c < grid->layoutColumnCount(); ++c)
            grid->setLayoutColumnVisible(c, isRequired(grid->layoutColumnName(c)));
        for (int i = 0; i < values.size(); ++i) {
            const auto &[name, value] = values.at(i);
            if (name.compare(RowHeightName, Qt::CaseInsensitive) == 0) {
                if (const auto height = sizeOf(value))
                    grid->setLayoutRowHeight(*height);
                continue;
            }
            const int column = grid->layoutColumnIndex(name);
            grid->setLayoutColumnVisible(column, true);
            // The entry's index becomes the position. This works because SaveSettings writes the
            // row height last: an entry of another kind ahead of the columns would shift them all
            // by one.
            grid->setLayoutColumnPosition(column, i);
            if (const auto width = sizeOf(value))
                grid->setLayoutColumnWidth(column, *width);
        }
    });
    showGrid();
    // Columns placed after the saved ones are hidden, required ones apart:
    // a required column is never hidden.
    grid->setLayoutRedraw(false);
    trap.run(2, [&] {
        for (int position = int(values.size()); position < grid->layoutColumnCount(); ++position) {
            const int column = grid->layoutColumnAt(position);
            if (column >= 0 && !isRequired(grid->layoutColumnName(column)))
                grid->setLayoutColumnVisible(column, false);
        }
    });
    grid->setLayoutRedraw(true);
}

void clsGrid::SaveSettings()
{
    ErrorTrap trap(u"clsGrid"_s, u"SaveSettings"_s);
    ColumnLayoutGrid *grid = Grid();
    if (!grid)
        return;
    // The old section goes first: a column hidden since the last save would otherwise keep its
    // entry and come back on loading.
    DeleteSettings(false);
    const bool saved = trap.run(1, [&] {
        const auto write = [&](const QString &name, const QString &value) {
            // Throwing ends the step at the first failed write instead of going on to the next
            // column.
            if (!Settings::saveSetting(Settings::SgoIni, m_gridKey, name, value))
                throw SpinologError(ErrorNumber::PermissionDenied,
                    u"The settings file cannot be written."_s, u"clsGrid"_s);
        };
        // Walks display positions rather than column indexes, since GetSettings takes the order of
        // the entries as the order of the columns.
        for (int position = 0; position < grid->layoutColumnCount(); ++position) {
            const int column = grid->layoutColumnAt(position);
            if (column >= 0 && grid->isLayoutColumnVisible(column))
                write(grid->layoutColumnName(column), sizeText(grid->layoutColumnWidth(column)));
        }
        write(RowHeightName, sizeText(grid->layoutRowHeight()));
    });
    // The save chime, which the shell registers for the user's save-tone preference.
    const CoreSession *core = CoreSession::current();
    if (saved && !trap.failed() && core && core->controlServices.gridLayoutSaved)
        core->controlServices.gridLayoutSaved();
}

void clsGrid::DeleteSettings(bool ask)
{
    // SaveSettings passes false, because it writes the section anew right afterwards.
    if (ask) {
        FieldSupport::errorBeep();
        const QString question = u"Are you sure you want to reset "_s + m_gridKey
            + u" to it's default settings?"_s + u"\r\n\r\n"_s + u"(The default settings will "_s
            + u"not be used until the next time it is displayed.)"_s;
        if (MsgBox(question, MsgBoxStyle::YesNo | MsgBoxStyle::Question) != MsgBoxAnswer::Yes)
            return;
    }
    // Only the stored section goes; the grid on screen keeps its present layout.
    Settings::deleteSection(Settings::SgoIni, m_gridKey);
}

void clsGrid::ColMoveNotAllowed(int column)
{
    FieldSupport::errorBeep();
    const ColumnLayoutGrid *grid = Grid();
    // Without a grid the name stays empty and the message is still shown.
    const QString name = grid ? grid->layoutColumnName(column) : QString();
    MsgBox(u"Sorry... you may not move the "_s + name + u" column."_s, MsgBoxStyle::Information);
}

void clsGrid::Customize(QWidget *window)
{
    Q_UNUSED(window)
    ColumnLayoutGrid *grid = Grid();
    if (!grid)
        return;
    // The dialog belongs to the window that holds the grid, whichever window the caller passed.
    ModalDialog<frmGrid> chooser(grid->layoutWidget()->window());
    chooser->setGrid(grid);
    chooser->setWindowTitle(m_gridKey + u" Properties"_s);
    chooser.exec();
}
