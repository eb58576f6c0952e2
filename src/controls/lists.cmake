# SPDX-License-Identifier: GPL-2.0-or-later
# Grid layouts, list editors and the check list dialog.
list(APPEND SPINOLOG_CONTROLS_SOURCES
    checklistcatalogue.cpp checklistcatalogue.h
    checklistgrid.cpp checklistgrid.h
    clsadditemcombo.cpp clsadditemcombo.h
    clsgrid.cpp clsgrid.h
    frmadditemcombo.cpp frmadditemcombo.h
    frmchecklist.cpp frmchecklist.h
    frmgrid.cpp frmgrid.h)
