# What the acceptance report is set with besides the faces of Inter (utils/styles/inter_faces.cmake), taken
# from Debian's packages when the build is configured and compiled into the presentation layer's resources, so a
# report can be made where none of them is installed: the hyphenation patterns of the languages whose patterns
# may be passed on under the LGPL or a freer licence (hyphen-*; assets/licenses/Hyphenation.txt), read with
# libhyphen.
set(report_resource_dir "${CMAKE_CURRENT_BINARY_DIR}/generated/report_resources")
set(report_resources)
foreach(patterns de:de_DE en:en_US es:es_ES fr:fr it:it_IT nl:nl_NL pl:pl_PL)
  string(REPLACE ":" ";" patterns "${patterns}")
  list(GET patterns 0 language)
  list(GET patterns 1 dictionary)
  find_file(QUORVANE_HYPHENATION_${language} "hyph_${dictionary}.dic" PATHS /usr/share/hyphen NO_DEFAULT_PATH
    REQUIRED)
  configure_file("${QUORVANE_HYPHENATION_${language}}"
    "${report_resource_dir}/assets/hyphenation/hyph_${language}.dic" COPYONLY)
  list(APPEND report_resources "${report_resource_dir}/assets/hyphenation/hyph_${language}.dic")
endforeach()
qt_add_resources(quorvane_presentation "report_resources"
  PREFIX "/"
  BASE "${report_resource_dir}"
  FILES ${report_resources})

find_library(QUORVANE_HYPHEN_LIBRARY hyphen REQUIRED)
find_path(QUORVANE_HYPHEN_INCLUDE hyphen.h REQUIRED)
target_include_directories(quorvane_presentation SYSTEM PRIVATE "${QUORVANE_HYPHEN_INCLUDE}")
target_link_libraries(quorvane_presentation PRIVATE "${QUORVANE_HYPHEN_LIBRARY}")
