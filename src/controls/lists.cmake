# SPDX-License-Identifier: GPL-2.0-or-later
# Grid layouts, list editors, check lists and the check list dialog, the
# catalogue's lists over a grid or a combo, and the phrase target of texts.
list(APPEND SPINOLOG_CONTROLS_SOURCES
    carestatuslist.cpp carestatuslist.h
    checklistcatalogue.cpp checklistcatalogue.h
    checklistrows.cpp checklistrows.h
    checklistgrid.cpp checklistgrid.h
    clsadditemcombo.cpp clsadditemcombo.h
    clscheckboxgrid.cpp clscheckboxgrid.h
    clsdatesdescriptions.cpp clsdatesdescriptions.h
    clsgrid.cpp clsgrid.h
    frmadditemcombo.cpp frmadditemcombo.h
    frmchecklist.cpp frmchecklist.h
    frmgrid.cpp frmgrid.h
    indexedrows.cpp indexedrows.h
    phrasetarget.cpp phrasetarget.h
    sgvadditemcombo.cpp sgvadditemcombo.h
    sgvcheckboxgrid.cpp sgvcheckboxgrid.h)
