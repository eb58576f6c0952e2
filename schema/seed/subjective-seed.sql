-- SPDX-License-Identifier: GPL-2.0-or-later
-- The starter catalogue of the subjective window: complaint statuses, grades,
-- frequencies, aggravating and relieving factors, the adjective palette with
-- the body regions of the body view ("PY" ids), the complaints ("CH~" header,
-- "CA~" detail) and the complaints offered for each body region ("ARSS~").
-- A list the database holds rows of already is left as the clinic keeps it,
-- so the same script serves new databases and older ones brought up to date.

-- Complaint statuses.
INSERT INTO "tblSGVStatus" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('IV', 'Initial visit', '*PUBLIC', 1),
    ('NP', 'New problem', '*PUBLIC', 2),
    ('EX', 'Exacerbation', '*PUBLIC', 3),
    ('RC', 'Recurrence', '*PUBLIC', 4),
    ('IM', 'Improving', '*PUBLIC', 5),
    ('UC', 'Unchanged', '*PUBLIC', 6),
    ('WO', 'Worse', '*PUBLIC', 7),
    ('RS', 'Resolved', '*PUBLIC', 8),
    ('CU', 'Needs current status', '*PUBLIC', 9)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVStatus");

-- Severity grades.
INSERT INTO "tblSGVGrade" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('1', 'Minimal', '*PUBLIC', 1),
    ('2', 'Mild', '*PUBLIC', 2),
    ('3', 'Moderate', '*PUBLIC', 3),
    ('4', 'Severe', '*PUBLIC', 4),
    ('5', 'Extreme', '*PUBLIC', 5)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVGrade");

-- Frequencies.
INSERT INTO "tblSGVFrequency" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('1', 'Constant (76-100% of the day)', '*PUBLIC', 1),
    ('2', 'Frequent (51-75% of the day)', '*PUBLIC', 2),
    ('3', 'Intermittent (26-50% of the day)', '*PUBLIC', 3),
    ('4', 'Occasional (up to 25% of the day)', '*PUBLIC', 4)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVFrequency");

-- Aggravating factors.
INSERT INTO "tblSGVAggravate" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('A01', 'sitting', '*PUBLIC', 1),
    ('A02', 'standing', '*PUBLIC', 2),
    ('A03', 'walking', '*PUBLIC', 3),
    ('A04', 'bending forward', '*PUBLIC', 4),
    ('A05', 'lifting', '*PUBLIC', 5),
    ('A06', 'twisting', '*PUBLIC', 6),
    ('A07', 'coughing or sneezing', '*PUBLIC', 7),
    ('A08', 'looking up', '*PUBLIC', 8),
    ('A09', 'turning the head', '*PUBLIC', 9),
    ('A10', 'driving', '*PUBLIC', 10),
    ('A11', 'computer work', '*PUBLIC', 11),
    ('A12', 'reaching overhead', '*PUBLIC', 12),
    ('A13', 'lying down', '*PUBLIC', 13),
    ('A14', 'climbing stairs', '*PUBLIC', 14),
    ('A15', 'reading', '*PUBLIC', 15),
    ('A16', 'stress', '*PUBLIC', 16),
    ('A17', 'cold weather', '*PUBLIC', 17),
    ('A18', 'exercise', '*PUBLIC', 18),
    ('A19', 'gripping', '*PUBLIC', 19),
    ('A20', 'chewing', '*PUBLIC', 20),
    ('A21', 'bright light', '*PUBLIC', 21),
    ('A22', 'running', '*PUBLIC', 22),
    ('A23', 'kneeling or squatting', '*PUBLIC', 23),
    ('A24', 'sleeping on the side', '*PUBLIC', 24),
    ('A25', 'getting up from a chair', '*PUBLIC', 25)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVAggravate");

-- Relieving factors.
INSERT INTO "tblSGVImprove" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('I01', 'rest', '*PUBLIC', 1),
    ('I02', 'heat', '*PUBLIC', 2),
    ('I03', 'ice', '*PUBLIC', 3),
    ('I04', 'stretching', '*PUBLIC', 4),
    ('I05', 'massage', '*PUBLIC', 5),
    ('I06', 'chiropractic adjustment', '*PUBLIC', 6),
    ('I07', 'over-the-counter medication', '*PUBLIC', 7),
    ('I08', 'changing position', '*PUBLIC', 8),
    ('I09', 'walking', '*PUBLIC', 9),
    ('I10', 'lying down', '*PUBLIC', 10),
    ('I11', 'sleep', '*PUBLIC', 11),
    ('I12', 'exercise', '*PUBLIC', 12),
    ('I13', 'a brace or support', '*PUBLIC', 13),
    ('I14', 'a hot shower', '*PUBLIC', 14),
    ('I15', 'sitting', '*PUBLIC', 15),
    ('I16', 'a dark, quiet room', '*PUBLIC', 16),
    ('I17', 'elevating the limb', '*PUBLIC', 17)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVImprove");

