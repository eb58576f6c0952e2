-- SPDX-License-Identifier: GPL-2.0-or-later
-- The demo clinic of a first run: two providers with their week templates,
-- a dozen patients with their financial rows and policies, carriers and
-- plans, the day's appointments and account types, on top of the seed rows
-- of every installation (seed/public-seed.sql). Every name is invented.
--
-- The date 2000-01-03 stands for the day the clinic is set up: the set-up
-- replaces the text 2000-01-03 with that day's date (yyyy-MM-dd) before it
-- runs the script. No other value of this script uses that date.

-- Providers and their week: 1 = Sunday ... 7 = Saturday; times of day are
-- stored on 1899-12-30.
INSERT INTO "tblProvider" ("ID", "Name", "Status", "Casual", "Clinic", "Address", "City", "State", "Zip", "Phone", "Fax", "EID", "FID", "GRP", "PIN", "SSN", "StateLicense", "CityTaxRate", "StateTaxRate", "ManagerTitle", "ManagerFirst", "ManagerMI", "ManagerLast") VALUES
    ('AQ', 'Ada Quillby, D.C.', 'Active', 'Dr. Ada', 'Larchmont Spine & Wellness', '410 Orchard Vale Road', 'Brookhaven Falls', 'OR', '97399', '5035550142', '5035550143', '93-0000001', '93-0000001', 'LSW01', 'AQ1001', '000000001', 'DC-10441', 0.0, 0.0, 'Ms.', 'Priya', 'L', 'Dunmore'),
    ('MF', 'Martin Fenwold, D.C.', 'Active', 'Dr. Martin', 'Larchmont Spine & Wellness', '410 Orchard Vale Road', 'Brookhaven Falls', 'OR', '97399', '5035550142', '5035550143', '93-0000001', '93-0000002', 'LSW01', 'MF1002', '000000002', 'DC-10877', 0.0, 0.0, 'Ms.', 'Priya', 'L', 'Dunmore');

