# What the drill's desktop files and texts say about it beyond the program: where it lives and
# its releases. The Debian source package is their one home: the home page is the Homepage of
# debian/control, the releases are the entries of debian/changelog. The addresses are settings
# for whoever publishes the drill somewhere else.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/control
                                                        ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control homepage REGEX "^Homepage: ")
string(REGEX REPLACE "^Homepage: *" "" homepage "${homepage}")
set(NUMTRN_HOMEPAGE_URL "${homepage}" CACHE STRING "The drill's home page")
set(NUMTRN_BUG_REPORT_URL "${NUMTRN_HOMEPAGE_URL}issues" CACHE STRING "Where to report bugs")
set(NUMTRN_SCREENSHOTS_URL "${NUMTRN_HOMEPAGE_URL}docs/"
    CACHE STRING "Where the pictures of docs/ are published, for software centres")

# The entries of debian/changelog, newest first: NUMTRN_RELEASE_VERSIONS and, in the same
# order, NUMTRN_RELEASE_DATES as YYYY-MM-DD from the entries' RFC 5322 dates.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog REGEX "^numtrn \\(|^ -- ")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(NUMTRN_RELEASE_VERSIONS)
set(NUMTRN_RELEASE_DATES)
foreach(line IN LISTS changelog)
  if(line MATCHES "^numtrn \\(([^)]+)\\)")
    list(APPEND NUMTRN_RELEASE_VERSIONS ${CMAKE_MATCH_1})
  elseif(line MATCHES "  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH ${CMAKE_MATCH_1} day_digits)
    set(day ${CMAKE_MATCH_1})
    if(day_digits EQUAL 1)
      set(day 0${day})
    endif()
    if(month LESS 10)
      set(month 0${month})
    endif()
    list(APPEND NUMTRN_RELEASE_DATES ${year}-${month}-${day})
  endif()
endforeach()

list(GET NUMTRN_RELEASE_VERSIONS 0 newest)
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is ${newest}, not ${PROJECT_VERSION}: "
                      "add an entry for this version (dch -v ${PROJECT_VERSION})")
endif()
