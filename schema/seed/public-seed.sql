-- SPDX-License-Identifier: GPL-2.0-or-later
-- Rows every installation needs: the forms list, the vertical-menu sections,
-- referral types, action categories, the log glossary, SOAP categories and
-- procedure categories. Loaded when a public database is created.
INSERT INTO "tblReferralType" ("id", "Description", "ZOrder") VALUES
    (0, 'Patient', 0),
    (1, 'Physician', 1),
    (2, 'Web site', 2),
    (3, 'Walk-by', 3),
    (1000, 'Attorney', 1000);

INSERT INTO "tblProcedureCategory" ("ID", "Type", "Description") VALUES
    (1, 'S', 'Services'),
    (2, 'P', 'Patient payments'),
    (3, 'I', 'Insurance payments'),
    (4, 'A', 'Adjustments');

-- Lists of the windows and of the front desk.
INSERT INTO "tblActionCategory" ("id", "Description") VALUES
    (1, 'General'),
    (2, 'Billing'),
    (3, 'Insurance'),
    (4, 'Clinical'),
    (5, 'Follow-up');

INSERT INTO "tblLogGlossary" ("Type", "ZOrder", "Text", "Action") VALUES
    (1, 1, 'Called patient, will call back', 0),
    (1, 2, 'Rescheduled at patient''s request', 1),
    (1, 3, 'No show, no call', 2),
    (1, 4, 'Booked in error by staff', 3),
    (1, 5, 'Left a message', 0);

INSERT INTO "tblSGVSOAPCategory" ("Owner", "Description", "ZOrder") VALUES
    ('*PUBLIC', 'ROV', 1),
    ('*PUBLIC', 'Initial Visit', 2),
    ('*PUBLIC', 'Re-Exam', 3),
    ('*PUBLIC', 'Discharge', 4);

INSERT INTO "tblFormsList" ("id", "Name", "Active", "Caption", "Description", "Picture", "PictureType", "Generate", "Group", "ZOrder") VALUES
    (1, 'General', -1, 'General', 'Patient information', 1, 0, 0, 1, 1),
    (2, 'SOAPNotes', -1, 'Patient File', 'SOAP notes and documents', 2, 0, 0, 1, 2),
    (3, 'MSG', -1, 'Popup Messages and Projects', 'Messages and projects', 3, 0, 0, 1, 3),
    (4, 'IC', -1, 'Insurance', 'Insurance policies', 4, 0, 0, 1, 4),
    (5, 'Subjective', -1, 'Subjective', 'Complaints', 5, 0, -1, 2, 1),
    (6, 'Spinal', -1, 'Spinal Adjustments', 'Objective: spinal findings', 6, 0, -1, 2, 2),
    (7, 'Assessment', -1, 'Assessment', 'Assessment', 7, 0, -1, 2, 3),
    (8, 'Diagnosis', -1, 'Diagnosis', 'Diagnoses', 8, 0, -1, 2, 4),
    (9, 'TreatmentPlan', -1, 'Treatment Plan', 'Treatment plan', 9, 0, -1, 2, 5),
    (10, 'VAS', -1, 'Visual Analog Progress Rating', 'Pain scale', 10, 0, -1, 2, 6),
    (11, 'OrthoNeuro', -1, 'Orthopedic and  Neurological', 'Orthopaedic and neurological tests', 11, 0, -1, 3, 1),
    (12, 'ROM', -1, 'Range of Motion', 'Range of motion', 12, 0, -1, 3, 2),
    (13, 'GeneralPhysical', -1, 'General Physical', 'Physical examination', 13, 0, -1, 3, 3),
    (14, 'Prognosis', -1, 'Prognosis', 'Prognosis', 14, 0, -1, 3, 4),
    (15, 'Xray', -1, 'X-ray', 'X-ray studies', 15, 0, -1, 3, 5),
    (16, 'PastHistory', -1, 'Medical History', 'Medical history', 16, 0, -1, 4, 1),
    (17, 'FamilyHistory', -1, 'Family History', 'Family history', 17, 0, -1, 4, 2),
    (18, 'ADL', -1, 'Activities of Daily Living', 'Activities of daily living', 18, 0, -1, 4, 3),
    (19, 'HistoryOccurrence', -1, 'History of Occurrence', 'History of occurrence', 19, 0, -1, 4, 4),
    (20, 'Automobile', -1, 'Auto Accident Questionnaire', 'Auto accident', 20, 0, -1, 4, 5),
    (21, 'WorkComp', -1, 'Worker''s Compensation Questionnaire', 'Work injury', 21, 0, -1, 4, 6),
    (22, 'Memo', -1, 'Memo', 'Work status and restrictions', 22, 0, -1, 4, 7);

