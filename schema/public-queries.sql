-- SPDX-License-Identifier: GPL-2.0-or-later
-- Saved queries: each block starts with "-- query: <name>"; parameters are ":Name".
--
-- The saved queries of the public database. Keep comments out of the blocks
-- below: a block is the statement alone. Notes on the queries:
--
-- - A query that its callers update, add to or delete through reads one
--   table with "SELECT *", so that its rows can be written by key.
-- - Dates arrive as date-time values. qrySGVGetSoapData: the bound Created
--   9999-12-31 (any time of that day) gives every row of the chart and type,
--   those without a Created included (listed last); an earlier bound gives
--   the rows created up to it. Newest first.
-- - Patterns (qryFDFindName, qryFDFindChart) are LIKE patterns: "%" any
--   text, "_" one character, "\" escapes the next character. The caller
--   turns the user's text into a pattern ("Smith" -> "Smith%"); "%" alone
--   matches everything. Matching ignores letter case, in every alphabet.
-- - qryFDFindName compares names folded ("SearchFold": accents off, upper
--   case), so "nguyen" finds "Ńguyễn". It also takes LastFrom and LastTo:
--   the range of last names that the start of the Last pattern allows
--   (LastFrom <= name < LastTo, "" and U+10FFFF for any name), so that the
--   index on the folded last name "LastFold" serves the search; rows whose
--   fold the engine left Null (SQLite, a name that is not plain ASCII) are
--   folded as they are read, from the same index. LikePattern::setStartsWith
--   sets all three from the typed text.
-- - The finders (qryFDFindName, qryFDFindChart) read the patients' columns
--   that the found-patients grid shows (FrontDeskCells::findColumns), not
--   every column: a name that many patients share reads a few hundred rows.
-- - qryFDFindChart: fifteen candidate charts Chart1 to Chart15 (unused ones
--   empty) and a status pattern.
-- - ProviderID "*" (qryApt, qryAptProvSched) stands for every provider.
--   qryApt reads only the columns of the book's day view: the stamps and
--   times of a day's appointments cost their conversion on every row.
-- - qryActiveProviders: the providers whose Status is "Active" (exactly), by
--   ID; the appointment book and the front desk list them in this order.
-- - qryGetVoiceNotes: the notes of Owner; Owner "*" gives every owner's
--   notes, but the private notes of an owner other than Viewer are left out
--   (all of them when no Viewer is given). The list's columns only: a note's
--   transcription is read when it is chosen. Newest first down the
--   note-date index.
-- - qryPatientPanel: the patient panel's rows in one statement, read at
--   every activation of the front desk: each active policy of the chart
--   with its carrier, primary first (an unranked one first of all), each
--   row with the chart's latest treatment visit and payments as
--   qryPatientLastVisit, qryPatientLastPatientPayment and
--   qryPatientLastInsurancePayment give them, and the referring patient
--   RefBy (its chart, Null when there is none, and its name); subqueries
--   of no row of the join, so each engine reads them once a statement. A
--   row without a carrier (CarrierID Null) shows no policy: the one row of
--   a chart without an active policy, or a policy whose carrier is gone.
-- - qryPatientLastVisit: the last date of service of a visit charge (a
--   procedure of a category of Type "S" that counts as a visit);
--   qryPatientLastPatientPayment and qryPatientLastInsurancePayment: the
--   last date of service of a payment (category Type "P" or "I"). Each
--   takes the newest charge of every procedure of its kind from the
--   chart-procedure-date index (one row, Null when there is none): the cost
--   follows the catalogue, not the chart. Walking the chart's charges newest
--   first found a visit at once but walked a chart without payments to its
--   first charge, and a plan PostgreSQL keeps for any chart read every
--   charge of a long chart and sorted them.
-- - qryPatDXDetail: the catalogue rows of the set's codes CODE1 to CODE8,
--   in the order of the codes.
-- - qryPatientMessageAlertSG: the chart's messages marked to pop up that are
--   due at DueDate and not completed.
-- - qryPatientToDo: the chart's projects that UserID may see: a private one
--   only to the user who entered it or is responsible for it, none to an
--   empty UserID.
-- - qryInsLateBill: the chart's transactions not yet billed to a policy.
-- - qryInsuranceAdjuster: the policy named by its chart and Created (Created
--   alone names a policy only within its chart). NoPacewarden is the Ignore
--   switch of the policy's current visit counter, False when it has none.
-- - qryUsers (the last block, with the attendant's users table "tblUser" at
--   the end of public.sql): the users who may sign in, by name, with their
--   rights; never their password hashes.