INSERT INTO "tblProviderSchedule" ("Provider", "DayCode", "Time", "Slot") VALUES
    ('AQ', 2, '1899-12-30 09:00:00.000', 1),
    ('AQ', 2, '1899-12-30 09:30:00.000', 1),
    ('AQ', 2, '1899-12-30 10:00:00.000', 1),
    ('AQ', 2, '1899-12-30 10:30:00.000', 1),
    ('AQ', 2, '1899-12-30 11:00:00.000', 1),
    ('AQ', 2, '1899-12-30 11:30:00.000', 1),
    ('AQ', 2, '1899-12-30 14:00:00.000', 1),
    ('AQ', 2, '1899-12-30 14:30:00.000', 1),
    ('AQ', 2, '1899-12-30 15:00:00.000', 1),
    ('AQ', 2, '1899-12-30 15:30:00.000', 1),
    ('AQ', 2, '1899-12-30 16:00:00.000', 1),
    ('AQ', 2, '1899-12-30 16:30:00.000', 1),
    ('AQ', 3, '1899-12-30 09:00:00.000', 1),
    ('AQ', 3, '1899-12-30 09:30:00.000', 1),
    ('AQ', 3, '1899-12-30 10:00:00.000', 1),
    ('AQ', 3, '1899-12-30 10:30:00.000', 1),
    ('AQ', 3, '1899-12-30 11:00:00.000', 1),
    ('AQ', 3, '1899-12-30 11:30:00.000', 1),
    ('AQ', 3, '1899-12-30 14:00:00.000', 1),
    ('AQ', 3, '1899-12-30 14:30:00.000', 1),
    ('AQ', 3, '1899-12-30 15:00:00.000', 1),
    ('AQ', 3, '1899-12-30 15:30:00.000', 1),
    ('AQ', 3, '1899-12-30 16:00:00.000', 1),
    ('AQ', 3, '1899-12-30 16:30:00.000', 1),
    ('AQ', 4, '1899-12-30 09:00:00.000', 1),
    ('AQ', 4, '1899-12-30 09:30:00.000', 1),
    ('AQ', 4, '1899-12-30 10:00:00.000', 1),
    ('AQ', 4, '1899-12-30 10:30:00.000', 1),
    ('AQ', 4, '1899-12-30 11:00:00.000', 1),
    ('AQ', 4, '1899-12-30 11:30:00.000', 1),
    ('AQ', 4, '1899-12-30 14:00:00.000', 1),
    ('AQ', 4, '1899-12-30 14:30:00.000', 1),
    ('AQ', 4, '1899-12-30 15:00:00.000', 1),
    ('AQ', 4, '1899-12-30 15:30:00.000', 1),
    ('AQ', 4, '1899-12-30 16:00:00.000', 1),
    ('AQ', 4, '1899-12-30 16:30:00.000', 1),
    ('AQ', 5, '1899-12-30 09:00:00.000', 1),
    ('AQ', 5, '1899-12-30 09:30:00.000', 1),
    ('AQ', 5, '1899-12-30 10:00:00.000', 1),
    ('AQ', 5, '1899-12-30 10:30:00.000', 1),
    ('AQ', 5, '1899-12-30 11:00:00.000', 1),
    ('AQ', 5, '1899-12-30 11:30:00.000', 1),
    ('AQ', 5, '1899-12-30 14:00:00.000', 1),
    ('AQ', 5, '1899-12-30 14:30:00.000', 1),
    ('AQ', 5, '1899-12-30 15:00:00.000', 1),
    ('AQ', 5, '1899-12-30 15:30:00.000', 1),
    ('AQ', 5, '1899-12-30 16:00:00.000', 1),
    ('AQ', 5, '1899-12-30 16:30:00.000', 1),
    ('AQ', 6, '1899-12-30 09:00:00.000', 1),
    ('AQ', 6, '1899-12-30 09:30:00.000', 1),
    ('AQ', 6, '1899-12-30 10:00:00.000', 1),
    ('AQ', 6, '1899-12-30 10:30:00.000', 1),
    ('AQ', 6, '1899-12-30 11:00:00.000', 1),
    ('AQ', 6, '1899-12-30 11:30:00.000', 1),
    ('AQ', 6, '1899-12-30 14:00:00.000', 1),
    ('AQ', 6, '1899-12-30 14:30:00.000', 1),
    ('AQ', 6, '1899-12-30 15:00:00.000', 1),
    ('AQ', 6, '1899-12-30 15:30:00.000', 1),
    ('AQ', 6, '1899-12-30 16:00:00.000', 1),
    ('AQ', 6, '1899-12-30 16:30:00.000', 1),
    ('MF', 2, '1899-12-30 09:00:00.000', 1),
    ('MF', 2, '1899-12-30 09:30:00.000', 1),
    ('MF', 2, '1899-12-30 10:00:00.000', 1),
    ('MF', 2, '1899-12-30 10:30:00.000', 1),
    ('MF', 2, '1899-12-30 11:00:00.000', 1),
    ('MF', 2, '1899-12-30 11:30:00.000', 1),
    ('MF', 2, '1899-12-30 14:00:00.000', 1),
    ('MF', 2, '1899-12-30 14:30:00.000', 1),
    ('MF', 2, '1899-12-30 15:00:00.000', 1),
    ('MF', 2, '1899-12-30 15:30:00.000', 1),
    ('MF', 2, '1899-12-30 16:00:00.000', 1),
    ('MF', 2, '1899-12-30 16:30:00.000', 1),
    ('MF', 3, '1899-12-30 09:00:00.000', 1),
    ('MF', 3, '1899-12-30 09:30:00.000', 1),
    ('MF', 3, '1899-12-30 10:00:00.000', 1),
    ('MF', 3, '1899-12-30 10:30:00.000', 1),
    ('MF', 3, '1899-12-30 11:00:00.000', 1),
    ('MF', 3, '1899-12-30 11:30:00.000', 1),
    ('MF', 3, '1899-12-30 14:00:00.000', 1),
    ('MF', 3, '1899-12-30 14:30:00.000', 1),
    ('MF', 3, '1899-12-30 15:00:00.000', 1),
    ('MF', 3, '1899-12-30 15:30:00.000', 1),
    ('MF', 3, '1899-12-30 16:00:00.000', 1),
    ('MF', 3, '1899-12-30 16:30:00.000', 1),
    ('MF', 5, '1899-12-30 09:00:00.000', 1),
    ('MF', 5, '1899-12-30 09:30:00.000', 1),
    ('MF', 5, '1899-12-30 10:00:00.000', 1),
    ('MF', 5, '1899-12-30 10:30:00.000', 1),
    ('MF', 5, '1899-12-30 11:00:00.000', 1),
    ('MF', 5, '1899-12-30 11:30:00.000', 1),
    ('MF', 5, '1899-12-30 14:00:00.000', 1),
    ('MF', 5, '1899-12-30 14:30:00.000', 1),
    ('MF', 5, '1899-12-30 15:00:00.000', 1),
    ('MF', 5, '1899-12-30 15:30:00.000', 1),
    ('MF', 5, '1899-12-30 16:00:00.000', 1),
    ('MF', 5, '1899-12-30 16:30:00.000', 1),
    ('MF', 6, '1899-12-30 09:00:00.000', 1),
    ('MF', 6, '1899-12-30 09:30:00.000', 1),
    ('MF', 6, '1899-12-30 10:00:00.000', 1),
    ('MF', 6, '1899-12-30 10:30:00.000', 1),
    ('MF', 6, '1899-12-30 11:00:00.000', 1),
    ('MF', 6, '1899-12-30 11:30:00.000', 1),
    ('MF', 6, '1899-12-30 14:00:00.000', 1),
    ('MF', 6, '1899-12-30 14:30:00.000', 1),
    ('MF', 6, '1899-12-30 15:00:00.000', 1),
    ('MF', 6, '1899-12-30 15:30:00.000', 1),
    ('MF', 6, '1899-12-30 16:00:00.000', 1),
    ('MF', 6, '1899-12-30 16:30:00.000', 1),
    ('MF', 7, '1899-12-30 09:00:00.000', 1),
    ('MF', 7, '1899-12-30 09:30:00.000', 1),
    ('MF', 7, '1899-12-30 10:00:00.000', 1),
    ('MF', 7, '1899-12-30 10:30:00.000', 1),
    ('MF', 7, '1899-12-30 11:00:00.000', 1),
    ('MF', 7, '1899-12-30 11:30:00.000', 1);

