# Script mode: writes OUT, a C++ source holding every file below FOLDER as a byte array.
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfDifferent.cmake)
file(GLOB_RECURSE files RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
set(arrays "")
set(entries "")
set(n 0)
foreach(f IN LISTS files)
  if(f MATCHES "^STRING/([0-9]+)\\.json$")
    set(type STRING)
    set(id 0)
    set(lang ${CMAKE_MATCH_1})
  elseif(f MATCHES "^([A-Za-z_]+)/([0-9]+)(\\.([0-9]+))?\\.[A-Za-z0-9]+$")
    set(type ${CMAKE_MATCH_1})
    set(id ${CMAKE_MATCH_2})
    if(CMAKE_MATCH_4)
      set(lang ${CMAKE_MATCH_4})
    else()
      set(lang 0)
    endif()
  else()
    continue()
  endif()
  file(READ ${FOLDER}/${f} hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "alignas(4) const unsigned char r${n}[] = {${bytes}0x00};\n")
  string(APPEND entries "    {\"${type}\", ${id}, ${lang}, r${n}, ${size}},\n")
  math(EXPR n "${n} + 1")
endforeach()
string(CONCAT text
"// Generated from the resources folder; do not edit.\n"
"#include \"platform/win/Resources.h\"\n\n"
"namespace {\n${arrays}\n"
"const quillora::win::EmbeddedResource kResources[] = {\n${entries}    {nullptr, 0, 0, nullptr, 0}};\n"
"}  // namespace\n\n"
"namespace quillora::win {\n"
"const CResourceModule& ModuleResources() {\n"
"    static const CResourceModule module(kResources);\n"
"    return module;\n"
"}\n"
"}  // namespace quillora::win\n")
quillora_write_if_different(${OUT} "${text}")
