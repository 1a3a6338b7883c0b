# Every folder of sources is one static library whose files are found by globbing, so adding a
# unit never means editing a shared build file.
function(vesko_library name dir)
    # Data files the installed program needs travel inside it as Qt resources (a .qrc beside them).
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    if(NOT sources)
        set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES AUTORCC ON)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_definitions(${name} PUBLIC VESKO_VERSION="${PROJECT_VERSION}")
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(NOT ${name} STREQUAL vesko_platform)
        target_precompile_headers(${name} REUSE_FROM vesko_platform)
    else()
        target_precompile_headers(${name} PRIVATE <QString> <QStringList> <QVariant> <QDate>
            <QDateTime> <QList> <QMap> <QHash> <QByteArray> <memory> <vector> <string> <functional>)
    endif()
endfunction()

# The tests' own code (fixtures, oracles, assertions) is compiled with -Og: the program's code they run
# stays optimised as the program ships it, and these sources, a little over half of the build, compile in
# about two thirds of the time they take at -O2. A debug build keeps its own flags. The benchmarks link
# the tests' support library but keep -O2 for their own sources, which time loops of their own.
set(VESKO_TEST_OPTIMIZATION -Og CACHE STRING "Optimisation of the tests' own sources in optimised builds")
function(vesko_test_flags target)
    target_compile_options(${target} PRIVATE
        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${VESKO_TEST_OPTIMIZATION}>)
endfunction()

# One GoogleTest program per folder under tests/, each case registered with CTest.
function(vesko_tests dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" exe "test_${dir}")
    add_executable(${exe} ${sources})
    target_link_libraries(${exe} PRIVATE vesko_test_support)
    vesko_test_flags(${exe})
    target_precompile_headers(${exe} REUSE_FROM vesko_test_support)
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
