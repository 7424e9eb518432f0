# Writes the page: the shell with the program's script inlined in place of {{{ SCRIPT }}}.
# cmake -DSHELL=shell.html -DSCRIPT=program.js -DOUTPUT=page.html -P numtrn_web_page.cmake
file(READ ${SHELL} shell)
file(READ ${SCRIPT} script)
string(FIND "${script}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} holds </script and cannot be inlined")
endif()
string(REPLACE "{{{ SCRIPT }}}" "<script>\n${script}</script>" page "${shell}")
file(WRITE ${OUTPUT} "${page}")
