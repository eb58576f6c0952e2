// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The texts of X-ray findings. A findings record is 17 items, each followed
// by "|": ankylosis, congenital deformity, degenerative disk disease (graded),
// facet imbrication, foramen encroachment (graded), fracture, (unused),
// lordosis, luxation, osteoarthrosis (graded), osteophytes, osteoporosis
// (qualifier), Schmorl's nodes, scoliosis (qualifier), Scheuermann's disease,
// spondylolisthesis (graded 1 to 4) and subluxation. A graded item is one or
// more segments "<severity> <at|between> <levels>.  ".
namespace XrayFindings {

constexpr int ItemCount = 17;

// The record's items, exactly ItemCount of them (missing ones empty).
QStringList Items(const QString &findings);
// The items as a record again.
QString Record(const QStringList &items);

QString CaseFirstLetter(const QString &text, bool upper);

// The short form: one labelled clause per finding.
QString GetFindings(const QString &findings);
// The lordosis (or, with "reversed", kyphosis) clause.
QString LorKyp(const QString &item, bool longForm);
// The sentence of a graded item for the slot `kind` (2 disk spaces, 4
// foramen encroachment, 9 osteoarthrosis, 15 spondylolisthesis); empty for an
// empty or malformed item.
QString GetDiskThin(const QString &item, int kind);
// Two graded items merged, segment by segment, in the order of the scale;
// each level keeps its own preposition.
QString MergeValues(const QString &first, const QString &second);

// Uniform in [0, 1).
using RandomSource = std::function<double()>;
// The clock-seeded source the program uses.
RandomSource systemRandom();

// The long form for the report: the opening naming the regions (cervical,
// thoracic, lumbar) and what was not found, the fracture when one is
// recorded, the disk-space sentence, then the other sentences in an order
// drawn from `random`.
QString LongFindings(
    const QString &findings, const std::array<bool, 3> &regions, const RandomSource &random);

// The span of "|"-closed dates: "Mar 3 2001" for one day, "Jan 5 to Mar 3,
// 2001" within a year, "Dec 28, 2000 to Jan 4, 2001" across years; empty
// when no date can be read.
QString GetDates(const QString &dates);

// A study's findings added to the report's merged record: an empty item
// takes the value, a graded one merges, any other gets ", " and the value.
void MergeInto(QStringList &collected, const QString &findings);

} // namespace XrayFindings
