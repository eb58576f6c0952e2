-- SPDX-License-Identifier: GPL-2.0-or-later
-- The system database: one per workstation, beside the workgroup file.
-- Same conventions as public.sql.

-- State codes offered by the state drop-downs, in code order.
CREATE TABLE "tblState" (
    "StateCode" VARCHAR(2) NOT NULL PRIMARY KEY,
    "Description" VARCHAR(50)
);
