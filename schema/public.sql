-- SPDX-License-Identifier: GPL-2.0-or-later
-- The public database: shared by every workstation of a site.
-- Portable SQL run on SQLite and PostgreSQL. Identifiers are always quoted so
-- that their spelling and case are the same on both engines. "@AUTONUMBER@"
-- is the engine's auto-numbered primary key. Index names are "<index>.<table>":
-- callers name an index by the part before the dot.
--
-- Conventions of the columns:
-- - Yes/No columns are INTEGER: True is stored as -1 (1 where the window
--   that writes the column stores 1); readers take any non-zero as True.
-- - Money is NUMERIC(19,4). Dates and times are TIMESTAMP; a time of day
--   alone is stored on 1899-12-30. The sentinels 9999-12-31 ("no date") and
--   1901-01-01 ("not yet on a claim") are stored as dates.
-- - Every table has a primary key, because rows are written by key. Tables
--   that have no key of their own get an auto-numbered "RecordID".
-- - Defaults stand where a writer leaves a column to the table or a reader
--   cannot take a Null.
-- The verbiage tables (verbiage.sql) are created in this database too.

------------------------------------------------------------------------------
-- Site-wide values and workstation rows
------------------------------------------------------------------------------

-- Keyed values: "Signed_In"+mmddyyyy (the day's sign-in count),
-- <computer>~<program> (the workstation's last start), "LASTPAT",
-- "POTENTIAL_SLOTS~"+provider.
CREATE TABLE "tblGeneral" (
    "ID" VARCHAR(50) NOT NULL PRIMARY KEY,
    "Data" TEXT,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxID.tblGeneral" ON "tblGeneral" ("ID");

-- Per-user options: one row per user and option id.
CREATE TABLE "tblSGVPreference" (
    "Owner" VARCHAR(50) NOT NULL,
    "id" VARCHAR(20) NOT NULL,
    "Data" TEXT,
    "ReplicationModified" TIMESTAMP,
    PRIMARY KEY ("Owner", "id")
);

-- Initials of the doctors and transcriptionists, in table order.
CREATE TABLE "tblSGVInitials" (
    "RecordID" @AUTONUMBER@,
    "Description" VARCHAR(20),
    "ReplicationModified" TIMESTAMP
);

-- Check-list catalogue ("PROG_TYPE", "WORKSTATUS", "GPHY_WALK" ...). Rows
-- are listed in the order they were added. A row added without an owner is
-- a shared one.
CREATE TABLE "tblSGVCheckList" (
    "RecordID" @AUTONUMBER@,
    "Type" VARCHAR(30),
    "Description" VARCHAR(255),
    "Owner" VARCHAR(50) DEFAULT '*PUBLIC',
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxType.tblSGVCheckList" ON "tblSGVCheckList" ("Type", "Owner");

------------------------------------------------------------------------------
-- Office catalogues: account types, providers, employers, attorneys,
-- carriers, referring physicians, procedures
------------------------------------------------------------------------------

-- Account types (Status 1 = active) and the financial defaults they give a
-- patient. Note: here "LateCharge" is the amount and "LateChargeType" the kind.
CREATE TABLE "tblAccountType" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(50),
    "Status" INTEGER DEFAULT 1,
    "Receipt" INTEGER,
    "PatCreditLimit" NUMERIC(19,4),
    "InsCreditLimit" NUMERIC(19,4),
    "Statement" INTEGER,
    "LateNotice" INTEGER,
    "LateChargeType" INTEGER,
    "LateCharge" NUMERIC(19,4),
    "MinPymtType" INTEGER,
    "MinPymtAmt" NUMERIC(19,4),
    "ReplicationModified" TIMESTAMP
);

-- Providers (Status "Active" = offered in the lists).
CREATE TABLE "tblProvider" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Name" VARCHAR(100),
    "Status" VARCHAR(20),
    "Casual" VARCHAR(50),
    "Clinic" VARCHAR(100),
    "Address" VARCHAR(100),
    "City" VARCHAR(50),
    "State" VARCHAR(10),
    "Zip" VARCHAR(9),
    "Phone" VARCHAR(15),
    "Fax" VARCHAR(15),
    "EID" VARCHAR(20),
    "FID" VARCHAR(20),
    "GRP" VARCHAR(20),
    "PIN" VARCHAR(20),
    "SSN" VARCHAR(9),
    "StateLicense" VARCHAR(30),
    "CityTaxRate" REAL,
    "StateTaxRate" REAL,
    "ManagerTitle" VARCHAR(20),
    "ManagerFirst" VARCHAR(30),
    "ManagerMI" VARCHAR(1),
    "ManagerLast" VARCHAR(30),
    "ReplicationModified" TIMESTAMP
);

-- The day templates of the providers: slots offered at a time of day on a
-- day of the week (1 = Sunday to 7 = Saturday).
CREATE TABLE "tblProviderSchedule" (
    "RecordID" @AUTONUMBER@,
    "Provider" VARCHAR(20),
    "DayCode" INTEGER,
    "Time" TIMESTAMP,
    "Slot" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxDayTime.tblProviderSchedule" ON "tblProviderSchedule" ("DayCode", "Time", "Provider");

CREATE TABLE "tblEmployer" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Status" VARCHAR(20),
    "Employer" VARCHAR(100),
    "Contact" VARCHAR(100),
    "Address" VARCHAR(100),
    "City" VARCHAR(50),
    "State" VARCHAR(10),
    "Zip" VARCHAR(9),
    "Phone" VARCHAR(15),
    "Fax" VARCHAR(15),
    "Remarks" TEXT,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblAttorney" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Status" VARCHAR(20),
    "Name" VARCHAR(100),
    "Contact" VARCHAR(100),
    "Address" VARCHAR(100),
    "City" VARCHAR(50),
    "State" VARCHAR(10),
    "Zip" VARCHAR(9),
    "Phone" VARCHAR(15),
    "Fax" VARCHAR(15),
    "Remarks" TEXT,
    "ReplicationModified" TIMESTAMP
);

CREATE TABLE "tblCarrier" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Status" VARCHAR(20),
    "Company" VARCHAR(100),
    "Contact" VARCHAR(100),
    "Address" VARCHAR(100),
    "City" VARCHAR(50),
    "State" VARCHAR(10),
    "Zip" VARCHAR(9),
    "Phone" VARCHAR(15),
    "Fax" VARCHAR(15),
    "Remarks" TEXT,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxID.tblCarrier" ON "tblCarrier" ("ID");

CREATE TABLE "tblReferringPhysician" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Status" VARCHAR(20),
    "Name" VARCHAR(100),
    "Last" VARCHAR(50),
    "First" VARCHAR(50),
    "Contact" VARCHAR(100),
    "Address" VARCHAR(100),
    "City" VARCHAR(50),
    "State" VARCHAR(10),
    "Zip" VARCHAR(9),
    "Phone" VARCHAR(15),
    "Fax" VARCHAR(15),
    "Notes" TEXT,
    "ReplicationModified" TIMESTAMP
);

-- Referral types: 0 referred by a patient, 1000 by an attorney, others as
-- the clinic adds them.
CREATE TABLE "tblReferralType" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Description" VARCHAR(50),
    "ZOrder" INTEGER
);

