# The width and the height of a PNG file, read from its header: the IHDR chunk's big-endian
# words at bytes 16 and 20.
function(numtrn_png_size file width_variable height_variable)
  file(READ ${file} header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${header} 0 8 width)
  string(SUBSTRING ${header} 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${width_variable} ${width} PARENT_SCOPE)
  set(${height_variable} ${height} PARENT_SCOPE)
endfunction()
