-- SPDX-License-Identifier: GPL-2.0-or-later
-- The verbiage (catalogue) tables. They are created in the public database
-- and in the local verbiage template, which the workstation's copy is made
-- from; the copy is refreshed one way by primary key and ReplicationModified.
-- Same conventions as public.sql.
--
-- Every table here has a primary key (the copy matches rows on it) and a
-- "ReplicationModified" stamp (a public row replaces the local one only when
-- its stamp is later). Auto-numbered keys are copied as they are, so the key
-- of a row is the same in every copy.
-- "Owner" is a user name or "*PUBLIC" for the rows every user shares.
-- "ZOrder" columns give the order in which a catalogue is listed.

-- General information rows: complaint headers and details ("CH~", "CA~"),
-- body-region complaint sets ("ARSS~nnnnn"), captions ("ASMTRADIOS") ...
CREATE TABLE "SG_DGI" (
    "GI_TYPE" VARCHAR(50) NOT NULL PRIMARY KEY,
    "GI_DATA" TEXT,
    "ReplicationModified" TIMESTAMP
);
CREATE UNIQUE INDEX "GI_T_TYPE.SG_DGI" ON "SG_DGI" ("GI_TYPE");

-- The patient windows the options offer, listed by group and order.
CREATE TABLE "tblFormsList" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Name" VARCHAR(50),
    "Active" INTEGER DEFAULT 0,
    "Caption" VARCHAR(100),
    "Description" VARCHAR(255),
    "Picture" INTEGER,
    "PictureType" INTEGER,
    "Generate" INTEGER DEFAULT 0,
    "Group" INTEGER,
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE UNIQUE INDEX "ndxName.tblFormsList" ON "tblFormsList" ("Name");
CREATE INDEX "ndxGroupZOrder.tblFormsList" ON "tblFormsList" ("Group", "ZOrder");

-- Sections of the vertical menu, per owner.
CREATE TABLE "tblSGVTBSections" (
    "Owner" VARCHAR(50) NOT NULL,
    "Name" VARCHAR(50) NOT NULL,
    "Caption" VARCHAR(100),
    "Description" VARCHAR(255),
    "id" INTEGER,
    "Picture" INTEGER,
    "PictureType" INTEGER,
    "tooltip" VARCHAR(255),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP,
    PRIMARY KEY ("Owner", "Name")
);

-- The windows of a section ("SectionName" is the section's "Name").
CREATE TABLE "tblSGVTBSectionForms" (
    "SectionName" VARCHAR(50) NOT NULL,
    "Owner" VARCHAR(50) NOT NULL,
    "Name" VARCHAR(50) NOT NULL,
    "Caption" VARCHAR(100),
    "Description" VARCHAR(255),
    "id" INTEGER,
    "Picture" INTEGER,
    "PictureType" INTEGER,
    "tooltip" VARCHAR(255),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP,
    PRIMARY KEY ("SectionName", "Owner", "Name")
);

-- SOAP note categories ("ROV" ...).
CREATE TABLE "tblSGVSOAPCategory" (
    "RecordID" @AUTONUMBER@,
    "Owner" VARCHAR(50),
    "Description" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxOwner.tblSGVSOAPCategory" ON "tblSGVSOAPCategory" ("Owner", "ZOrder");

-- The seven complaint catalogues of the subjective window.
CREATE TABLE "tblSGVAdjective" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVAggravate" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVARSuperSet" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVFrequency" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVGrade" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVImprove" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

-- Complaint statuses ("NP", "EX", "RC", "CU", "UC", "IV").
CREATE TABLE "tblSGVStatus" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

-- The four treatment-plan catalogues.
CREATE TABLE "tblSGVCareStatus" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVVisitStatus" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVRegion" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

-- Modalities. The appointment book reads the eight procedure entries
-- PID0 to PID7 by position: they must stay the columns at 11 to 18
-- (counting from 0). Reserved1 to Reserved4 hold those places.
CREATE TABLE "tblSGVModality" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "Inactive" INTEGER DEFAULT 0,
    "ZOrder" INTEGER,
    "Slot" SMALLINT,
    "ReplicationModified" TIMESTAMP,
    "Reserved1" VARCHAR(50),
    "Reserved2" VARCHAR(50),
    "Reserved3" VARCHAR(50),
    "Reserved4" VARCHAR(50),
    "PID0" VARCHAR(50),
    "PID1" VARCHAR(50),
    "PID2" VARCHAR(50),
    "PID3" VARCHAR(50),
    "PID4" VARCHAR(50),
    "PID5" VARCHAR(50),
    "PID6" VARCHAR(50),
    "PID7" VARCHAR(50)
);

-- Orthopaedic and neurological tests, their groups and the link between them.
CREATE TABLE "tblSGVONTests" (
    "id" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Type" INTEGER DEFAULT 0,
    "Format" TEXT,
    "Owner" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVONGroups" (
    "GroupID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "GroupDesc" VARCHAR(255),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVONGroupTest" (
    "GroupID" VARCHAR(50) NOT NULL,
    "TestID" VARCHAR(50) NOT NULL,
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP,
    PRIMARY KEY ("GroupID", "TestID")
);

-- Range-of-motion tables and their rows (the first row of a table is its
-- heading).
CREATE TABLE "tblSGVROMTable" (
    "id" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVROMTableFormat" (
    "TableId" VARCHAR(50) NOT NULL,
    "ZOrder" INTEGER NOT NULL,
    "MeasuredValue" VARCHAR(100),
    "title" INTEGER DEFAULT 0,
    "Normal" INTEGER,
    "ReplicationModified" TIMESTAMP,
    PRIMARY KEY ("TableId", "ZOrder")
);

-- Findings catalogues (history of occurrence: category 0; activities of
-- daily living: category 1): sections, items and which items a section lists.
CREATE TABLE "tblSGVFindingsSections" (
    "SectionID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Category" INTEGER,
    "Description" VARCHAR(255),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVFindingsItems" (
    "ItemID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "BriefDescription" VARCHAR(255),
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblSGVFindingsRelations" (
    "SectionID" VARCHAR(50) NOT NULL,
    "ItemID" VARCHAR(50) NOT NULL,
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP,
    PRIMARY KEY ("SectionID", "ItemID")
);

-- Word pairs replaced when a note is generated.
CREATE TABLE "tblSGVFindReplace" (
    "RecordID" @AUTONUMBER@,
    "Owner" VARCHAR(50),
    "FindText" VARCHAR(255),
    "ReplaceText" VARCHAR(255),
    "ReplicationModified" TIMESTAMP
);

-- The handheld's drop-down lists, by list number (2001, 2101 ...).
CREATE TABLE "tblListControls" (
    "RecordID" @AUTONUMBER@,
    "ListID" INTEGER,
    "Description" VARCHAR(255),
    "ZOrder" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxListID.tblListControls" ON "tblListControls" ("ListID", "ZOrder");

-- Work restrictions. The copy leaves "RecordID" out (each copy numbers its
-- own rows), so the rows are matched on the restriction text.
CREATE TABLE "tblSGVWorkRestrictions" (
    "Action" VARCHAR(255) NOT NULL PRIMARY KEY,
    "RecordID" INTEGER,
    "Description" VARCHAR(255),
    "ReplicationModified" TIMESTAMP
);