INSERT INTO "tblGeneral" ("ID", "Data") VALUES
    ('POTENTIAL_SLOTS~AQ', '1'),
    ('POTENTIAL_SLOTS~MF', '1');

-- Office catalogues.
INSERT INTO "tblAccountType" ("ID", "Description", "Status", "Receipt", "PatCreditLimit", "InsCreditLimit", "Statement", "LateNotice", "LateChargeType", "LateCharge", "MinPymtType", "MinPymtAmt") VALUES
    ('CASH', 'Cash patient', 1, 1, 500, 0, 1, 0, 0, 1.5, 0, 25),
    ('INS', 'Insurance', 1, 2, 250, 5000, 1, 0, 0, 1.5, 0, 15),
    ('PI', 'Personal injury', 1, 2, 0, 10000, 0, 3, 0, 0, 0, 0),
    ('WC', 'Workers'' compensation', 1, 0, 0, 10000, 0, 3, 0, 0, 0, 0),
    ('MC', 'Medicare', 1, 2, 100, 5000, 1, 1, 0, 0, 0, 10);

INSERT INTO "tblEmployer" ("ID", "Status", "Employer", "Contact", "Address", "City", "State", "Zip", "Phone", "Fax") VALUES
    ('E100', 'Active', 'Copperleaf Bakery', 'Dana Welk', '18 Mill Race Street', 'Brookhaven Falls', 'OR', '97399', '5035550188', ''),
    ('E101', 'Active', 'Tanager Freight Lines', 'Owen Pell', '2201 Depot Avenue', 'Harlow Junction', 'OR', '97388', '5035550121', '5035550122'),
    ('E102', 'Active', 'Brookhaven Falls School District', 'Marta Oyelaran', '9 Schoolhouse Lane', 'Brookhaven Falls', 'OR', '97399', '5035550107', '');

INSERT INTO "tblAttorney" ("ID", "Status", "Name", "Contact", "Address", "City", "State", "Zip", "Phone", "Fax") VALUES
    ('A200', 'Active', 'Pellinore & Vask, Attorneys', 'Irene Vask', '77 Courthouse Square', 'Harlow Junction', 'OR', '97388', '5035550165', '5035550166'),
    ('A201', 'Active', 'Odalys Crane Law Office', 'Odalys Crane', '5 Alder Court', 'Brookhaven Falls', 'OR', '97399', '5035550177', '');

INSERT INTO "tblReferringPhysician" ("ID", "Status", "Name", "Last", "First", "Address", "City", "State", "Zip", "Phone", "Fax") VALUES
    ('R300', 'Active', 'Tobias Wrenfield, M.D.', 'Wrenfield', 'Tobias', '300 Clinic Way', 'Harlow Junction', 'OR', '97388', '5035550191', '5035550192');

INSERT INTO "tblProcedure" ("ID", "Description", "CPT", "Category", "NotVisit") VALUES
    ('98940', 'Spinal manipulation, 1-2 regions', '98940', 1, 0),
    ('98941', 'Spinal manipulation, 3-4 regions', '98941', 1, 0),
    ('97010', 'Hot or cold packs', '97010', 1, -1),
    ('97140', 'Manual therapy', '97140', 1, 0),
    ('99203', 'New patient examination', '99203', 1, 0),
    ('PPAY', 'Patient payment', '', 2, -1),
    ('IPAY', 'Insurance payment', '', 3, -1),
    ('ADJ', 'Adjustment', '', 4, -1);

INSERT INTO "tblCarrier" ("ID", "Status", "Company", "Contact", "Address", "City", "State", "Zip", "Phone", "Fax") VALUES
    ('BSM', 'Active', 'Bluestem Mutual Health', 'Claims Department', 'PO Box 4410', 'Salem Ridge', 'OR', '97301', '8005550110', '8005550111'),
    ('CRW', 'Active', 'Crestway Insurance Company', 'Provider Services', '1200 Meridian Plaza', 'Portage City', 'WA', '98401', '8005550120', '8005550121'),
    ('HRB', 'Active', 'Harborline Casualty', 'Auto Claims', '88 Wharf Street', 'Portage City', 'WA', '98402', '8005550130', '8005550131'),
    ('NGV', 'Active', 'Northgate Workers'' Comp Fund', 'Claims Intake', '19 Capitol Loop', 'Salem Ridge', 'OR', '97302', '8005550140', '8005550141');

