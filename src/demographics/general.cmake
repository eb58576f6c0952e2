# SPDX-License-Identifier: GPL-2.0-or-later
# The General patient window (also the New Patient window), its record and
# the Personal page.
list(APPEND SPINOLOG_DEMOGRAPHICS_SOURCES
    demographicswindows.cpp demographicswindows.h
    frmpatgeneral.cpp frmpatgeneral.h frmpatgeneral.ui
    generalpages.cpp generalpages.h
    generalwindowcontext.h
    patientgeneralrecord.cpp patientgeneralrecord.h
    patientrows.cpp patientrows.h
    personalpage.cpp personalpage.h
    measuredcombo.cpp measuredcombo.h
    requiredfieldcombo.cpp requiredfieldcombo.h
    typedtextcombo.cpp typedtextcombo.h
    twocolumnlist.cpp twocolumnlist.h)
