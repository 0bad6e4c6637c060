# Writes CONTENT to PATH only when it differs from what PATH holds, so that what depends on a
# generated file is rebuilt only when the file really changed.
function(quillora_write_if_different path content)
  file(WRITE ${path}.tmp "${content}")
  file(COPY_FILE ${path}.tmp ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.tmp)
endfunction()