-- Procedure categories: Type "S" service, "P" patient payment,
-- "I" insurance payment, "A" adjustment.
CREATE TABLE "tblProcedureCategory" (
    "ID" INTEGER NOT NULL PRIMARY KEY,
    "Type" VARCHAR(1),
    "Description" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);

-- Procedures and charges, by code.
CREATE TABLE "tblProcedure" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(100),
    "CPT" VARCHAR(20),
    "Category" INTEGER,
    "NotVisit" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);

------------------------------------------------------------------------------
-- Patients
------------------------------------------------------------------------------

-- The patients. "UID" is the row's number for the handheld; "Chart" is the
-- patient's key. Dates of 9999-12-31 mean "00-00-0000" (not given).
CREATE TABLE "SG_DP" (
    "UID" @AUTONUMBER@,
    "Chart" VARCHAR(10),
    "Status" VARCHAR(20),
    "ChartAdd" VARCHAR(10),
    "bHOH" INTEGER,
    "HOHChart" VARCHAR(10),
    "XRay" VARCHAR(10),
    "DriversLicense" VARCHAR(20),
    "ReferralType" INTEGER,
    "ReferredBy" VARCHAR(20),
    "Admit" TIMESTAMP,
    "Type" VARCHAR(20),
    "DOC" VARCHAR(20),
    "title" VARCHAR(20),
    "First" VARCHAR(15),
    "MI" VARCHAR(1),
    "Last" VARCHAR(15),
    "SFX" VARCHAR(20),
    "Casual" VARCHAR(25),
    "Addr1" VARCHAR(35),
    "Addr2" VARCHAR(35),
    "City" VARCHAR(20),
    "st" VARCHAR(10),
    "Zip" VARCHAR(9),
    "DOB" TIMESTAMP,
    "Race" VARCHAR(20),
    "SSN" VARCHAR(9),
    "MARSTAT" VARCHAR(20),
    "Sex" VARCHAR(1),
    "HPhone" VARCHAR(10),
    "WPhone" VARCHAR(10),
    "Ext" VARCHAR(5),
    "Email" VARCHAR(255),
    "VYMsg" INTEGER DEFAULT 0,
    "VYCallUseOne" INTEGER DEFAULT 0,
    "Employed" INTEGER DEFAULT 0,
    "EmpID" VARCHAR(20),
    "EmpDesc" VARCHAR(255),
    "EmpStatus" INTEGER DEFAULT 0,
    "School" INTEGER DEFAULT 0,
    "SchoolName" VARCHAR(100),
    "SchoolStatus" INTEGER DEFAULT 0,
    "Attorney" INTEGER DEFAULT 0,
    "AttyID" VARCHAR(20),
    "ftModifiedHigh" INTEGER,
    "ftModifiedLow" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE UNIQUE INDEX "ndxChart.SG_DP" ON "SG_DP" ("Chart");
-- Charts that differ only in letter case are one chart.
CREATE UNIQUE INDEX "ndxChartNoCase.SG_DP" ON "SG_DP" (lower("Chart"));
CREATE INDEX "ndxLastFirst.SG_DP" ON "SG_DP" ("Last", "First");
-- The finders search the folded last name "LastFold" (qryFDFindName), a
-- column the engine computes: SchemaSetup adds it with its index
-- "ndxLastFold", as its definition differs between the engines.
CREATE INDEX "ndxReferredBy.SG_DP" ON "SG_DP" ("ReferredBy");

-- One financial row per patient. Note: here "LateCharge" is the kind and
-- "LateChargeAmt" the amount.
CREATE TABLE "tblFinancial" (
    "Chart" VARCHAR(20) NOT NULL PRIMARY KEY,
    "PatBal" NUMERIC(19,4) DEFAULT 0,
    "InsBal" NUMERIC(19,4) DEFAULT 0,
    "StmtDue" NUMERIC(19,4) DEFAULT 0,
    "StmtPastDue" NUMERIC(19,4) DEFAULT 0,
    "PastDueDate" TIMESTAMP,
    "CurrentCoPay" NUMERIC(19,4) DEFAULT 0,
    "CurrentPatient" NUMERIC(19,4) DEFAULT 0,
    "CurrentPatientCollect" INTEGER DEFAULT 0,
    "PatCreditLimit" NUMERIC(19,4) DEFAULT 0,
    "InsCreditLimit" NUMERIC(19,4) DEFAULT 0,
    "Statement" INTEGER DEFAULT 0,
    "MinPymtType" INTEGER DEFAULT 0,
    "MinPymtAmt" NUMERIC(19,4) DEFAULT 0,
    "LateNotice" INTEGER DEFAULT 0,
    "LateCharge" INTEGER DEFAULT 0,
    "LateChargeAmt" NUMERIC(19,4) DEFAULT 0,
    "Receipt" INTEGER DEFAULT 0,
    "PaymentArrangement" TEXT,
    "Discount" INTEGER DEFAULT 0,
    "DiscountAmt" NUMERIC(19,4) DEFAULT 0,
    "DiscountType" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);

-- User-defined captions: 1000+i memo, 2000+i date, 3000+i text, 4000+i yes/no.
CREATE TABLE "tblUserDefinedFields" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Description" VARCHAR(100),
    "ReplicationModified" TIMESTAMP
);
CREATE UNIQUE INDEX "ID.tblUserDefinedFields" ON "tblUserDefinedFields" ("id");