INSERT INTO "tblCoverage" ("CarrierID", "Description", "Type", "CoPay", "CoPayType", "Deductible", "Renew", "SplitPat", "SplitWO", "SGNotes", "PatientTracer", "Moonbarrow", "Cycle", "CycleDays", "CycleFees", "CycleOVs", "MediGap", "MinItemOnClaim", "MaxItemOnClaim", "AdjusterTitle", "AdjusterFirst", "AdjusterLast", "AdjusterPhone", "AdjusterFax") VALUES
    ('BSM', 'PPO Standard', 5, 25, 1, 500, '0101', 100, 0, -1, -1, -1, 2, 5, 75, 2, 0, 1, 6, '', '', '', '', ''),
    ('BSM', 'HMO Select', 5, 20, 0, 250, '0101', 100, 0, -1, -1, -1, 2, 5, 75, 2, 0, 1, 6, '', '', '', '', ''),
    ('CRW', 'Basic', 5, 30, 1, 750, '0701', 100, 0, -1, -1, -1, 2, 5, 75, 2, 0, 1, 6, '', '', '', '', ''),
    ('HRB', 'Personal Injury Protection', 3, 0, 0, 0, '0101', 0, 0, -1, -1, -1, 3, 5, 75, 2, 0, 1, 6, 'Mr.', 'Glen', 'Saarinen', '8005550132', '8005550131'),
    ('NGV', 'Workers'' Compensation', 4, 0, 0, 0, '0101', 0, 100, -1, -1, -1, 2, 5, 75, 2, 0, 1, 6, 'Ms.', 'Rhea', 'Kostova', '8005550142', '8005550141');