-- The adjective palette: each group headed by its first id; "P*100" heads every detail set.
INSERT INTO "tblSGVAdjective" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('P*100', 'Related details', '*PUBLIC', 1),
    ('PA000', 'Quality', '*PUBLIC', 2),
    ('PA001', 'sharp', '*PUBLIC', 3),
    ('PA002', 'dull', '*PUBLIC', 4),
    ('PA003', 'aching', '*PUBLIC', 5),
    ('PA004', 'burning', '*PUBLIC', 6),
    ('PA005', 'stabbing', '*PUBLIC', 7),
    ('PA006', 'throbbing', '*PUBLIC', 8),
    ('PA007', 'shooting', '*PUBLIC', 9),
    ('PA008', 'tingling', '*PUBLIC', 10),
    ('PA009', 'numbness', '*PUBLIC', 11),
    ('PA010', 'stiffness', '*PUBLIC', 12),
    ('PA011', 'tightness', '*PUBLIC', 13),
    ('PA012', 'cramping', '*PUBLIC', 14),
    ('PA013', 'pressure', '*PUBLIC', 15),
    ('PB000', 'Onset', '*PUBLIC', 16),
    ('PB001', 'gradual onset', '*PUBLIC', 17),
    ('PB002', 'sudden onset', '*PUBLIC', 18),
    ('PB003', 'after a fall', '*PUBLIC', 19),
    ('PB004', 'after lifting', '*PUBLIC', 20),
    ('PB005', 'after a motor vehicle accident', '*PUBLIC', 21),
    ('PB006', 'on waking', '*PUBLIC', 22),
    ('PB007', 'after sports', '*PUBLIC', 23),
    ('PB008', 'no known cause', '*PUBLIC', 24),
    ('PC000', 'Associated symptoms', '*PUBLIC', 25),
    ('PC001', 'muscle spasm', '*PUBLIC', 26),
    ('PC002', 'weakness', '*PUBLIC', 27),
    ('PC003', 'dizziness', '*PUBLIC', 28),
    ('PC004', 'nausea', '*PUBLIC', 29),
    ('PC005', 'sensitivity to light', '*PUBLIC', 30),
    ('PC006', 'radiating pain', '*PUBLIC', 31),
    ('PC007', 'limited range of motion', '*PUBLIC', 32),
    ('PC008', 'difficulty sleeping', '*PUBLIC', 33),
    ('PC009', 'swelling', '*PUBLIC', 34),
    ('PC010', 'clicking or popping', '*PUBLIC', 35),
    ('PC011', 'headache', '*PUBLIC', 36),
    ('PD000', 'Timing', '*PUBLIC', 37),
    ('PD001', 'worse in the morning', '*PUBLIC', 38),
    ('PD002', 'worse at the end of the day', '*PUBLIC', 39),
    ('PD003', 'worse at night', '*PUBLIC', 40),
    ('PD004', 'comes and goes', '*PUBLIC', 41),
    ('PD005', 'present since the last visit', '*PUBLIC', 42),
    ('PE000', 'Radiation', '*PUBLIC', 43),
    ('PE001', 'into the shoulder', '*PUBLIC', 44),
    ('PE002', 'into the arm', '*PUBLIC', 45),
    ('PE003', 'into the hand', '*PUBLIC', 46),
    ('PE004', 'into the buttock', '*PUBLIC', 47),
    ('PE005', 'into the thigh', '*PUBLIC', 48),
    ('PE006', 'below the knee', '*PUBLIC', 49),
    ('PE007', 'into the foot', '*PUBLIC', 50),
    ('PE008', 'around the ribs', '*PUBLIC', 51),
    ('PE009', 'behind the eye', '*PUBLIC', 52),
    ('PY000', 'Body regions', '*PUBLIC', 53),
    ('PY00', 'Body regions', '*PUBLIC', 54),
    ('PY1', 'head', '*PUBLIC', 55),
    ('PY2', 'neck', '*PUBLIC', 56),
    ('PY3', 'mid back', '*PUBLIC', 57),
    ('PY4', 'low back', '*PUBLIC', 58),
    ('PY5', 'pelvis and hip', '*PUBLIC', 59),
    ('PY6', 'shoulder', '*PUBLIC', 60),
    ('PY7', 'upper arm and elbow', '*PUBLIC', 61),
    ('PY8', 'forearm, wrist and hand', '*PUBLIC', 62),
    ('PY9', 'thigh and knee', '*PUBLIC', 63),
    ('PY10', 'lower leg, ankle and foot', '*PUBLIC', 64),
    ('PY11', 'chest and ribs', '*PUBLIC', 65),
    ('PY12', 'abdomen and groin', '*PUBLIC', 66),
    ('PY13', 'jaw', '*PUBLIC', 67),
    ('PY14', 'forehead and temple', '*PUBLIC', 68),
    ('PY15', 'face and sinuses', '*PUBLIC', 69),
    ('PY01', 'head', '*PUBLIC', 70),
    ('PY02L', 'neck, left side', '*PUBLIC', 71),
    ('PY02R', 'neck, right side', '*PUBLIC', 72),
    ('PY03L', 'mid back, left side', '*PUBLIC', 73),
    ('PY03R', 'mid back, right side', '*PUBLIC', 74),
    ('PY04L', 'low back, left side', '*PUBLIC', 75),
    ('PY04R', 'low back, right side', '*PUBLIC', 76),
    ('PY05L', 'pelvis and hip, left side', '*PUBLIC', 77),
    ('PY05R', 'pelvis and hip, right side', '*PUBLIC', 78),
    ('PY06L', 'left shoulder', '*PUBLIC', 79),
    ('PY06R', 'right shoulder', '*PUBLIC', 80),
    ('PY07L', 'left upper arm and elbow', '*PUBLIC', 81),
    ('PY07R', 'right upper arm and elbow', '*PUBLIC', 82),
    ('PY08L', 'left forearm, wrist and hand', '*PUBLIC', 83),
    ('PY08R', 'right forearm, wrist and hand', '*PUBLIC', 84),
    ('PY09L', 'left thigh and knee', '*PUBLIC', 85),
    ('PY09R', 'right thigh and knee', '*PUBLIC', 86),
    ('PY10L', 'left lower leg, ankle and foot', '*PUBLIC', 87),
    ('PY10R', 'right lower leg, ankle and foot', '*PUBLIC', 88),
    ('PY11L', 'chest and ribs, left side', '*PUBLIC', 89),
    ('PY11R', 'chest and ribs, right side', '*PUBLIC', 90),
    ('PY12L', 'abdomen and groin, left side', '*PUBLIC', 91),
    ('PY12R', 'abdomen and groin, right side', '*PUBLIC', 92),
    ('PY13L', 'left jaw', '*PUBLIC', 93),
    ('PY13R', 'right jaw', '*PUBLIC', 94),
    ('PY14L', 'left forehead and temple', '*PUBLIC', 95),
    ('PY14R', 'right forehead and temple', '*PUBLIC', 96),
    ('PY15C', 'chin and mouth', '*PUBLIC', 97),
    ('PY15F', 'face and sinuses', '*PUBLIC', 98)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVAdjective");

