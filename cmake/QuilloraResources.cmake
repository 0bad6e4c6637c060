# Embeds a deliverable's resources/ folder into a generated source file.
#
# Layout of a resources folder:  <TYPE>/<id>.<lang>.<ext>  or  <TYPE>/<id>.<ext>
#   TYPE  the resource type as the code names it (JSON, XML, PNG, DIALOG, STRING, REGISTRY, ...)
#   id    a number
#   lang  a Windows language id (1033, 2052); a file without one serves every language
# String tables are STRING/<lang>.json: one JSON object mapping decimal ids to texts.
#
# quillora_embed_resources(<target> <folder>) adds a source that defines, with hidden
# visibility, quillora::win::ModuleResources() returning the table of that deliverable.
function(quillora_embed_resources target folder)
  file(GLOB_RECURSE files RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*)
  list(SORT files)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(inputs)
  foreach(f IN LISTS files)
    list(APPEND inputs ${folder}/${f})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DOUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${inputs} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
            ${PROJECT_SOURCE_DIR}/cmake/WriteIfDifferent.cmake
    COMMENT "Embedding resources of ${target}")
  target_sources(${target} PRIVATE ${out})
endfunction()

# Generates the header that names a deliverable's resource ids from its DIALOG and MENU
# templates (see GenerateResourceIds.cmake), so that code and tests name ids and never repeat
# their numbers.
#
# quillora_resource_ids(<target> <folder> <namespace> <header>) adds the interface library
# <target>; who links it includes "generated/<header>".
function(quillora_resource_ids target folder namespace header)
  file(GLOB templates CONFIGURE_DEPENDS ${folder}/DIALOG/*.json ${folder}/MENU/*.json)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}/generated/${header})
  file(RELATIVE_PATH folder_name ${PROJECT_SOURCE_DIR} ${folder})
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DFOLDER_NAME=${folder_name} -DOUT=${out}
            -DNAMESPACE=${namespace} -P ${PROJECT_SOURCE_DIR}/cmake/GenerateResourceIds.cmake
    DEPENDS ${templates} ${PROJECT_SOURCE_DIR}/cmake/GenerateResourceIds.cmake
            ${PROJECT_SOURCE_DIR}/cmake/WriteIfDifferent.cmake
    COMMENT "Naming the resource ids of ${folder_name}")
  add_custom_target(${target}_header DEPENDS ${out})
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/${target})
  add_dependencies(${target} ${target}_header)
endfunction()