-- Patients, their financial rows and their policies.
INSERT INTO "SG_DP" ("Chart", "Status", "ChartAdd", "bHOH", "HOHChart", "XRay", "DriversLicense", "ReferralType", "ReferredBy", "Admit", "Type", "DOC", "title", "First", "MI", "Last", "SFX", "Casual", "Addr1", "Addr2", "City", "st", "Zip", "DOB", "Race", "SSN", "MARSTAT", "Sex", "HPhone", "WPhone", "Ext", "Email", "VYMsg", "VYCallUseOne", "Employed", "EmpID", "EmpDesc", "EmpStatus", "School", "SchoolName", "SchoolStatus", "Attorney", "AttyID", "ftModifiedHigh", "ftModifiedLow") VALUES
    ('2024-00001', 'Active', '', -1, '', '', '', 0, '', '2024-01-15 00:00:00.000', 'INS', 'AQ', 'Ms.', 'Lydia', 'R', 'Ostrander', '', 'Liddy', '1442 Bramble Hill Road', '', 'Brookhaven Falls', 'OR', '97399', '1981-04-12 00:00:00.000', 'Caucasian', '000001001', 'Married', 'F', '5035551001', '5035550188', '12', 'lydia.ostrander@example.com', 0, 0, -1, 'E100', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00002', 'Active', '', -1, '', '', '', 1, '', '2024-02-02 00:00:00.000', 'INS', 'AQ', 'Mr.', 'Tomasz', 'J', 'Wierzbicki', '', 'Tom', '88 Quarry Street', '', 'Harlow Junction', 'OR', '97388', '1975-09-30 00:00:00.000', 'Caucasian', '000001002', 'Married', 'M', '5035551002', '5035550121', '', '', 0, 0, -1, 'E101', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00003', 'Active', '', -1, '', '', '', 1000, 'A200', '2024-02-19 00:00:00.000', 'PI', 'MF', 'Ms.', 'Marisol', 'A', 'Quintanar', '', '', '7 Heron Point Drive', '', 'Brookhaven Falls', 'OR', '97399', '1990-01-22 00:00:00.000', 'Hispanic', '000001003', 'Single', 'F', '5035551003', '', '', '', 0, 0, 0, '', '', 0, 0, '', 0, -1, 'A200', 0, 0),
    ('2024-00004', 'Active', '', -1, '', '', '', 0, '2024-00002', '2024-03-04 00:00:00.000', 'WC', 'MF', 'Mr.', 'Dwayne', 'L', 'Hollowell', 'Jr.', '', '3130 Foundry Row', '', 'Harlow Junction', 'OR', '97388', '1968-06-05 00:00:00.000', 'Afro Amer', '000001004', 'Divorced', 'M', '5035551004', '5035550121', '', '', 0, 0, -1, 'E101', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00005', 'Active', '', -1, '', '', '', 2, '', '2024-03-11 00:00:00.000', 'CASH', 'AQ', 'Mrs.', 'Beatrix', '', 'Lindqvist', '', 'Bea', '19 Juniper Court', '', 'Brookhaven Falls', 'OR', '97399', '1959-11-17 00:00:00.000', 'Caucasian', '000001005', 'Widow', 'F', '5035551005', '', '', '', 0, 0, 0, '', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00006', 'Active', '', -1, '', '', '', 0, '2024-00001', '2024-04-01 00:00:00.000', 'INS', 'MF', 'Mr.', 'Kenji', '', 'Harada', '', '', '640 Sawmill Lane', '', 'Brookhaven Falls', 'OR', '97399', '1987-03-08 00:00:00.000', 'Oriental', '000001006', 'Married', 'M', '5035551006', '5035550107', '4', '', 0, 0, -1, 'E102', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00007', 'PRN', '', -1, '', '', '', 1, '', '2024-04-22 00:00:00.000', 'INS', 'AQ', 'Ms.', 'Noelle', 'C', 'Ashbury', '', '', '55 Cedar Bend', '', 'Harlow Junction', 'OR', '97388', '1995-07-29 00:00:00.000', 'Caucasian', '000001007', 'Single', 'F', '5035551007', '', '', 'noelle.ashbury@example.com', 0, 0, 0, '', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00008', 'Active', '', -1, '', '', '', 0, '2024-00005', '2024-05-06 00:00:00.000', 'MC', 'MF', 'Mr.', 'Ambrose', 'T', 'Kettering', '', 'Amby', '210 Lantern Hill', '', 'Brookhaven Falls', 'OR', '97399', '1948-12-02 00:00:00.000', 'Caucasian', '000001008', 'Married', 'M', '5035551008', '', '', '', 0, 0, 0, '', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00009', 'Active', '', -1, '', '', '', 3, '', '2024-05-20 00:00:00.000', 'INS', 'AQ', 'Ms.', 'Imani', 'S', 'Okonkwo-Reyes', '', '', '901 Pinecrest Avenue', '', 'Harlow Junction', 'OR', '97388', '1984-10-14 00:00:00.000', 'Afro Amer', '000001009', 'Married', 'F', '5035551009', '5035550107', '', '', 0, 0, -1, 'E102', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00010', 'New Patient', '', -1, '', '', '', 2, '', '2024-06-03 00:00:00.000', 'CASH', 'MF', 'Mr.', 'Rowan', '', 'Delacroix', '', '', '14 Thistle Way', '', 'Brookhaven Falls', 'OR', '97399', '2001-02-26 00:00:00.000', 'Caucasian', '000001010', 'Single', 'M', '5035551010', '', '', '', 0, 0, 0, '', '', 0, 0, '', 0, 0, '', 0, 0),
    ('2024-00011', 'Active', '', -1, '', '', '', 1000, 'A201', '2024-06-17 00:00:00.000', 'PI', 'AQ', 'Mrs.', 'Yesenia', 'M', 'Barraza', '', '', '3 Larkspur Circle', '', 'Harlow Junction', 'OR', '97388', '1978-08-09 00:00:00.000', 'Hispanic', '000001011', 'Married', 'F', '5035551011', '', '', '', 0, 0, 0, '', '', 0, 0, '', 0, -1, 'A201', 0, 0),
    ('2024-00012', 'Inactive', '', -1, '', '', '', 0, '2024-00006', '2024-07-01 00:00:00.000', 'INS', 'MF', 'Mr.', 'Calloway', 'B', 'Finchley', 'III', 'Cal', '47 Old Ferry Road', '', 'Brookhaven Falls', 'OR', '97399', '1963-05-21 00:00:00.000', 'Nat Amer', '000001012', 'Married', 'M', '5035551012', '5035550188', '', '', 0, 0, -1, 'E100', '', 0, 0, '', 0, 0, '', 0, 0);

INSERT INTO "tblFinancial" ("Chart", "PatBal", "InsBal", "StmtDue", "StmtPastDue", "PastDueDate", "CurrentCoPay", "CurrentPatient", "CurrentPatientCollect", "Statement", "LateNotice", "Receipt", "DiscountType") VALUES
    ('2024-00001', 45, 120, 45, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00002', 0, 310, 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00003', 0, 1250, 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00004', 0, 680, 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00005', 85, 0, 85, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00006', 20, 95, 20, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00007', 0, 0, 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00008', 10, 140, 10, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00009', 30, 60, 30, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00010', 0, 0, 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00011', 0, 940, 0, 0, NULL, 0, 0, 0, 1, 0, 0, 0),
    ('2024-00012', 160, 0, 160, 0, '2025-01-31 00:00:00.000', 0, 0, 0, 1, 0, 0, 0);