-- query: qrySGVGetSoapData
SELECT * FROM "SG_DSD"
WHERE "Chart" = :Chart AND "Type" = :Type
  AND ("Created" <= :Created
       OR ("Created" IS NULL AND CAST(:Created AS VARCHAR(30)) >= '9999-12-31'))
ORDER BY "Created" DESC NULLS LAST, "RecordID" DESC;

-- query: qryPatientPlanSpinolog
SELECT * FROM "SG_DSD"
WHERE "Chart" = :Chart AND "Type" = :Type
ORDER BY "Created" DESC NULLS LAST, "RecordID" DESC;

-- query: qrySGVCheckList
SELECT * FROM "tblSGVCheckList"
WHERE "Type" = :Type AND "Owner" = :Owner
ORDER BY "RecordID";

-- query: qrySGVGetPreference
SELECT * FROM "tblSGVPreference"
WHERE "Owner" = :Owner
ORDER BY "id";

-- query: qryActiveProviders
SELECT "ID", "Name" FROM "tblProvider"
WHERE "Status" = 'Active'
ORDER BY "ID";

-- query: qryProviderPersonal
SELECT * FROM "tblProvider"
WHERE "ID" = :id;

-- query: qryPatientPersonal
SELECT * FROM "SG_DP"
WHERE "Chart" = :Chart;

-- query: qryPatientFinancial
SELECT * FROM "tblFinancial"
WHERE "Chart" = :Chart;

-- query: qrySGVPatientInsurance
SELECT * FROM "tblThirdParty"
WHERE "Chart" = :Chart
ORDER BY CASE WHEN "ZOrder" < 0 THEN 1 ELSE 0 END, "ZOrder", "Created", "RecordID";

-- query: qryUserDefinedData
SELECT * FROM "tblUserDefinedData"
WHERE "Chart" = :Chart AND "Page" = :Page
ORDER BY "RecordID";

-- query: qryFDFindName
SELECT "Chart", "XRay", "Last", "First", "MI", "title", "SFX", "DOB", "Type", "Status", "DOC",
       "HPhone", "ChartAdd", "WPhone", "SSN"
