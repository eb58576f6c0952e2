# SPDX-License-Identifier: GPL-2.0-or-later
# The General window's Financial, Occupation, Responsible Party, Representing
# Attorney and User Defined Information pages.
list(APPEND SPINOLOG_DEMOGRAPHICS_SOURCES
    attorneypage.cpp attorneypage.h attorneypage.ui
    catalogueentry.cpp catalogueentry.h
    financialpage.cpp financialpage.h financialpage.ui
    occupationpage.cpp occupationpage.h occupationpage.ui
    pagefields.cpp pagefields.h
    responsiblepartypage.cpp responsiblepartypage.h responsiblepartypage.ui
    userdefinedpage.cpp userdefinedpage.h userdefinedpage.ui
    userdefinedrecord.cpp userdefinedrecord.h)
