# The faces of the acceptance report, Inter Regular and SemiBold (SIL Open Font License, assets/licenses/Inter.txt),
# taken from Debian's fonts-inter when the build is configured and compiled into the presentation layer's
# resources: a report can be made where no Inter is installed.
set(report_font_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/report_fonts")
set(report_fonts)
foreach(face Inter-Regular Inter-SemiBold)
  find_file(QUORVANE_FONT_${face} "${face}.otf" PATHS /usr/share/fonts PATH_SUFFIXES opentype/inter
    NO_DEFAULT_PATH REQUIRED)
  configure_file("${QUORVANE_FONT_${face}}" "${report_font_dir}/assets/fonts/${face}.otf" COPYONLY)
  list(APPEND report_fonts "${report_font_dir}/assets/fonts/${face}.otf")
endforeach()
qt_add_resources(quorvane_presentation "report_fonts"
  PREFIX "/"
  BASE "${report_font_dir}"
  FILES ${report_fonts})
