# Applies PENTOVA_SANITIZE to everything built after this point.
if(PENTOVA_SANITIZE)
  string(REPLACE ";" "," _san "${PENTOVA_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${_san})
endif()
