# The product pictures of the catalogue: our own SVG drawings (scripts/make-product-images.py), rendered
# to the PNG files the catalogue names and compiled into the presentation layer's resources.
add_executable(quorvane-render-svg tools/render_svg/render_svg.cpp)
target_link_libraries(quorvane-render-svg PRIVATE Qt6::Gui Qt6::Svg)
quorvane_code_settings(quorvane-render-svg)

file(GLOB product_svgs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/images/product_images/*.svg")
set(product_png_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/assets/images/product_images")
set(product_pngs)
foreach(svg IN LISTS product_svgs)
  get_filename_component(picture "${svg}" NAME_WE)
  set(png "${product_png_dir}/${picture}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${product_png_dir}"
    COMMAND quorvane-render-svg "${svg}" "${png}" 480
    DEPENDS "${svg}" quorvane-render-svg
    COMMENT "Rendering product picture ${picture}"
    VERBATIM)
  list(APPEND product_pngs "${png}")
endforeach()
# The push-button picture of the assign-by-press dialog, our own drawing too.
set(taster_png "${CMAKE_CURRENT_BINARY_DIR}/generated/assets/images/taster.png")
add_custom_command(OUTPUT "${taster_png}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated/assets/images"
  COMMAND quorvane-render-svg "${PROJECT_SOURCE_DIR}/assets/images/taster.svg" "${taster_png}" 300
  DEPENDS "${PROJECT_SOURCE_DIR}/assets/images/taster.svg" quorvane-render-svg
  COMMENT "Rendering the push-button picture"
  VERBATIM)
list(APPEND product_pngs "${taster_png}")
qt_add_resources(quorvane_presentation "product_images"
  PREFIX "/"
  BASE "${CMAKE_CURRENT_BINARY_DIR}/generated"
  FILES ${product_pngs})
