# Script mode: writes OUTPUT, a C++ fragment holding each file of INPUTS (a comma-separated
# list of paths) as `static const unsigned char <name>[]`, where <name> is the file name
# with every character outside [A-Za-z0-9] turned into '_' (mirel.bmp -> mirel_bmp).
#   cmake -DOUTPUT=out.inc -DINPUTS=a.bmp,b.bmp -P EmbedFiles.cmake
string(REPLACE "," ";" inputs "${INPUTS}")
set(text "// Generated from the files below by EmbedFiles.cmake; edit those, not this.\n")
foreach(path IN LISTS inputs)
  get_filename_component(file_name "${path}" NAME)
  string(MAKE_C_IDENTIFIER "${file_name}" symbol)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  if(hex_length EQUAL 0)
    message(FATAL_ERROR "EmbedFiles: ${path} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Sixteen bytes to a line
  string(REGEX REPLACE "((0x..,){16})" "\\1\n  " bytes "${bytes}")
  string(APPEND text "\n// ${file_name}\nstatic const unsigned char ${symbol}[] = {\n  ${bytes}\n};\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${text}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
