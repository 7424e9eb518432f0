# Writes the audio worklet's script and wasm module as two base64 strings of a script the page
# runs first: the script as a data: URL (file:// refuses blob: worklets), the module as data.
# cmake -DSCRIPT=worklet.js -DWASM=worklet.wasm -DOUTPUT=embed.js -P numtrn_web_embed.cmake
foreach(file SCRIPT WASM)
  execute_process(COMMAND base64 -w0 ${${file}} OUTPUT_VARIABLE ${file}_BASE64
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(WRITE ${OUTPUT}
     "var numtrnWorkletScript = 'data:text/javascript;base64,${SCRIPT_BASE64}';\n"
     "var numtrnWorkletWasm = '${WASM_BASE64}';\n")