-- User-defined values of a patient (page 0).
CREATE TABLE "tblUserDefinedData" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Page" INTEGER DEFAULT 0,
    "Memo0" TEXT,
    "Memo1" TEXT,
    "Memo2" TEXT,
    "Date0" TIMESTAMP,
    "Date1" TIMESTAMP,
    "Date2" TIMESTAMP,
    "Date3" TIMESTAMP,
    "Date4" TIMESTAMP,
    "Date5" TIMESTAMP,
    "Date6" TIMESTAMP,
    "Date7" TIMESTAMP,
    "Edit0" VARCHAR(255),
    "Edit1" VARCHAR(255),
    "Edit2" VARCHAR(255),
    "Edit3" VARCHAR(255),
    "Edit4" VARCHAR(255),
    "Edit5" VARCHAR(255),
    "Edit6" VARCHAR(255),
    "Edit7" VARCHAR(255),
    "Bool0" INTEGER DEFAULT 0,
    "Bool1" INTEGER DEFAULT 0,
    "Bool2" INTEGER DEFAULT 0,
    "Bool3" INTEGER DEFAULT 0,
    "Bool4" INTEGER DEFAULT 0,
    "Bool5" INTEGER DEFAULT 0,
    "Bool6" INTEGER DEFAULT 0,
    "Bool7" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartPage.tblUserDefinedData" ON "tblUserDefinedData" ("Chart", "Page");

------------------------------------------------------------------------------
-- Insurance
------------------------------------------------------------------------------

