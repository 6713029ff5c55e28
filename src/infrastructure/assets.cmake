# The application's asset bundle: "AssetManifest.json" (a JSON object whose keys are the paths of all
# assets below assets/) and the changelog pages, licence texts and colour-temperature curves as Qt resources
# under ":/".
# Icons are bundled with the widget kit; they are listed in the manifest all the same.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/assets/*")
list(SORT asset_files)

set(manifest_entries)
set(resource_entries)
foreach(asset IN LISTS asset_files)
  list(APPEND manifest_entries "\"${asset}\":[\"${asset}\"]")
  if(asset MATCHES "^assets/(changelog/|hcl/|(.*/)?licenses/)")
    string(APPEND resource_entries "    <file alias=\"${asset}\">${PROJECT_SOURCE_DIR}/${asset}</file>\n")
  endif()
endforeach()
list(JOIN manifest_entries "," manifest_body)

set(asset_dir "${PROJECT_BINARY_DIR}/generated/assets")
file(CONFIGURE OUTPUT "${asset_dir}/AssetManifest.json" CONTENT "{${manifest_body}}\n" @ONLY)
file(CONFIGURE OUTPUT "${asset_dir}/app_assets.qrc" CONTENT
"<!DOCTYPE RCC><RCC version=\"1.0\">
<qresource prefix=\"/\">
    <file alias=\"AssetManifest.json\">${asset_dir}/AssetManifest.json</file>
${resource_entries}</qresource>
</RCC>
" @ONLY)
target_sources(quorvane_infrastructure PRIVATE "${asset_dir}/app_assets.qrc")
