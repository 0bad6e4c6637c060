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
    COMMENT "Embedding resources of ${target}")
  target_sources(${target} PRIVATE ${out})
endfunction()
