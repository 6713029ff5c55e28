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

set(asset_dir "${PROJECT_BINARY_DIR}/generated/assets")

# The archive of the controller firmware's licences, packed from our own texts with a fixed time stamp so
# that every build gives the same bytes.
set(firmware_licenses_sources "${PROJECT_SOURCE_DIR}/packaging/firmware_licenses/NOTICE.txt"
  "${PROJECT_SOURCE_DIR}/assets/licenses/GPL-2.txt" "${PROJECT_SOURCE_DIR}/assets/licenses/LGPL-2-1.txt"
  "${PROJECT_SOURCE_DIR}/assets/licenses/Apache-2-0.txt")
set(firmware_licenses_staging "${PROJECT_BINARY_DIR}/generated/firmware_licenses")
set(firmware_licenses_asset "assets/firmware_licenses/Firmware_Licenses.zip")
file(REMOVE_RECURSE "${firmware_licenses_staging}")
file(COPY ${firmware_licenses_sources} DESTINATION "${firmware_licenses_staging}")
file(MAKE_DIRECTORY "${asset_dir}/assets/firmware_licenses")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E tar cf "${asset_dir}/${firmware_licenses_asset}" --format=zip
    "--mtime=2026-01-01 00:00:00 UTC" NOTICE.txt GPL-2.txt LGPL-2-1.txt Apache-2-0.txt
  WORKING_DIRECTORY "${firmware_licenses_staging}"
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${firmware_licenses_sources})
list(APPEND manifest_entries "\"${firmware_licenses_asset}\":[\"${firmware_licenses_asset}\"]")
string(APPEND resource_entries
  "    <file alias=\"${firmware_licenses_asset}\">${asset_dir}/${firmware_licenses_asset}</file>\n")
list(JOIN manifest_entries "," manifest_body)
file(CONFIGURE OUTPUT "${asset_dir}/AssetManifest.json" CONTENT "{${manifest_body}}\n" @ONLY)
file(CONFIGURE OUTPUT "${asset_dir}/app_assets.qrc" CONTENT
"<!DOCTYPE RCC><RCC version=\"1.0\">
<qresource prefix=\"/\">
    <file alias=\"AssetManifest.json\">${asset_dir}/AssetManifest.json</file>
${resource_entries}</qresource>
</RCC>
" @ONLY)
quorvane_resources(quorvane_infrastructure "${asset_dir}/app_assets.qrc")
