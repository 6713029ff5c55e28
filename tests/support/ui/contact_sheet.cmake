# Writes BUILD_DIR/screenshots/index.html: every screenshot the screen tests left below BUILD_DIR/tests, one
# row per shot with its light and dark form side by side, grouped by the test program's folder. The links are
# relative, so the folder can be copied or opened from anywhere.
#   cmake -DBUILD_DIR=<build folder> -P contact_sheet.cmake
if(NOT BUILD_DIR)
  message(FATAL_ERROR "BUILD_DIR is not set")
endif()

file(GLOB_RECURSE pictures RELATIVE "${BUILD_DIR}" "${BUILD_DIR}/tests/*.png")
list(FILTER pictures INCLUDE REGEX "/screenshots/[^/]+\\.png$")
set(shots ${pictures})
list(SORT shots)
if(NOT shots)
  message(FATAL_ERROR "no screenshots below ${BUILD_DIR}/tests")
endif()

# One cell: the picture as a link to itself, or a note that this theme was not shot.
function(cell out path span)
  if(path)
    set(${out} "<td colspan=\"${span}\"><a href=\"../${path}\"><img src=\"../${path}\" loading=\"lazy\"></a></td>"
      PARENT_SCOPE)
  else()
    set(${out} "<td class=\"missing\">not shot</td>" PARENT_SCOPE)
  endif()
endfunction()

set(rows "")
set(area "")
set(count 0)
foreach(shot IN LISTS shots)
  string(REGEX REPLACE "_(light|dark)\\.png$" "" subject "${shot}")
  string(REGEX REPLACE "\\.png$" "" subject "${subject}")
  if(subject STREQUAL last_subject)
    continue()
  endif()
  set(last_subject "${subject}")
  get_filename_component(folder "${shot}" DIRECTORY)
  get_filename_component(folder "${folder}" DIRECTORY)
  if(NOT folder STREQUAL area)
    set(area "${folder}")
    string(APPEND rows "<tr><th colspan=\"3\" class=\"area\">${area}</th></tr>\n")
  endif()
  # A picture without a theme in its name (a rendered document page) spans both columns.
  if(EXISTS "${BUILD_DIR}/${subject}_light.png" OR EXISTS "${BUILD_DIR}/${subject}_dark.png")
    set(light "")
    set(dark "")
    if(EXISTS "${BUILD_DIR}/${subject}_light.png")
      set(light "${subject}_light.png")
    endif()
    if(EXISTS "${BUILD_DIR}/${subject}_dark.png")
      set(dark "${subject}_dark.png")
    endif()
    cell(light_cell "${light}" 1)
    cell(dark_cell "${dark}" 1)
  else()
    cell(light_cell "${shot}" 2)
    set(dark_cell "")
  endif()
  get_filename_component(name "${subject}" NAME)
  string(APPEND rows "<tr><td class=\"name\">${name}</td>${light_cell}${dark_cell}</tr>\n")
  math(EXPR count "${count} + 1")
endforeach()

file(WRITE "${BUILD_DIR}/screenshots/index.html" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<title>Screenshots</title>
<style>
body { font-family: sans-serif; margin: 16px; }
table { border-collapse: collapse; }
td, th { border: 1px solid #ccc; padding: 4px; vertical-align: top; }
th.area { text-align: left; background: #eee; }
td.name { font-family: monospace; white-space: nowrap; }
td.missing { color: #999; }
img { width: 480px; display: block; }
</style>
</head>
<body>
<h1>Screenshots (${count})</h1>
<table>
<tr><th>shot</th><th>light</th><th>dark</th></tr>
${rows}</table>
</body>
</html>
")
message(STATUS "${count} screenshots in ${BUILD_DIR}/screenshots/index.html")
