# Writes the page: the shell with the program's script inlined in place of {{{ SCRIPT }}}, and
# in place of {{{ ICONS }}} a link to each PNG icon as a data: URL, with its size read from it.
# cmake -DSHELL=shell.html -DSCRIPT=program.js "-DICONS=a.png;b.png" -DOUTPUT=page.html
#       -P numtrn_web_page.cmake
include(${CMAKE_CURRENT_LIST_DIR}/numtrn_png_size.cmake)

file(READ ${SHELL} shell)
file(READ ${SCRIPT} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds </script and cannot be inlined")
endif()

# A data: URL holds a semicolon, the separator of CMake's lists: the links are one string.
set(links "")
foreach(icon ${ICONS})
  numtrn_png_size(${icon} width height)
  execute_process(COMMAND base64 -w0 ${icon} OUTPUT_VARIABLE icon_base64
                  COMMAND_ERROR_IS_FATAL ANY)
  if(links)
    string(APPEND links "\n")
  endif()
  string(APPEND links "<link rel=\"icon\" type=\"image/png\" sizes=\"${width}x${height}\" "
                      "href=\"data:image/png;base64,${icon_base64}\">")
endforeach()

string(REPLACE "{{{ ICONS }}}" "${links}" page "${shell}")
string(REPLACE "{{{ SCRIPT }}}" "<script>\n${script}</script>" page "${page}")
file(WRITE ${OUTPUT} "${page}")
