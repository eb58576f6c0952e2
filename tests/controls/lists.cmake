# SPDX-License-Identifier: GPL-2.0-or-later
# Grid layouts, list editors and the check list dialog.
spinolog_add_test(controls clsgrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsgrid.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls frmgrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmgrid.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls frmadditemcombo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmadditemcombo.cpp
    LIBS spinolog_controls spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls frmchecklist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmchecklist.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls checklistrows SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_checklistrows.cpp
    LIBS spinolog_controls spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls clscheckboxgrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clscheckboxgrid.cpp
    LIBS spinolog_controls spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls clsdatesdescriptions
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsdatesdescriptions.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls sgvcheckboxgrid SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sgvcheckboxgrid.cpp
    LIBS spinolog_controls spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls sgvadditemcombo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sgvadditemcombo.cpp
    LIBS spinolog_controls spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls kveditnumeric SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_kveditnumeric.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
