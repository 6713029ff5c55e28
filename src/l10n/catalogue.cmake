# The message catalogue: data/app_<language>.json turned into one C++ class per language at build time.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(l10n_languages cs de en es fr it nl pl pt ro)
set(l10n_data "${CMAKE_CURRENT_LIST_DIR}/data")
set(l10n_generator "${CMAKE_CURRENT_LIST_DIR}/generate_catalogue.py")
set(l10n_out "${CMAKE_CURRENT_BINARY_DIR}/generated")

set(l10n_inputs)
set(l10n_outputs "${l10n_out}/l10n/app_localizations.h" "${l10n_out}/l10n/app_localizations.cpp")
foreach(language IN LISTS l10n_languages)
  list(APPEND l10n_inputs "${l10n_data}/app_${language}.json")
  list(APPEND l10n_outputs
    "${l10n_out}/l10n/app_localizations_${language}.h" "${l10n_out}/l10n/app_localizations_${language}.cpp")
endforeach()

add_custom_command(
  OUTPUT ${l10n_outputs}
  COMMAND Python3::Interpreter "${l10n_generator}" --data "${l10n_data}" --out "${l10n_out}/l10n" ${l10n_languages}
  DEPENDS "${l10n_generator}" ${l10n_inputs}
  COMMENT "Generating the message catalogue"
  VERBATIM)

target_sources(quorvane_l10n PRIVATE ${l10n_outputs})
# Generated on its own, at the start of a build: as a step of quorvane_l10n alone it would wait for the
# foundation library, and with it every compilation that includes the catalogue.
add_custom_target(quorvane_l10n_catalogue DEPENDS ${l10n_outputs})
target_include_directories(quorvane_l10n PUBLIC "${l10n_out}")