INSERT INTO "tblSGVTBSections" ("Owner", "Name", "Caption", "Description", "id", "Picture", "PictureType", "tooltip", "ZOrder") VALUES
    ('*PUBLIC', 'DAILY NOTES', 'Routine Visits', 'Routine Visits', 2, 202, 0, 'Routine Visits', 1),
    ('*PUBLIC', 'EXAMS', 'Exams', 'Exams', 3, 203, 0, 'Exams', 2),
    ('*PUBLIC', 'INITIAL VISITS', 'History', 'History', 1, 201, 0, 'HISTORY', 3);

INSERT INTO "tblSGVTBSectionForms" ("SectionName", "Owner", "Name", "Caption", "Description", "id", "Picture", "PictureType", "tooltip", "ZOrder") VALUES
    ('DAILY NOTES', '*PUBLIC', 'Subjective', 'Subjective', 'Complaints', 5, 5, 0, 'Subjective', 1),
    ('DAILY NOTES', '*PUBLIC', 'Spinal', 'Spinal Adjustments', 'Objective: spinal findings', 6, 6, 0, 'Spinal Adjustments', 2),
    ('DAILY NOTES', '*PUBLIC', 'Diagnosis', 'Diagnosis', 'Diagnoses', 8, 8, 0, 'Diagnosis', 3),
    ('DAILY NOTES', '*PUBLIC', 'TreatmentPlan', 'Treatment Plan', 'Treatment plan', 9, 9, 0, 'Treatment Plan', 4),
    ('DAILY NOTES', '*PUBLIC', 'VAS', 'Visual Analog Progress Rating', 'Pain scale', 10, 10, 0, 'Visual Analog Progress Rating', 5),
    ('DAILY NOTES', '*PUBLIC', 'SOAPNotes', 'Patient File', 'SOAP notes and documents', 2, 2, 0, 'Patient File', 6),
    ('EXAMS', '*PUBLIC', 'OrthoNeuro', 'Orthopedic and  Neurological', 'Orthopaedic and neurological tests', 11, 11, 0, 'Orthopedic and  Neurological', 1),
    ('EXAMS', '*PUBLIC', 'ROM', 'Range of Motion', 'Range of motion', 12, 12, 0, 'Range of Motion', 2),
    ('EXAMS', '*PUBLIC', 'GeneralPhysical', 'General Physical', 'Physical examination', 13, 13, 0, 'General Physical', 3),
    ('EXAMS', '*PUBLIC', 'Prognosis', 'Prognosis', 'Prognosis', 14, 14, 0, 'Prognosis', 4),
    ('EXAMS', '*PUBLIC', 'Xray', 'X-ray', 'X-ray studies', 15, 15, 0, 'X-ray', 5),
    ('INITIAL VISITS', '*PUBLIC', 'PastHistory', 'Medical History', 'Medical history', 16, 16, 0, 'Medical History', 1),
    ('INITIAL VISITS', '*PUBLIC', 'FamilyHistory', 'Family History', 'Family history', 17, 17, 0, 'Family History', 2),
    ('INITIAL VISITS', '*PUBLIC', 'ADL', 'Activities of Daily Living', 'Activities of daily living', 18, 18, 0, 'Activities of Daily Living', 3),
    ('INITIAL VISITS', '*PUBLIC', 'Automobile', 'Auto Accident Questionnaire', 'Auto accident', 20, 20, 0, 'Auto Accident Questionnaire', 4),
    ('INITIAL VISITS', '*PUBLIC', 'WorkComp', 'Worker''s Compensation Questionnaire', 'Work injury', 21, 21, 0, 'Worker''s Compensation Questionnaire', 5),
    ('INITIAL VISITS', '*PUBLIC', 'Memo', 'Memo', 'Work status and restrictions', 22, 22, 0, 'Memo', 6);
