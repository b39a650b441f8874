# SPDX-License-Identifier: GPL-3.0-or-later
if(QUELLMARK_SANITIZE)
  add_compile_options(-fsanitize=${QUELLMARK_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QUELLMARK_SANITIZE})
endif()
