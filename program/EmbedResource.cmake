# Turns a resource file (the layout, the icon) into a header holding its bytes, so that it is
# built into the program.
# Usage: cmake -DINPUT=file -DOUTPUT=header.h -DSYMBOL=name -P EmbedResource.cmake
file(READ "${INPUT}" content HEX)
string(LENGTH "${content}" hexLength)
set(bytes "")
set(index 0)
while(index LESS hexLength)
  string(SUBSTRING "${content}" ${index} 2 byte)
  string(APPEND bytes "'\\x${byte}',")
  math(EXPR index "${index} + 2")
endwhile()
file(WRITE "${OUTPUT}.tmp"
  "// Made from a resource file at build time; edit that file, not this.\n"
  "#pragma once\n#include <string_view>\n"
  "inline constexpr char ${SYMBOL}_bytes[] = {${bytes}};\n"
  "inline constexpr std::string_view ${SYMBOL}{${SYMBOL}_bytes, sizeof ${SYMBOL}_bytes};\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