FROM "SG_DP"
WHERE (("SG_DP"."LastFold" >= "SearchFold"(:LastFrom)
         AND "SG_DP"."LastFold" < "SearchFold"(:LastTo)
         AND "SG_DP"."LastFold" LIKE "SearchFold"(:Last) ESCAPE '\')
        OR ("SG_DP"."LastFold" IS NULL
            AND "SearchFold"("Last") LIKE "SearchFold"(:Last) ESCAPE '\'))
  AND "SearchFold"("First") LIKE "SearchFold"(:First) ESCAPE '\'
  AND (UPPER(COALESCE("Status", '')) LIKE UPPER(:Status) ESCAPE '\'
       OR "Status" = :Status2 OR "Status" = :Status3)
ORDER BY "Last", "First", "MI", "Chart";

-- query: qryFDFindChart
SELECT "Chart", "XRay", "Last", "First", "MI", "title", "SFX", "DOB", "Type", "Status", "DOC",
       "HPhone", "ChartAdd", "WPhone", "SSN"
FROM "SG_DP"
WHERE "Chart" IN (:Chart1, :Chart2, :Chart3, :Chart4, :Chart5, :Chart6, :Chart7, :Chart8,
                  :Chart9, :Chart10, :Chart11, :Chart12, :Chart13, :Chart14, :Chart15)
  AND UPPER(COALESCE("Status", '')) LIKE UPPER(:Status) ESCAPE '\'
ORDER BY "Chart";

-- query: qryPatDXDetail
SELECT "ID" AS "id", "Brief", "ICD" FROM "tblDiagnosis"
WHERE "ID" IN (:CODE1, :CODE2, :CODE3, :CODE4, :CODE5, :CODE6, :CODE7, :CODE8)
ORDER BY CASE "ID" WHEN :CODE1 THEN 1 WHEN :CODE2 THEN 2 WHEN :CODE3 THEN 3 WHEN :CODE4 THEN 4
                   WHEN :CODE5 THEN 5 WHEN :CODE6 THEN 6 WHEN :CODE7 THEN 7 ELSE 8 END;

-- query: qryPatientLastVisit
SELECT MAX((SELECT t."DOS" FROM "tblTransaction" t
            WHERE t."Chart" = :Chart AND t."ID" = p."ID" AND t."DOS" IS NOT NULL
              AND (t."NotVisit" = 0 OR t."NotVisit" IS NULL)
            ORDER BY t."DOS" DESC LIMIT 1)) AS "MaxOfDOS"
FROM "tblProcedure" p
INNER JOIN "tblProcedureCategory" c ON c."ID" = p."Category"
WHERE c."Type" = 'S' AND (p."NotVisit" = 0 OR p."NotVisit" IS NULL);

-- query: qryPatientLastPatientPayment
SELECT MAX((SELECT t."DOS" FROM "tblTransaction" t
            WHERE t."Chart" = :Chart AND t."ID" = p."ID" AND t."DOS" IS NOT NULL
            ORDER BY t."DOS" DESC LIMIT 1)) AS "MaxOfDOS"
FROM "tblProcedure" p
INNER JOIN "tblProcedureCategory" c ON c."ID" = p."Category"
WHERE c."Type" = 'P';

-- query: qryPatientLastInsurancePayment
SELECT MAX((SELECT t."DOS" FROM "tblTransaction" t
            WHERE t."Chart" = :Chart AND t."ID" = p."ID" AND t."DOS" IS NOT NULL
            ORDER BY t."DOS" DESC LIMIT 1)) AS "MaxOfDOS"
FROM "tblProcedure" p
INNER JOIN "tblProcedureCategory" c ON c."ID" = p."Category"
WHERE c."Type" = 'I';

-- query: qryPatientPanel
SELECT (SELECT MAX((SELECT t."DOS" FROM "tblTransaction" t
                    WHERE t."Chart" = :Chart AND t."ID" = p."ID" AND t."DOS" IS NOT NULL
                      AND (t."NotVisit" = 0 OR t."NotVisit" IS NULL)
                    ORDER BY t."DOS" DESC LIMIT 1))
        FROM "tblProcedure" p
        INNER JOIN "tblProcedureCategory" c ON c."ID" = p."Category"
        WHERE c."Type" = 'S' AND (p."NotVisit" = 0 OR p."NotVisit" IS NULL)) AS "LastVisit",
       (SELECT MAX((SELECT t."DOS" FROM "tblTransaction" t
                    WHERE t."Chart" = :Chart AND t."ID" = p."ID" AND t."DOS" IS NOT NULL
                    ORDER BY t."DOS" DESC LIMIT 1))
        FROM "tblProcedure" p
        INNER JOIN "tblProcedureCategory" c ON c."ID" = p."Category"
        WHERE c."Type" = 'P') AS "LastPatientPayment",
       (SELECT MAX((SELECT t."DOS" FROM "tblTransaction" t
                    WHERE t."Chart" = :Chart AND t."ID" = p."ID" AND t."DOS" IS NOT NULL
                    ORDER BY t."DOS" DESC LIMIT 1))
        FROM "tblProcedure" p
        INNER JOIN "tblProcedureCategory" c ON c."ID" = p."Category"
        WHERE c."Type" = 'I') AS "LastInsurancePayment",
       (SELECT r."Chart" FROM "SG_DP" r WHERE r."Chart" = :RefBy) AS "ReferrerChart",
       (SELECT r."First" FROM "SG_DP" r WHERE r."Chart" = :RefBy) AS "ReferrerFirst",
       (SELECT r."Last" FROM "SG_DP" r WHERE r."Chart" = :RefBy) AS "ReferrerLast",
       tp."CoPay", tp."CoPayType", tp."ZOrder", tp."InsTerDate",
       c."Company", c."ID" AS "CarrierID"
FROM (SELECT 1 AS "One") one
LEFT JOIN "tblThirdParty" tp ON tp."Chart" = :Chart AND tp."Status" = 1
LEFT JOIN "tblCarrier" c ON c."ID" = tp."id"
ORDER BY CASE WHEN tp."ZOrder" IS NULL THEN 0 ELSE 1 END, tp."ZOrder", tp."RecordID";

-- query: qryInsLateBill
SELECT * FROM "tblTransaction"
WHERE "Chart" = :Chart AND COALESCE("Assigned", 0) = 0
  AND ("BillTo" IS NULL OR "BillTo" = '')
ORDER BY "DOS", "DOE", "LineNo", "RecordID";

-- query: qryCoverages
SELECT * FROM "tblCoverage"
WHERE "CarrierID" = :CarrierID
ORDER BY "RecordID";

-- query: qryInsuranceAdjuster
SELECT tp."AdjusterFirst" AS "tblThirdParty.AdjusterFirst",
       tp."AdjusterMI" AS "tblThirdParty.AdjusterMI",
       tp."AdjusterLast" AS "tblThirdParty.AdjusterLast",
       tp."AdjusterTitle" AS "tblThirdParty.AdjusterTitle",
       tp."AdjusterPhone" AS "tblThirdParty.AdjusterPhone",
       tp."AdjusterFax" AS "tblThirdParty.AdjusterFax",
       cv."AdjusterFirst" AS "tblCoverage.AdjusterFirst",
       cv."AdjusterMI" AS "tblCoverage.AdjusterMI",
       cv."AdjusterLast" AS "tblCoverage.AdjusterLast",
       cv."AdjusterTitle" AS "tblCoverage.AdjusterTitle",
       cv."AdjusterPhone" AS "tblCoverage.AdjusterPhone",
       cv."AdjusterFax" AS "tblCoverage.AdjusterFax",
       ca."Company", ca."Address", ca."City", ca."State", ca."Zip", ca."Phone", ca."Fax",
       tp."SubID",
       CASE WHEN EXISTS (SELECT 1 FROM "tblVisitCounter" vc
                         WHERE vc."Chart" = tp."Chart" AND vc."Type" = 1
                           AND vc."Owner" = tp."RecordID"
                           AND vc."RecordCreated" = tp."CounterId"
                           AND COALESCE(vc."Ignore", 0) <> 0)
            THEN -1 ELSE 0 END AS "NoPacewarden"
FROM "tblThirdParty" tp
LEFT JOIN "tblCoverage" cv ON cv."RecordID" = tp."CoverageID"
LEFT JOIN "tblCarrier" ca ON ca."ID" = tp."id"
WHERE tp."Chart" = :Chart AND tp."Created" = :Created
ORDER BY tp."RecordID";

-- query: qryApt
SELECT "RecordID", "Chart", "Name", "Apt", "Slot", "Provider", "Remarks", "Status",
    "BlackoutEnd", "PlanID0", "PlanID1", "PlanID2", "PlanID3", "PlanID4", "PlanID5",
    "PlanID6", "PlanID7"
FROM "tblAppointment"
WHERE "Apt" >= :From AND "Apt" <= :Thru
  AND (CAST(:ProviderID AS VARCHAR(50)) = '*' OR "Provider" = :ProviderID)
ORDER BY "Apt", "Provider", "RecordID";

-- query: qryAptProvSched
SELECT "Provider", "Time", "Slot" FROM "tblProviderSchedule"
WHERE "DayCode" = :DayCode
  AND (CAST(:ProviderID AS VARCHAR(50)) = '*' OR "Provider" = :ProviderID)
ORDER BY "Time", "Provider";

-- query: qryPatientApptSched
SELECT * FROM "tblAppointment"
WHERE "Chart" = :Chart
  AND "Apt" >= :DateLO AND "Apt" <= :DateHI
  AND "Status" >= :StatusLO AND "Status" <= :StatusHI
ORDER BY "Apt", "RecordID";

-- query: qryVisit
SELECT * FROM "tblAppointment"
WHERE "RecordID" = :id;

-- query: qryLogItem
SELECT * FROM "tblLog"
WHERE "Created" = :Created;

-- query: qryLogGlossary
SELECT * FROM "tblLogGlossary"
WHERE "Type" = :Type
ORDER BY "ZOrder", "RecordID";

-- query: qryFDScheduled
SELECT a."RecordID", a."Chart", a."Apt", l."Alert", a."Name"
FROM "tblAppointment" a
LEFT JOIN "tblLog" l ON l."Created" = a."Log"
WHERE a."Apt" >= :From AND a."Apt" <= :Thru AND a."Status" = 0
ORDER BY a."Apt", a."RecordID";

-- query: qryFDSignedIn
SELECT "RecordID", "Chart", "CheckIn", "AptID", "Scheduled", "Name" FROM "tblCheckIn"
ORDER BY "CheckIn", "RecordID";

-- query: qryPatientMessage
SELECT * FROM "tblPatientMessage"
WHERE "Chart" = :Chart
ORDER BY "DueDate" DESC, "RecordID" DESC;

-- query: qryPatientMessageAlertSG
SELECT * FROM "tblPatientMessage"
WHERE "Chart" = :Chart AND COALESCE("SG", 0) <> 0
  AND "DueDate" <= :DueDate AND COALESCE("Status", 0) <> 1
ORDER BY "DueDate", "RecordID";

-- query: qryActionCategories
SELECT "id", "Description" FROM "tblActionCategory"
ORDER BY "id";

-- query: qryAction
SELECT * FROM "tblAction"
WHERE "id" = :id;

-- query: qryPatientToDo
SELECT a."id", a."DueDate", a."BeginTime", a."Status",
       a."Description" AS "tblAction.Description", a."Priority",
       c."Description" AS "tblActionCategory.Description",
       a."Responsible", a."Security", a."EnteredBy"
FROM "tblAction" a
LEFT JOIN "tblActionCategory" c ON c."id" = a."Category"
WHERE a."Chart" = :Chart
  AND (COALESCE(a."Security", 0) = 0
       OR (:UserID <> '' AND (a."EnteredBy" = :UserID OR a."Responsible" = :UserID)))
ORDER BY a."DueDate", a."BeginTime", a."id";

-- query: qryPatientVoiceNotes
SELECT * FROM "tblVoiceNote"
WHERE "Chart" = :Chart AND "Owner" = :Owner
ORDER BY "NoteDate", "RecordID";

-- query: qryPersonalVoiceNotes
SELECT * FROM "tblVoiceNote"
WHERE ("Chart" = '' OR "Chart" IS NULL) AND "Owner" = :Owner
ORDER BY "NoteDate", "RecordID";

-- query: qryGetVoiceNotes
SELECT "RecordID", "Patient", "title", "NoteDate", "Transcribe", "RevisedDate"
FROM "tblVoiceNote"
WHERE "Owner" = :Owner
   OR (:Owner = '*' AND ("Private" = 0 OR "Private" IS NULL OR "Owner" = :Viewer))
ORDER BY "NoteDate" DESC, "RecordID" DESC;

-- query: qryAllXrays
SELECT * FROM "tblXray"
WHERE "Chart" = :MyChart
ORDER BY "Date", "id";

-- query: qryXRaysFilms
SELECT * FROM "tblXrayFilm"
WHERE "Chart" = :MyChart
ORDER BY "XrayID", "RecordID";


-- query: qryUsers
SELECT "id", "Name", "AllowStart", "AllowNewPatient", "AllowPatientEdit",
       "AllowCompleteMessage", "AllowCustomize", "Administrator"
FROM "tblUser"
ORDER BY "Name", "id";
