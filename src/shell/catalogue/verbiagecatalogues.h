// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include "shell/catalogue/cataloguetable.h"

// The verbiage catalogues the customisation items edit: the shared
// ("*PUBLIC") rows of the note, subjective, objective, assessment and plan
// catalogues, and the handheld's drop-down lists.
namespace VerbiageCatalogues {

CatalogueTable initials();
CatalogueTable findAndReplace();
CatalogueTable soapCategories();
CatalogueTable rangeOfMotionTables();
CatalogueTable orthoNeuroTests();
CatalogueTable dailyLivingSections();

// General-information rows of one kind (their key begins with the prefix).
CatalogueTable generalInformation(const QString &title, const QString &keyPrefix);
CatalogueTable complaints();

// The plan catalogues by number: 0 care statuses, 1 visit statuses,
// 2 modalities, 3 regions.
CatalogueTable planCatalogue(int index);

// A handheld list: the entries of list number ListID.
CatalogueTable handheldList(int listId, const QString &caption);

} // namespace VerbiageCatalogues