INSERT INTO "tblThirdParty" ("Chart", "Created", "id", "CoverageID", "ZOrder", "Status", "CoPay", "CoPayType", "Cycle", "PatSig", "BenAsn", "FormType", "GovAsn", "SubID", "SubPolicy", "SubReltoPat", "SubFirst", "SubMI", "SubLast", "UsePatInfo", "SubAddr", "SubCity", "SubST", "SubZip", "SubPhone", "SubDOB", "SubSex", "InsEffDate", "InsTerDate", "ClmNum", "PatSplit", "InsSplit", "MailNonAssignTo", "AccST", "AccAuto") VALUES
    ('2024-00001', '2024-01-15 10:02:11.000', 'BSM', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'BSM' AND "Description" = 'PPO Standard'), 0, 1, 25, 1, 1, 1, 1, 0, 0, 'BSM448120301', 'GRP-77120', 0, 'Lydia', 'R', 'Ostrander', -1, '1442 Bramble Hill Road', 'Brookhaven Falls', 'OR', '97399', '5035551001', '1981-04-12 00:00:00.000', 'F', '2024-01-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00002', '2024-02-02 09:15:40.000', 'CRW', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'CRW' AND "Description" = 'Basic'), 0, 1, 30, 1, 1, 1, 1, 0, 0, 'CRW90017722', 'TF-2210', 0, 'Tomasz', 'J', 'Wierzbicki', -1, '88 Quarry Street', 'Harlow Junction', 'OR', '97388', '5035551002', '1975-09-30 00:00:00.000', 'M', '2023-07-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00003', '2024-02-19 14:31:05.000', 'HRB', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'HRB' AND "Description" = 'Personal Injury Protection'), 0, 1, 0, 0, 1, 1, 1, 0, 0, 'HRB-PIP-55102', 'AUTO-88341', 0, 'Marisol', 'A', 'Quintanar', -1, '7 Heron Point Drive', 'Brookhaven Falls', 'OR', '97399', '5035551003', '1990-01-22 00:00:00.000', 'F', '2024-02-10 00:00:00.000', '9999-12-31 00:00:00.000', 'HRB-24-00417', 100, 0, 'INS', 'OR', 1),
    ('2024-00004', '2024-03-04 08:47:52.000', 'NGV', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'NGV' AND "Description" = 'Workers'' Compensation'), 0, 1, 0, 0, 1, 1, 1, 0, 0, 'NGV-WC-30921', '', 0, 'Dwayne', 'L', 'Hollowell', -1, '3130 Foundry Row', 'Harlow Junction', 'OR', '97388', '5035551004', '1968-06-05 00:00:00.000', 'M', '2024-02-27 00:00:00.000', '9999-12-31 00:00:00.000', 'WC-24-1193', 100, 0, 'INS', '', 0),
    ('2024-00006', '2024-04-01 11:20:33.000', 'BSM', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'BSM' AND "Description" = 'HMO Select'), 0, 1, 20, 1, 1, 1, 1, 0, 0, 'BSM448130877', 'GRP-33018', 0, 'Kenji', '', 'Harada', -1, '640 Sawmill Lane', 'Brookhaven Falls', 'OR', '97399', '5035551006', '1987-03-08 00:00:00.000', 'M', '2024-01-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00006', '2024-04-01 11:24:09.000', 'CRW', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'CRW' AND "Description" = 'Basic'), 1, 1, 10, 0, 1, 1, 1, 0, 0, 'CRW90033190', 'SD-7700', 1, 'Hana', '', 'Harada', 0, '640 Sawmill Lane', 'Brookhaven Falls', 'OR', '97399', '5035551006', NULL, '', '2023-07-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00007', '2024-04-22 16:05:48.000', 'BSM', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'BSM' AND "Description" = 'PPO Standard'), 0, 1, 25, 1, 1, 1, 1, 0, 0, 'BSM448155410', '', 0, 'Noelle', 'C', 'Ashbury', -1, '55 Cedar Bend', 'Harlow Junction', 'OR', '97388', '5035551007', '1995-07-29 00:00:00.000', 'F', '2024-01-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00008', '2024-05-06 09:58:14.000', 'CRW', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'CRW' AND "Description" = 'Basic'), 0, 1, 20, 0, 1, 1, 1, 0, 0, 'CRW90040058', '', 0, 'Ambrose', 'T', 'Kettering', -1, '210 Lantern Hill', 'Brookhaven Falls', 'OR', '97399', '5035551008', '1948-12-02 00:00:00.000', 'M', '2024-01-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00009', '2024-05-20 13:12:37.000', 'BSM', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'BSM' AND "Description" = 'HMO Select'), 0, 1, 20, 1, 1, 1, 1, 0, 0, 'BSM448160923', 'GRP-33018', 1, 'Marcus', '', 'Okonkwo-Reyes', 0, '901 Pinecrest Avenue', 'Harlow Junction', 'OR', '97388', '5035551009', NULL, '', '2024-01-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0),
    ('2024-00011', '2024-06-17 10:40:26.000', 'HRB', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'HRB' AND "Description" = 'Personal Injury Protection'), 0, 1, 0, 0, 1, 1, 1, 0, 0, 'HRB-PIP-55877', 'AUTO-90112', 0, 'Yesenia', 'M', 'Barraza', -1, '3 Larkspur Circle', 'Harlow Junction', 'OR', '97388', '5035551011', '1978-08-09 00:00:00.000', 'F', '2024-06-08 00:00:00.000', '9999-12-31 00:00:00.000', 'HRB-24-00502', 100, 0, 'INS', 'OR', 1),
    ('2024-00012', '2024-07-01 15:33:59.000', 'CRW', (SELECT "RecordID" FROM "tblCoverage" WHERE "CarrierID" = 'CRW' AND "Description" = 'Basic'), 0, 1, 30, 1, 1, 1, 1, 0, 0, 'CRW90051644', '', 0, 'Calloway', 'B', 'Finchley', -1, '47 Old Ferry Road', 'Brookhaven Falls', 'OR', '97399', '5035551012', '1963-05-21 00:00:00.000', 'M', '2024-01-01 00:00:00.000', '9999-12-31 00:00:00.000', '', 100, 0, 'INS', '', 0);

