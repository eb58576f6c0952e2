// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "clinical/exam/clsstfindings.h"
#include "clinical/exam/ontestresult.h"

#include <QSet>
#include <QWidget>

#include <memory>
#include <optional>

class RegionMarks;
namespace Ui {
class ONTest;
}

// The editor of one orthopaedic or neurological test's result. The test's
// catalogue type chooses what it offers (docs/test-editor.md):
//   0 positive or negative, with a side, the details of a positive finding
//     and sensory regions;
//   1 present or absent on each side;
//   2 a graded finding (normal, diminished, exaggerated) on each side;
//   3 measured values, left and right, one row per measure;
//   4 sensory findings per body region.
// The catalogue's format adds the choices: the regions offered (types 0 and
// 4), the grades (type 2) or the measures (type 3), each followed by "~".
// Regions are marked on the body view or named in the region box.
//
// The controls are made when the editor first loads a test (a window shows
// the editor only for a test it loads); until then the editor takes the
// room it takes once made.
class ONTest : public QWidget
{
    Q_OBJECT

public:
    enum Type { PositiveNegative, PresentAbsent, Graded, Measured, Sensory };

    explicit ONTest(QWidget *parent = nullptr);
    ~ONTest() override;

    // Shows the test with its stored result ("" for a test not yet recorded).
    void load(const QString &testId, const QString &description, int type, const QString &result,
        const QString &format);
    // Empties the editor.
    void clear();
    // Whether the editor holds an edited result that may be applied.
    bool hasResultToApply() const;

    QString testId() const { return m_id; }
    QString description() const { return m_description; }
    int type() const { return m_type; }
    // The edited result as the exam stores it.
    QString result() const;

    // The drawing the body view shows (the user's option; 201 posterior,
    // 203 anterior); others keep the drawing.
    void setBodyView(int view);
    // Marks or unmarks a region on the body view.
    void markRegion(const QString &region, bool marked);
    QSet<QString> markedRegions() const { return m_marked; }

    // Region editing, as the buttons do it.
    void addRegion(const QString &region, int finding, const QString &sensation);
    void removeRegion(const QString &region);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user edited the test.
    void changed();

private:
    struct Room;

    // Makes the controls, once.
    void makeControls();
    // Puts the controls just made after the editor in its window's focus
    // chain.
    void followInFocusChain();
    // The size hints of an editor whose controls are made, for font.
    static const Room &roomFor(const QFont &font);

    void edited();
    void showResult(const OnTestResult::Result &result);
    void showSections();
    void fillSideChoices();
    void regionClicked();
    OnTestResult::Result currentResult() const;

    std::unique_ptr<Ui::ONTest> ui; // null until the controls are made
    RegionMarks *m_marks = nullptr; // child of the body view
    clsSTFindings m_regions;
    QSet<QString> m_marked;
    QString m_id;
    QString m_description;
    int m_type = PositiveNegative;
    QStringList m_formatItems;
    std::optional<int> m_bodyView; // the drawing asked for before the controls were made
    bool m_loaded = false; // set once the controls show the test: their filling is no edit
    bool m_edited = false;
};
