# The editor's pictures and icons are drawn from their SVG sources at build time,
# at the normal scale and at twice it, into the resource ":/" beside the SVGs:
# pictures as raw premultiplied pixels (":/pictures/controller.rgba", "...@2x.rgba"
# from "pictures/controller.svg"; see res/RenderPictures.cpp), icons as PNG. The
# editor shows these: its start-up draws no SVG and never loads QtSvg.
# Included from the top-level CMakeLists.txt after zorvat_ui.

add_executable(zorvat_render_pictures ${CMAKE_SOURCE_DIR}/res/RenderPictures.cpp)
target_link_libraries(zorvat_render_pictures PRIVATE Qt6::Gui Qt6::Svg)

set(ZORVAT_RENDERED_DIR ${CMAKE_BINARY_DIR}/rendered)
set(zorvat_render_args)
set(zorvat_rendered)
set(zorvat_rendered_plain)
set(zorvat_render_sources)

# zorvat_render(KIND SVG NAME [SIZE]): one picture or icon to draw.
macro(zorvat_render kind svg name)
  list(APPEND zorvat_render_args ${kind} ${CMAKE_SOURCE_DIR}/res/${svg} ${name} ${ARGN})
  if("${kind}" STREQUAL "picture")
    set(zorvat_render_ending rgba)
  else()
    set(zorvat_render_ending png)
  endif()
  if("${kind}" STREQUAL "picture")
    list(APPEND zorvat_rendered_plain ${ZORVAT_RENDERED_DIR}/${name}.${zorvat_render_ending})
  else()
    list(APPEND zorvat_rendered ${ZORVAT_RENDERED_DIR}/${name}.${zorvat_render_ending})
  endif()
  list(APPEND zorvat_rendered ${ZORVAT_RENDERED_DIR}/${name}@2x.${zorvat_render_ending})
  list(APPEND zorvat_render_sources ${CMAKE_SOURCE_DIR}/res/${svg})
endmacro()

# The key map form's pictures, at their own size. Those with words in them also
# have an English variant in pictures/en/, shown when the editor speaks English
# (":/pictures/en/controller.rgba"; see keymap/ui/PictureCache.cpp).
foreach(file controller calibration instructions sniper_note settings_title group1_header group2_header)
  zorvat_render(picture pictures/${file}.svg pictures/${file})
  if(EXISTS ${CMAKE_SOURCE_DIR}/res/pictures/en/${file}.svg)
    zorvat_render(picture pictures/en/${file}.svg pictures/en/${file})
  endif()
endforeach()
# Toolbar icons: 23 x 22 on the toolbar (MainWindow::CreateToolBar), 16 x 16 in
# lists such as the toolbar's customisation.
foreach(icon new open save saveas load sync about loadbin test undo redo record)
  zorvat_render(icon icons/${icon}.svg icons/${icon} 23x22)
  zorvat_render(icon icons/${icon}.svg icons/${icon}-16 16x16)
endforeach()
# The window icon, at the sizes X11 window managers are given for a scalable icon.
foreach(size 16 32 64 128)
  zorvat_render(icon icons/zorvatkey.svg icons/zorvatkey-${size} ${size}x${size})
endforeach()
list(REMOVE_DUPLICATES zorvat_render_sources)

add_custom_command(
  OUTPUT ${zorvat_rendered} ${zorvat_rendered_plain}
  COMMAND zorvat_render_pictures ${ZORVAT_RENDERED_DIR} ${zorvat_render_args}
  DEPENDS zorvat_render_pictures ${zorvat_render_sources}
  COMMENT "Drawing the pictures and icons from their SVG sources"
  VERBATIM)
qt_add_resources(zorvat_ui zorvat_rendered PREFIX "/" BASE ${ZORVAT_RENDERED_DIR} FILES ${zorvat_rendered})
# The pictures at the normal scale are read at every start: stored as they are,
# they are read in place rather than decompressed. Their megabytes go straight
# into an object file (rcc's two passes), not through the compiler as a C array;
# each program that links the editor's library links that object itself.
set(zorvat_plain_qrc ${CMAKE_BINARY_DIR}/zorvat_rendered_plain.qrc)
set(zorvat_plain_qrc_text "<RCC><qresource prefix=\"/\">\n")
foreach(file ${zorvat_rendered_plain})
  file(RELATIVE_PATH alias ${ZORVAT_RENDERED_DIR} ${file})
  string(APPEND zorvat_plain_qrc_text "  <file alias=\"${alias}\">${file}</file>\n")
endforeach()
string(APPEND zorvat_plain_qrc_text "</qresource></RCC>\n")
file(CONFIGURE OUTPUT ${zorvat_plain_qrc} CONTENT "${zorvat_plain_qrc_text}")
qt_add_big_resources(zorvat_plain_object ${zorvat_plain_qrc} OPTIONS --no-compress)
target_sources(zorvat_ui INTERFACE ${zorvat_plain_object})
