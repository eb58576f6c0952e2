// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>

// A general physical exam as its visit record (type "GPHY") holds it: one
// item "<tag:value>" per finding, tags 1 to 43 in order, every tag on every
// save. An empty value is written as one blank, except the comparison blood
// pressure (tags 13 to 17), which is written "<13:>" while it was not taken.
// Check boxes are "1" or "0"; numbers are the text of a single-precision
// value ("98.6", "120"). A value holding "<", ">" or "&" is written as an
// entity, so free text never cuts the record short.
//
// The heart findings (33 to 37) are stored only while the heart is abnormal,
// the chest and lobes (41 to 43) only while the lungs are; a stored value
// there marks them abnormal again on reading.
struct GphyRecord
{
    enum Physical { HeightFeet, HeightInches, Weight, Temperature, Pulse, Respiration };
    // Blood pressures: left systolic, right systolic, left diastolic, right diastolic.
    using Pressures = std::array<float, 4>;

    QString dominantHand = QStringLiteral("Right"); // "Left" or "Right"
    std::array<float, 6> physical { 0, 0, 0, 98.6f, 70, 16 };
    Pressures baselineBP { 120, 120, 80, 80 };
    QString baselineTaken = QStringLiteral("Sitting"); // "Sitting", "Standing", "Supine"
    bool takeCompareBP = false;
    Pressures compareBP { 120, 120, 80, 80 };
    QString compareTaken = QStringLiteral("Standing");
    QString walk; // "~"-joined check-list items
    bool limpLeft = false;
    bool limpRight = false;
    QString movement;
    QString race;
    QString build;
    QString fitness;
    QString other;
    QString posture; // the check-list controls' data
    QString mental;
    std::array<bool, 3> head {}; // ears, nose, throat abnormal
    QString headRemarks;
    QString lymphNodes; // the lymph-node grid's text
    bool heartAbnormal = false;
    std::array<bool, 3> heart {}; // rate, rhythm abnormal, murmurs
    QString murmurTiming = QStringLiteral("Systolic"); // "Systolic", "Diastolic", "Pre-systolic"
    QString heartSounds;
    QString ausHeart;
    QString ausArtery;
    QString ausAorta;
    bool lungsAbnormal = false;
    std::array<float, 2> chest { 0, 0 }; // inhaled, normal
    QString lobes; // the lobe grid's text

    // The record's data string.
    QString data() const;
    // The record a data string holds, over the defaults. Items without ":",
    // unknown tags and numbers that cannot be read are skipped; a tag that
    // stands twice takes its later value.
    static GphyRecord read(const QString &data);

    static constexpr int TagCount = 43;
    // The words of the option groups, in the order of their buttons.
    static const QStringList TakenWords; // "Sitting", "Standing", "Supine"
    static const QStringList MurmurWords; // "Systolic", "Diastolic", "Pre-systolic"
};
