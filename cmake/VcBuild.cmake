# Build layout and helpers shared by every folder.
#
# The build tree mirrors the installed tree, so the program runs from either:
#   tree/bin/            launcher and libvidcore
#   tree/bin/myLib/      engine modules
#   tree/lib/            our stand-in engine libraries
#   tree/Resources/      the installation's resources

set(VC_TREE ${CMAKE_BINARY_DIR}/tree)
set(VC_BIN_DIR ${VC_TREE}/bin)
set(VC_MODULE_DIR ${VC_BIN_DIR}/myLib)
set(VC_LIB_DIR ${VC_TREE}/lib)
set(VC_RESOURCES_DIR ${VC_TREE}/Resources)

option(VC_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(VC_SANITIZER_SPLIT "Run each test in one build only: see tests/CMakeLists.txt" OFF)

# ccache, where the folder's first configure finds it. A folder keeps that
# choice, as it keeps its compiler: ccache installed later (the tests'
# packages bring it) would otherwise change every compile's command line, and
# the next build would compile everything again. -DVC_CCACHE= turns it off.
if(NOT DEFINED CACHE{VC_CCACHE})
  find_program(vc_ccache_found ccache NO_CACHE)
  set(vc_ccache "")
  if(vc_ccache_found)
    set(vc_ccache ${vc_ccache_found})
  endif()
  set(VC_CCACHE "${vc_ccache}" CACHE FILEPATH "Compiler launcher, chosen at the folder's first configure")
endif()
if(VC_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${VC_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VC_CCACHE})
endif()

# gold links a test program in a fifth of the time the default linker takes;
# a build links some forty programs and libraries. Under the sanitizers gold
# warns of every local symbol of their runtime that Clang asks it to export,
# some 130 lines a program: that build links with lld, as fast and silent,
# or else with the default linker.
include(CheckLinkerFlag)
if(VC_SANITIZE)
  check_linker_flag(CXX -fuse-ld=lld VC_HAVE_LLD)
  if(VC_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
else()
  check_linker_flag(CXX -fuse-ld=gold VC_HAVE_GOLD)
  if(VC_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# A program or library needs only the libraries it calls into: FFmpeg's
# pkg-config set names libavfilter, libswscale and libswresample, which
# bring some forty more libraries that every tool and plugin would load at
# each start, and only the preview uses them.
add_link_options(-Wl,--as-needed)

# A library names every library it uses (--no-undefined), but under Clang's
# sanitizers: their runtime is linked into each program, and the libraries'
# calls into it are found there when the program loads them.
set(VC_NO_UNDEFINED -Wl,--no-undefined)
if(VC_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(VC_NO_UNDEFINED)
endif()

# GCC makes a module's template statics unique across the process, which keeps
# it loaded after dlclose; Clang makes no such symbols.
set(VC_NO_GNU_UNIQUE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VC_NO_GNU_UNIQUE -fno-gnu-unique)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>)
# In a unity batch every source is an included file, and GCC takes the test
# fixtures in its anonymous namespace for a header's.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endif()
# Under the sanitizers, the tests and the tools they run read cmake/lsan.supp:
# leaks inside system libraries, each named there. Build-time tools run with
# it too, through VC_BUILD_TOOL; VC_BUILD_HELPER runs a mere build helper
# (the SVG renderer) without leak checks, as its leaks are Qt's own.
set(VC_SANITIZER_ENV)
set(VC_SANITIZER_TEST_PROPERTIES)
set(VC_BUILD_TOOL)
set(VC_BUILD_HELPER)
if(VC_SANITIZE)
  # -O0 after the build type's level: the instrumented library compiles in
  # half the time of -O1, and its tests spend their time in the ffmpeg program
  # and in waits, so they take no longer.
  set(VC_SANITIZER_COMPILE_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer -O0)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Clang's UBSan also checks each call through a function pointer against
    # the callee's C++ type, which GCC's does not; the engine libraries' entry
    # points are looked up by name and called through types of our own.
    list(APPEND VC_SANITIZER_COMPILE_OPTIONS -fno-sanitize=function)
  endif()
  add_compile_options(${VC_SANITIZER_COMPILE_OPTIONS})
  add_link_options(-fsanitize=address,undefined)
  # intercept_tls_get_addr=0: see cmake/SanitizerDefaults.cpp.in.
  set(VC_LSAN_OPTIONS "suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0")
  set(VC_SANITIZER_ENV "LSAN_OPTIONS=${VC_LSAN_OPTIONS}")
  # A property of its own: gtest_discover_tests takes a list in ENVIRONMENT apart.
  set(VC_SANITIZER_TEST_PROPERTIES ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:${VC_LSAN_OPTIONS}")
  set(VC_BUILD_TOOL ${CMAKE_COMMAND} -E env "LSAN_OPTIONS=${VC_LSAN_OPTIONS}")
  set(VC_BUILD_HELPER ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_leaks=0")
  # Every program of the build ends on a finding with this code; the
  # suppressions are built into each, for programs started without the tests'
  # settings (the disc reader, started by the converter).
  set(VC_SANITIZER_EXIT_CODE 86)
  file(READ ${PROJECT_SOURCE_DIR}/cmake/lsan.supp VC_LSAN_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp @ONLY)
  add_library(vc_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/SanitizerDefaults.cpp)
  target_include_directories(vc_sanitizer_defaults PRIVATE ${PROJECT_SOURCE_DIR}/app/services)
endif()

# Precompiled headers where the compiler is Clang: the Qt, GoogleTest and
# standard headers most sources include are parsed once per set of flags
# instead of once per unity batch, and a batch then compiles in under three
# fifths of the time. Clang takes a header compiled with more macros than a
# target defines, but not with another optimisation, visibility or sanitizer:
# sources that differ so skip it. GCC warns of a header compiled with a macro
# the compile lacks, and parses the headers again.
set(vc_pch_default OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(vc_pch_default ON)
endif()
option(VC_PCH "Precompile the headers most sources include (Clang)" ${vc_pch_default})
set(VC_PCH_HEADERS
  <algorithm> <cstring> <functional> <map> <memory> <string> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString>
  <QStringList> <QTimer> <QVector> <QApplication> <QColor> <QEvent> <QFrame> <QImage>
  <QLabel> <QMouseEvent> <QPainter> <QPixmap> <QPushButton> <QWidget>)

# Gives target the precompiled headers, its own (with the headers named) or
# those of the target named after REUSE_FROM, which must be compiled with the
# same optimisation and visibility.
function(vc_precompile target)
  if(NOT VC_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
    return()
  endif()
  set(headers)
  foreach(header ${VC_PCH_HEADERS} ${ARGN})
    list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Every target made under dir and its folders, into out.
function(vc_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder ${folders})
    vc_targets_below(${folder} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Under the sanitizers every program of the build (those under dir and its
# folders) gets the build's sanitizer defaults; a helper built without the
# sanitizers does not.
function(vc_sanitizer_defaults_for_programs dir)
  vc_targets_below(${dir} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(link_options ${target} LINK_OPTIONS)
    if(type STREQUAL "EXECUTABLE" AND NOT "-fno-sanitize=all" IN_LIST link_options)
      target_link_libraries(${target} PRIVATE vc_sanitizer_defaults)
    endif()
  endforeach()
endfunction()

# AUTOMOC hands moc the compiler's own include folders too, and moc then reads
# the whole standard library behind every Qt header it follows, for nothing
# it writes: what it learns there (Qt's declared types) is in Qt's headers.
# Without those folders the moc step takes three fifths less time, a fresh
# build a fifth less, and moc writes the same files. Called once, after every
# target exists.
function(vc_quick_moc dir)
  if(NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    return()
  endif()
  get_target_property(VC_MOC_PROGRAM Qt5::moc IMPORTED_LOCATION)
  set(patterns)
  foreach(folder ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    list(APPEND patterns "-I${folder}")
  endforeach()
  list(JOIN patterns "|" VC_MOC_SKIPPED_INCLUDES)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/quick-moc.sh.in ${CMAKE_BINARY_DIR}/CMakeFiles/quick-moc.sh @ONLY)
  file(COPY ${CMAKE_BINARY_DIR}/CMakeFiles/quick-moc.sh DESTINATION ${CMAKE_BINARY_DIR}/quick-moc
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  vc_targets_below(${dir} targets)
  foreach(target ${targets})
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/quick-moc/quick-moc.sh)
    endif()
  endforeach()
endfunction()

# Deliverables in bin/ find the stand-in engines in ../lib.
function(vc_deliverable target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VC_BIN_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${VC_BIN_DIR}
    BUILD_RPATH "$ORIGIN:$ORIGIN/../lib"
    INSTALL_RPATH "$ORIGIN:$ORIGIN/../lib")
  install(TARGETS ${target} RUNTIME DESTINATION bin LIBRARY DESTINATION bin)
endfunction()

# A stand-in for an outside engine library, in lib/.
function(vc_engine_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${VC_LIB_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} LIBRARY DESTINATION lib)
endfunction()

# An engine module: hidden visibility, only its entry points exported, its
# own copy of the plug framework. OUTPUT_DIR defaults to bin/myLib.
function(vc_add_module target)
  cmake_parse_arguments(M "NO_INSTALL" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT M_OUTPUT_DIR)
    set(M_OUTPUT_DIR ${VC_MODULE_DIR})
  endif()
  add_library(${target} MODULE ${M_SOURCES} $<TARGET_OBJECTS:plug_module>)
  target_link_libraries(${target} PRIVATE plug_headers ${M_LIBS})
  target_compile_options(${target} PRIVATE ${VC_NO_GNU_UNIQUE})
  target_link_options(${target} PRIVATE ${VC_NO_UNDEFINED} -Wl,--exclude-libs,ALL
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/module-exports.map)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/module-exports.map)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${M_OUTPUT_DIR}
    BUILD_RPATH "$ORIGIN/../../lib"
    INSTALL_RPATH "$ORIGIN/../../lib")
  if(NOT M_NO_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION bin/myLib)
  endif()
endfunction()

# Test programs run one process per test, or their tests in up to
# VC_TEST_SHARDS processes each, by the time they take (VC_TEST_COSTS). The
# sanitizer build shards: an instrumented process takes seconds to start (the
# library's million relocations).
set(vc_shards 0)
if(VC_SANITIZE)
  set(vc_shards 4)
endif()
set(VC_TEST_SHARDS ${vc_shards} CACHE STRING "Most processes a test program's tests are split into; 0: one per test")

# The tests a source holds, as keys that "Key.*" entries of a gtest filter
# match: "Suite" for TEST and TEST_F, "Prefix/Suite" for each instantiation of
# a TEST_P suite in the same source. "?" stands for tests that cannot be told
# so (a suite instantiated elsewhere, typed tests): every build compiles them.
function(vc_test_keys source out)
  file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST[A-Z_]*|INSTANTIATE_[A-Z_]+)\\(")
  set(keys)
  set(parameterized)
  set(instantiated)
  foreach(line IN LISTS lines)
    if(line MATCHES "^TEST(_F)?\\(([A-Za-z0-9_]+),")
      list(APPEND keys ${CMAKE_MATCH_2})
    elseif(line MATCHES "^TEST_P\\(([A-Za-z0-9_]+),")
      list(APPEND parameterized ${CMAKE_MATCH_1})
    elseif(line MATCHES "^INSTANTIATE_TEST_SUITE_P\\(([A-Za-z0-9_]*), *([A-Za-z0-9_]+),")
      list(APPEND instantiated ${CMAKE_MATCH_2})
      if(CMAKE_MATCH_1)
        list(APPEND keys "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
      else()
        list(APPEND keys ${CMAKE_MATCH_2})
      endif()
    elseif(line MATCHES "^(TYPED_TEST|INSTANTIATE_)")
      list(APPEND keys "?")
    endif()
  endforeach()
  foreach(suite IN LISTS parameterized)
    if(NOT suite IN_LIST instantiated)
      list(APPEND keys "?")
    endif()
  endforeach()
  set(${out} ${keys} PARENT_SCOPE)
endfunction()

# Of sources, those a build of the split compiles (plain: whether it is the
# plain build): the ones that hold tests it runs, that hold tests whose
# suites cannot be told, or that hold none (a program's own fixtures). A
# plain-only suite found in no source would run in neither build: an error.
function(vc_split_sources out plain_keys plain)
  set(kept)
  set(seen)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    set(keys)
    if(path MATCHES "\\.cpp$" AND EXISTS ${path})
      vc_test_keys(${path} keys)
      list(APPEND seen ${keys})
    endif()
    set(runs_here ON)
    if(keys)
      set(runs_here OFF)
    endif()
    foreach(key IN LISTS keys)
      set(plain_key OFF)
      if(key IN_LIST plain_keys)
        set(plain_key ON)
      endif()
      if(key STREQUAL "?" OR plain_key STREQUAL plain)
        set(runs_here ON)
      endif()
    endforeach()
    if(runs_here)
      list(APPEND kept ${source})
    endif()
  endforeach()
  foreach(key IN LISTS plain_keys)
    if(NOT key IN_LIST seen)
      message(FATAL_ERROR "no source holds the plain-only tests ${key}.*")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per subsystem folder, labelled by subsystem.
# Tests run headless with settings in a temporary home (see tests/common).
# GUI: the test main makes a QApplication, for tests that make widgets.
# TIMEOUT: seconds each test may take, 120 unless given. SHARED_MEDIA: its
# tests read the media folders made once for all (tests/common), and start
# after them.
function(vc_add_gtest target)
  cmake_parse_arguments(T "GUI;SHARED_MEDIA" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(media)
  if(T_SHARED_MEDIA)
    set(media FIXTURES_REQUIRED vc_test_media)
  endif()
  # CI runs each test once (VC_SANITIZER_SPLIT): the programs of
  # VC_SANITIZER_LABELS in the sanitizer build, but for their tests named in
  # VC_PLAIN_ONLY_TESTS, which run in the plain build.
  set(filter)
  set(no_tests OFF)
  if(VC_SANITIZER_SPLIT AND T_LABEL IN_LIST VC_SANITIZER_LABELS)
    set(plain_only)
    foreach(entry ${VC_PLAIN_ONLY_TESTS})
      if(entry MATCHES "^${target}=(.+)$")
        set(plain_only ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(VC_SANITIZE)
      if(plain_only)
        set(filter "-${plain_only}")
      endif()
    elseif(plain_only)
      set(filter "${plain_only}")
    else()
      # The sanitizer build runs all of it: not built here.
      set(no_tests ON)
    endif()
    if(plain_only)
      # Each build compiles only the sources that hold tests it runs, and
      # those that hold none (the program's own fixtures).
      string(REPLACE ":" ";" patterns "${plain_only}")
      set(plain_keys)
      foreach(pattern IN LISTS patterns)
        if(NOT pattern MATCHES "^(.+)\\.\\*$")
          message(FATAL_ERROR "${target}: name a plain-only suite as Suite.* or Prefix/Suite.*, not ${pattern}")
        endif()
        list(APPEND plain_keys ${CMAKE_MATCH_1})
      endforeach()
      set(plain ON)
      if(VC_SANITIZE)
        set(plain OFF)
      endif()
      vc_split_sources(T_SOURCES "${plain_keys}" ${plain} ${T_SOURCES})
    endif()
  endif()
  add_executable(${target} ${T_SOURCES})
  # The tests' own code carries no instrumentation (tests/CMakeLists.txt); a
  # program's source compiled into a test program carries it as in the program.
  if(VC_SANITIZE)
    foreach(source IN LISTS T_SOURCES)
      get_filename_component(path ${source} ABSOLUTE)
      string(FIND "${path}" "${PROJECT_SOURCE_DIR}/tests/" in_tests)
      if(path MATCHES "\\.c(pp)?$" AND NOT in_tests EQUAL 0)
        # Instrumented, it cannot read the tests' precompiled headers.
        set_source_files_properties(${path} PROPERTIES COMPILE_OPTIONS "${VC_SANITIZER_COMPILE_OPTIONS}"
          SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endif()
  if(no_tests)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  vc_precompile(${target} REUSE_FROM vc_test_pch)
  if(T_GUI)
    target_link_libraries(${target} PRIVATE vc_test_main_gui ${T_LIBS})
  else()
    target_link_libraries(${target} PRIVATE vc_test_main ${T_LIBS})
  endif()
  # The test main points the program to the disc reader of the tree.
  add_dependencies(${target} vc-discread)
  if(T_SHARED_MEDIA)
    add_dependencies(${target} vc_test_fixtures)
  endif()
  if(no_tests)
    return()
  endif()
  # An empty GTEST_FILTER would match no test.
  set(filter_env)
  if(filter)
    set(filter_env "GTEST_FILTER=${filter}")
  endif()
  # ctest starts the tests of the largest cost first: the longest programs
  # begin at once, and the short ones fill the cores at the end.
  set(cost 1)
  foreach(entry ${VC_TEST_COSTS})
    if(entry MATCHES "^${target}=([0-9]+)$")
      set(cost ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(VC_TEST_SHARDS GREATER 0)
    # A process costs its start and its suites' set-up: a program of a
    # minute or less runs in one or two, a longer one in up to VC_TEST_SHARDS.
    math(EXPR shards "1 + ${cost} / 60")
    if(shards GREATER VC_TEST_SHARDS)
      set(shards ${VC_TEST_SHARDS})
    endif()
    math(EXPR cost "${cost} / ${shards} + 1")
    # A shard gets the time of all its tests.
    foreach(shard RANGE 1 ${shards})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${target}.shard${shard} COMMAND ${target})
      set_tests_properties(${target}.shard${shard} PROPERTIES
        LABELS ${T_LABEL} TIMEOUT 1800 COST ${cost}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${filter_env};${T_ENV}"
        ${media} ${VC_SANITIZER_TEST_PROPERTIES})
    endforeach()
    return()
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    # Listing the tests starts Qt; a loaded machine can take longer than the default 5 s.
    DISCOVERY_TIMEOUT 120
    TEST_FILTER "${filter}"
    PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT} COST ${cost}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}" ${media} ${VC_SANITIZER_TEST_PROPERTIES})
endfunction()

# Adds every direct subfolder of dir that has a CMakeLists.txt, in name order.
function(vc_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A benchmark, run by hand: its sources with bench/common's helpers, the
# ffmpeg program it measures against, and LIBS, DEFINITIONS and DEPENDS of its
# own. BESIDE_PROGRAM places it in the program's bin folder, for one that
# drives the application library; the others go to the tree's bench folder.
function(vc_add_benchmark target)
  cmake_parse_arguments(B "BESIDE_PROGRAM" "" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  add_executable(${target} ${B_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/bench/common)
  target_link_libraries(${target} PRIVATE ${B_LIBS})
  target_compile_definitions(${target} PRIVATE VC_FFMPEG_PROGRAM="${VC_FFMPEG_PROGRAM}" ${B_DEFINITIONS})
  if(B_DEPENDS)
    add_dependencies(${target} ${B_DEPENDS})
  endif()
  if(B_BESIDE_PROGRAM)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VC_BIN_DIR}
                                               BUILD_RPATH "$ORIGIN:$ORIGIN/../lib")
  else()
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VC_TREE}/bench
                                               BUILD_RPATH "$ORIGIN/../lib")
  endif()
endfunction()
