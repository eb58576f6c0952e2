// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>

class QLineEdit;

// The two chart look-ups that the Personal page's head of household and the
// referring patient share.
//
// FindChart: looks `chart` up in SG_DP. On file: `chartBox` gets the chart as
// stored and `nameBox` the patient's full name, and the answer is true. Not
// on file: `chartBox` is emptied, `nameBox` keeps its text, false.
bool FindChart(const QString &chart, QLineEdit *chartBox, QLineEdit *nameBox);
// The load's form of FindChart for a chart the record stores: a chart on
// file shows as FindChart shows it (true); a chart that no patient has any
// more stays in `chartBox`, so that the next save keeps it, with
// "(not on file)" in `nameBox` (false). An empty chart empties both boxes.
bool ShowStoredChart(const QString &chart, QLineEdit *chartBox, QLineEdit *nameBox);
// SelectChart: lets the user choose a patient in the patient picker; on OK
// the two boxes get the chosen chart and full name, otherwise they stay.
void SelectChart(QLineEdit *chartBox, QLineEdit *nameBox);