-- Appointments of the day (2000-01-03) and a few past visits.
INSERT INTO "tblAppointment" ("Chart", "Name", "Apt", "Slot", "Provider", "Remarks", "Status", "BlackoutEnd") VALUES
    ('2024-00001', 'Lydia Ostrander', '2000-01-03 09:00:00.000', 1, 'AQ', '', 0, 0),
    ('2024-00006', 'Kenji Harada', '2000-01-03 09:00:00.000', 1, 'MF', '', 0, 0),
    ('2024-00005', 'Beatrix Lindqvist', '2000-01-03 09:30:00.000', 1, 'AQ', '', 0, 0),
    ('2024-00004', 'Dwayne Hollowell', '2000-01-03 10:00:00.000', 2, 'MF', 'Re-exam, bring claim form', 0, 0),
    ('2024-00009', 'Imani Okonkwo-Reyes', '2000-01-03 10:30:00.000', 1, 'AQ', '', 0, 0),
    ('2024-00003', 'Marisol Quintanar', '2000-01-03 11:00:00.000', 1, 'MF', '', 0, 0),
    ('2024-00010', 'Rowan Delacroix', '2000-01-03 11:00:00.000', 2, 'AQ', 'New patient', 0, 0),
    ('2024-00002', 'Tomasz Wierzbicki', '2000-01-03 14:00:00.000', 1, 'AQ', '', 0, 0),
    ('2024-00008', 'Ambrose Kettering', '2000-01-03 14:30:00.000', 1, 'MF', '', 0, 0),
    ('2024-00011', 'Yesenia Barraza', '2000-01-03 15:00:00.000', 1, 'AQ', '', 0, 0),
    ('2024-00007', 'Noelle Ashbury', '2000-01-03 15:30:00.000', 1, 'MF', '', 0, 0),
    ('**55501234', 'Harriet Vosberg 5035559876', '2000-01-03 16:00:00.000', 1, 'AQ', 'Potential patient', 0, 0),
    ('2024-00001', 'Lydia Ostrander', '2024-06-10 09:00:00.000', 1, 'AQ', '', 1, 0),
    ('2024-00003', 'Marisol Quintanar', '2024-06-12 11:00:00.000', 1, 'MF', '', 4, 0),
    ('2024-00004', 'Dwayne Hollowell', '2024-06-14 10:00:00.000', 1, 'MF', '', 1, 0);

INSERT INTO "tblSGVInitials" ("Description") VALUES
    ('AQ'),
    ('MF'),
    ('PLD');

INSERT INTO "tblPatientMessage" ("Chart", "EnteredDate", "EnteredBy", "Description", "Note", "Status", "AutoPurge", "DueDate", "SG") VALUES
    ('2024-00004', '2024-06-14 10:20:00.000', 'PLD', 'Ask for the updated claim number from the employer.', '', 0, -1, '2024-06-14 10:20:00.000', -1),
    ('2024-00012', '2024-07-01 16:00:00.000', 'PLD', 'Account past due: speak with the patient before the visit.', '', 0, 0, '2024-07-01 16:00:00.000', -1);
-- A diagnosis visit counter that has run out: three visits allowed, three
-- billed, and its period over. Opening the patient warns.
INSERT INTO "tblVisitCounter" ("Chart", "Type", "RecordCreated", "EnteredOn", "ExpiresOn", "VisitsAllowed") VALUES
    ('2024-00011', 2, '2024-06-17 09:00:00.000', '2024-06-17 09:00:00.000', '2024-09-17 00:00:00.000', 3);

INSERT INTO "tblTransaction" ("Chart", "DOS", "DOE", "LineNo", "ID", "Description", "QTY", "Amount", "NotVisit", "BillTo", "OnClaim") VALUES
    ('2024-00011', '2024-06-17 00:00:00.000', '2024-06-17 00:00:00.000', 1, '98940', 'Spinal manipulation, 1-2 regions', 1, 45, 0, 'INS', '1901-01-01 00:00:00.000'),
    ('2024-00011', '2024-06-24 00:00:00.000', '2024-06-24 00:00:00.000', 1, '98940', 'Spinal manipulation, 1-2 regions', 1, 45, 0, 'INS', '1901-01-01 00:00:00.000'),
    ('2024-00011', '2024-07-01 00:00:00.000', '2024-07-01 00:00:00.000', 1, '98940', 'Spinal manipulation, 1-2 regions', 1, 45, 0, 'INS', '1901-01-01 00:00:00.000');