-- Coverage plans of a carrier; "RecordID" is the plan id a policy names.
CREATE TABLE "tblCoverage" (
    "RecordID" @AUTONUMBER@,
    "CarrierID" VARCHAR(20),
    "Description" VARCHAR(50),
    "Contact" VARCHAR(100),
    "Phone" VARCHAR(15),
    "Remark" VARCHAR(255),
    "Type" INTEGER DEFAULT 5,
    "CoPay" REAL DEFAULT 0,
    "CoPayType" INTEGER DEFAULT 0,
    "Deductible" INTEGER DEFAULT 0,
    "Renew" VARCHAR(4),
    "SplitPat" REAL DEFAULT 100,
    "SplitWO" REAL DEFAULT 0,
    "SGNotes" INTEGER DEFAULT -1,
    "PatientTracer" INTEGER DEFAULT -1,
    "Moonbarrow" INTEGER DEFAULT -1,
    "Cycle" INTEGER DEFAULT 2,
    "CycleDays" INTEGER DEFAULT 5,
    "CycleFees" INTEGER DEFAULT 75,
    "CycleOVs" INTEGER DEFAULT 2,
    "MediGap" INTEGER DEFAULT 0,
    "MediGapProcAddr" VARCHAR(255),
    "PPOHMOPartner" VARCHAR(100),
    "PPOHMOID" VARCHAR(30),
    "MinItemOnClaim" INTEGER DEFAULT 1,
    "MaxItemOnClaim" INTEGER DEFAULT 6,
    "AdjusterTitle" VARCHAR(20),
    "AdjusterFirst" VARCHAR(15),
    "AdjusterMI" VARCHAR(1),
    "AdjusterLast" VARCHAR(15),
    "AdjusterPhone" VARCHAR(15),
    "AdjusterFax" VARCHAR(10),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxCarrierID.tblCoverage" ON "tblCoverage" ("CarrierID");

-- The insurance policies of the patients. "RecordID" is the row's key;
-- "Created" names the policy within its chart (ResubmitTo, OtherPlan and
-- tblTransaction.BillToCreated refer to it); "id" is the carrier.
-- Code columns use -1 (or 0 where said) for "nothing chosen"; the check
-- columns hold the check-box state 0, 1 or 2 (greyed).
CREATE TABLE "tblThirdParty" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Created" TIMESTAMP,
    "id" VARCHAR(20),
    "ZOrder" INTEGER DEFAULT 0,
    "Status" INTEGER DEFAULT 1,
    "CoverageID" INTEGER,
    "CounterId" TIMESTAMP,
    "ModDate" TIMESTAMP,
    "ReplicationModified" TIMESTAMP,
    "Deductible" NUMERIC(19,4) DEFAULT 0,
    "DeductMet" NUMERIC(19,4) DEFAULT 0,
    "DeductibleDate" TIMESTAMP,
    "CoPay" NUMERIC(19,4) DEFAULT 0,
    "CoPayType" INTEGER DEFAULT 0,
    "Moonbarrow" INTEGER DEFAULT 0,
    "Cycle" INTEGER DEFAULT 1,
    "ClmNum" VARCHAR(20),
    "SGNotes" INTEGER DEFAULT 0,
    "TracePat" INTEGER DEFAULT 0,
    "ResubmitTo" TIMESTAMP,
    "PatSplit" NUMERIC(19,4) DEFAULT 0,
    "InsSplit" NUMERIC(19,4) DEFAULT 0,
    "FormType" INTEGER DEFAULT 0,
    "PatSig" INTEGER DEFAULT 0,
    "InfoRelease" TIMESTAMP,
    "GovAsn" INTEGER DEFAULT 0,
    "BenAsn" INTEGER DEFAULT 0,
    "MailNonAssignTo" VARCHAR(3),
    "AdjusterTitle" VARCHAR(20),
    "AdjusterFirst" VARCHAR(15),
    "AdjusterMI" VARCHAR(1),
    "AdjusterLast" VARCHAR(15),
    "AdjusterPhone" VARCHAR(15),
    "AdjusterFax" VARCHAR(10),
    "Verification" TEXT,
    "Notes" TEXT,
    "SubID" VARCHAR(30),
    "SubPolicy" VARCHAR(30),
    "SubEmp" VARCHAR(100),
    "SubPlan" VARCHAR(100),
    "OtherPlan" TIMESTAMP,
    "InsEffDate" TIMESTAMP,
    "InsTerDate" TIMESTAMP,
    "SubReltoPat" INTEGER DEFAULT 0,
    "SubName" VARCHAR(100),
    "SubFirst" VARCHAR(15),
    "SubMI" VARCHAR(1),
    "SubLast" VARCHAR(15),
    "SubAddr" VARCHAR(40),
    "SubCity" VARCHAR(20),
    "SubST" VARCHAR(10),
    "SubZip" VARCHAR(9),
    "SubPhone" VARCHAR(10),
    "SubDOB" TIMESTAMP,
    "SubSex" VARCHAR(1),
    "SubEmpInd" INTEGER DEFAULT 0,
    "UsePatInfo" INTEGER DEFAULT 0,
    "AccEmp" INTEGER DEFAULT 0,
    "AccAuto" INTEGER DEFAULT 0,
    "AccST" VARCHAR(10),
    "AccOther" INTEGER DEFAULT 0,
    "Onset" TIMESTAMP,
    "Similar" TIMESTAMP,
    "Consult" TIMESTAMP,
    "SymptomIndicator" INTEGER DEFAULT 0,
    "TotDisable" TIMESTAMP,
    "TotDisableThru" TIMESTAMP,
    "PartDisable" TIMESTAMP,
    "PartDisableThru" TIMESTAMP,
    "RetToWork" TIMESTAMP,
    "RefPhyFirst" VARCHAR(50),
    "RefPhyMI" VARCHAR(1),
    "RefPhyLast" VARCHAR(50),
    "RefPhyState" VARCHAR(10),
    "RefPhyID" VARCHAR(30),
    "HospAdmission" TIMESTAMP,
    "HospDischarge" TIMESTAMP,
    "Emerg" INTEGER DEFAULT 0,
    "MCExamCode" VARCHAR(20),
    "MCNOI" INTEGER DEFAULT 0,
    "MCXRayDate" TIMESTAMP,
    "MCSubLevel" VARCHAR(100),
    "MCPriorAuth" VARCHAR(50),
    "MCOrgRef" VARCHAR(50),
    "MCResub" VARCHAR(50),
    "Employed" INTEGER DEFAULT 0,
    "EmpID" VARCHAR(20),
    "OCNA" VARCHAR(30),
    "OCNAExtension" VARCHAR(30),
    "ChampusBranch" INTEGER DEFAULT 0,
    "ChampusStatus" INTEGER DEFAULT 0,
    "CHAMPUSGrade" VARCHAR(20),
    "ChampusSpecailProgInd" INTEGER DEFAULT 0,
    "ChampusNonAvailInd" INTEGER DEFAULT 0,
    "HospName" VARCHAR(100),
    "HospAddress" VARCHAR(255),
    "ReportType" INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX "ndxRecordID.tblThirdParty" ON "tblThirdParty" ("RecordID");
CREATE INDEX "ndxChartCreated.tblThirdParty" ON "tblThirdParty" ("Chart", "Created");
CREATE INDEX "ndxClmNum.tblThirdParty" ON "tblThirdParty" ("ClmNum");

-- New York C-4 reports of a chart's policies, newest first by NYC4Created.
CREATE TABLE "tblThirdPartyNYC4" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "ReplicationModified" TIMESTAMP,
    "NYC4Created" TIMESTAMP,
    "NYC4IntervalType" INTEGER DEFAULT 0,
    "NYC4ProviderType" INTEGER DEFAULT 0,
    "NYC4WCBPilot" INTEGER DEFAULT 0,
    "NYC4WCBCaseNo" VARCHAR(30),
    "NYC4CarrierCaseNo" VARCHAR(30),
    "NYC4InjuryDate" TIMESTAMP,
    "NYC4InjuryTime" TIMESTAMP,
    "NYC4InjuryAddress" VARCHAR(255),
    "NYC4InjuryHistory" TEXT,
    "NYC4InjuryPreexisting" TEXT,
    "NYC4ExamDate" TIMESTAMP,
    "NYC4FirstTreatmentDate" TIMESTAMP,
    "NYC4MMI" INTEGER DEFAULT 0,
    "NYC4NextVisitDate" TIMESTAMP,
    "NYC4AuthRequired" INTEGER DEFAULT 0,
    "NYC4DescribeTreatment" TEXT,
    "NYC4Impairment" INTEGER DEFAULT 0,
    "NYC4DescribeImpairment" TEXT,
    "NYC4FirstDisabilityDate" TIMESTAMP,
    "NYC4PatientWorking" INTEGER DEFAULT 0,
    "NYC4PatientDisabled" INTEGER DEFAULT 0,
    "NYC4DisabilityType" INTEGER DEFAULT 0,
    "NYC4PercentLoss" INTEGER DEFAULT 0,
    "NYC4PatientCanWork" INTEGER DEFAULT 0,
    "NYC4InjuryWasCause" INTEGER DEFAULT 0,
    "NYC4DescribeWorkCapacity" TEXT
);
CREATE INDEX "ndxChartCreated.tblThirdPartyNYC4" ON "tblThirdPartyNYC4" ("Chart", "NYC4Created");