-- The body regions' complaint sets, by region number.
INSERT INTO "tblSGVARSuperSet" ("ID", "Description", "Owner", "ZOrder")
SELECT v.column1, v.column2, v.column3, v.column4 FROM (VALUES
    ('1', 'Head', '*PUBLIC', 1),
    ('2', 'Neck', '*PUBLIC', 2),
    ('3', 'Mid back', '*PUBLIC', 3),
    ('4', 'Low back', '*PUBLIC', 4),
    ('5', 'Pelvis and hip', '*PUBLIC', 5),
    ('6', 'Shoulder', '*PUBLIC', 6),
    ('7', 'Upper arm and elbow', '*PUBLIC', 7),
    ('8', 'Forearm, wrist and hand', '*PUBLIC', 8),
    ('9', 'Thigh and knee', '*PUBLIC', 9),
    ('10', 'Lower leg, ankle and foot', '*PUBLIC', 10),
    ('11', 'Chest and ribs', '*PUBLIC', 11),
    ('12', 'Abdomen and groin', '*PUBLIC', 12),
    ('13', 'Jaw', '*PUBLIC', 13),
    ('14', 'Forehead and temple', '*PUBLIC', 14),
    ('15', 'Face and sinuses', '*PUBLIC', 15)
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "tblSGVARSuperSet");

