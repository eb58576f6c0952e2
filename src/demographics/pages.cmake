# SPDX-License-Identifier: GPL-2.0-or-later
# The General window's Financial, Occupation, Responsible Party, Representing
# Attorney and User Defined Information pages.
list(APPEND SPINOLOG_DEMOGRAPHICS_SOURCES
    attorneypage.cpp attorneypage.h
    financialpage.cpp financialpage.h
    occupationpage.cpp occupationpage.h
    responsiblepartypage.cpp responsiblepartypage.h
    userdefinedpage.cpp userdefinedpage.h)