-- Visit counters: Type 1 belongs to a policy (Owner = tblThirdParty.RecordID,
-- RecordCreated = its CounterId), Type 2 to a diagnosis set (RecordCreated =
-- its CounterID).
CREATE TABLE "tblVisitCounter" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Type" INTEGER,
    "Owner" INTEGER,
    "RecordCreated" TIMESTAMP,
    "EnteredOn" TIMESTAMP,
    "ExpiresOn" TIMESTAMP,
    "VisitsAllowed" INTEGER,
    "ChargeLimit" NUMERIC(19,4),
    "Ignore" INTEGER DEFAULT 0
);
CREATE INDEX "ndxChartType.tblVisitCounter" ON "tblVisitCounter" ("Chart", "Type", "EnteredOn");
CREATE INDEX "ndxChartTypeCreated.tblVisitCounter" ON "tblVisitCounter" ("Chart", "Type",
    "RecordCreated");

-- Billing rows of the office program. OnClaim 1901-01-01 = not yet on a claim.
CREATE TABLE "tblTransaction" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "DOS" TIMESTAMP,
    "DOE" TIMESTAMP,
    "LineNo" INTEGER,
    "ID" VARCHAR(20),
    "Description" VARCHAR(100),
    "QTY" DOUBLE PRECISION,
    "Amount" NUMERIC(19,4),
    "NotVisit" INTEGER DEFAULT 0,
    "Assigned" INTEGER DEFAULT 0,
    "BillTo" VARCHAR(20),
    "BillToCreated" TIMESTAMP,
    "OnClaim" TIMESTAMP,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartDOS.tblTransaction" ON "tblTransaction" ("Chart", "DOS", "DOE", "LineNo");
CREATE INDEX "ndxChartBillTo.tblTransaction" ON "tblTransaction" ("Chart", "BillToCreated", "OnClaim");
CREATE INDEX "ndxDOE.tblTransaction" ON "tblTransaction" ("DOE");
CREATE INDEX "ndxChartIDDOS.tblTransaction" ON "tblTransaction" ("Chart", "ID", "DOS");

------------------------------------------------------------------------------
-- Clinical records
------------------------------------------------------------------------------

-- Visit records of a chart by type ("PC", "P", "ASMT", "ROM", "VAS" ...);
-- the newest of a type is the one with the latest Created.
CREATE TABLE "SG_DSD" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Type" VARCHAR(10),
    "Created" TIMESTAMP,
    "Data" TEXT,
    "DesktopUsed" VARCHAR(50),
    "EnteredBy" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartTypeCreated.SG_DSD" ON "SG_DSD" ("Chart", "Type", "Created");
CREATE INDEX "ndxChartCreated.SG_DSD" ON "SG_DSD" ("Chart", "Created");
-- The lists of a chart's earlier records of a type, newest first, a page at
-- a time: every column they show, so that a page reads the index alone.
CREATE INDEX "ndxChartTypeList.SG_DSD" ON "SG_DSD" ("Chart", "Type", "Created", "RecordID",
    "EnteredBy");

