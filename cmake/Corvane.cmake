# Helpers shared by every target's CMakeLists.txt.

# Sources of a folder (not its subfolders that are targets of their own).
function(corvane_sources out dir)
    file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(${out} ${_src} PARENT_SCOPE)
endfunction()

# A Qt target: moc on, Qt class headers only.
function(corvane_qt_target target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()

# One test executable per target folder, linked with the common test main.
function(corvane_add_test target)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${T_SOURCES})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PRIVATE corvane_testmain ${T_LIBS} GTest::gtest)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES TIMEOUT 60 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# A computational shared library: C entry points only, nothing else exported.
function(corvane_add_library target)
    cmake_parse_arguments(L "" "" "SOURCES" ${ARGN})
    add_library(${target} SHARED ${L_SOURCES})
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
    target_link_libraries(${target} PRIVATE corvane_base Eigen3::Eigen)
endfunction()
