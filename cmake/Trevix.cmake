# Shared helpers for the per-folder targets.
include_guard(GLOBAL)

# trevix_library(<name> [DEPS <targets>...])
# One library per source folder: every .cpp of the folder (not of its sub-folders) is compiled into it.
# A folder without sources yet becomes an interface target so that dependants can already link it.
function(trevix_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB _sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB _headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    file(GLOB _ui CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.ui")
    if(_sources)
        add_library(${name} STATIC ${_sources} ${_headers} ${_ui})
        target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        target_compile_options(${name} PRIVATE ${TREVIX_WARNINGS})
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# trevix_test(<name> LABELS <labels> SOURCES <files> LIBS <targets> [DB] [ENV <k=v>...])
# A GoogleTest (or Qt Test) program registered with CTest. DB tests share the throwaway cluster fixture.
function(trevix_test name)
    cmake_parse_arguments(ARG "DB;QT" "" "LABELS;SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE ${TREVIX_WARNINGS})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test trevix_test_support)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock trevix_test_support
                                              trevix_gtest_main)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    set(_env "LC_ALL=pt_BR.UTF-8" "LANG=pt_BR.UTF-8" "QT_QPA_PLATFORM=offscreen" "TREVIX_NONINTERACTIVE=1"
             "TREVIX_BIN_DIR=${CMAKE_BINARY_DIR}/bin" "TREVIX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
             "TREVIX_TEST_PG=${CMAKE_BINARY_DIR}/pgtest" "TREVIX_PKI_DIR=${CMAKE_BINARY_DIR}/pki" ${ARG_ENV})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${_env}" TIMEOUT 600)
    if(ARG_DB)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED pgcluster)
    endif()
endfunction()
