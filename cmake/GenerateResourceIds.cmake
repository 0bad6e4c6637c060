# Script mode: writes OUT, a C++ header naming every id the DIALOG and MENU templates below
# FOLDER give a name, in namespace NAMESPACE: one namespace a template (the template's "name")
# holding kTemplate and k<Name> for each named control or menu command, and the table kNamedIds
# of them all. The templates of every language of one id must agree on names and ids: one name
# one id, one id one name.
include(${CMAKE_CURRENT_LIST_DIR}/WriteIfDifferent.cmake)

# Adds NAME = ID to template TEMPLATE_NAME, failing when a language gave the name another id.
# Names and ids are global properties, so that the walk over nested menus can add them.
function(add_named template_name name id)
  get_property(known GLOBAL PROPERTY "ID_${template_name}_${name}" SET)
  get_property(previous GLOBAL PROPERTY "ID_${template_name}_${name}")
  if(known AND NOT previous STREQUAL id)
    message(FATAL_ERROR "${file}: ${name} is ${id} here and ${previous} in another language")
  endif()
  get_property(owner GLOBAL PROPERTY "NAME_${template_name}_${id}")
  if(owner AND NOT owner STREQUAL name)
    message(FATAL_ERROR "${file}: ${id} is named ${name} here and ${owner} elsewhere")
  endif()
  set_property(GLOBAL PROPERTY "NAME_${template_name}_${id}" ${name})
  if(NOT known)
    set_property(GLOBAL PROPERTY "ID_${template_name}_${name}" ${id})
    set_property(GLOBAL APPEND PROPERTY "NAMES_${template_name}" ${name})
  endif()
endfunction()

# Adds the named entries of a JSON array: a dialog's controls, or menu items and their
# sub-menus.
function(add_named_items json template_name)
  string(JSON count LENGTH "${json}")
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON item GET "${json}" ${i})
    string(JSON name ERROR_VARIABLE no_name GET "${item}" name)
    if(NOT no_name)
      string(JSON id GET "${item}" id)
      add_named(${template_name} ${name} ${id})
    endif()
    string(JSON items ERROR_VARIABLE no_items GET "${item}" items)
    if(NOT no_items)
      add_named_items("${items}" ${template_name})
    endif()
  endforeach()
endfunction()

file(GLOB files RELATIVE ${FOLDER} ${FOLDER}/DIALOG/*.json ${FOLDER}/MENU/*.json)
list(SORT files)
set(templates "")
foreach(file IN LISTS files)
  file(READ ${FOLDER}/${file} json)
  string(REGEX MATCH "^[A-Z]+" type "${file}")
  string(JSON template_id GET "${json}" id)
  string(JSON template_name ERROR_VARIABLE no_name GET "${json}" name)
  if(no_name)
    message(FATAL_ERROR "${file}: the template has no name")
  endif()
  if(DEFINED TEMPLATE_${template_name} AND NOT "${TEMPLATE_${template_name}}" STREQUAL
                                             "${type} ${template_id}")
    message(FATAL_ERROR "${file}: the name ${template_name} is taken by ${TEMPLATE_${template_name}}")
  endif()
  if(NOT DEFINED TEMPLATE_${template_name})
    list(APPEND templates ${template_name})
  endif()
  set(TEMPLATE_${template_name} "${type} ${template_id}")
  if(type STREQUAL "DIALOG")
    string(JSON entries GET "${json}" controls)
  else()
    string(JSON entries GET "${json}" items)
  endif()
  add_named_items("${entries}" ${template_name})
endforeach()

set(body "")
set(table "")
foreach(template_name IN LISTS templates)
  string(REPLACE " " ";" parts "${TEMPLATE_${template_name}}")
  list(GET parts 0 type)
  list(GET parts 1 template_id)
  string(APPEND body "\n// ${type} ${template_id}\nnamespace ${template_name} {\n"
                     "inline constexpr int kTemplate = ${template_id};\n")
  get_property(names GLOBAL PROPERTY "NAMES_${template_name}")
  foreach(name IN LISTS names)
    get_property(id GLOBAL PROPERTY "ID_${template_name}_${name}")
    string(APPEND body "inline constexpr int k${name} = ${id};\n")
    string(APPEND table "    {\"${type}\", ${template_id}, \"${name}\", ${id}},\n")
  endforeach()
  string(APPEND body "}  // namespace ${template_name}\n")
endforeach()

string(CONCAT text
"// Generated from the dialog and menu templates of ${FOLDER_NAME}; do not edit.\n"
"#pragma once\n\n"
"namespace ${NAMESPACE} {\n"
"${body}\n"
"// One named id of a template.\n"
"struct NamedId {\n"
"    const char* type;\n"
"    int templateId;\n"
"    const char* name;\n"
"    int id;\n"
"};\n\n"
"// Every named id, in template order.\n"
"inline constexpr NamedId kNamedIds[] = {\n${table}};\n\n"
"}  // namespace ${NAMESPACE}\n")
quillora_write_if_different(${OUT} "${text}")
