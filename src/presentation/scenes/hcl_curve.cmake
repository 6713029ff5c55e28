# The pictures of the HCL day curve: our own SVG drawings (scripts/make-hcl-curve.py), rendered to the PNG
# files the scene configuration shows and compiled into the presentation layer's resources.
file(GLOB hcl_svgs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/images/hcl_curve/*.svg")
set(hcl_png_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/assets/images/hcl_curve")
set(hcl_pngs)
foreach(svg IN LISTS hcl_svgs)
  get_filename_component(picture "${svg}" NAME_WE)
  set(png "${hcl_png_dir}/${picture}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${hcl_png_dir}"
    COMMAND quorvane-render-svg "${svg}" "${png}" 1440x480
    DEPENDS "${svg}" quorvane-render-svg
    COMMENT "Rendering HCL curve picture ${picture}"
    VERBATIM)
  list(APPEND hcl_pngs "${png}")
endforeach()
qt_add_resources(quorvane_presentation "hcl_curve"
  PREFIX "/"
  BASE "${CMAKE_CURRENT_BINARY_DIR}/generated"
  FILES ${hcl_pngs})
