-- SPDX-License-Identifier: GPL-2.0-or-later
-- Saved queries: each block starts with "-- query: <name>"; parameters are ":Name".
--
-- The saved queries of the local verbiage database (they are available on
-- the public database too). Keep comments out of the blocks below: a block
-- is the statement alone.
--
-- Owner is a user name or "*PUBLIC"; the catalogues are listed by "ZOrder",
-- then by their key, so that a row keeps its position while a list is open.
-- qrySGVGetSOAPCategory gives the owner's categories and the shared ones.
-- qrySGVGetONTestsByGroup: GroupID "*" gives every group; the rows of one
-- group come together. qrySGVGetROMTableFormat: the rows of one ROM table
-- of that owner, heading first. qrySGVFindingRelation: one row per item of a
-- section of the category (0 history of occurrence, 1 daily living), the
-- rows of a section together.

-- query: qrySGVGetSOAPCategory
SELECT * FROM "tblSGVSOAPCategory"
WHERE "Owner" = :Owner OR "Owner" = '*PUBLIC'
ORDER BY "ZOrder", "Description", "RecordID";

-- query: qrySGVGetTBSections
SELECT * FROM "tblSGVTBSections"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "Name";

-- query: qrySGVGetTBSectionForms
SELECT * FROM "tblSGVTBSectionForms"
WHERE "SectionName" = :SectionName AND "Owner" = :Owner
ORDER BY "ZOrder", "id", "Name";

-- query: qrySGVGetAdjective
SELECT * FROM "tblSGVAdjective"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetAggravate
SELECT * FROM "tblSGVAggravate"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetARSuperSet
SELECT * FROM "tblSGVARSuperSet"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetFrequency
SELECT * FROM "tblSGVFrequency"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetGrade
SELECT * FROM "tblSGVGrade"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetImprove
SELECT * FROM "tblSGVImprove"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetStatus
SELECT * FROM "tblSGVStatus"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetCareStatus
SELECT * FROM "tblSGVCareStatus"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetRegion
SELECT * FROM "tblSGVRegion"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetVisitStatus
SELECT * FROM "tblSGVVisitStatus"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "ID";

-- query: qrySGVGetONTests
SELECT "id", "Description", "Type", "Format" FROM "tblSGVONTests"
WHERE "Owner" = :Owner
ORDER BY "Description", "id";

-- query: qrySGVGetONTestsByGroup
SELECT g."GroupID", g."GroupDesc", t."id", t."Description", t."Type", t."Format"
FROM "tblSGVONGroups" g
INNER JOIN "tblSGVONGroupTest" gt ON gt."GroupID" = g."GroupID"
INNER JOIN "tblSGVONTests" t ON t."id" = gt."TestID"
WHERE t."Owner" = :Owner
  AND (CAST(:GroupID AS VARCHAR(50)) = '*' OR g."GroupID" = :GroupID)
ORDER BY g."ZOrder", g."GroupID", gt."ZOrder", t."Description", t."id";

-- query: qrySGVGetROMTable
SELECT * FROM "tblSGVROMTable"
WHERE "Owner" = :Owner
ORDER BY "ZOrder", "id";

-- query: qrySGVGetROMTableFormat
SELECT f."MeasuredValue", f."title", f."Normal", f."TableId", f."ZOrder"
FROM "tblSGVROMTableFormat" f
WHERE f."TableId" = :TableId
  AND EXISTS (SELECT 1 FROM "tblSGVROMTable" t WHERE t."id" = f."TableId" AND t."Owner" = :Owner)
ORDER BY f."ZOrder";

-- query: qrySGVFindingRelation
SELECT s."SectionID", s."Description", i."ItemID", i."BriefDescription"
FROM "tblSGVFindingsSections" s
INNER JOIN "tblSGVFindingsRelations" r ON r."SectionID" = s."SectionID"
INNER JOIN "tblSGVFindingsItems" i ON i."ItemID" = r."ItemID"
WHERE s."Category" = :Category
ORDER BY s."ZOrder", s."SectionID", r."ZOrder", i."ItemID";
