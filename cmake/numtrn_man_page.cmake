# Writes a manual page from its template for the prefix the drill is installed under, and a
# copy compressed the way man(1) and Debian expect beside it:
# cmake -DSETTINGS=settings.cmake -DTEMPLATE=numtrn.1.in -DOUTPUT=numtrn.1 -DPREFIX=/usr
#       -P numtrn_man_page.cmake
# The settings name the installed folders relative to the prefix, as GNUInstallDirs does, and
# the drill's facts (cmake/numtrn_metadata.cmake).
include(${SETTINGS})

# An installed path as the page shows it: under the prefix, with its hyphens as hyphens rather
# than as places to break a word.
function(numtrn_page_path variable path)
  if(NOT IS_ABSOLUTE "${path}")
    cmake_path(APPEND PREFIX "${path}" OUTPUT_VARIABLE path)
  endif()
  cmake_path(NORMAL_PATH path)
  string(REPLACE "-" "\\-" path "${path}")
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

numtrn_page_path(NUMTRN_MAN_PROGRAM "${BINDIR}/numtrn")
numtrn_page_path(NUMTRN_MAN_SDL_MODULE "${LIBDIR}/numtrn/numtrn-sdl.so")
numtrn_page_path(NUMTRN_MAN_DESKTOP_FILE "${DATADIR}/applications/${APP_ID}.desktop")
numtrn_page_path(NUMTRN_MAN_METAINFO "${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
numtrn_page_path(NUMTRN_MAN_ICONS "${DATADIR}/icons/hicolor/*/apps/numtrn.*")
numtrn_page_path(NUMTRN_MAN_DOCDIR "${DOCDIR}/")

configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
execute_process(COMMAND ${GZIP} -n -9 -k -f ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