-- Charges of Ambrose Kettering, for late billing and a carrier change: two
-- on a claim and two not yet on one, billed to his Crestway policy, and
-- three he pays himself, billed to no policy.
INSERT INTO "tblTransaction" ("Chart", "DOS", "DOE", "LineNo", "ID", "Description", "QTY", "Amount", "NotVisit", "Assigned", "BillTo", "BillToCreated", "OnClaim") VALUES
    ('2024-00008', '2024-05-06 00:00:00.000', '2024-05-06 00:00:00.000', 1, '99203', 'New patient examination', 1, 85, 0, -1, 'CRW', '2024-05-06 09:58:14.000', '2024-05-20 00:00:00.000'),
    ('2024-00008', '2024-05-06 00:00:00.000', '2024-05-06 00:00:00.000', 2, '98940', 'Spinal manipulation, 1-2 regions', 1, 45, 0, -1, 'CRW', '2024-05-06 09:58:14.000', '2024-05-20 00:00:00.000'),
    ('2024-00008', '2024-05-13 00:00:00.000', '2024-05-13 00:00:00.000', 1, '98940', 'Spinal manipulation, 1-2 regions', 1, 45, 0, -1, 'CRW', '2024-05-06 09:58:14.000', '1901-01-01 00:00:00.000'),
    ('2024-00008', '2024-05-13 00:00:00.000', '2024-05-13 00:00:00.000', 2, '97140', 'Manual therapy', 1, 35, 0, -1, 'CRW', '2024-05-06 09:58:14.000', '1901-01-01 00:00:00.000'),
    ('2024-00008', '2024-05-20 00:00:00.000', '2024-05-20 00:00:00.000', 1, '97010', 'Hot or cold packs', 1, 15, -1, 0, NULL, NULL, NULL),
    ('2024-00008', '2024-05-27 00:00:00.000', '2024-05-27 00:00:00.000', 1, '98940', 'Spinal manipulation, 1-2 regions', 1, 40, 0, 0, NULL, NULL, NULL),
    ('2024-00008', '2024-05-27 00:00:00.000', '2024-05-27 00:00:00.000', 2, '97140', 'Manual therapy', 1, 25.5, 0, 0, NULL, NULL, NULL);
-- New York C-4 reports of the workers' compensation patient: the 48-hour
-- initial report and a 15-day report two weeks later.
INSERT INTO "tblThirdPartyNYC4" ("Chart", "ReplicationModified", "NYC4Created", "NYC4IntervalType", "NYC4ProviderType", "NYC4WCBPilot", "NYC4WCBCaseNo", "NYC4CarrierCaseNo", "NYC4InjuryDate", "NYC4InjuryTime", "NYC4InjuryAddress", "NYC4InjuryHistory", "NYC4InjuryPreexisting", "NYC4ExamDate", "NYC4FirstTreatmentDate", "NYC4MMI", "NYC4NextVisitDate", "NYC4AuthRequired", "NYC4DescribeTreatment", "NYC4Impairment", "NYC4DescribeImpairment", "NYC4FirstDisabilityDate", "NYC4PatientWorking", "NYC4PatientDisabled", "NYC4DisabilityType", "NYC4PercentLoss", "NYC4PatientCanWork", "NYC4InjuryWasCause", "NYC4DescribeWorkCapacity") VALUES
    ('2024-00004', '2024-03-04 09:12:40.000', '2024-03-04 09:12:40.000', 0, 2, 0, 'G1193-0221', 'WC-24-1193', '2024-02-27 00:00:00.000', '1899-12-30 14:30:00.000', 'Harlow Junction', 'Lifting a crate off the loading dock, felt sharp pain in the low back.', 'None reported.', '2024-03-04 00:00:00.000', '2024-03-04 00:00:00.000', 0, '2024-03-06 00:00:00.000', 0, 'Spinal manipulation, ice, home exercises; three visits a week for two weeks.', 0, '', '2024-02-28 00:00:00.000', 0, 1, 1, 0, 1, 1, 'Light duty, no lifting over 10 lb.'),
    ('2024-00004', '2024-03-18 10:05:11.000', '2024-03-18 10:05:11.000', 1, 2, 0, 'G1193-0221', 'WC-24-1193', '2024-02-27 00:00:00.000', '1899-12-30 14:30:00.000', 'Harlow Junction', 'Lifting a crate off the loading dock, felt sharp pain in the low back.', 'None reported.', '2024-03-18 00:00:00.000', '2024-03-04 00:00:00.000', 0, '2024-03-25 00:00:00.000', 0, 'Manipulation twice a week; add core strengthening.', 0, '', '2024-02-28 00:00:00.000', 1, 0, 1, 10, 1, 1, 'Regular duty, no lifting over 30 lb.');