-- The complaints: "CH~" description~male~female; "CA~" the switches (pain scale,
-- improvement), body, adjectives, aggravating and relieving factors, information, verbiage.
INSERT INTO "SG_DGI" ("GI_TYPE", "GI_DATA")
SELECT v.column1, v.column2 FROM (VALUES
    ('CH~HA', 'Headache~1~1'),
    ('CA~HA', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A08~A09~A11~A15~A16~A21><I01~I02~I03~I05~I06~I07~I11~I16><Consider tension-type, cervicogenic and migraine headache. Refer at once for a sudden severe headache, fever with neck stiffness, or new neurological signs.><>'),
    ('CH~NP', 'Neck pain~1~1'),
    ('CA~NP', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A08~A09~A10~A11~A15~A16~A24><I01~I02~I03~I04~I05~I06~I07><Consider facet syndrome, muscle strain, disc derangement and cervical radiculopathy. Ask about trauma and neurological symptoms in the arms.><>'),
    ('CH~NS', 'Neck stiffness~1~1'),
    ('CA~NS', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A08~A09~A10~A11~A17><I02~I04~I05~I06~I14><Usually myofascial or facet related; stiffness with fever or headache needs medical assessment.><>'),
    ('CH~AR', 'Arm pain radiating from the neck~1~1'),
    ('CA~AR', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A07~A08~A09~A12><I01~I06~I07~I08><Consider cervical radiculopathy, thoracic outlet syndrome and peripheral nerve entrapment. Check dermatomes, myotomes and reflexes.><>'),
    ('CH~MB', 'Mid-back pain~1~1'),
    ('CA~MB', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A04~A06~A11~A16><I01~I02~I04~I05~I06><Consider rib dysfunction, muscle strain and postural strain. Rule out visceral referral (heart, lungs, gall bladder, kidneys).><>'),
    ('CH~RB', 'Rib pain~1~1'),
    ('CA~RB', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A06~A07~A13><I01~I02~I06~I07><Consider costovertebral dysfunction, intercostal strain and rib fracture after trauma.><>'),
    ('CH~LB', 'Low back pain~1~1'),
    ('CA~LB', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A02~A04~A05~A06~A07~A10~A25><I01~I02~I03~I04~I06~I07~I08~I09~I10><Consider mechanical low back pain, facet syndrome, disc derangement and sacroiliac dysfunction. Refer at once for saddle numbness, bladder or bowel changes, or progressive weakness.><>'),
    ('CH~SC', 'Leg pain radiating from the low back (sciatica)~1~1'),
    ('CA~SC', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A04~A05~A07~A10><I01~I06~I07~I08~I09~I10><Consider lumbar radiculopathy, piriformis syndrome and stenosis. Check straight-leg raising, dermatomes and reflexes.><>'),
    ('CH~SI', 'Sacroiliac pain~1~1'),
    ('CA~SI', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A03~A14~A24~A25><I01~I02~I03~I06~I09><Consider sacroiliac dysfunction, piriformis syndrome and referral from the lumbar spine.><>'),
    ('CH~HP', 'Hip pain~1~1'),
    ('CA~HP', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A03~A14~A22~A24~A25><I01~I02~I03~I04~I06><Consider osteoarthritis, trochanteric bursitis, labral injury and referral from the lumbar spine.><>'),
    ('CH~GR', 'Groin pain~1~1'),
    ('CA~GR', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A03~A18~A22~A23><I01~I03~I07><Consider adductor strain, hip joint disease and hernia; refer when a hernia is suspected.><>'),
    ('CH~PG', 'Low back pain in pregnancy~0~1'),
    ('CA~PG', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A02~A03~A14~A25><I01~I02~I04~I05~I06~I13><Consider pelvic girdle pain and sacroiliac dysfunction; refer for bleeding, cramping or signs of pre-term labour.><>'),
    ('CH~SH', 'Shoulder pain~1~1'),
    ('CA~SH', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A05~A12~A13~A18~A24><I01~I02~I03~I04~I05~I06~I07><Consider rotator cuff tendinopathy, impingement, adhesive capsulitis and referral from the neck. Left shoulder pain with exertion needs cardiac assessment.><>'),
    ('CH~EL', 'Elbow pain~1~1'),
    ('CA~EL', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A05~A11~A19><I01~I03~I04~I05~I13><Consider lateral or medial epicondylopathy, ulnar neuropathy and referral from the neck.><>'),
    ('CH~WR', 'Wrist and hand pain~1~1'),
    ('CA~WR', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A05~A11~A19><I01~I03~I04~I13~I17><Consider carpal tunnel syndrome, tenosynovitis and osteoarthritis of the thumb.><>'),
    ('CH~HN', 'Numbness and tingling in the hand~1~1'),
    ('CA~HN', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A10~A11~A12~A19~A24><I04~I06~I08~I13><Consider carpal tunnel syndrome, cervical radiculopathy and thoracic outlet syndrome.><>'),
    ('CH~TH', 'Thigh pain~1~1'),
    ('CA~TH', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A01~A03~A14~A22><I01~I02~I03~I04~I05><Consider muscle strain, meralgia paraesthetica and referral from the lumbar spine.><>'),
    ('CH~KN', 'Knee pain~1~1'),
    ('CA~KN', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A03~A14~A22~A23~A25><I01~I03~I07~I13~I17><Consider patellofemoral pain, meniscal injury, ligament sprain and osteoarthritis.><>'),
    ('CH~AN', 'Ankle and foot pain~1~1'),
    ('CA~AN', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A02~A03~A14~A22><I01~I03~I07~I13~I17><Consider ankle sprain, plantar fasciitis, Achilles tendinopathy and referral from the lumbar spine.><>'),
    ('CH~CW', 'Chest wall pain~1~1'),
    ('CA~CW', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A06~A07~A12~A13><I01~I02~I06~I07><Consider costochondritis and rib dysfunction. Chest pain with exertion, breathlessness or sweating needs emergency assessment.><>'),
    ('CH~JW', 'Jaw pain~1~1'),
    ('CA~JW', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A16~A20><I01~I02~I03~I05~I07><Consider temporomandibular dysfunction, bruxism and dental causes.><>'),
    ('CH~FP', 'Facial and sinus pain~1~1'),
    ('CA~FP', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PE000~PE001~PE002~PE003~PE004~PE005~PE006~PE007~PE008~PE009~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A04~A17~A21><I02~I07~I11><Consider sinusitis, trigeminal neuralgia and dental causes; refer when fever or swelling is present.><>'),
    ('CH~DZ', 'Dizziness~1~1'),
    ('CA~DZ', '<1~1><><PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A08~A09~A13><I01~I06~I10><Consider cervicogenic dizziness and benign positional vertigo. Refer at once for sudden onset with speech, vision or balance problems.><>'),
    ('CH~MS', 'Muscle spasm~1~1'),
    ('CA~MS', '<1~1><><PA000~PA001~PA002~PA003~PA004~PA005~PA006~PA007~PA008~PA009~PA010~PA011~PA012~PA013~PB000~PB001~PB002~PB003~PB004~PB005~PB006~PB007~PB008~PC000~PC001~PC002~PC003~PC004~PC005~PC006~PC007~PC008~PC009~PC010~PC011~PD000~PD001~PD002~PD003~PD004~PD005~PY000~PY00~PY01~PY02L~PY02R~PY03L~PY03R~PY04L~PY04R~PY05L~PY05R~PY06L~PY06R~PY07L~PY07R~PY08L~PY08R~PY09L~PY09R~PY10L~PY10R~PY11L~PY11R~PY12L~PY12R~PY13L~PY13R~PY14L~PY14R~PY15C~PY15F~><A04~A05~A06~A16~A17><I01~I02~I04~I05~I06~I14><Usually protective spasm over a joint or disc injury; look for its source.><>')
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "SG_DGI" g WHERE g."GI_TYPE" LIKE 'CH~%')
    AND NOT EXISTS (SELECT 1 FROM "SG_DGI" g WHERE g."GI_TYPE" = v.column1);

-- The complaints offered for each body region, when none are set.
INSERT INTO "SG_DGI" ("GI_TYPE", "GI_DATA")
SELECT v.column1, v.column2 FROM (VALUES
    ('ARSS~00001', 'HA~DZ~NS~'),
    ('ARSS~00002', 'NP~NS~AR~HA~MS~'),
    ('ARSS~00003', 'MB~RB~MS~'),
    ('ARSS~00004', 'LB~SC~SI~PG~MS~'),
    ('ARSS~00005', 'SI~HP~SC~GR~PG~'),
    ('ARSS~00006', 'SH~AR~NP~'),
    ('ARSS~00007', 'EL~AR~'),
    ('ARSS~00008', 'WR~HN~EL~'),
    ('ARSS~00009', 'KN~TH~SC~'),
    ('ARSS~00010', 'AN~SC~KN~'),
    ('ARSS~00011', 'CW~RB~MB~'),
    ('ARSS~00012', 'GR~HP~LB~'),
    ('ARSS~00013', 'JW~HA~'),
    ('ARSS~00014', 'HA~FP~'),
    ('ARSS~00015', 'FP~JW~HA~')
) AS v
WHERE NOT EXISTS (SELECT 1 FROM "SG_DGI" g WHERE g."GI_TYPE" LIKE 'ARSS~%')
    AND NOT EXISTS (SELECT 1 FROM "SG_DGI" g WHERE g."GI_TYPE" = v.column1);
