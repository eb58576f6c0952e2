# SPDX-License-Identifier: GPL-2.0-or-later
# The patient picker, the chart look-ups built on it, and the referral
# sources: the Personal page's referral fields, the referral types and the
# list of patients a patient has referred.
list(APPEND SPINOLOG_DEMOGRAPHICS_SOURCES
    chartlookup.cpp chartlookup.h
    frmpatreferrals.cpp frmpatreferrals.h
    frmrefname.cpp frmrefname.h
    frmreftypes.cpp frmreftypes.h
    frmselectpatient.cpp frmselectpatient.h frmselectpatient.ui
    referralbox.cpp referralbox.h referralbox.ui
    referraltypechoice.h
    referraltypelistview.h
    referraltypes.cpp referraltypes.h
    referredpatients.cpp referredpatients.h)