-- Stored SOAP notes (rich text or a handheld ink file in binNote).
-- NoteAnnotateMask: 1 ink, +2 audio.
CREATE TABLE "SG_DSIRTF" (
    "UID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "NoteDate" TIMESTAMP,
    "Category" VARCHAR(50),
    "VisitType" VARCHAR(20),
    "binNote" @BLOB@,
    "EnteredBy" VARCHAR(50),
    "NoteAnnotateMask" INTEGER DEFAULT 0,
    "ftModifiedHigh" INTEGER,
    "ftModifiedLow" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartNoteDate.SG_DSIRTF" ON "SG_DSIRTF" ("Chart", "NoteDate");
-- The list of a chart's notes newest first: every column it shows, so that
-- listing a long history reads the index alone.
CREATE INDEX "ndxChartNoteList.SG_DSIRTF" ON "SG_DSIRTF" ("Chart", "NoteDate", "UID",
    "Category", "EnteredBy");
-- The notes that hold the handheld's ink or audio, in the order the ink
-- annotation window browses them: a few among many.
CREATE INDEX "ndxAnnotated.SG_DSIRTF" ON "SG_DSIRTF" ("NoteDate", "Chart")
    WHERE "NoteAnnotateMask" <> 0;

-- Narratives; "Note" holds the text of the older layout.
CREATE TABLE "SG_DNI" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "NoteDate" TIMESTAMP,
    "Category" VARCHAR(50),
    "VisitType" VARCHAR(20),
    "binNote" TEXT,
    "Note" TEXT,
    "EnteredBy" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartNoteDate.SG_DNI" ON "SG_DNI" ("Chart", "NoteDate");

-- The older note index (read only).
CREATE TABLE "SG_DSI" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "NoteDate" TIMESTAMP,
    "Category" VARCHAR(50),
    "VisitType" VARCHAR(20),
    "EnteredBy" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartNoteDate.SG_DSI" ON "SG_DSI" ("Chart", "NoteDate");

-- Diagnosis catalogue (Status "Active" = offered in the drop-downs).
CREATE TABLE "tblDiagnosis" (
    "ID" VARCHAR(20) NOT NULL PRIMARY KEY,
    "ICD" VARCHAR(20),
    "WC" VARCHAR(20),
    "MC" VARCHAR(20),
    "Brief" VARCHAR(100),
    "Full" TEXT,
    "Narrative" TEXT,
    "Status" VARCHAR(20),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxID.tblDiagnosis" ON "tblDiagnosis" ("ID");
CREATE INDEX "ndxICD.tblDiagnosis" ON "tblDiagnosis" ("ICD");

-- Diagnosis patterns and the diagnoses of each, in order.
CREATE TABLE "tblDXPattern" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Pattern" VARCHAR(100),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxPattern.tblDXPattern" ON "tblDXPattern" ("Pattern");

CREATE TABLE "tblDXPatternRelation" (
    "RecordID" @AUTONUMBER@,
    "Pattern" INTEGER,
    "ZOrder" INTEGER,
    "dx" VARCHAR(20),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxPatternOrder.tblDXPatternRelation" ON "tblDXPatternRelation" ("Pattern", "ZOrder");

-- Diagnosis sets of a chart. DateStamp names the set within its chart;
-- CounterID is the RecordCreated of its visit counter.
CREATE TABLE "tblDXSet" (
    "UID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "DateStamp" TIMESTAMP,
    "CounterID" TIMESTAMP,
    "DxDate" TIMESTAMP,
    "Narrative" TEXT,
    "DX1" VARCHAR(20),
    "Mod1" VARCHAR(20),
    "DX2" VARCHAR(20),
    "Mod2" VARCHAR(20),
    "DX3" VARCHAR(20),
    "Mod3" VARCHAR(20),
    "DX4" VARCHAR(20),
    "Mod4" VARCHAR(20),
    "DX5" VARCHAR(20),
    "Mod5" VARCHAR(20),
    "DX6" VARCHAR(20),
    "Mod6" VARCHAR(20),
    "DX7" VARCHAR(20),
    "Mod7" VARCHAR(20),
    "DX8" VARCHAR(20),
    "Mod8" VARCHAR(20),
    "ResetOn" TIMESTAMP,
    "CurrentVisit" INTEGER DEFAULT 0,
    "MaxVisits" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChartDateStamp.tblDXSet" ON "tblDXSet" ("Chart", "DateStamp");
CREATE INDEX "ndxChartDxList.tblDXSet" ON "tblDXSet" ("Chart", "DxDate", "UID");

-- X-ray studies of a chart (Findings: 17 items, each ended by "|") and
-- their films.
CREATE TABLE "tblXray" (
    "id" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Date" TIMESTAMP,
    "Area" VARCHAR(50),
    "Findings" TEXT,
    "ReplicationModified" TIMESTAMP
);
-- The list of a chart's studies pages on by date, or by region first.
CREATE INDEX "ndxChartDateID.tblXray" ON "tblXray" ("Chart", "Date", "id");
CREATE INDEX "ndxChartAreaDate.tblXray" ON "tblXray" ("Chart", "Area", "Date", "id");

CREATE TABLE "tblXrayFilm" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "XrayID" INTEGER,
    "Description" VARCHAR(255),
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChart.tblXrayFilm" ON "tblXrayFilm" ("Chart", "XrayID");

-- The spinal palpation chart of a chart, one row a day. Findings: one entry
-- per segment with findings, in spine order, each "<segment>=<listing>~<marks>|"
-- where marks are F (fixation), T (tenderness) and S (muscle spasm).
CREATE TABLE "tblPalpation" (
    "id" @AUTONUMBER@,
    "Chart" VARCHAR(20) NOT NULL,
    "ExamDate" TIMESTAMP NOT NULL,
    "Findings" TEXT,
    "ReplicationModified" TIMESTAMP
);
CREATE UNIQUE INDEX "ndxChartDate.tblPalpation" ON "tblPalpation" ("Chart", "ExamDate");

------------------------------------------------------------------------------
-- Appointments
------------------------------------------------------------------------------

-- Appointments and blackout markers. The appointment book reads the eight
-- plan columns PlanID0 to PlanID7 by position: they must stay the columns at
-- 11 to 18 (counting from 0). Status: 0 open, 1 kept, 2 signed in,
-- 3 rescheduled, 4 missed, 5 staff error, 6 kept (resolved by hand), 7 kept,
-- 99 blackout, 100 blackout switched off. BlackoutEnd is True (-1) on the
-- marker that ends a range.
CREATE TABLE "tblAppointment" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Name" VARCHAR(100),
    "Apt" TIMESTAMP,
    "Slot" INTEGER DEFAULT 1,
    "Provider" VARCHAR(20),
    "Remarks" VARCHAR(50),
    "Status" INTEGER DEFAULT 0,
    "Log" TIMESTAMP,
    "BlackoutEnd" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP,
    "PlanID0" VARCHAR(50),
    "PlanID1" VARCHAR(50),
    "PlanID2" VARCHAR(50),
    "PlanID3" VARCHAR(50),
    "PlanID4" VARCHAR(50),
    "PlanID5" VARCHAR(50),
    "PlanID6" VARCHAR(50),
    "PlanID7" VARCHAR(50),
    "TimeIn" TIMESTAMP,
    "TimeOut" TIMESTAMP
);
CREATE INDEX "ndxChartApt.tblAppointment" ON "tblAppointment" ("Chart", "Apt");
CREATE INDEX "ndxApt.tblAppointment" ON "tblAppointment" ("Apt", "Provider");
CREATE INDEX "ndxStatusApt.tblAppointment" ON "tblAppointment" ("Status", "Apt");

-- The office program's plan of a patient, one row per chart. The
-- appointments read and write it by position: the modality ids of plan
-- lines 0 to 7 at 4 to 11, their statuses ("A", "I") at 12 to 19.
-- Reserved1 to Reserved3 hold places 1 to 3.
CREATE TABLE "tblPlan" (
    "Chart" VARCHAR(20) NOT NULL PRIMARY KEY,
    "Reserved1" VARCHAR(50),
    "Reserved2" VARCHAR(50),
    "Reserved3" VARCHAR(50),
    "PlanID0" VARCHAR(50),
    "PlanID1" VARCHAR(50),
    "PlanID2" VARCHAR(50),
    "PlanID3" VARCHAR(50),
    "PlanID4" VARCHAR(50),
    "PlanID5" VARCHAR(50),
    "PlanID6" VARCHAR(50),
    "PlanID7" VARCHAR(50),
    "PlanStatus0" VARCHAR(1),
    "PlanStatus1" VARCHAR(1),
    "PlanStatus2" VARCHAR(1),
    "PlanStatus3" VARCHAR(1),
    "PlanStatus4" VARCHAR(1),
    "PlanStatus5" VARCHAR(1),
    "PlanStatus6" VARCHAR(1),
    "PlanStatus7" VARCHAR(1),
    "ReplicationModified" TIMESTAMP
);

-- Follow-up log entries, keyed by the moment they were first stored.
-- Alert 2050-12-31 00:00 = no next alert.
CREATE TABLE "tblLog" (
    "Created" TIMESTAMP NOT NULL PRIMARY KEY,
    "Chart" VARCHAR(20) DEFAULT '',
    "Category" INTEGER DEFAULT 0,
    "Reference" TIMESTAMP,
    "Status" INTEGER DEFAULT 0,
    "By" VARCHAR(50) DEFAULT '',
    "Recipient" VARCHAR(50) DEFAULT '',
    "Privacy" INTEGER DEFAULT 0,
    "Immediate" INTEGER DEFAULT 0,
    "Priority" INTEGER DEFAULT 0,
    "Due" TIMESTAMP,
    "Alert" TIMESTAMP,
    "Text" TEXT DEFAULT '',
    "PoppedUp" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);

-- The actions offered by the appointment resolution dialog, per glossary
-- type. Action: 0 open, 1 reschedule, 2 missed, 3 staff error.
CREATE TABLE "tblLogGlossary" (
    "RecordID" @AUTONUMBER@,
    "Type" INTEGER,
    "ZOrder" INTEGER,
    "Text" VARCHAR(255),
    "Action" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxTypeOrder.tblLogGlossary" ON "tblLogGlossary" ("Type", "ZOrder");

------------------------------------------------------------------------------
-- Front desk
------------------------------------------------------------------------------

-- The check-in register. State bits: 1 in by office, 2 out by office,
-- 4 in here, 8 out here, 16 billing pending, 32 held by billing.
-- Scheduled 1899-12-30 00:00 = walk-in.
CREATE TABLE "tblCheckIn" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Name" VARCHAR(100),
    "CheckIn" TIMESTAMP,
    "AptID" INTEGER DEFAULT 0,
    "Scheduled" TIMESTAMP,
    "Provider" VARCHAR(20),
    "State" INTEGER DEFAULT 0,
    "bQZPendingCommit" INTEGER,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChart.tblCheckIn" ON "tblCheckIn" ("Chart");

------------------------------------------------------------------------------
-- Messages and projects
------------------------------------------------------------------------------

-- Pop-up messages of a chart. Status: 0 open, 1 complete, 2 hold.
-- SG: pops up in this program once DueDate is reached.
CREATE TABLE "tblPatientMessage" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "EnteredDate" TIMESTAMP,
    "EnteredBy" VARCHAR(50),
    "Description" VARCHAR(200),
    "Note" TEXT,
    "Status" INTEGER DEFAULT 0,
    "AutoPurge" INTEGER DEFAULT 0,
    "DueDate" TIMESTAMP,
    "CompletedBy" VARCHAR(50),
    "CompletedDate" TIMESTAMP,
    "SG" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);
-- The messages window's list, newest due date first, a page at a time.
CREATE INDEX "ndxChartDueID.tblPatientMessage" ON "tblPatientMessage" ("Chart", "DueDate",
    "RecordID");

CREATE TABLE "tblActionCategory" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "Description" VARCHAR(50),
    "ReplicationModified" TIMESTAMP
);

-- Actions (projects and to-dos). "id" is drawn at random by the program;
-- a duplicate must fail the insert. Status: 0 open, 1 complete, 2 hold.
CREATE TABLE "tblAction" (
    "id" INTEGER NOT NULL PRIMARY KEY,
    "EnteredDate" TIMESTAMP,
    "EnteredBy" VARCHAR(50) DEFAULT '',
    "Chart" VARCHAR(20) DEFAULT '',
    "Category" INTEGER DEFAULT 1,
    "Description" VARCHAR(200) DEFAULT '',
    "Note" TEXT,
    "Priority" VARCHAR(1) DEFAULT '3',
    "Responsible" VARCHAR(50) DEFAULT '',
    "Security" INTEGER DEFAULT 0,
    "Status" INTEGER DEFAULT 0,
    "BeginTime" TIMESTAMP,
    "EndTime" TIMESTAMP,
    "DueDate" TIMESTAMP,
    "Alarm" TIMESTAMP,
    "AlarmValue" INTEGER DEFAULT 1,
    "AlarmPeriod" INTEGER DEFAULT 1,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxChart.tblAction" ON "tblAction" ("Chart", "DueDate");
CREATE INDEX "ndxResponsibleAlarm.tblAction" ON "tblAction" ("Responsible", "Alarm");

------------------------------------------------------------------------------
-- Documents
------------------------------------------------------------------------------

-- Voice notes. An empty Chart marks a personal note; Owner is the recording
-- user's name; FileName is the wave file's name without its folder.
CREATE TABLE "tblVoiceNote" (
    "RecordID" @AUTONUMBER@,
    "Chart" VARCHAR(20) DEFAULT '',
    "Owner" VARCHAR(50),
    "title" VARCHAR(100),
    "Patient" VARCHAR(100),
    "NoteDate" TIMESTAMP,
    "Transcribe" INTEGER DEFAULT 0,
    "FileName" VARCHAR(50),
    "TranscribeDate" TIMESTAMP,
    "Notes" TEXT,
    "RevisedDate" TIMESTAMP,
    "Private" INTEGER DEFAULT 0,
    "ReplicationModified" TIMESTAMP
);
CREATE INDEX "ndxOwnerChart.tblVoiceNote" ON "tblVoiceNote" ("Owner", "Chart");
CREATE INDEX "ndxNoteDate.tblVoiceNote" ON "tblVoiceNote" ("NoteDate", "RecordID");

------------------------------------------------------------------------------
-- Handheld exchange
------------------------------------------------------------------------------

-- Mirror rows of the clinical records the handheld reads: Type is the chart,
-- "~" and the record type ("1234~PC"). UID is the row's number.
CREATE TABLE "tblQZFindings" (
    "UID" @AUTONUMBER@,
    "Chart" VARCHAR(20),
    "Type" VARCHAR(30),
    "Data" TEXT,
    "ftModifiedHigh" INTEGER,
    "ftModifiedLow" INTEGER
);
CREATE INDEX "ndxChartType.tblQZFindings" ON "tblQZFindings" ("Chart", "Type");

-- Queues of changed and deleted rows for the handheld: the UID of a row
-- stands at most once in a queue.
CREATE TABLE "tblQZChanges" (
    "QueueID" @AUTONUMBER@,
    "UID" INTEGER
);

CREATE TABLE "tblQZDeletions" (
    "QueueID" @AUTONUMBER@,
    "UID" INTEGER
);

CREATE TABLE "tblQZFindingChanges" (
    "UID" INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE "tblQZPersonalChanges" (
    "UID" INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE "tblQZPatDXChanges" (
    "UID" INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE "tblQZPatDXDeletions" (
    "UID" INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE "tblQZInkNoteChanges" (
    "UID" INTEGER NOT NULL PRIMARY KEY
);

CREATE TABLE "tblQZInkNoteDeletions" (
    "UID" INTEGER NOT NULL PRIMARY KEY
);

------------------------------------------------------------------------------
-- Attendant users (the log-on of this program's own attendant)
------------------------------------------------------------------------------

-- The people who may sign in at the workstations of the site. Name is what
-- they type at the log-on; PasswordHash is an argon2id hash in libsodium's
-- crypto_pwhash_str form (the password itself is never stored). The five
-- rights and Administrator are Yes/No columns. FailedAttempts counts the
-- wrong passwords since the last good log-on; LockedUntil, when later than
-- now, refuses every log-on of the user.
CREATE TABLE "tblUser" (
    "id" @AUTONUMBER@,
    "Name" VARCHAR(50) NOT NULL,
    "PasswordHash" VARCHAR(255) NOT NULL,
    "AllowStart" INTEGER DEFAULT -1,
    "AllowNewPatient" INTEGER DEFAULT -1,
    "AllowPatientEdit" INTEGER DEFAULT -1,
    "AllowCompleteMessage" INTEGER DEFAULT -1,
    "AllowCustomize" INTEGER DEFAULT -1,
    "Administrator" INTEGER DEFAULT 0,
    "FailedAttempts" INTEGER DEFAULT 0,
    "LockedUntil" TIMESTAMP,
    "ReplicationModified" TIMESTAMP
);
CREATE UNIQUE INDEX "ndxName.tblUser" ON "tblUser" ("Name");
