# SPDX-License-Identifier: GPL-2.0-or-later
# Field editors, coded-value lists and small dialogs.
spinolog_add_test(controls clsactioncategory SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsactioncategory.cpp
    LIBS spinolog_controls spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls clsaliascombovariant SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsaliascombovariant.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clsbuttondialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsbuttondialog.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clsdirty SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsdirty.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clseditmask SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clseditmask.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clseditnumeric SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clseditnumeric.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clseditnumericbuddy SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clseditnumericbuddy.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clseditpercentfixed SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clseditpercentfixed.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clsmessage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clsmessage.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clssmartdate SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clssmartdate.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls clssmarttime SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clssmarttime.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls codedcombo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_codedcombo.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls editmaskengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editmaskengine.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls editnumericengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_editnumericengine.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls fielddemo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fielddemo.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls fieldkeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fieldkeys.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls fieldprocedures SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fieldprocedures.cpp
    LIBS spinolog_controls spinolog_platform_services spinolog_test_fixtures BOTH_ENGINES)
spinolog_add_test(controls frmcalendar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmcalendar.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls frmdescription SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmdescription.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls frmmessage SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmmessage.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls frmname SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmname.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls frmprocessing SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmprocessing.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls latchingtoolbutton SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_latchingtoolbutton.cpp
    LIBS spinolog_controls)
spinolog_add_test(controls smartdateengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_smartdateengine.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls typeddateproperty SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_typeddateproperty.cpp
    ${CMAKE_CURRENT_LIST_DIR}/typeddatereading.cpp ${CMAKE_CURRENT_LIST_DIR}/typeddatereading.h
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls smartdateranges SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_smartdateranges.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls smarttimeengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_smarttimeengine.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls textlimit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textlimit.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls maskedkeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_maskedkeys.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls numerickeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_numerickeys.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls typednumbers SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_typednumbers.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls wholenumberkeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wholenumberkeys.cpp
    LIBS spinolog_controls spinolog_test_fixtures)
spinolog_add_test(controls middleclick SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_middleclick.cpp
    LIBS spinolog_controls spinolog_test_fixtures X11 SHARDS 3)
