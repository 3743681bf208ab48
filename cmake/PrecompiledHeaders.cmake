# Precompiled headers: almost every file of the program and of its tests includes Qt Widgets,
# whose headers take most of each compilation. They are precompiled once per tree and reused
# by every target that links Qt Widgets, directly or through the program's libraries: those are
# compiled with the same options (Qt's -fPIC and definitions come with Qt6::Widgets). The print
# module and the other shared modules, built with other options, parse their headers. Qt Test
# stays out: it defines the test's own folders (QT_TESTCASE_BUILDDIR), which differ from one
# folder of tests to the next, and a precompiled header needs them the same. Every file still
# includes what it uses: the precompiled header only comes first.

set(pivella_pch_source ${CMAKE_BINARY_DIR}/pivella_pch.cpp)
file(WRITE ${pivella_pch_source} "// The precompiled header's own (empty) file.\n")
add_library(pivella_pch_widgets OBJECT ${pivella_pch_source})
target_link_libraries(pivella_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(pivella_pch_widgets PRIVATE <QtWidgets/QtWidgets>)

# Every target of the tree, recursively.
function(pivella_all_targets out dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        pivella_all_targets(sub_targets ${sub})
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Whether `target` links Qt Widgets, directly or through the project's libraries.
function(pivella_links_widgets out target)
    set(found OFF)
    get_target_property(libs ${target} LINK_LIBRARIES)
    foreach(lib ${libs})
        if(lib STREQUAL "Qt6::Widgets" OR lib STREQUAL "Qt6::PrintSupport")
            set(found ON)
        elseif(TARGET ${lib} AND lib MATCHES "^pivella_")
            pivella_links_widgets(found_below ${lib})
            if(found_below)
                set(found ON)
            endif()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

pivella_all_targets(pivella_targets ${PROJECT_SOURCE_DIR})
foreach(target ${pivella_targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$"
       OR target STREQUAL "pivella_pch_widgets")
        continue()
    endif()
    pivella_links_widgets(widgets ${target})
    if(NOT widgets)
        continue()
    endif()
    target_precompile_headers(${target} REUSE_FROM pivella_pch_widgets)
    # The moc file of a program (a test) is empty unless one of its headers declares a Qt
    # object, which none does: loading the precompiled header for it would take most of a second
    # per program, for nothing. The libraries' moc files hold their classes' code: they keep it.
    if(NOT type STREQUAL "STATIC_LIBRARY")
        get_target_property(target_binary_dir ${target} BINARY_DIR)
        set_source_files_properties(${target_binary_dir}/${target}_autogen/mocs_compilation.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endforeach()
