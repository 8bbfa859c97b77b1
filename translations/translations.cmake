# English catalogues of the interface, built by lrelease and embedded under ":/i18n/"; the
# program installs every "*_en.qm" found there when the user picks English. Each part of the
# window keeps its own catalogue, so its engineer can edit it without touching the others.
# Included from the folder that defines marvessa_ui, so the resource lands in that target.
# A catalogue added later is picked up at the next build: the folder is watched.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/translations")
file(GLOB marvessa_ts_files "${PROJECT_SOURCE_DIR}/translations/*_en.ts")
set_source_files_properties(${marvessa_ts_files}
    PROPERTIES OUTPUT_LOCATION "${CMAKE_CURRENT_BINARY_DIR}/i18n")
qt_add_lrelease(marvessa_ui
    TS_FILES ${marvessa_ts_files}
    QM_FILES_OUTPUT_VARIABLE marvessa_qm_files)
qt_add_resources(marvessa_ui "translations"
    PREFIX "/i18n"
    BASE "${CMAKE_CURRENT_BINARY_DIR}/i18n"
    FILES ${marvessa_qm_files})
