# Takes GoogleTest's own pattern of a skipped test out of the entries that
# gtest_discover_tests wrote to ENTRIES, which keep the project's pattern
# (see orv_discover_tests in CMakeLists.txt).
file(READ "${ENTRIES}" entries)
set(pattern " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
string(FIND "${entries}" "${pattern}" at)
if(at EQUAL -1 AND entries MATCHES "add_test\\(")
  message(FATAL_ERROR "GoogleTest's pattern of a skipped test is not found in ${ENTRIES}: "
                      "has gtest_discover_tests changed how it writes it?")
endif()
string(REPLACE "${pattern}" "" entries "${entries}")
string(FIND "${entries}" "[  SKIPPED" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${ENTRIES} keeps GoogleTest's pattern of a skipped test in another form")
endif()
file(WRITE "${ENTRIES}" "${entries}")
