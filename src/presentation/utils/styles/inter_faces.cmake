# The faces of Inter the interface and the acceptance report are set in (weights 400, 500 and 600), taken from
# Debian's fonts-inter when the build is configured (SIL Open Font License, assets/licenses/Inter.txt) and
# compiled into the presentation layer's resources as ":/assets/fonts/<face>.otf", so the application shows
# them where the package is not installed. font_loader.cpp names the same faces.
set(inter_face_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/inter_faces")
set(inter_faces)
foreach(face Inter-Regular Inter-Medium Inter-SemiBold)
  find_file(QUORVANE_FONT_${face} "${face}.otf" PATHS /usr/share/fonts PATH_SUFFIXES opentype/inter
    NO_DEFAULT_PATH REQUIRED)
  configure_file("${QUORVANE_FONT_${face}}" "${inter_face_dir}/assets/fonts/${face}.otf" COPYONLY)
  list(APPEND inter_faces "${inter_face_dir}/assets/fonts/${face}.otf")
endforeach()
qt_add_resources(quorvane_presentation "inter_faces"
  PREFIX "/"
  BASE "${inter_face_dir}"
  FILES ${inter_faces})
